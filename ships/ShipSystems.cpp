/*
 * Keeps a ship's shields, hull, energy pools, timed status effects and missile warnings. Hits
 * enter through ApplyDamageType or the damage methods, which either wear down shields and hull or
 * start an effect. Update must run once per frame: it runs the effects down first, then shares out
 * recharge by the priority held in powerMode. That mode is 4 * first + second, with shields 0,
 * engine 1 and weapons 2, and the remaining system comes last.
 */
#include "ships/ShipSystems.h"

#include <climits>
#include <cstdint>
#include <initializer_list>

#include "core/FrameTime.h"
#include "platform/rand/Random.h"

namespace {

// The % operator keeps the sign, so 3 is added before the second one: -1 gives 2.
int Wrap3(int value) {
    return ((value % 3) + 3) % 3;
}

// A new time replaces the old one instead of adding to it, and zero or less switches the effect
// off.
void ApplyTimedEffect(ShipSystems::TimedEffect& effect, float time) {
    effect.time = time;
    effect.on = time > 0.0f;
}

void RunDown(ShipSystems::TimedEffect& effect, float dt) {
    if (!effect.on) return;
    effect.time -= dt;
    if (effect.time <= 0.0f) effect.on = false;
}

// One EMP spin rate, -768..765.
float DrawSpin() {
    return static_cast<float>(((platform::Random() & 511) - 256) * 3);
}

}  // namespace

ShipSystems::ShipSystems() {
    Init(200, 100, 5);
}

// Resets the state for a new life but leaves the owner, the laser and lastAttacker alone; SetOwner
// sets those.
void ShipSystems::Init(int shieldMax, int hullMax, int shieldRegenStep) {
    shields = maxShields = shieldMax;
    hull = maxHull = hullMax;
    shieldRegen = shieldRegenStep;
    regenTime = 0.0f;
    destroyed = false;
    engineEnergy = weaponEnergy = 10.0f;
    engineEnergyMax = weaponEnergyMax = 10.0f;
    engineRecharge = 1.0f;
    weaponRecharge = 4.0f;
    powerMode = 2;
    missileReloadTime = 0.0f;
    missiles = 3;
    missileKind = 0;
    missileWarningTime = -1.0f;
    dangerTime = -1.0f;
    missileHoming = false;
    evasion = 0.0f;
    immune = false;
    for (TimedEffect* effect : {&leech, &warpWeb, &ion, &emp, &stealth, &hardened})
        *effect = TimedEffect{};
}

void ShipSystems::SetOwner(int ship) {
    owner = ship;
    laser.owner = ship;
    lastAttacker = -1;
}

// The divisor, which must not be 0, applies only to what the shields fail to stop. With shields
// 20, hull 100, a hit of 50 and divisor 3, 30 gets through and the hull falls to 90.
void ShipSystems::Damage(int amount, int attacker, int hullDivisor) {
    // A negative hit would heal past the maxima.
    if (amount < 0) return;
    lastAttacker = attacker;
    // 64-bit sums: a hit of any int size leaves the counters without overflow.
    std::int64_t hit = amount;
    // Hardening cuts a hit to a third, rounded up: 10 becomes 4, and 1 stays 1.
    if (hardened.on) hit = (hit + 2) / 3;
    // A hit equal to the shields empties them without touching the hull.
    if (hit > shields) {
        const std::int64_t uncovered = shields > 0 ? hit - shields : hit;
        const std::int64_t left = static_cast<std::int64_t>(hull) - uncovered / hullDivisor;
        hull = left < INT_MIN ? INT_MIN : static_cast<std::int32_t>(left);
        shields = 0;
        if (hull <= 0) destroyed = true;
    } else {
        shields -= static_cast<std::int32_t>(hit);
    }
    // Every accepted hit, even one of 0, restarts the wait for the next shield tick.
    regenTime = 0.0f;
}

void ShipSystems::TakeDamage(int amount, int attacker) {
    Damage(amount, attacker, 1);
}

void ShipSystems::TakeHullDamage(int amount, int attacker) {
    Damage(amount, attacker, 3);
}

// For status types the amount is a duration in tenths of a second: 35 lasts 3.5 seconds. These
// types do not record the attacker.
void ShipSystems::ApplyDamageType(DamageType type, int amount, int attacker) {
    const float time = static_cast<float>(amount) / 10.0f;
    switch (type) {
        case DamageLeech:
            ApplyLeech(time);
            break;
        case DamageEmp:
        case DamageGravityWell:
            ApplyEmp(time);
            break;
        case DamageWarpWeb:
            ApplyWarpWeb(time);
            break;
        case DamageIon:
            ApplyIon(time);
            break;
        case DamageMindGuard:
            break;
        case DamageHull:
            TakeHullDamage(amount, attacker);
            break;
        default:
            TakeDamage(amount, attacker);
            break;
    }
}

// Hardening blocks new effects only; one already running continues to its end.
void ShipSystems::ApplyLeech(float time) {
    if (!hardened.on) ApplyTimedEffect(leech, time);
}

void ShipSystems::ApplyWarpWeb(float time) {
    if (!hardened.on) ApplyTimedEffect(warpWeb, time);
}

void ShipSystems::ApplyIon(float time) {
    if (!hardened.on) ApplyTimedEffect(ion, time);
}

void ShipSystems::ApplyEmp(float time) {
    if (hardened.on) return;
    ApplyTimedEffect(emp, time);
    // Spin rates are drawn only when the effect really starts, so a zero time uses no random
    // numbers.
    if (!emp.on) return;
    empSpin[0] = 0.0f;
    empSpin[1] = DrawSpin();
    empSpin[2] = DrawSpin();
}

