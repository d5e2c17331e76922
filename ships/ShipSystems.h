#pragma once

#include <cstdint>

#include "ships/DamageType.h"
#include "ships/Laser.h"

// The survival and power numbers of one ship: shields and hull with shield regeneration,
// the engine and weapon energy pools and the power mode that shares charging among shields,
// engine and weapons, the gun, the missile stock, the missile and danger warning timers and
// six timed status effects. The ship's update calls Update once a frame; hits come through
// the ship's damage entry; the power keys change the mode; the HUD reads everything.
class ShipSystems {
public:
    // The three systems a power mode ranks.
    enum System : int { SystemShields = 0, SystemEngine = 1, SystemWeapons = 2 };

    // One timed status effect.
    struct TimedEffect {
        bool on = false;
        float time = -1.0f;  // seconds left
    };

    // Init (200, 100, 5).
    ShipSystems();

    // Everything back to the start of a life: shields and hull full at the given maxima,
    // energy pools full (10.0 each), power mode 2, 3 missiles of kind 0, no warnings, no
    // effects, not destroyed, not immune.
    void Init(int shieldMax, int hullMax, int shieldRegen);
    // Own ship index, also the laser's; forgets the last attacker.
    void SetOwner(int ship);

    // A plain hit: the shields take it, what they do not cover comes off the hull. While
    // hardened the amount is (amount + 2) / 3. A negative amount changes nothing.
    void TakeDamage(int amount, int attacker);
    // As TakeDamage, but the hull loses only a third of the uncovered part.
    void TakeHullDamage(int amount, int attacker);
    // The part of a hit that falls to the systems, by its kind: the status codes start their
    // effect for amount / 10 s, a hull hit is TakeHullDamage, the mind-guard device does
    // nothing here, every other code is TakeDamage.
    void ApplyDamageType(DamageType type, int amount, int attacker);

    // The status effects, ignored while hardened. A time above 0 turns the effect on for
    // that long, 0 or less turns it off; the time is stored either way. An EMP turning on
    // draws its spin: yaw, then roll, ((Random() & 511) - 256) x 3 each; pitch 0.
    void ApplyLeech(float time);
    void ApplyWarpWeb(float time);
    void ApplyIon(float time);
    void ApplyEmp(float time);

    // Takes amount from the pool and answers true when the pool holds at least that much;
    // otherwise changes nothing and answers false.
    bool DrawEngineEnergy(float amount);
    bool DrawWeaponEnergy(float amount);
    // Not while immune, not when a trigger pull costs more than the weapon energy; otherwise
    // whether the laser's interval has passed (the interval is not restarted).
    bool CanFireLaser();

    // One frame: effects run down, energy is shared out, the missile reload runs down, the
    // missile warning and danger timers follow the ship's state.
    void Update(float dt);
    // Charges the three systems in the order of the power mode: a system charges at full
    // rate when every system ahead of it is full, at half rate while exactly one ahead of it
    // is charging, not at all while both are. Nothing while the leech effect is on.
    void DistributeEnergy(float dt);
    // Shield regeneration at a rank (the systems ahead of the shields still charging): one
    // step per second at rank 0, per 2 s at rank 1, none from rank 2. False when the shields
    // are full (not charging).
    bool RechargeShields(int rank, float dt);

    // The power keys. SelectShieldsFirst: mode 1 becomes 2, any other 1. SelectEngineFirst:
    // 4 becomes 6, any other 4. SelectWeaponsFirst: 9 becomes 8, any other 9.
    void SelectShieldsFirst();
    void SelectEngineFirst();
    void SelectWeaponsFirst();
    // d = +1 steps 1 -> 2 -> 6 -> 4 -> 8 -> 9 -> 1; d = -1 the other way.
    void ShiftPriority(int d);

    // evasion := (1 - FrameTime) x evasion + FrameTime x x; answers it.
    float SmoothTurn(float x);

    // The rank of a system in the power mode: 0 first, 1 second, 2 third.
    int GetShieldPriority() const;
    int GetEnginePriority() const;
    int GetWeaponPriority() const;

    // A power mode is 4 x first + second.
    static int FirstSystem(int mode) { return mode / 4; }
    static int SecondSystem(int mode) { return mode % 4; }

    std::int32_t maxShields = 0;
    std::int32_t shieldRegen = 0;  // shield points per regeneration tick
    float regenTime = 0.0f;        // seconds gathered toward the next tick
    std::int32_t shields = 0;
    std::int32_t hull = 0;
    std::int32_t maxHull = 0;
    bool destroyed = false;  // the hull fell to 0 or below; the ship's update kills the ship
    std::int32_t owner = 0;
    // Ship index of the last hit's attacker; -1 none, -100 or less a hit without a scoring
    // attacker.
    std::int32_t lastAttacker = -1;
    Laser laser;
    std::int32_t powerMode = 2;
    float engineEnergy = 10.0f;
    float weaponEnergy = 10.0f;
    float engineEnergyMax = 10.0f;
    float weaponEnergyMax = 10.0f;
    float engineRecharge = 1.0f;  // per second
    float weaponRecharge = 4.0f;  // per second
    std::int32_t missiles = 3;
    std::int32_t missileKind = 0;
    float missileReloadTime = 0.0f;    // seconds until the next missile may launch
    float missileWarningTime = -1.0f;  // seconds a missile has been homing without a break
    float dangerTime = -1.0f;          // seconds the ship has been in danger; 0 when not
    bool missileHoming = false;        // set by a homing missile each frame, cleared by Update
    float evasion = 0.0f;              // smoothed roll rate as a fraction of the class's maximum
    bool immune = false;               // the special shield is up: no laser fire
    TimedEffect leech;
    TimedEffect warpWeb;
    TimedEffect ion;
    TimedEffect emp;
    TimedEffect stealth;
    TimedEffect hardened;
    float empSpin[3] = {};  // pitch, yaw and roll rates forced on the ship during an EMP

private:
    // TakeDamage and TakeHullDamage; hullDivisor 1 or 3.
    void Damage(int amount, int attacker, int hullDivisor);
    // Charges the engine or weapon pool; answers whether it was below its maximum.
    bool ChargePool(int system, float dt, bool half);
    int RankOf(int system) const;
};
