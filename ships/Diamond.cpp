/*
 * Runs a fixed pool of homing crystals. Launch fills in a slot that AllocDiamond found,
 * UpdateDiamonds moves the live ones each frame, and bolts reach them through
 * DiamondsHitBySegment, which lets OnShot split them. A slot is in use exactly while its lifetime
 * is positive: SetSize claims it by writing a full lifetime, and writing -1 frees it. Blasts,
 * sounds and damage go through the Game, and the meshes come from three shared templates that
 * SetSize loads when first needed.
 */
#include "ships/Diamond.h"

#include <cmath>

#include "core/DebugTrace.h"
#include "core/FrameTime.h"
#include "game/Game.h"
#include "models/GeometryTests.h"
#include "platform/math/Matrix4.h"
#include "render/Scene.h"
#include "ships/PrivateModel.h"
#include "ships/ShipModelRadius.h"
#include "sound/SoundId.h"

using platform::Matrix4;
using platform::Vec3;

namespace {

constexpr int kSizes = 3;

// One model per size, each with the texture names of its own file (the sizes differ in
// colour).
PrivateModel g_models[kSizes] = {
    {"MS_Models\\diamond1.ms3d", "Diamond1",
     "DIAMOND: ERROR - unable to load diamond1.ms3d file.\n"},
    {"MS_Models\\diamond2.ms3d", "Diamond2",
     "DIAMOND: ERROR - unable to load diamond2.ms3d file.\n"},
    {"MS_Models\\diamond3.ms3d", "Diamond3",
     "DIAMOND: ERROR - unable to load diamond3.ms3d file.\n"},
};

Diamond g_diamonds[Diamond::kPoolSize];
bool g_modelsLoaded = false;

constexpr float kLaunchOffset = 6.0f;
constexpr float kLaunchPush = 3.0f;
constexpr float kShotExplosionSize = 12.0f;
constexpr float kRemoteShipReach = 2.0f;

bool IsClient(const Game* game) {
    return game && game->mode == GameModeClient;
}

float Clamp(float v, float limit) {
    if (v > limit) return limit;
    if (v < -limit) return -limit;
    return v;
}

// Keeps the size usable as an index into g_models: -1 becomes Small, 7 becomes Large.
int ClampSize(int size) {
    if (size < Diamond::Small) return Diamond::Small;
    if (size > Diamond::Large) return Diamond::Large;
    return size;
}

// The target of a new diamond, never a team mate of its firer; -1 none.
int ChooseTarget(const Game& game, int ship) {
    const Ship& s = game.ships[ship];
    if (s.aiControlled) {
        if (!Game::IsShipIndex(game.localShip)) return -1;
        // The local ship is taken at whatever distance; kTargetRange limits only the search below.
        if (game.localShip != ship && game.AreEnemies(ship, game.localShip)) return game.localShip;
    }
    return game.FindNearestShipInRange(s.position, s.team, ship, Diamond::kTargetRange);
}

}  // namespace

void LoadDiamondModels() {
    if (g_modelsLoaded) return;
    // Set before the loads, so a file that fails is not tried again on the next SetSize.
    g_modelsLoaded = true;
    for (PrivateModel& m : g_models) m.Load();
    DebugTrace("All diamonds loaded.");
}

// Squared so that Home can compare it with LengthSq without a root; Explode takes the root to get
// the blast radius. A bounding radius of 3 gives 25, so a blast of 5.
float Diamond::Reach() const {
    const float r = model.BoundingRadius() + 2.0f;
    return r * r;
}

// The weights follow the splits: four mediums weigh 4 x 2 = 8 like the large one they came from,
// and two small ones 2 like their medium. Shooting a crystal apart therefore leaves the total
// unchanged while the pool has room for the pieces.
int Diamond::Weight() const {
    switch (size) {
        case Large:
            return 8;
        case Medium:
            return 2;
        default:
            return 1;
    }
}

void Diamond::SetSize(int newSize) {
    LoadDiamondModels();
    size = ClampSize(newSize);
    g_models[size].BindAlways(model);
    model.vectorOrientation = true;
    // A split passes through here too, so the piece that stays in the old slot is unarmed again
    // and gets a full new lifetime.
    armTime = kArmTime;
    lifetime = kLifetime;
}

