/*
 * Flies guided missiles from a fixed pool, steers them at a ship and ends them in a blast. SetKind
 * comes before Launch, which reads the kind for model, sound and life; Update then runs once per
 * frame. Track sets the steering direction and the turn wish, Orient turns the nose by that wish,
 * and Drag and the effects use the new axes, so their order matters. While active means in flight,
 * inUse also covers the time a spent trail lingers. A host or local game deals the damage; a
 * client shows the effects and blends in the host's states.
 */
#include "ships/Missile.h"

#include <algorithm>
#include <cmath>

#include "core/DebugTrace.h"
#include "core/FrameTime.h"
#include "game/Game.h"
#include "models/BaseModelLib.h"
#include "models/ModelInstancePool.h"
#include "platform/rand/Random.h"
#include "render/Scene.h"
#include "ships/DamageType.h"
#include "ships/MirvMines.h"
#include "ships/ShipModelRadius.h"
#include "sound/SoundId.h"

using platform::Matrix4;
using platform::Vec3;

namespace {

Missile g_missiles[Missile::kPoolSize];

constexpr float kThrust = 100.0f;
// Radians per second, which is 18 degrees.
constexpr float kTurnRate = 0.31415927f;
constexpr float kMaxSpeed = 300.0f;
constexpr float kDrag = 0.1f;
constexpr float kLife = 7.0f;
constexpr float kMirvLife = 4.5f;
// Seconds a spent missile's trail lingers before the slot is free again.
constexpr float kLinger = 1.0f;
constexpr float kDecoyInterval = 0.5f;
constexpr float kMaxLeadTime = 2.0f;
// The factor 2 in BlendNetCorrection is one over this time; the two must change together.
constexpr float kCorrectionTime = 0.5f;
constexpr float kStateRecordsFrom = 2.0f;
constexpr float kRemoteShipMargin = 2.0f;
// The flare, the flame and the trail's head sit this far behind the missile's centre.
const Vec3 kTailPoint(0.0f, 0.0f, -1.05f);
constexpr float kFlareHalfSize = 4.0f;
constexpr float kFlameLength = 1.0f;
constexpr float kFlameRadius = 0.1f;
constexpr float kTrailInterval = 0.125f;
constexpr const char* kFlareTexture = "SFX\\flare2.bmp";
constexpr const char* kTrailTexture = "MS_Models\\steelship.bmp";
// The three mines of a MIRV leave with the missile's velocity plus these.
const Vec3 kMirvKicks[3] = {Vec3(40.0f, 0.0f, 0.0f), Vec3(0.0f, 40.0f, 0.0f),
                            Vec3(40.0f, 0.0f, -40.0f)};

bool IsClient(const Game* game) {
    return game && game->mode == GameModeClient;
}

bool IsHost(const Game* game) {
    return game && game->mode == GameModeHost;
}

// Moves a value toward 0 by step without crossing it.
float TowardZero(float value, float step) {
    // A value of 5 with step 3 gives 2; -2 with step 3 stops at 0.
    if (value > 0.0f) return std::max(0.0f, value - step);
    if (value < 0.0f) return std::min(0.0f, value + step);
    return value;
}

}  // namespace

Missile* GetMissiles() {
    return g_missiles;
}

Missile* GetMissile(int i) {
    return i >= 0 && i < Missile::kPoolSize ? &g_missiles[i] : nullptr;
}

// Tests active and not inUse, so a slot whose trail still lingers is offered too; Launch gives
// back the model it holds.
int FindIdleMissileSlot() {
    for (int i = 0; i < Missile::kPoolSize; ++i)
        if (!g_missiles[i].active) return i;
    return -1;
}

void ReleaseMissiles() {
    for (Missile& m : g_missiles) m.Release();
}

void ReleaseMissileEffects() {
    for (Missile& m : g_missiles) m.ReleaseEffects();
}

// Returns a squared distance, so 10000 stands for 100 units. -1 means no missile is after this
// ship, and callers must check for it before comparing.
float NearestIncomingMissileDistSq(int ship) {
    const Game* game = GetGame();
    if (!game || !Game::IsShipIndex(ship)) return -1.0f;
    const Vec3& at = game->ships[ship].position;
    float best = -1.0f;
    for (const Missile& m : g_missiles) {
        if (!m.active || m.target != ship) continue;
        const float d = platform::LengthSq(m.position - at);
        if (best < 0.0f || d < best) best = d;
    }
    return best;
}

void Missile::SetIndex(int index) {
    slot = index;
    active = false;
    inUse = false;
    // A new Game starts with a fresh instance pool: an old handle is not this slot's.
    modelInstance = -1;
}

void Missile::SetPhysics(int /*kind*/) {
    thrust = kThrust;
    turnRate = kTurnRate;
    maxSpeed = kMaxSpeed;
    drag = kDrag;
}

