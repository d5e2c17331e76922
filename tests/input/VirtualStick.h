#pragma once

#include <SDL2/SDL.h>

#include "platform/input/JoystickDevice.h"

// An SDL virtual joystick for the length of a test: axes are set as SDL values
// (-32768..32767, read back as 0..65535) and take effect at the next joystick update.
class VirtualStick {
public:
    VirtualStick(int axes, int buttons) {
        platform::StartJoysticks();
        index_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, axes, buttons, 0);
        if (index_ >= 0) stick_ = SDL_JoystickOpen(index_);
    }
    ~VirtualStick() { Detach(); }
    VirtualStick(const VirtualStick&) = delete;
    VirtualStick& operator=(const VirtualStick&) = delete;

    bool Attached() const { return stick_ != nullptr; }
    void SetAxis(int axis, int value) {
        SDL_JoystickSetVirtualAxis(stick_, axis, static_cast<Sint16>(value));
        SDL_JoystickUpdate();
    }
    void SetButton(int button, bool down) {
        SDL_JoystickSetVirtualButton(stick_, button, down ? SDL_PRESSED : SDL_RELEASED);
        SDL_JoystickUpdate();
    }
    void Detach() {
        if (!stick_) return;
        const SDL_JoystickID id = SDL_JoystickInstanceID(stick_);
        SDL_JoystickClose(stick_);
        stick_ = nullptr;
        for (int i = 0; i < SDL_NumJoysticks(); ++i)
            if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
        SDL_JoystickUpdate();
    }

private:
    int index_ = -1;
    SDL_Joystick* stick_ = nullptr;
};
