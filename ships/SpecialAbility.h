#pragma once

#include <cstdint>

#include "ships/SpecialType.h"

// The special-weapon effect a running special drives (ring, hyperspace jump, vampire drain,
// shield, repulsor or laser beam).
class SpecialEffect;

// What a ship class's name gives its special: the type, the charge gained per second and
// the cooldown after a use.
struct SpecialClassEntry {
    SpecialType type;
    float rechargeRate;
    float cooldown;
};

// The special of the class called shipName, compared without regard to case; any name not
// in the table (also an empty or null one) gives the hyperspace jump.
SpecialClassEntry SpecialForShipName(const char* shipName);

// One ship's special ability: charges gathered (0..3, one spent per use), the cooldown after
// a use, its type and the effect it is driving while a special runs.
class SpecialAbility {
public:
    static constexpr float kMaxCharge = 3.0f;

    SpecialAbility() = default;

    // Owner and type set; no charge, no cooldown left, recharge 0.1 per second, no effect.
    // The ship then sets rechargeRate and cooldown from its class (SpecialForShipName).
    void Init(SpecialType newType, int newOwner);
    // One frame: the cooldown runs down and the charge grows by dt x rechargeRate, to at
    // most 3.0.
    void Update(float dt);
    // charge := n kept to 0..3.
    void SetCharge(float n);
    // A special type, no cooldown left, at least one whole charge and no effect running.
    bool CanFire() const;
    float GetCooldownLeft() const { return cooldownLeft; }

    std::int32_t owner = -1;    // ship index
    float charge = 0.0f;        // charges stored, 0..3
    float cooldown = 20.0f;     // seconds of cooldown after a use
    float cooldownLeft = 0.0f;  // seconds of cooldown still to run
    SpecialType type = SpecialUninitialised;
    float rechargeRate = 0.0f;        // charge gained per second
    SpecialEffect* effect = nullptr;  // the effect being driven; null when none
    bool jumped = false;              // the running hyperspace jump has moved the ship
};
