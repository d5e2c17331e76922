// The Game's 64 asteroid and communication-node slots: adding rocks, the station ring of a
// node mission, the queries the lasers and the campaign ask, and the slots' frame.
#include <iterator>

#include "game/Asteroid.h"
#include "game/Game.h"
#include "models/ModelInstance.h"
#include "platform/rand/Random.h"
#include "render/Scene.h"

using platform::Random;
using platform::Vec3;

namespace {

struct StationNode {
    Vec3 position;
    Vec3 rotation;  // degrees
    Vec3 spin;      // degrees per second
};

constexpr StationNode kStationRing[] = {
    {{98, 0, -105}, {0, 0, -90}, {360, 0, 0}}, {{51, 0, 567}, {0, 0, -90}, {-360, 0, 0}},
    {{-98, 0, -105}, {0, 0, 90}, {0, 360, 0}}, {{-51, 0, 567}, {0, 0, 90}, {0, -360, 0}},
    {{0, 260, -452}, {0, 0, 0}, {0, 0, 360}},  {{0, 0, 680}, {0, 90, 0}, {0, 0, 360}},
};

}  // namespace

// Takes the first slot whose poolIndex is negative, which marks it as free. When every slot is in
// use the loop runs out and the rock is dropped without a sign to the caller. Heading and spin are
// random, while position, type and velocity come from the caller.
void Game::AddAsteroid(int type, const Vec3& position, const Vec3& velocity) {
    for (Asteroid& a : asteroids) {
        if (a.poolIndex >= 0) continue;
        a.Init(position, type);
        const float pitch = static_cast<float>(Random() % 360);
        const float yaw = static_cast<float>(Random() % 360);
        const float roll = static_cast<float>(Random() % 360);
        a.SetRotation(Vec3(pitch, yaw, roll));
        // The remainder 0..71 less 36 gives -36..35. The Y spin stays zero, so a rock tumbles
        // about X and Z alone.
        const float spinX = static_cast<float>(Random() % 72 - 36);
        const float spinZ = static_cast<float>(Random() % 72 - 36);
        a.SetSpin(Vec3(spinX, 0.0f, spinZ));
        a.velocity = velocity;
        return;
    }
}

// Negative handles are turned away first, because free slots hold a negative poolIndex and -1
// could otherwise match one of them.
Asteroid* Game::FindAsteroidByModel(int handle) {
    if (!asteroidsPresent || handle < 0) return nullptr;
    for (Asteroid& a : asteroids)
        if (a.poolIndex == handle) return &a;
    return nullptr;
}

int Game::CountAsteroids() const {
    if (!asteroidsPresent) return 0;
    int n = 0;
    for (const Asteroid& a : asteroids)
        if (a.poolIndex >= 0) ++n;
    return n;
}

// Writes the first six slots without testing whether they are free, so it belongs before any
// AddAsteroid call; rocks added later then take the slots behind the ring. It leaves
// asteroidsPresent alone, and the nodes are neither moved nor drawn while that is false.
void Game::BuildStationRing() {
    for (int i = 0; i < static_cast<int>(std::size(kStationRing)); ++i) {
        Asteroid& node = asteroids[i];
        node.Init(kStationRing[i].position, AsteroidComNode);
        node.SetRotation(kStationRing[i].rotation);
        node.SetSpin(kStationRing[i].spin);
    }
}

void Game::ClearAsteroids() {
    for (Asteroid& a : asteroids) a.Clear();
}

void Game::UpdateAsteroids() {
    if (!asteroidsPresent) return;
    for (Asteroid& a : asteroids) {
        if (a.poolIndex < 0) continue;
        Vec3 push;
        // The battlefield's push goes in before Update, so this frame's step already takes it into
        // account.
        if (battlefield.PushBack(a.position, push)) a.Push(push);
        a.Update();
    }
}

void Game::QueueAsteroids() {
    if (!asteroidsPresent) return;
    for (Asteroid& a : asteroids)
        if (a.poolIndex >= 0 && a.instance) GetScene().AddObject(a.instance, false);
}
