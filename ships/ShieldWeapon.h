#pragma once

#include <cstdint>

#include "models/ModelInstance.h"
#include "ships/SpecialEffect.h"

// The shield special: for four seconds a tumbling shield model around its owner, whose hits
// deal no damage and no status effect meanwhile. Free while its timer is not positive.
class ShieldWeapon : public SpecialEffect {
public:
    ShieldWeapon() = default;
    ShieldWeapon(const ShieldWeapon&) = delete;
    ShieldWeapon& operator=(const ShieldWeapon&) = delete;

    // Raises the shield on a ship (a negative ship only becomes the owner).
    void Activate(int ship);
    // One frame of dt = FrameTime; the end of the timer lowers the shield.
    void Update();
    // Ends the entry and lowers its owner's shield.
    void Reset();
    void Draw(const platform::Matrix4* parent) override;

    bool IsFree() const { return timer <= 0.0f; }

    ModelInstance instance;
    bool active = false;
    bool modelBound = false;
    float timer = -1.0f;
    std::int32_t owner = 0;
};