void Missile::SetKind(int code) {
    kind = ToMissileKind(code);
    const MissileKindInfo& info = GetMissileKindInfo(kind);
    damage = info.damage;
    blastRadius = info.blastRadius;
    fuseDistance = info.fuseDistance;
}

void Missile::FreeModel() {
    if (modelInstance < 0) return;
    // LaserShot::HitTest passes over instances that are not collidable, so bolts ignore this one
    // from here on.
    if (ModelInstance* instance = GetModelInstance(modelInstance)) instance->collidable = false;
    FreeModelInstance(modelInstance);
    modelInstance = -1;
}

void Missile::Release() {
    FreeModel();
    active = false;
    inUse = false;
}

void Missile::ReleaseEffects() {
    flare.ReleaseDeviceObjects();
    flame.ReleaseDeviceObjects();
}

bool Missile::Launch(const Vec3& at, const Vec3& nose, const Vec3& top, const Vec3& v, int aimAt,
                     int launcher) {
    // A slot reused while its trail lingers still holds the old instance, which would be lost once
    // modelInstance is overwritten.
    if (modelInstance >= 0) {
        FreeModel();
        active = false;
        inUse = false;
    }
    decoyed = false;
    netSendTimer = 0.0f;
    const int modelSlot = BaseModelLib::FindOrLoad(GetMissileKindInfo(kind).model);
    if (modelSlot < 0) return false;
    // The handle stays local until the template is set, so each later failure gives it back and
    // modelInstance remains -1.
    const int handle = AllocModelInstance();
    if (handle < 0) {
        DebugTrace("Couldn't get a free model from the game! Darn!\n");
        return false;
    }
    ModelInstance* instance = GetModelInstance(handle);
    if (!instance) {
        FreeModelInstance(handle);
        DebugTrace("Missile:: Ooops, got a baaaad model somehow.\n");
        return false;
    }
    if (!instance->SetTemplate(BaseModelLib::GetTemplate(modelSlot),
                               BaseModelLib::GetTextureNames(modelSlot))) {
        FreeModelInstance(handle);
        DebugTrace("Missile:: Ooops, got a baaaad model somehow.\n");
        return false;
    }
    modelInstance = handle;
    instance->collidable = false;
    instance->ownerType = ModelInstance::OwnerNone;
    instance->ownerIndex = -1;

    forward = nose;
    up = top;
    velocity = v;
    target = aimAt;
    owner = launcher;
    position = at;
    turnRequest[0] = turnRequest[1] = turnRequest[2] = 0.0f;
    positionError = forwardError = upError = Vec3();
    correctionLeft = 0.0f;
    // The first homing step turns in the launch frame, not the slot's last flight.
    Orient();

    if (Game* game = GetGame())
        game->PlaySoundEffect(kind == MissileMirv ? SoundMirv : SoundRocketQuiet, &position);

    life = kind == MissileMirv ? kMirvLife : kLife;
    decoyTimer = 0.0f;
    active = true;
    inUse = true;

    flame.Init(&position, 0.0f, 0.0f);
    flare.ReleaseDeviceObjects();
    flare.SetTexture(kFlareTexture, 0, platform::GfxFormat::Unknown);
    trailStarted = false;
    return true;
}

void Missile::Update() {
    Game* game = GetGame();
    const float dt = FrameTime;
    const bool client = IsClient(game);

    const Vec3 previous = position;
    position += velocity * dt;
    life -= dt;
    decoyTimer += dt;

    if (active && life < 0.0f) {
        if (!client) {
            Explode(false);
            // Explode leaves position and velocity alone, so the mines start from the blast. A
            // MIRV that fuses or strikes a model before its time runs out does not split.
            if (kind == MissileMirv) SplitMirv();
            return;
        }
        // A client flies on until the host's explosion record comes; one that never comes
        // ends the missile here, on this screen only.
        if (life < -kLinger) {
            Explode(false);
            return;
        }
    }

    if (!active) {
        // A client's missile that gave up waiting is already past this limit, so its slot is freed
        // on the next frame without a linger.
        if (life < -kLinger) {
            FreeModel();
            inUse = false;
            return;
        }
        if (trailStarted) trail.Update(position);
        return;
    }

    steerDirection = forward;
    bool fuse = false;
    if (target >= 0 && game && Game::IsShipIndex(target)) {
        fuse = Track();
        // Track may have dropped the lock and set target to -1, so the index is tested again.
        if (Game::IsShipIndex(target)) game->ships[target].systems.missileHoming = true;
    } else {
        target = -1;
        fullThrust = true;
    }

    // The push goes towards the wanted velocity, not along the nose. At dt 0.02 it adds 2 units
    // per second at full thrust, and 0.5 when the missile is decoyed or its target is dead.
    const Vec3 push = platform::Normalise(steerDirection * maxSpeed - velocity);
    velocity += push * (dt * thrust * (fullThrust ? 1.0f : 0.25f));

    if (fuse && !client) {
        Explode(false);
        // Starts the linger now; with 5 seconds of life left the slot would otherwise stay in use
        // for 6.
        life = 0.0f;
        return;
    }

    if (game) {
        const int ownerModel = Game::IsShipIndex(owner) ? game->ships[owner].modelInstance : -1;
        if (game->RaycastModels(previous, position, modelInstance, ownerModel) >= 0) {
            // Back to the start of the step, so the blast sits in front of the model and not
            // inside it.
            position = previous;
            Explode(true);
            life = 0.0f;
            return;
        }
    }

    // Comes before Orient, which makes the blended nose and top unit length and square to each
    // other again.
    if (client) BlendNetCorrection(dt);
    Orient();
    Drag(dt);

    if (ModelInstance* instance = GetModelInstance(modelInstance)) {
        instance->vectorOrientation = true;
        instance->forward = forward;
        instance->up = up;
        instance->SetPosition(position.x, position.y, position.z);
        GetScene().AddObject(instance, false);
    }

    if (IsHost(game)) {
        netSendTimer += dt;
        if (netSendTimer >= kStateRecordsFrom) game->SendMissileState(slot, 0, false);
    }

    UpdateEffects();
}

