/*
 * Moves laser bolts, finds what they strike and hands out the damage, and keeps the fixed pool
 * they are drawn from. Update advances the head, drags the tail, has HitTest check the step just
 * flown, then ages the bolt and queues it for drawing. HitTest tries the model instances first and
 * turns to mines and diamonds only when no instance counted. The free list is empty until
 * ResetLaserShotPool has linked it, so that call comes before the first AllocLaserShot.
 */
#include "ships/LaserShot.h"

#include "core/FrameTime.h"
#include "game/Game.h"
#include "models/GeometryTests.h"
#include "models/ModelInstancePool.h"
#include "render/Scene.h"
#include "ships/DamageType.h"
#include "ships/Diamond.h"
#include "ships/Mine.h"
#include "sound/SoundId.h"

using platform::Vec3;

namespace {

LaserShot g_pool[LaserShot::kPoolSize];
LaserShot* g_free = nullptr;

constexpr int kEmpAmount = 30;

}  // namespace

LaserShot::LaserShot() {
    SetColour(196, 196, 255);
    width = 2.0f;
}

void ResetLaserShotPool() {
    for (int i = 0; i < LaserShot::kPoolSize; ++i) {
        g_pool[i].active = false;
        g_pool[i].next = i + 1 < LaserShot::kPoolSize ? &g_pool[i + 1] : nullptr;
    }
    g_free = &g_pool[0];
}

// Leaves active and the flight fields as the last user left them; the caller sets them.
LaserShot* AllocLaserShot() {
    LaserShot* shot = g_free;
    if (!shot) return nullptr;
    g_free = shot->next;
    shot->next = nullptr;
    return shot;
}

// Overwrites next, so a caller walking its own list must read the following bolt first.
void FreeLaserShot(LaserShot* shot) {
    if (!shot) return;
    shot->active = false;
    shot->next = g_free;
    g_free = shot;
}

LaserShot* GetPooledLaserShot(int i) {
    return (i >= 0 && i < LaserShot::kPoolSize) ? &g_pool[i] : nullptr;
}

int CountFreeLaserShots() {
    int n = 0;
    // The bound ends the walk on a list that loops; the result is then 257.
    for (const LaserShot* s = g_free; s && n <= LaserShot::kPoolSize; s = s->next) ++n;
    return n;
}

float LaserShot::Update(bool paused) {
    if (!active) return 0.0f;
    const float dt = FrameTime;
    if (!paused) {
        previousPosition = position;
        position += velocity * dt;
        direction = platform::Normalise(velocity);
    }
    // The tail stays put until the head is more than tailLength ahead, then follows at exactly
    // that length.
    if (platform::LengthSq(tail - position) > tailLength * tailLength)
        tail = position - direction * tailLength;
    start = position;
    end = tail;
    hit = HitTest();
    life -= dt;
    // A hit on the last step keeps the bolt active, so the caller still gets to see it.
    if (life < 0.0f && !hit) active = false;
    GetScene().AddObject(this, true);
    return 1.0f;
}

bool LaserShot::HitTest() {
    Game* game = GetGame();
    const Vec3 from = previousPosition;
    Vec3 to = position;
    // On a host, bolts not fired by its own ship get one unit more reach against ships.
    const float extraShipRadius =
        (game && game->mode == GameModeHost && owner != game->localShip) ? 1.0f : 0.0f;

    bool counted = false;
    for (int i = 0; i < ModelInstancePoolSize; ++i) {
        const ModelInstance* instance = GetModelInstance(i);
        if (!instance || instance->ownerIndex < 0 || !instance->collidable) continue;
        const bool ship = instance->ownerType == ModelInstance::OwnerShip;
        if (ship && instance->ownerIndex == owner) continue;
        // A ship that is not in flight (its wreck's instance stays until the respawn) is not
        // there to be hit.
        if (ship && game && instance->ownerIndex < Game::kShipCount &&
            !game->ships[instance->ownerIndex].alive)
            continue;
        const float radius = instance->BoundingRadius() + (ship ? extraShipRadius : 0.0f);
        Vec3 entry = to;
        if (!SegmentHitsSphere(from, entry, instance->position, radius)) continue;
        bool counts = ship;
        // Ships count on the sphere alone; owner types from 2 up also need the ray to meet the
        // model, and other types never count.
        if (!ship && instance->ownerType >= 2) {
            Vec3 point, normal;
            counts = instance->RayHit(from, position, point, normal);
        }
        if (!counts) continue;
        // Only a counted hit shortens the segment: a ship inside a big scenery sphere whose
        // model the bolt misses stays hittable.
        to = entry;
        counted = true;
        // The segment now ends at this entry, so an instance counted later lies nearer and rightly
        // replaces this one.
        hitKind = instance->ownerType;
        hitIndex = instance->ownerIndex;
    }

    if (counted) {
        position = previousPosition;
        const Vec3 at = position;
        if (hitKind == ModelInstance::OwnerShip) {
            if (game && Game::IsShipIndex(hitIndex)) {
                Ship& victim = game->ships[hitIndex];
                if (damage > 0)
                    victim.Hit(at, damage, &velocity, owner);
                else
                    victim.TakeDamage(at, DamageEmp, kEmpAmount, &velocity, owner);
            }
            return true;
        }
        if (hitKind == ModelInstance::OwnerWorldObject && game)
            if (Asteroid* rock = game->FindAsteroidByModel(hitIndex))
                rock->Damage(damage > 0 ? damage : 0, owner);  // an EMP bolt never heals
        // The hit explosion comes with the effects.
        if (game) game->PlaySoundEffect(SoundHit2, &at);
        return true;
    }
    return MinesHitBySegment(from, position) || DiamondsHitBySegment(from, position);
}
