#pragma once

#include <cstdint>

#include "render/LightningBolt.h"
#include "ships/SpecialEffect.h"

// The vampire drain: a lightning beam from the nearest enemy within 175 units to the
// attacker for two seconds, after which the victim loses and the attacker gains a fifth of
// its own maximum shields and energies. Free while its timer is not positive.
class VampireWeapon : public SpecialEffect {
public:
    static constexpr float kReachSq = 30625.0f;  // 175 units
    static constexpr float kDuration = 2.0f;

    VampireWeapon() = default;
    VampireWeapon(const VampireWeapon&) = delete;
    VampireWeapon& operator=(const VampireWeapon&) = delete;

    // Starts on the attacker's nearest enemy; false (with the miss sound) when there is none
    // in reach, while the entry runs, or for a negative attacker.
    bool Fire(int attackerShip);
    // The beam a host announced: shown between the two ships, no energy moves here.
    void RemoteStart(int attackerShip, int victimShip);
    // One frame of dt = FrameTime: the drain when the timer runs out, the beam's new path.
    void Update();
    // The bolt's seven inner points between the victim and the attacker, jittered.
    void BuildBeam();
    void Draw(const platform::Matrix4* parent) override;
    void Reset();

    bool IsFree() const { return timer <= 0.0f; }

    std::int32_t victim = -1;
    std::int32_t attacker = -1;
    float timer = -2.0f;
    LightningBolt bolt;
    bool boltReady = false;

private:
    void PrepareBolt();
};

// The damage code of the drain's records to the other machines: they move the energy.
constexpr int kVampireDrainDamage = 5;

// The fraction of each pool the drain moves.
float GetVampireFraction();
