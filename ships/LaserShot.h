#pragma once

#include <cstdint>

#include "platform/math/Vec3.h"
#include "render/BeamQuad.h"

// One laser bolt: a beam quad from its head back to its tail that flies straight, tests the
// path of every step against the world and lives about a second. Pooled bolts (256) sit on a
// free list until a laser fires them onto the Game's list of flying bolts; the Game's frame
// walk updates them and gives spent ones back. Turrets and the laser-beam special drive bolts
// of their own with the same Update.
class LaserShot : public BeamQuad {
public:
    static constexpr int kPoolSize = 256;

    // Colour (196, 196, 255), width 2.0, life 1.0, tail 20.0, damage 15, not active.
    LaserShot();

    // One frame with dt = FrameTime: moves the bolt (unless paused), drags the tail, runs the
    // hit test, ages the bolt and queues it for drawing. 0.0 for an inactive bolt (nothing
    // else happens), 1.0 otherwise. A bolt that hit stays active: the Game's walk counts the
    // hit and retires it.
    float Update(bool paused);
    // The path of the last step against the model instances, then mines and diamonds.
    // A counted hit moves the bolt back to where its step began and hands the damage over.
    bool HitTest();

    float life = 1.0f;
    std::int32_t owner = 0;  // ship index of the shooter
    bool active = false;
    float tailLength = 20.0f;
    bool hit = false;
    std::int32_t hitKind = 0;   // owner type of the instance hit
    std::int32_t hitIndex = 0;  // owner index of the instance hit
    std::int32_t damage = 15;   // 0 or less: an EMP bolt
    platform::Vec3 velocity;
    platform::Vec3 position;
    platform::Vec3 previousPosition;
    platform::Vec3 tail;
    platform::Vec3 direction;
    LaserShot* next = nullptr;  // free list or the Game's list
};

// Every pooled bolt inactive and on the free list in array order.
void ResetLaserShotPool();
// The free list's head, unlinked; null when every bolt is in use.
LaserShot* AllocLaserShot();
// Inactive and back on the free list.
void FreeLaserShot(LaserShot* shot);
// Pooled bolt i (0..255), or null; for the Game's shutdown and for tests.
LaserShot* GetPooledLaserShot(int i);
// How many bolts the free list holds.
int CountFreeLaserShots();
