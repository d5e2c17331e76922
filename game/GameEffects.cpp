// The Game's effects: its explosions and the two lightning bolts that play between linked
// pylons.
#include "game/Game.h"
#include "models/ModelInstancePool.h"
#include "platform/rand/Random.h"
#include "render/LensFlare.h"
#include "render/LightningBolt.h"
#include "render/Scene.h"

using platform::Random;
using platform::Vec3;

namespace {

constexpr int kPylonBolts = 2;

// A pylon bolt: the bolt itself and the Game's record of it.
struct PylonBolt {
    // Kept at file level, so the bolts are shared by all Game objects and outlast a match.
    LightningBolt bolt;
    bool active = false;
    // Seconds left to play, counted down in UpdatePylonLightning.
    float life = 0.0f;
};

PylonBolt g_pylonBolts[kPylonBolts];

// The colours of a random explosion, chosen by rand() & 3.
constexpr ExplosionColour kRandomColours[4] = {
    {255, 128, 128}, {128, 255, 128}, {128, 128, 255}, {255, 255, 255}};

// The lens flare's test: a collidable model on the segment hides the sun.
bool ModelOnSegment(const Vec3& from, const Vec3& to) {
    // Before a Game is published nothing counts as hiding the sun.
    const Game* game = GetGame();
    return game != nullptr && game->RaycastModels(from, to, -1, -1) >= 0;
}

}  // namespace

// With a position this is a small burst of size 2 that lasts half a second and drifts with the
// given velocity. Without one it becomes a larger burst at a random place, where a given velocity
// is added to the random drift.
void SpawnRandomExplosion(ExplosionManager& manager, const Vec3* position, const Vec3* velocity) {
    Vec3 at;
    Vec3 drift;
    float size = 2.0f;
    float lifetime = 0.5f;
    if (position != nullptr) {
        at = *position;
        if (velocity != nullptr) drift = *velocity;
    } else {
        // The ranges are -31..32 for x and y and 100..163 for z.
        at.x = static_cast<float>((Random() & 63) - 31);
        at.y = static_cast<float>((Random() & 63) - 31);
        at.z = static_cast<float>((Random() & 63) + 100);
        if (Random() & 1) {
            // Half of these bursts drift, at -35 to 40 units per axis in steps of 5.
            drift.x = static_cast<float>(((Random() & 15) - 7) * 5);
            drift.y = static_cast<float>(((Random() & 15) - 7) * 5);
            drift.z = static_cast<float>(((Random() & 15) - 7) * 5);
        }
        if (velocity != nullptr) drift += *velocity;
        size = static_cast<float>((Random() & 7) + 5);
        lifetime = 1.0f;
    }
    manager.Spawn(at, size, lifetime, drift, kRandomColours[Random() & 3]);
}

void Game::SpawnExplosion(const Vec3* position, const Vec3* velocity, float size, float lifetime) {
    // A missing position means no explosion, whereas a missing velocity means one that stands
    // still.
    if (position == nullptr) return;
    explosions.Spawn(*position, size, lifetime, velocity ? *velocity : Vec3(),
                     ExplosionColour{255, 255, 255});
}

void Game::SpawnHitExplosion(const Vec3& position, const Vec3& velocity) {
    SpawnRandomExplosion(explosions, &position, &velocity);
}

void Game::InitEffects() {
    LensFlare::SetOcclusionTest(&ModelOnSegment);
    for (PylonBolt& p : g_pylonBolts) {
        p.bolt.Init(nullptr);
        p.bolt.width = 0.0f;
        p.active = false;
        p.life = 0.0f;
    }
}

// An index out of range is clamped, so -1 gives bolt 0 and 5 gives bolt 1. The bolt returned may
// be idle; PylonLightningActive tells, and answers false for such an index.
const LightningBolt& Game::PylonLightning(int i) const {
    return g_pylonBolts[i < 0 ? 0 : (i >= kPylonBolts ? kPylonBolts - 1 : i)].bolt;
}

bool Game::PylonLightningActive(int i) const {
    return i >= 0 && i < kPylonBolts && g_pylonBolts[i].active;
}

// Starts idle bolts, ages running ones and queues them for drawing. A pause stops new bolts from
// starting, while those already running go on by dt.
void Game::UpdatePylonLightning(float dt) {
    Scene& scene = GetScene();
    for (PylonBolt& p : g_pylonBolts) {
        // With no pylons there is nothing to join: the bolt stays idle.
        if (!paused && !p.active && pylonCount > 0) {
            const int count = pylonCount < kMaxPylons ? pylonCount : kMaxPylons;
            const int a = Random() % count;
            // Pylons 0 and 1 choose among all their links, the others among their first four
            // entries.
            const int entry = (a == 0 || a == 1) ? Random() % kPylonLinks : (Random() & 3);
            const int b = pylonLinks[a][entry];
            // Gives 0.5 to 1.2 seconds.
            const float life = static_cast<float>((Random() & 7) + 5) * 0.1f;
            float width = 0.2f;
            // Half the bolts keep width 0.2, a quarter get 0.3 and a quarter 0.15.
            if (Random() & 1) {
                width = 0.3f;
                if (Random() & 1) width = 0.15f;
            }
            const ModelInstance* from = ::GetModelInstance(pylonModels[a]);
            const ModelInstance* to =
                b >= 0 && b < count ? ::GetModelInstance(pylonModels[b]) : nullptr;
            // A link to no pylon, or a pylon without a model, leaves the bolt idle, and the next
            // unpaused frame draws again.
            if (from != nullptr && to != nullptr) {
                p.bolt.SetEndpoints(from->position, to->position);
                p.bolt.duration = life;
                p.bolt.width = width;
                p.life = life;
                p.active = true;
            }
        }
        if (!p.active) continue;
        p.bolt.Update(dt);
        p.life -= dt;
        // Whichever ends first, the life counted here or the bolt itself, frees the record. A bolt
        // that has just ended is not queued, and its record can start anew on the next frame.
        if (p.life <= 0.0f || !p.bolt.Active()) p.active = false;
        if (p.active) scene.AddObject(&p.bolt, true);
    }
}
