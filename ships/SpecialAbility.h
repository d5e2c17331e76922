#pragma once

#include <cstdint>

#include "platform/math/Vec3.h"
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
    // One frame: the cooldown runs down, the charge grows by dt x rechargeRate, to at most
    // 3.0, and the running effect is driven (and dropped once it has ended, or at once when
    // the owner is no longer alive).
    void Update(float dt);
    // Fires the special on the host or in a local game (target: a ship, -1 none; any other
    // value counts as none). False, with nothing spent, when it cannot fire or its pool,
    // mine or diamond is not free; a vampire without an enemy in reach also sets a 1 s
    // cooldown.
    bool Fire(int target);
    // Starts what a client shows of a special the host announced (destination: a jump's
    // destination, or the drain's offset) and spends a charge. False when the owner is not
    // alive or the effect it should start found no free entry.
    bool RemoteFire(int target, const platform::Vec3& destination);
    // The running effect ends and its entry is free again.
    void EndEffect();
    // charge := n kept to 0..3.
    void SetCharge(float n);
    // A special type, no cooldown left, at least one whole charge and no effect running.
    bool CanFire() const;
    float GetCooldownLeft() const { return cooldownLeft; }
    // The running effect's entry is free again (its timer ran out, its beam ended).
    bool EffectEnded() const;

    std::int32_t owner = -1;    // ship index
    float charge = 0.0f;        // charges stored, 0..3
    float cooldown = 20.0f;     // seconds of cooldown after a use
    float cooldownLeft = 0.0f;  // seconds of cooldown still to run
    SpecialType type = SpecialUninitialised;
    float rechargeRate = 0.0f;        // charge gained per second
    SpecialEffect* effect = nullptr;  // the effect being driven; null when none
    bool jumped = false;              // the running hyperspace jump has moved the ship
};
