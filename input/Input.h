#pragma once

#include "input/CommandSlot.h"
#include "input/ControlState.h"

// The keyboard as the window reports it, the typed text while text entry is on, the key and
// joystick-button bindings of the command slots, and the steering sensitivity. Once a frame
// ReadControls condenses keys and buttons into the game's ControlState. Main thread only.
namespace Input {

// Virtual-key codes the module itself reads.
inline constexpr int KeyBackspace = 8;
inline constexpr int KeyTab = 9;
inline constexpr int KeyEnter = 13;
inline constexpr int KeyShift = 16;
inline constexpr int KeyEscape = 27;
inline constexpr int KeyF1 = 112;

// The longest text entry buffers between two TakeText calls.
inline constexpr int TextBufferSize = 128;

// Clears the key states and builds the character tables; sets the default bindings unless
// bindings were set before. Called once by Game::Init.
void Init();

// Every key and joystick button to its default slot. Called before the configuration's
// bindings are applied.
void SetDefaultBindings();

void SetKey(int slot, int virtualKey);
int GetKey(int slot);
// The slot's joystick button; NoJoystickButton for none (and for a slot outside 0..16).
int GetJoystickButton(int slot);
// Gives button 0..15 to the slot after taking it from slots 0..15 (the fire slot 16 keeps
// its button). Other buttons are ignored.
void SetJoystickButton(int button, int slot);

void SetSensitivity(float value);
float GetSensitivity();

// A key message of the window: down for a press (repeat when it is an auto-repeat of a
// held key), false for a release. Codes outside 0..255 are ignored.
void OnKey(int virtualKey, bool down, bool repeat = false);

// Fills the frame's controls from the keys and joystick buttons. Once a frame.
void ReadControls(ControlState& controls);

// Turns text entry on or off. Turning it on while ENTER is held keeps that ENTER's release
// from ending the entry it opened.
void SetTextEntry(bool on);
// Sets the text-entry flag alone, without that ENTER rule.
void SetTextEntryFlag(bool on);
bool IsTextEntry();
bool IsKeyboardReady();

// Moves up to capacity typed characters (no terminator) to destination and answers how
// many; characters beyond capacity stay for the next call.
int TakeText(char* destination, int capacity);

}  // namespace Input
