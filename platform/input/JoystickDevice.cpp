#include "platform/input/JoystickDevice.h"

#include <SDL2/SDL.h>

namespace platform {
namespace {

constexpr int kMaxSticks = 16;
constexpr int kMaxButtons = 32;
constexpr unsigned kAxisMax = 65535;

// The open stick of each number, opened on first use and closed once it is pulled out.
SDL_Joystick* g_sticks[kMaxSticks] = {};

// The stick of that number, opened when needed; null with the code of the failure.
SDL_Joystick* StickFor(int number, int& result) {
    if (number < 0 || number >= kMaxSticks) {
        result = JoystickParams;
        return nullptr;
    }
    if (SDL_WasInit(SDL_INIT_JOYSTICK) == 0) {
        result = JoystickNoDriver;
        return nullptr;
    }
    SDL_JoystickUpdate();
    SDL_Joystick*& stick = g_sticks[number];
    if (stick && !SDL_JoystickGetAttached(stick)) {
        SDL_JoystickClose(stick);
        stick = nullptr;
    }
    if (!stick && number < SDL_NumJoysticks()) {
        stick = SDL_JoystickOpen(number);
        if (stick) SDL_JoystickUpdate();
    }
    result = stick ? JoystickNoError : JoystickUnplugged;
    return stick;
}

unsigned AxisPosition(SDL_Joystick* stick, int axis) {
    if (axis >= SDL_JoystickNumAxes(stick)) return kAxisMax / 2 + 1;
    return static_cast<unsigned>(SDL_JoystickGetAxis(stick, axis) + 32768);
}

}  // namespace

bool StartJoysticks() {
    if (SDL_WasInit(SDL_INIT_JOYSTICK) != 0) return true;
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return false;
    SDL_JoystickEventState(SDL_IGNORE);
    return true;
}

int JoystickGetPosition(int number, unsigned flags, JoystickPosition& out) {
    int result = JoystickNoError;
    SDL_Joystick* stick = StickFor(number, result);
    if (!stick) return result;
    if (flags & JoystickReturnX) out.x = AxisPosition(stick, 0);
    if (flags & JoystickReturnY) out.y = AxisPosition(stick, 1);
    if (flags & JoystickReturnZ) out.z = AxisPosition(stick, 2);
    if (flags & JoystickReturnR) out.r = AxisPosition(stick, 3);
    if (flags & JoystickReturnButtons) {
        unsigned mask = 0;
        const int buttons = SDL_JoystickNumButtons(stick);
        for (int i = 0; i < buttons && i < kMaxButtons; ++i)
            if (SDL_JoystickGetButton(stick, i)) mask |= 1u << i;
        out.buttons = mask;
    }
    return JoystickNoError;
}

int JoystickGetCaps(int number, JoystickCaps& out) {
    int result = JoystickNoError;
    SDL_Joystick* stick = StickFor(number, result);
    if (!stick) return result;
    JoystickCaps caps;
    caps.xMax = caps.yMax = caps.zMax = caps.rMax = kAxisMax;
    caps.numAxes = SDL_JoystickNumAxes(stick);
    caps.numButtons = SDL_JoystickNumButtons(stick);
    if (caps.numButtons > kMaxButtons) caps.numButtons = kMaxButtons;
    if (caps.numAxes >= 3) caps.caps |= JoystickHasZ;
    if (caps.numAxes >= 4) caps.caps |= JoystickHasR;
    out = caps;
    return JoystickNoError;
}

}  // namespace platform