// All or nothing: a draw larger than the pool leaves it unchanged.
bool ShipSystems::DrawEngineEnergy(float amount) {
    if (engineEnergy < amount) return false;
    engineEnergy -= amount;
    return true;
}

bool ShipSystems::DrawWeaponEnergy(float amount) {
    if (weaponEnergy < amount) return false;
    weaponEnergy -= amount;
    return true;
}

bool ShipSystems::CanFireLaser() {
    if (immune) return false;
    if (laser.GetShotCost() > weaponEnergy) return false;
    return laser.IsReady(false);
}

// Effects run down before energy is shared, so a leech that ends this frame no longer blocks
// recharging.
void ShipSystems::Update(float dt) {
    for (TimedEffect* effect : {&leech, &warpWeb, &ion, &emp, &stealth, &hardened})
        RunDown(*effect, dt);
    DistributeEnergy(dt);
    if (missileReloadTime > 0.0f) missileReloadTime -= dt;
    if (missileHoming) {
        if (missileWarningTime < 0.0f) missileWarningTime = 0.0f;
        missileWarningTime += dt;
    } else {
        missileWarningTime = -1.0f;
    }
    // The homing flag lasts one update and must be set again each frame to keep the warning time
    // counting up from 0.
    missileHoming = false;
    // Integer division: with maxima of 200 and 100, danger means shields below 20 and hull at 50
    // or less.
    if (shields < maxShields / 10 && hull <= maxHull / 2)
        dangerTime += dt;
    else
        dangerTime = 0.0f;
}

bool ShipSystems::ChargePool(int system, float dt, bool half) {
    float* pool = nullptr;
    float max = 0.0f;
    float rate = 0.0f;
    if (system == SystemEngine) {
        pool = &engineEnergy;
        max = engineEnergyMax;
        rate = engineRecharge;
    } else if (system == SystemWeapons) {
        pool = &weaponEnergy;
        max = weaponEnergyMax;
        rate = weaponRecharge;
    } else {
        return false;
    }
    // The result tells whether the pool needed charge, not whether it is full now;
    // DistributeEnergy counts on this.
    if (*pool >= max) return false;
    *pool += dt * rate * (half ? 0.5f : 1.0f);
    if (*pool > max) *pool = max;
    return true;
}

void ShipSystems::DistributeEnergy(float dt) {
    if (leech.on) return;
    const int first = FirstSystem(powerMode);
    const int second = SecondSystem(powerMode);
    const int third = 3 - first - second;

    // Counts the systems already charging. The first gets the full rate, the second half and the
    // third nothing; a full system gives up its place to the next.
    int charging = 0;
    if (first == SystemShields) {
        if (RechargeShields(0, dt)) charging = 1;
    } else if (ChargePool(first, dt, false)) {
        charging = 1;
    }

    if (second == SystemShields) {
        if (RechargeShields(charging, dt)) ++charging;
    } else if (charging <= 1 && ChargePool(second, dt, charging == 1)) {
        ++charging;
    }

    if (third == SystemShields)
        RechargeShields(charging, dt);
    else if (charging <= 1)
        ChargePool(third, dt, charging == 1);
}

bool ShipSystems::RechargeShields(int rank, float dt) {
    if (shields >= maxShields) return false;
    regenTime += dt;
    // With two systems ahead, the shields get nothing and lose any progress towards a tick.
    if (rank >= 2) {
        regenTime = 0.0f;
        return true;
    }
    const float tick = rank == 0 ? 1.0f : 2.0f;
    if (regenTime > tick) {
        // The remainder carries over, so 1.02 seconds leaves 0.02. A remainder above one second is
        // dropped, which stops stored time from giving ticks in a row.
        regenTime -= tick;
        if (regenTime > 1.0f) regenTime = 0.0f;
        const std::int64_t raised = static_cast<std::int64_t>(shields) + shieldRegen;
        shields = raised > maxShields ? maxShields : static_cast<std::int32_t>(raised);
    }
    return true;
}

// Repeated calls swap second place between engine (1) and weapons (2). The next two methods do the
// same with their own system first.
void ShipSystems::SelectShieldsFirst() {
    powerMode = powerMode == 1 ? 2 : 1;
}

void ShipSystems::SelectEngineFirst() {
    powerMode = powerMode == 4 ? 6 : 4;
}

void ShipSystems::SelectWeaponsFirst() {
    powerMode = powerMode == 9 ? 8 : 9;
}

// Moves second place by d; if it lands on the first system, both move on. From mode 2 with d = 1,
// second wraps to 0, so first becomes 1 and second 2: mode 6. Repeating this visits all six
// orders.
void ShipSystems::ShiftPriority(int d) {
    int first = FirstSystem(powerMode);
    int second = Wrap3(SecondSystem(powerMode) + d);
    if (second == first) {
        first = Wrap3(first + d);
        second = Wrap3(first + d);
    }
    powerMode = 4 * first + second;
}

// Moves evasion towards x by the fraction FrameTime: from 0 with x = 1 and a frame of 0.02 it
// becomes 0.02.
float ShipSystems::SmoothTurn(float x) {
    evasion = (1.0f - FrameTime) * evasion + FrameTime * x;
    return evasion;
}

int ShipSystems::RankOf(int system) const {
    if (FirstSystem(powerMode) == system) return 0;
    if (SecondSystem(powerMode) == system) return 1;
    return 2;
}

int ShipSystems::GetShieldPriority() const {
    return RankOf(SystemShields);
}

int ShipSystems::GetEnginePriority() const {
    return RankOf(SystemEngine);
}

int ShipSystems::GetWeaponPriority() const {
    return RankOf(SystemWeapons);
}
