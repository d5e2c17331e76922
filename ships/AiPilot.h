#pragma once

#include <cstdint>

#include "platform/math/Vec3.h"

class AiPilot;

// What a pilot is after: a ship to attack or a pickup to collect.
struct AiGoal {
    static constexpr int32_t kNone = -1;
    static constexpr int32_t kAttack = 0;
    static constexpr int32_t kAttackChasing = 1;
    static constexpr int32_t kNoPickup = 2;
    static constexpr int32_t kCollect = 4;

    // Picks a new goal when the current one is gone, else now and then by chance; then sets
    // the pilot's mode from the state.
    void Update(AiPilot& pilot);
    // A new goal: mostly an attack on a chosen target, sometimes a pickup.
    void Pick(AiPilot& pilot);

    int32_t state = kNone;
    int32_t index = 0;         // pickup slot
    float repickTimer = 0.0f;  // seconds
};

// The pilot of one ship that no person flies: pilot i always drives ship i. It works the
// ship's controls as a player would (throttle, turn rates, laser trigger, missile and special
// decisions) and never moves the ship itself. The match sets its skill and wing.
class AiPilot {
public:
    static constexpr int kCount = 40;
    static constexpr int kMaxSkill = 12;

    // The behaviour modes.
    static constexpr int32_t kModeEscort = 0;  // fly to the waypoint
    static constexpr int32_t kModePickup = 1;  // fly to the waypoint (a pickup)

    // As at program start: goal none, attacker and target none, skill 1, not active, a
    // missile decision in 4 + (Random() & 3) s.
    AiPilot();

    void SetShip(int ship) { ship_ = ship; }
    int Ship() const { return ship_; }
    // Not active, attacker and target none, aim error, aim and re-plan timers 0, skill 1;
    // the ship binding is kept.
    void Reset();

    // The frame's step; Game::UpdateAiPilots has set the waypoint first.
    void Update();
    // The attacker when it is a fair target (never ship 0, the pilot's own ship or a
    // teammate), else the nearest enemy ahead, else the nearest behind; no change when none.
    void ChooseTarget();
    // Attacks the target: aim error and lead by skill, steering, laser fire and throttle.
    void Fight(float dt);
    // Turns toward a point ahead of the ship's own drift; full throttle when nearly aimed.
    void SteerTo(const platform::Vec3& point);
    // Turns hard toward a point, throttle untouched.
    void SteerToFast(const platform::Vec3& point);
    // Casts the path to the waypoint through the collidable models (the own ship's and the
    // target's skipped); on a hit sets the detour point beside the obstacle. True when clear.
    bool SteerAroundObstacle();
    // The special ability and the missile when the situation calls for them.
    void UseSpecial();
    void TryMissile();
    // Whether the special would fire: td the squared distance to the target and m the
    // squared distance of the nearest missile homing on the ship, each negative for none.
    bool WantsSpecial(float td, float m);
    // The missile decision of TryMissile after its timer: target, stock, reload, skill.
    bool WantsMissile();
    // The pilot's state to the debug trace.
    void DebugDump() const;

    int32_t attacker = -1;
    int32_t target = -1;
    float aimError[3] = {};
    float aimTimer = 0.0f;
    AiGoal goal;
    float missileTimer = 0.0f;
    int32_t mode = 3;
    float attackerTime = 0.0f;
    platform::Vec3 waypoint;
    platform::Vec3 detourPoint;
    bool pathClear = true;
    float replanTimer = 0.0f;
    bool active = false;
    int32_t skill = 1;  // 0..12, higher is better
    int32_t wing = 0;
    // The last fire decision found the target within the aiming tolerance.
    bool aimed = false;

private:
    // The obstacle test every interval seconds, then the point to steer at.
    const platform::Vec3& SteeringPoint(float interval);

    int ship_ = -1;
};

// Pilot i, or null outside 0..39.
AiPilot* GetAiPilot(int ship);
// Every pilot reset and bound to the ship of its index (at every match).
void BindAiPilots();
// Every pilot record as the program starts them (a test starting a fresh run).
void ConstructAiPilots();
