#pragma once

class GameConfig;

// The command slot of each configuration command 0..13 (ConfigCommand); "fire" (14) and
// any other value go to the fire slot 16.
int SlotForCommand(int command);

// Binds the configuration's keys to the command slots and sets the sensitivity; in joystick
// mode (usemouse not "true") also gives joystick buttons 0..3 their commands and stores the
// throttle setting. Called once, after the configuration is loaded.
void ApplyInputConfig(GameConfig& config);