void Missile::Orient() {
    // The view matrix takes world vectors into missile axes. With the eye at the origin it is a
    // pure rotation, so its transpose is its inverse. Multiplying by the turn's transpose on the
    // right turns the missile about its own axes.
    const Matrix4 view = Matrix4::LookAtLH(Vec3(0.0f, 0.0f, 0.0f), forward, up);
    const Matrix4 turn =
        Matrix4::RotationYawPitchRoll(turnRequest[1], turnRequest[0], turnRequest[2]);
    // Used up here: Track leaves the wish untouched when it returns early, and the last turn would
    // otherwise repeat.
    turnRequest[0] = turnRequest[1] = turnRequest[2] = 0.0f;
    orientation = view * Matrix4::Transpose(turn);
    orientationToWorld = Matrix4::Transpose(orientation);
    forward = platform::TransformNormal(Vec3(0.0f, 0.0f, 1.0f), orientationToWorld);
    up = platform::TransformNormal(Vec3(0.0f, 1.0f, 0.0f), orientationToWorld);
}

void Missile::Drag(float dt) {
    Vec3 v = platform::TransformNormal(velocity, orientation);
    const float k = 1.0f - dt * drag;
    v = v * k;
    // At dt 0.02, k is 0.998 and c is 99.8: sideways or backward speed up to that vanishes in this
    // call, which holds the flight to the nose. Forward speed is only scaled by k and capped at
    // maxSpeed.
    const float c = k * thrust;
    v.x = TowardZero(v.x, c);
    v.y = TowardZero(v.y, c);
    if (v.z < 0.0f) v.z = TowardZero(v.z, c);
    if (v.z > maxSpeed) v.z = maxSpeed;
    velocity = platform::TransformNormal(v, orientationToWorld);
}

void Missile::UpdateEffects() {
    const Vec3 tail = position + platform::TransformNormal(kTailPoint, orientationToWorld);
    // Gives 48 to 111, drawn anew each frame for a flicker. At 100 the colour is 0xFF646419, a dim
    // yellow, as blue gets a quarter.
    const int g = 48 + (platform::Random() & 63);
    BillboardSet::Sprite& s = flare.Entry(0);
    s.active = true;
    s.position = tail;
    s.halfWidth = s.halfHeight = kFlareHalfSize;
    s.u0 = s.v0 = 0.0f;
    s.du = s.dv = 1.0f;
    s.colour = 0xFF000000u | static_cast<std::uint32_t>(g) << 16 |
               static_cast<std::uint32_t>(g) << 8 | static_cast<std::uint32_t>(g / 4);
    flare.MarkChanged(0);
    flare.BuildVertexBuffer();

    flame.orientation = orientationToWorld;
    flame.worldPosition = position;
    flame.SetShape(&kTailPoint, kFlameLength, kFlameRadius);
    flame.Rebuild();

    Scene& scene = GetScene();
    scene.AddObject(&flare, true);
    scene.AddObject(&flame, true);

    if (!trailStarted) {
        trail.Start(tail, kTrailInterval, kTrailTexture);
        trailStarted = true;
    } else {
        trail.Update(tail);
    }
}

