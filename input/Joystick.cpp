/*
 * Finds one joystick, records its limits and rest position, and turns raw readings into centred
 * axis values and button answers. Init fills the shared state g; afterwards each axis or button
 * question polls the device again through Query and scales the fresh reading. The present flag
 * gates those polls, so before a successful Init they answer 0 or false without touching the
 * device.
 */
#include "input/Joystick.h"

#include "core/DebugTrace.h"
#include "platform/input/JoystickDevice.h"

namespace Joystick {
namespace {

struct State {
    int number;
    // Shared by all queries and overwritten by each, so a field is valid only right after the
    // Query that asked for it.
    platform::JoystickPosition position;
    platform::JoystickCaps caps;
    bool present;
    bool hasThrottle;
    bool hasRudder;
    bool useThrottle;
    float centreX, centreY, centreThrottle, centreRudder;
};

State g;

// The reading of one axis relative to its centre, scaled by the travel on that side and
// held to -1..1. A side without travel (centre at a limit) answers 0.
float AxisValue(unsigned position, unsigned minimum, unsigned maximum, float centre) {
    const float p = static_cast<float>(position);
    // Each side has its own scale, so an off-centre stick still reaches both ends. With limits 0
    // and 60000 and centre 40000, position 20000 gives -0.5 and 50000 gives 0.5.
    const float range =
        p >= centre ? static_cast<float>(maximum) - centre : centre - static_cast<float>(minimum);
    if (range <= 0.0f) return 0.0f;
    const float value = (p - centre) / range;
    if (value < -1.0f) return -1.0f;
    if (value > 1.0f) return 1.0f;
    return value;
}

// Reads the asked fields into the position record; false when the stick no longer answers.
bool Query(unsigned flags) {
    // Testing present first avoids a device call without a stick. A failed read leaves present
    // set, so a stick that answers again later is simply read again.
    return g.present &&
           platform::JoystickGetPosition(g.number, flags, g.position) == platform::JoystickNoError;
}

}  // namespace

const char* ErrorText(int code) {
    switch (code) {
        case platform::JoystickBadDeviceId:
            return "Joystick: MMSYSERR_BADDEVICEID:The specified joystick ID is invalid.";
        case platform::JoystickNoDriver:
            return "Joystick: MMSYSERR_NODRIVER:The joystick driver is not present.";
        case platform::JoystickInvalidParam:
            return "Joystick: MMSYSERR_INVALPARAM:An invalid parameter was passed or the wrong "
                   "joystick ID was specified.";
        case platform::JoystickParams:
            return "Joystick: JOYERR_PARMS:The specified joystick identifier is invalid.";
        case platform::JoystickUnplugged:
            return "Joystick: JOYERR_UNPLUGGED:The specified joystick is not connected to the "
                   "system.";
        default:
            return nullptr;
    }
}

bool Init() {
    // The reset below clears everything from an earlier search, including present, but the
    // throttle choice is the player's and has to outlive it.
    const bool useThrottle = g.useThrottle;
    g = State{};
    g.useThrottle = useThrottle;

    // If the subsystem does not start, both position reads are skipped and the driver code remains
    // as the result, so that is the reason traced.
    const int started =
        platform::StartJoysticks() ? platform::JoystickNoError : platform::JoystickNoDriver;
    const unsigned all = platform::JoystickReturnX | platform::JoystickReturnY |
                         platform::JoystickReturnZ | platform::JoystickReturnR |
                         platform::JoystickReturnButtons;
    int result = started;
    if (result == platform::JoystickNoError)
        result = platform::JoystickGetPosition(0, all, g.position);
    if (result != platform::JoystickNoError) {
        // Stick 1 is tried only after stick 0 failed; g.number then directs all later reads to it.
        g.number = 1;
        if (started == platform::JoystickNoError)
            result = platform::JoystickGetPosition(1, all, g.position);
    }
    if (result != platform::JoystickNoError) {
        DebugTrace(
            "Joystick error - could not detect presence of joystick. Using mouse control "
            "instead.\n");
        if (const char* text = ErrorText(result)) DebugTrace("%s", text);
        DebugTrace("\n");
        return false;
    }

    DebugTrace("Joystick found just fine...\n");
    platform::JoystickGetCaps(g.number, g.caps);
    g.hasThrottle = (g.caps.caps & platform::JoystickHasZ) != 0;
    g.hasRudder = (g.caps.caps & platform::JoystickHasR) != 0;

    const unsigned centred = platform::JoystickReturnCentered;
    platform::JoystickGetPosition(
        g.number, centred | platform::JoystickReturnX | platform::JoystickReturnY, g.position);
    // Whatever position the stick has at this moment becomes zero, so it must be at rest while
    // Init runs.
    g.centreX = static_cast<float>(g.position.x);
    g.centreY = static_cast<float>(g.position.y);
    DebugTrace("Joystick Min, Center, Max X: %d, %.0f,%d\n", static_cast<int>(g.caps.xMin),
               g.centreX, static_cast<int>(g.caps.xMax));
    DebugTrace("Joystick Min, Center, Max Y: %d, %.0f,%d\n", static_cast<int>(g.caps.yMin),
               g.centreY, static_cast<int>(g.caps.yMax));
    if (g.hasRudder) {
        platform::JoystickGetPosition(g.number, centred | platform::JoystickReturnR, g.position);
        g.centreRudder = static_cast<float>(g.position.r);
        DebugTrace("Joystick Rudder Center = %.1f\n", g.centreRudder);
    }
    if (g.hasThrottle) {
        // The throttle counts from the bottom of its travel, not from where it rests.
        platform::JoystickGetPosition(g.number, centred | platform::JoystickReturnZ, g.position);
        g.centreThrottle = 0.0f;
        DebugTrace("Joystick Throttle Center = %.1f\n", g.centreThrottle);
    }
    // Set only once limits and centres are known, because the axis functions divide by travel
    // derived from them. Init itself calls the platform directly, as Query would refuse until now.
    g.present = true;
    return true;
}

bool IsPresent() {
    return g.present;
}

bool HasRudder() {
    return g.present && g.hasRudder;
}

float GetX() {
    if (!Query(platform::JoystickReturnX)) return 0.0f;
    return AxisValue(g.position.x, g.caps.xMin, g.caps.xMax, g.centreX);
}

float GetY() {
    if (!Query(platform::JoystickReturnY)) return 0.0f;
    return AxisValue(g.position.y, g.caps.yMin, g.caps.yMax, g.centreY);
}

float GetRudder() {
    if (!g.hasRudder || !Query(platform::JoystickReturnR)) return 0.0f;
    return AxisValue(g.position.r, g.caps.rMin, g.caps.rMax, g.centreRudder);
}

float GetThrottle() {
    if (!g.hasThrottle || !Query(platform::JoystickReturnZ)) return 0.0f;
    // With a centre of 0 the division is by zMax alone: a reading of 250 with zMax 1000 gives
    // 0.25.
    const float value = AxisValue(g.position.z, g.caps.zMin, g.caps.zMax, g.centreThrottle);
    return value < 0.0f ? 0.0f : value;
}

bool IsButtonDown(int button) {
    // Also turns away NoJoystickButton (255) on a stick with fewer buttons, before it can reach
    // the shift below.
    if (!g.present || button < 0 || button >= g.caps.numButtons) return false;
    if (!Query(platform::JoystickReturnButtons)) return false;
    // Button 3 has bit 8; a reading of 10 has bits 8 and 2 set, so buttons 3 and 1 are down.
    const unsigned bit = 1u << button;
    DebugTrace("Button results = %d masked by %d\n", static_cast<int>(g.position.buttons),
               static_cast<int>(bit));
    return (g.position.buttons & bit) != 0;
}

void SetUseThrottle(bool use) {
    g.useThrottle = use;
}

bool IsThrottleActive() {
    // Needs no test of present: hasThrottle is set only after a stick was found, and a new Init
    // clears it.
    return g.useThrottle && g.hasThrottle;
}

}  // namespace Joystick
