// The world queries that ships, weapons, AI pilots and the HUD share: enemies, targets in
// front, the nearest ship, and the pushes of a repulsor.
#include <cmath>

#include "game/Game.h"
#include "platform/rand/Random.h"

using platform::Vec3;

namespace {

// A missing team counts as a team of its own that every real team differs from.
int TeamOrNone(int team) {
    // Two ships without a team hold negative numbers that may be equal; replacing the searcher's
    // by -10 keeps the equality tests below from taking them for team mates.
    return team < 0 ? -10 : team;
}

}  // namespace

// Testing only the first team for a missing value is enough: if just b has none, the two numbers
// differ anyway. An index outside the ships gives false.
bool Game::AreEnemies(int a, int b) const {
    if (!Game::IsShipIndex(a) || !Game::IsShipIndex(b)) return false;
    return ships[a].team < 0 || ships[a].team != ships[b].team;
}

// Ships are told apart by address, so both references must point into the ships array, not at
// copies. Cloaked ships are refused here, whereas the two nearest-ship searches below do not look
// at the cloak.
bool Game::IsTargetFor(const Ship& self, const Ship& other) const {
    if (&other == &self || !other.alive || other.IsCloaked()) return false;
    return self.team < 0 || other.team != self.team;
}

// Picks the ship with the smallest sideways offset |x| + |y| in the own ship's frame. The offset
// is a distance, not an angle: a ship at (20, 0, 25) wins over one at (30, 0, 5000), although the
// second is closer to the line of sight.
int Game::NextTargetInFront(int ship) const {
    if (!Game::IsShipIndex(ship)) return -1;
    const Ship& self = ships[ship];
    int best = -1;
    float bestSpread = 0.0f;
    for (const Ship& other : ships) {
        if (!IsTargetFor(self, other)) continue;
        const Vec3 local =
            platform::TransformNormal(other.position - self.position, self.orientation);
        if (!(local.z > 0.0f)) continue;
        const float spread = std::fabs(local.x) + std::fabs(local.y);
        if (best < 0 || spread < bestSpread) {
            best = other.index;
            bestSpread = spread;
        }
    }
    return best;
}

// Collects every valid target in the forward half space, at whatever distance, then draws one. The
// empty case must return before the modulo, which would otherwise divide by zero.
int Game::PickRandomTargetAhead(int ship) const {
    if (!Game::IsShipIndex(ship)) return -1;
    const Ship& self = ships[ship];
    int ahead[kShipCount];
    int count = 0;
    for (const Ship& other : ships)
        if (IsTargetFor(self, other) &&
            platform::Dot(other.position - self.position, self.forward) > 0.0f)
            ahead[count++] = other.index;
    if (count == 0) return -1;
    if (count == 1) return ahead[0];
    return ahead[platform::Random() % count];
}

// Has no range limit, and on equal distances the ship found first is kept.
int Game::FindNearestEnemy(int ship) const {
    if (!Game::IsShipIndex(ship)) return -1;
    const Ship& self = ships[ship];
    const int team = TeamOrNone(self.team);
    int best = -1;
    float bestSq = 0.0f;
    for (const Ship& other : ships) {
        if (&other == &self || !other.alive || other.team == team) continue;
        const float d = platform::LengthSq(other.position - self.position);
        if (best < 0 || d < bestSq) {
            best = other.index;
            bestSq = d;
        }
    }
    return best;
}

int Game::FindNearestShipInRange(const Vec3& position, int team, int exclude, float radius) const {
    const int own = TeamOrNone(team);
    int best = -1;
    // Starting from the squared radius makes the range limit and the nearest-so-far test one
    // comparison. A ship exactly at the radius still counts.
    float bestSq = radius * radius;
    for (const Ship& other : ships) {
        if (!other.alive || other.index == exclude || other.team == own) continue;
        const float d = platform::LengthSq(other.position - position);
        if (d <= bestSq) {
            best = other.index;
            bestSq = d;
        }
    }
    return best;
}

// Works on friend and foe alike within 250 units (62500 is 250 squared); only the pushing ship
// itself and dead ships are left out.
void Game::PushShipsAround(int ship) {
    if (!Game::IsShipIndex(ship)) return;
    const Ship& self = ships[ship];
    for (Ship& other : ships)
        if (&other != &self && other.alive &&
            platform::LengthSq(other.position - self.position) <= 62500.0f)
            other.BlastPush(self.position);
}
