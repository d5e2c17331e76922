#pragma once

#include <cstdint>

#include "models/ModelInstance.h"
#include "ships/SpecialEffect.h"

// The repulsor: one push that sends every other ship within 250 units away from its owner,
// shown for a second as a growing, tumbling model around it. Free while its timer is not
// positive.
class RepulsorWeapon : public SpecialEffect {
public:
    RepulsorWeapon() = default;
    RepulsorWeapon(const RepulsorWeapon&) = delete;
    RepulsorWeapon& operator=(const RepulsorWeapon&) = delete;

    // Starts at a ship (a negative ship only becomes the owner) and pushes the others away.
    void Activate(int ship);
    // One frame of dt = FrameTime.
    void Update();
    void Reset();
    void Draw(const platform::Matrix4* parent) override;

    bool IsFree() const { return timer <= 0.0f; }

    ModelInstance instance;
    bool active = false;
    bool modelBound = false;
    float timer = -2.0f;
    std::int32_t owner = 0;
    float growth = 0.0f;
};