bool Missile::Track() {
    fullThrust = false;
    Game* game = GetGame();
    if (!game || !Game::IsShipIndex(target)) return false;
    const Ship& foe = game->ships[target];
    if (!foe.alive) return false;
    // A cloaked target is lost: the missile drops the lock and flies straight on.
    if (foe.IsCloaked()) {
        target = -1;
        fullThrust = true;
        return false;
    }

    const Vec3 d = foe.position - position;
    const float dist = platform::Length(d);
    const bool fuse = dist <= ShipModelRadius(foe) + fuseDistance;

    if (decoyTimer >= kDecoyInterval) {
        decoyTimer = 0.0f;
        decoyed = false;
        // Evasion 0.5 gives 25 against a roll of 0 to 99, one chance in four; 1 or more gives one
        // in two. The outcome holds until the next roll half a second later.
        const float e = std::min(std::fabs(foe.systems.evasion), 1.0f);
        decoyed = e * 50.0f > static_cast<float>(platform::Random() % 100);
    }
    if (decoyed) {
        // A decoyed missile flies straight on at quarter thrust and does not fuse even within
        // range; a model in its path still sets it off.
        fullThrust = false;
        return false;
    }

    const float speed = std::max(platform::Length(velocity), 1.0f);
    // Half the flight time at the present speed: 600 units at 300 gives 1 second, so a foe moving
    // at 50 is led by 50 units.
    const float t = std::min(dist / speed * 0.5f, kMaxLeadTime);
    const Vec3 lead = d + foe.velocity * t;
    steerDirection = platform::Normalise(lead);

    const float dt = FrameTime;
    const Vec3 l = platform::TransformNormal(lead, orientation);
    const float limit = dt * turnRate;
    // At dt 0.02 the limit is about 0.0063 radians, so a target far off the nose takes many frames
    // to face. Pitch is negated because a positive left-handed turn about x lowers the nose.
    const float yaw = std::clamp(std::atan2(l.x, l.z), -limit, limit);
    const float pitch = std::clamp(-std::atan2(l.y, l.z), -limit, limit);

    fullThrust = true;
    const float scale = kind == MissileMindGuard ? 0.5f : 1.0f;
    turnRequest[0] = pitch * scale;
    turnRequest[1] = yaw * scale;
    turnRequest[2] = 0.0f;
    return fuse;
}

// Leaves life alone, so callers that end a flight early set it to 0 themselves.
void Missile::Explode(bool hitModel) {
    Game* game = GetGame();
    if (!game) {
        active = false;
        return;
    }
    const bool client = IsClient(game);
    const bool host = IsHost(game);
    game->explosions.Spawn(position, blastRadius, 1.0f, hitModel ? Vec3() : velocity);
    game->PlaySoundEffect(SoundExplode3, &position);

    bool damaged = false;
    for (int i = 0; i < Game::kShipCount && !client; ++i) {
        Ship& ship = game->ships[i];
        if (!ship.alive) continue;
        float reach = ShipModelRadius(ship) + blastRadius;
        if (ship.remote) reach += kRemoteShipMargin;
        if (platform::LengthSq(ship.position - position) > reach * reach) continue;
        // The kind's number doubles as the damage type, so the two sets of values must stay
        // matched.
        ship.TakeDamage(ship.position, static_cast<DamageType>(kind), damage, nullptr, owner);
        damaged = true;
        if (host && i != game->localShip) game->SendDamageEffect(i, kind, damage, owner);
    }
    if (kind == MissileMindGuard && !damaged && !client) game->OnMindGuardResult(0);
    // 1 reports a blast in the open and 2 one against a model; Update sends 0 while in flight.
    if (host) game->SendMissileState(slot, hitModel ? 2 : 1, false);
    active = false;
}

void Missile::SplitMirv() {
    Game* game = GetGame();
    if (!game || !Game::IsShipIndex(owner)) return;
    const int team = game->ships[owner].team;
    for (const Vec3& kick : kMirvKicks)
        LaunchMirvMine(owner, team, position, velocity + kick, target);
}

// Stores the gaps instead of jumping, and BlendNetCorrection closes them over half a second. A new
// record replaces whatever was left of the last one; the velocity passed in is not used.
void Missile::ApplyNetState(const Vec3& at, const Vec3& nose, const Vec3& top, const Vec3&) {
    positionError = at - position;
    forwardError = nose - forward;
    upError = top - up;
    correctionLeft = kCorrectionTime;
}

void Missile::SetOwnerAndTarget(int /*kind*/, int launcher, int aimAt) {
    owner = launcher;
    target = aimAt;
}

void Missile::BlendNetCorrection(float dt) {
    if (correctionLeft <= 0.0f) return;
    // With dt 0.2 the steps are 0.2, 0.2 and 0.101, closing 0.4, 0.4 and 0.202 of the gap. The
    // extra 0.001 takes correctionLeft below 0, so rounding leaves no sliver for another frame.
    const float step = dt > correctionLeft ? correctionLeft + 0.001f : dt;
    correctionLeft -= step;
    const float k = step * 2.0f;
    position += positionError * k;
    forward += forwardError * k;
    up += upError * k;
}