void Diamond::SpawnChild(const Vec3& at, const Vec3& childUp, const Vec3& childForward,
                         int childSize) {
    // The diamond being split is still live at this point, so the pool cannot hand it back as its
    // own child. With a full pool the piece is simply lost.
    Diamond* child = AllocDiamond();
    if (!child) return;
    child->SetSize(childSize);
    child->position = at;
    child->up = childUp;
    child->forward = childForward;
    child->velocity = velocity;
    child->owner = owner;
    child->target = target;
}

bool Diamond::Launch(int ship) {
    owner = ship;
    Game* game = GetGame();
    if (!game || !Game::IsShipIndex(ship)) return false;
    const int chosen = ChooseTarget(*game, ship);
    if (chosen < 0) return false;
    target = chosen;
    const Ship& s = game->ships[ship];
    // The nose points out of the ship's belly and the ship's forward serves as up, so the two axes
    // stay perpendicular, as the frame in Home needs.
    forward = -s.up;
    up = s.forward;
    position = s.position + forward * kLaunchOffset;
    velocity = s.velocity + forward * kLaunchPush;
    // Only here does the slot become live. The earlier returns leave lifetime alone, so a refused
    // launch uses up no diamond.
    SetSize(Large);
    game->PlaySoundEffect(SoundMineDrop, &position);
    return true;
}

void Diamond::Update() {
    if (!IsLive()) return;
    Game* game = GetGame();
    const bool client = IsClient(game);
    const float dt = FrameTime;
    const float reach = Reach();

    lifetime -= dt;
    if (armTime >= 0.0f) armTime -= dt;
    if (lifetime <= 0.0f) {
        if (!client) Explode(reach);
        return;
    }
    if (Home(dt, reach)) {
        Explode(reach);
        return;
    }
    const Vec3 previous = position;
    position += forward * (kSpeed * dt);
    if (!client && game) {
        // The firer's own model is left out of the ray test, since the diamond starts only 6 units
        // from that ship.
        const int skip = Game::IsShipIndex(owner) ? game->ships[owner].modelInstance : -1;
        // The ray covers the whole step of this frame, so a thin model is not jumped over: at 0.02
        // s a step is 1.4 units.
        if (game->RaycastModels(position, previous, skip, -1) >= 0) {
            Explode(reach);
            return;
        }
    }
    model.vectorOrientation = true;
    model.forward = forward;
    model.up = up;
    model.SetPosition(position.x, position.y, position.z);
    GetScene().AddObject(&model, false);
}

bool Diamond::Home(float dt, float reach) {
    Game* game = GetGame();
    if (!game || !Game::IsShipIndex(target)) return false;
    const Ship& t = game->ships[target];
    // A cloaked target stops the steering and the proximity test, but target is kept, so homing
    // resumes when the cloak drops.
    if (t.IsCloaked()) return false;
    const Vec3 d = t.position - position;
    if (platform::LengthSq(d) < reach) return true;

    // The direction to the target in the diamond's own frame (x right, y up, z forward).
    const Vec3 n = platform::Normalise(d);
    const Vec3 right = platform::Cross(up, forward);
    const Vec3 local(platform::Dot(n, right), platform::Dot(n, up), platform::Dot(n, forward));
    // At dt = 0.02 s the limit is about 0.0157 rad, so a target straight to the right (yaw pi/2)
    // takes at least 2 s to face.
    const float limit = dt * kTurnRate;
    const float yaw = Clamp(std::atan2(local.x, local.z), limit);
    // Negated because a positive pitch turns the nose down in this left-handed frame.
    const float pitch = Clamp(-std::atan2(local.y, local.z), limit);
    const float roll = yaw * 0.25f;

    const Matrix4 view = Matrix4::LookAtLH(Vec3(), forward, up);
    const Matrix4 r = Matrix4::RotationYawPitchRoll(yaw, pitch, roll);
    // With the eye at the origin, view is a pure rotation and its transpose is its inverse. The
    // outer transpose thus gives r * inverse(view): the turn is made in the diamond's own frame
    // first and then carried out to the world.
    const Matrix4 toWorld = Matrix4::Transpose(view * Matrix4::Transpose(r));
    forward = platform::TransformNormal(Vec3(0, 0, 1), toWorld);
    up = platform::TransformNormal(Vec3(0, 1, 0), toWorld);
    return false;
}

