/*
 * Owns the explosions in a singly linked list with new ones put at the head, so the tail is the
 * oldest. Spawn links and fills an explosion, UpdateAll steps each one and unlinks those that
 * finished in an earlier pass, and every removal ends in Destroy, which keeps the count in step.
 */
#include "render/ExplosionManager.h"

#include "core/DebugTrace.h"
#include "core/FrameTime.h"
#include "core/SafeAlloc.h"

using namespace platform;

ExplosionManager::~ExplosionManager() {
    Reset();
}

Explosion* ExplosionManager::Spawn(const Vec3& position, float size, float lifetime,
                                   const Vec3& drift, ExplosionColour colour) {
    if (count_ >= kMaxExplosions) DropOldest();
    Explosion* e = new Explosion();
    SafeAllocRegister("Explosion", e);
    e->colour[0] = colour.r;
    e->colour[1] = colour.g;
    e->colour[2] = colour.b;
    e->next = head_;
    head_ = e;
    ++count_;

    e->sprites.SetTexture("particle.bmp", 0, GfxFormat::Unknown);
    e->size = size;
    e->position = position;
    e->lifetime = lifetime;
    e->drift = drift;
    e->age = 0.0f;
    // Position, size, lifetime and age must be set and the slots emptied before the first
    // EmitParticle, which reads them all.
    e->sprites.DeactivateAll();
    for (int i = 0; i < 10; ++i) e->EmitParticle();
    return e;
}

// Does not unlink: the caller must take the explosion out of the list first. Pointers handed out
// by Spawn die here.
void ExplosionManager::Destroy(Explosion* explosion) {
    SafeAllocUnregister(explosion);
    explosion->sprites.ReleaseDeviceObjects();
    delete explosion;
    --count_;
}

void ExplosionManager::DropOldest() {
    Explosion* previous = nullptr;
    Explosion* last = head_;
    while (last != nullptr && last->next != nullptr) {
        previous = last;
        last = last->next;
    }
    if (last == nullptr) return;
    if (previous != nullptr) {
        previous->next = nullptr;
    } else {
        // The only explosion was also the head, so the list is now empty.
        head_ = nullptr;
    }
    Destroy(last);
}

void ExplosionManager::UpdateAll() {
    const float dt = FrameTime;
    Explosion* previous = nullptr;
    Explosion* e = head_;
    while (e != nullptr) {
        // Read before Destroy can free e. A self-link would make this walk endless, hence the
        // check below.
        Explosion* next = e->next;
        if (next == e) {
            DebugTrace("MAJOR ERROR! Current explosion links to itself!\n");
            return;
        }
        if (e->finished) {
            if (previous != nullptr) {
                previous->next = next;
            } else {
                head_ = next;
            }
            // previous stays as it is, since it now precedes next.
            Destroy(e);
        } else {
            e->Update(dt);
            previous = e;
        }
        e = next;
    }
}

void ExplosionManager::Reset() {
    DebugTrace("Resetting explosion Manager\n");
    Explosion* e = head_;
    head_ = nullptr;
    while (e != nullptr) {
        Explosion* next = e->next;
        if (next == e) {
            DebugTrace("MAJOR ERROR! Current explosion links to itself!\n");
            // Ends the walk, so the self-linked explosion is freed just once.
            next = nullptr;
        }
        Destroy(e);
        e = next;
    }
    count_ = 0;
}
