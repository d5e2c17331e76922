/*
 * Carries a loaded configuration over into Input and Joystick. One table turns command numbers
 * into slots, for keys and joystick buttons alike; mouse mode stops before the joystick part.
 */
#include "input/ApplyInputConfig.h"

#include "config/ConfigCommand.h"
#include "config/GameConfig.h"
#include "core/DebugTrace.h"
#include "input/Input.h"
#include "input/Joystick.h"

namespace {

// Indexed by command number, so the order is the configuration's and not the slots': command 3
// gives SlotFireMissile, which is slot 10.
constexpr int kSlotOfCommand[CommandFire] = {
    SlotOffensiveModes, SlotDefensiveModes, SlotFlightModes,   SlotFireMissile,    SlotToggleScores,
    SlotRollLeft,       SlotRollRight,      SlotForwardThrust, SlotReverseThrust,  SlotTargetLock,
    SlotViewModes,      SlotPause,          SlotFireSpecial,   SlotFireSpecialAlt,
};

constexpr int kConfiguredButtons = 4;

}  // namespace

int SlotForCommand(int command) {
    return command >= 0 && command < CommandFire ? kSlotOfCommand[command] : SlotFire;
}

void ApplyInputConfig(GameConfig& config) {
    for (int command = 0; command < CommandFire; ++command) {
        const int key = GameConfig::VirtualKeyFromKeyName(config.GetKeyInput(command)) & 0xFF;
        Input::SetKey(SlotForCommand(command), key);
    }
    // The added 0.125 keeps a setting of 0 from giving zero sensitivity: 0 becomes 0.25 and 1
    // becomes 2.25.
    Input::SetSensitivity((static_cast<float>(config.GetSensitivity()) + 0.125f) * 2.0f);

    if (config.UseMouse()) return;
    // Buttons go in ascending order, so when two name the same command the higher one keeps the
    // slot.
    for (int button = 0; button < kConfiguredButtons; ++button) {
        const int command = config.GetJoystickCommand(button);
        DebugTrace("Setting joystick button %d to command %d\n", button, command);
        Input::SetJoystickButton(button, SlotForCommand(command));
    }
    Joystick::SetUseThrottle(config.UseThrottle());
}