void Diamond::Explode(float reach) {
    Game* game = GetGame();
    const float blast = std::sqrt(reach);
    if (game) {
        game->explosions.Spawn(position, blast, 1.0f, velocity);
        game->PlaySoundEffect(SoundExplode3, &position);
        const int damage = 50 * (size + 1);
        for (Ship& ship : game->ships) {
            if (!ship.alive) continue;
            // Touching counts, not only the centre: a ship of radius 10 and a blast of 5 meet up
            // to 15 units apart. The firer's ship is tested like the others.
            float within = ShipModelRadius(ship) + blast;
            if (ship.remote) within += kRemoteShipReach;
            if (platform::LengthSq(ship.position - position) > within * within) continue;
            ship.Hit(ship.position, damage, nullptr, owner);
            // The other machines hear of the blast through damage effects.
            if (game->mode == GameModeHost && ship.index != game->localShip)
                game->SendDamageEffect(ship.index, 0, damage, owner);
        }
    }
    lifetime = -1.0f;
}

void Diamond::OnShot() {
    // The swap sends the pieces off at right angles to the old course: f is the old up and u the
    // old forward.
    const Vec3 turned = forward;
    forward = up;
    up = turned;
    const Vec3 f = forward;
    const Vec3 u = up;
    Game* game = GetGame();
    if (game) {
        game->explosions.Spawn(position, kShotExplosionSize, 1.0f, velocity);
        game->PlaySoundEffect(SoundExplode3, &position);
    }
    // Kept because position is overwritten below while the children are still placed around the
    // old centre.
    const Vec3 p = position;
    switch (size) {
        case Small:
            lifetime = -1.0f;
            break;
        case Medium: {
            position = p + f * 4.0f;
            SetSize(Small);
            SpawnChild(p - f * 4.0f, u, -f, Small);
            break;
        }
        default: {
            // The third axis, square to f and u. The four mediums leave along f, -f, c and -c, and
            // this diamond itself becomes the one along f.
            const Vec3 c = platform::Cross(f, u);
            SpawnChild(p - f * 8.0f, u, -f, Medium);
            SpawnChild(p + c * 8.0f, u, c, Medium);
            SpawnChild(p - c * 8.0f, u, -c, Medium);
            position = p + f * 4.0f;
            SetSize(Medium);
            break;
        }
    }
}

// Finds a slot without claiming it: two calls with no SetSize between them answer the same
// diamond.
Diamond* AllocDiamond() {
    for (Diamond& d : g_diamonds)
        if (!d.IsLive()) return &d;
    return nullptr;
}

Diamond* GetDiamond(int index) {
    return index >= 0 && index < Diamond::kPoolSize ? &g_diamonds[index] : nullptr;
}

void UpdateDiamonds() {
    for (Diamond& d : g_diamonds)
        if (d.IsLive()) d.Update();
}

bool DiamondsHitBySegment(const Vec3& start, const Vec3& end) {
    Vec3 to = end;
    bool any = false;
    for (Diamond& d : g_diamonds) {
        if (!d.IsLive()) continue;
        // The test works on a copy, so a diamond that is missed cannot move the end of the
        // segment.
        Vec3 entry = to;
        if (!SegmentHitsSphere(start, entry, d.position, d.model.BoundingRadius())) continue;
        to = entry;
        any = true;
        // OnShot may fill later slots that this loop still visits. Those pieces are freshly
        // unarmed, so the same bolt can be absorbed by them but cannot split them again.
        if (d.armTime <= 0.0f) d.OnShot();
    }
    return any;
}

// With a launch allowed only below 8, the total peaks at 7 + 8 = 15. Each diamond weighs at least
// 1, so at most 15 are live and the pool of 16 has room for every split.
int CountDiamondWeight() {
    int weight = 0;
    for (const Diamond& d : g_diamonds)
        if (d.IsLive()) weight += d.Weight();
    return weight;
}

void ClearDiamonds() {
    for (Diamond& d : g_diamonds)
        if (d.IsLive()) d.lifetime = -1.0f;
}

void ReleaseDiamonds() {
    for (Diamond& d : g_diamonds) {
        // Free slots are released too, because a diamond that has ended keeps its bound model.
        d.lifetime = -1.0f;
        d.model.Release();
    }
}
