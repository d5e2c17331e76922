/*
 * Turns each gun toward its target every unpaused frame and fires three bolts when the aim is
 * within the arc, the interval has passed and the last salvo is gone. Install sets the mount and
 * takes a model instance; from then on Update aims, hands the model to the scene, moves the live
 * bolts with their flares and calls Fire last. The mount's rotation carries directions into the
 * frame in which the arc is measured, and its transpose carries the limited aim back to the world.
 */
#include "ships/Turret.h"

#include <cmath>

#include "core/DebugTrace.h"
#include "core/FrameTime.h"
#include "game/Game.h"
#include "models/BaseModelLib.h"
#include "models/ModelInstancePool.h"
#include "render/Scene.h"
#include "sound/SoundId.h"

using platform::Matrix4;
using platform::Vec3;

namespace {

Turret g_turrets[Turret::kCount];

constexpr const char* kGunModel = "gun1.ms3d";
constexpr const char* kBoltTexture = "laser2.bmp";
constexpr const char* kFlareTexture = "SFX\\bflare.jpg";
// The pivot stands this far along the mount's up from the mount's position.
constexpr float kPivotHeight = 22.0f;
// The arc: pitch in the mount's frame, positive toward the mount's down.
constexpr float kMaxPitch = 0.15707964f;  // pi / 20
constexpr float kMinPitch = -0.7853982f;  // -pi / 4
constexpr float kBoltSpeed = 700.0f;
constexpr int kBoltDamage = 40;
constexpr float kBoltLife = 2.0f;
constexpr float kBoltWidth = 1.5f;
constexpr float kMuzzleFlashSize = 8.0f;
constexpr float kMuzzleFlashTime = 0.15f;
constexpr Vec3 kBarrelTips[Turret::kShots] = {
    {7.5f, 17.8f, 132.75f}, {-7.5f, 17.8f, 132.75f}, {0.0f, 27.35f, 132.75f}};

// Model to world for an aim: the rotation a model placed with these vectors is drawn with.
Matrix4 AimRotation(const Vec3& forward, const Vec3& up) {
    // Seen from the origin, LookAtLH is a pure rotation from world to model. The transpose of a
    // rotation is its inverse, which gives model to world.
    return Matrix4::Transpose(Matrix4::LookAtLH(Vec3(), forward, up));
}

}  // namespace

Turret::Turret() {
    for (int i = 0; i < kShots; ++i) barrelTips[i] = kBarrelTips[i];
}

void Turret::Install(const Vec3& at, const Vec3& mountForward, const Vec3& mountUp) {
    position = at;
    forward = baseForward = mountForward;
    up = baseUp = mountUp;
    // Kept untransposed, world to mount, because Aim first needs the target's direction in the
    // mount's frame.
    baseRotation = Matrix4::LookAtLH(Vec3(), mountForward, mountUp);

    // A turret that still holds an instance keeps it and is only placed anew; ClearTurrets sets
    // the handle to -1, so the next Install takes another.
    if (model < 0) {
        const int slot = BaseModelLib::FindOrLoad(kGunModel);
        if (slot < 0) {
            DebugTrace("ERROR! Unable to load turrets.\n");
            return;
        }
        const int handle = AllocModelInstance();
        ModelInstance* instance = GetModelInstance(handle);
        if (!instance) {
            DebugTrace("Turret::Install error - no more models available.\n");
            return;
        }
        instance->SetTemplate(BaseModelLib::GetTemplate(slot), BaseModelLib::GetTextureNames(slot));
        // Stored only after the template is set: both early returns leave the handle at -1, and a
        // later Install tries again.
        model = handle;
    }
    if (ModelInstance* instance = GetModelInstance(model)) {
        instance->vectorOrientation = true;
        instance->forward = forward;
        instance->up = up;
        instance->SetPosition(position.x, position.y, position.z);
        instance->ownerType = ModelInstance::OwnerWorldObject;
        // The owner index is the instance's own handle, not the turret's number in the array.
        instance->ownerIndex = model;
        instance->collidable = true;
    }
    active = true;
    for (int i = 0; i < kShots; ++i) barrelTips[i] = kBarrelTips[i];
}

bool Turret::Aim() {
    Game* game = GetGame();
    if (!game || !Game::IsShipIndex(target)) return false;
    const Vec3 pivot = position + baseUp * kPivotHeight;
    const Vec3 d = game->ships[target].position - pivot;
    const Vec3 local = platform::TransformNormal(d, baseRotation);
    // Up in the mount's frame is negative pitch, hence the minus sign below. A target at local (0,
    // 50, 100) gives yaw 0 and pitch -0.46, inside the arc; one at (0, -50, 100) gives +0.46,
    // which is held at 0.157 and answers false. The gun still turns to the limit then, but Update
    // does not fire.
    yaw = std::atan2(local.x, local.z);
    pitch = -std::atan2(local.y, std::sqrt(local.x * local.x + local.z * local.z));
    bool inArc = true;
    if (pitch > kMaxPitch) {
        pitch = kMaxPitch;
        inArc = false;
    } else if (pitch < kMinPitch) {
        pitch = kMinPitch;
        inArc = false;
    }
    // The turn within the mount's frame comes first, then the step to the world. In the other
    // order yaw and pitch would turn about the world's axes, which is wrong for a tilted mount.
    const Matrix4 w =
        Matrix4::RotationYawPitchRoll(yaw, pitch, 0.0f) * Matrix4::Transpose(baseRotation);
    forward = platform::TransformNormal(Vec3(0.0f, 0.0f, 1.0f), w);
    up = platform::TransformNormal(Vec3(0.0f, 1.0f, 0.0f), w);
    return inArc;
}

void Turret::Update(bool paused) {
    Game* game = GetGame();
    bool aimed = false;
    if (!paused) {
        if (game && game->IsCutsceneMission()) {
            // A cutscene points the gun along the world's +z, and aimed stays false, so no salvo
            // starts.
            forward = Vec3(0.0f, 0.0f, 1.0f);
        } else {
            aimed = Aim();
        }
    }

    ModelInstance* instance = GetModelInstance(model);
    // Without a model instance nothing below runs: the timer stands still and the bolts do not
    // move.
    if (!instance) return;
    if (!paused) {
        instance->collidable = true;
        instance->vectorOrientation = true;
        instance->forward = forward;
        instance->up = up;
        instance->SetPosition(position.x, position.y, position.z);
    }
    GetScene().AddObject(instance, false);

    if (!paused) fireTimer += FrameTime;

    // The salvo leaves from the barrels' tips: its own gun is not in its way.
    const bool gunCollidable = instance->collidable;
    instance->collidable = false;
    bool anyLive = false;
    for (int i = 0; i < kShots; ++i) {
        LaserShot& shot = shots[i];
        if (!shot.active) continue;
        shot.Update(paused);
        ParticleEmitter& flare = flares[i];
        if (!paused) {
            flare.point1 = shot.position;
            flare.Update();
        }
        flare.Submit();
        // Set even when the bolt ends just below, so the next salvo starts in a later frame at the
        // earliest.
        anyLive = true;
        if (!paused) {
            if (shot.hit) shot.active = false;
            if (!shot.active) {
                flare.stopped = true;
                flare.KillAll();
            }
        }
    }
    instance->collidable = gunCollidable;

    // No salvo at a ship that is not there to be hit.
    const bool targetAlive = game && Game::IsShipIndex(target) && game->ships[target].alive;
    // The timer runs on while another condition holds the salvo back, so a target that enters the
    // arc after the interval has passed is fired at in that same frame.
    if (!paused && !anyLive && fireTimer > fireInterval && aimed && targetAlive) Fire();
}

Vec3 Turret::MuzzlePosition(int i) const {
    if (i < 0 || i >= kShots) return position;
    if (model < 0) return barrelTips[i];
    // The tips turn about the turret's position, not about the raised pivot that Aim measures
    // from. Aimed along +z with up +y the rotation changes nothing, and tip 2 lies 132.75 ahead of
    // the position and 27.35 above it.
    return platform::TransformNormal(barrelTips[i], AimRotation(forward, up)) + position;
}

void Turret::Fire() {
    Game* game = GetGame();
    const Vec3 velocity = platform::Normalise(forward) * kBoltSpeed;
    for (int i = 0; i < kShots; ++i) {
        const Vec3 muzzle = MuzzlePosition(i);
        LaserShot& shot = shots[i];
        // All three points start at the muzzle, so nothing of this slot's last flight carries over
        // into the new bolt.
        shot.position = shot.previousPosition = shot.tail = muzzle;
        shot.SetTexture(kBoltTexture, true);
        if (game) game->SpawnExplosion(&muzzle, nullptr, kMuzzleFlashSize, kMuzzleFlashTime);
        shot.velocity = velocity;
        shot.direction = platform::Normalise(velocity);
        shot.damage = kBoltDamage;
        shot.life = kBoltLife;
        shot.active = true;
        shot.hit = false;
        shot.width = kBoltWidth;
        shot.SetColour(255, 255, 255);
        shot.SetCell(0.0f, 0.0f, 0.25f, 0.5f);
        shot.owner = -1;  // no ship: the bolt can hit every ship

        ParticleEmitter& flare = flares[i];
        // The flare textures are set with the first salvo only. The flag covers all three flares,
        // so it is raised after the loop; ReleaseDeviceObjects lowers it, and the next salvo sets
        // them again.
        if (!flaresTextured) flare.SetTexture(kFlareTexture, 0, platform::GfxFormat::Unknown);
        flare.point1 = muzzle;
        flare.baseVelocity = velocity;
        flare.perEmission = 1;
        flare.interval = 0.05f;
        flare.velocityFactor = 4.0f;
        flare.spread = 1.0f;
        flare.lifetime = 0.75f;
        flare.halfSize = 2.0f;
        flare.colour = 0xFFFFFF00u;
        flare.stopped = false;
    }
    flaresTextured = true;
    if (game) game->PlaySoundEffect(SoundBigGun2, &position);
    fireTimer = 0.0f;
}

void Turret::ReleaseDeviceObjects() {
    for (LaserShot& shot : shots) {
        shot.active = false;
        shot.ReleaseDeviceObjects();
    }
    for (ParticleEmitter& flare : flares) {
        flare.KillAll();
        flare.Release();
    }
    flaresTextured = false;
}

Turret* GetTurret(int i) {
    return i >= 0 && i < Turret::kCount ? &g_turrets[i] : nullptr;
}

void ClearTurrets() {
    for (Turret& turret : g_turrets) {
        turret.active = false;
        FreeModelInstance(turret.model);
        turret.model = -1;
        // A salvo still in flight does not wait for the next battlefield with turrets.
        for (int i = 0; i < Turret::kShots; ++i) {
            turret.shots[i].active = false;
            turret.flares[i].stopped = true;
            turret.flares[i].KillAll();
        }
    }
}

void UpdateTurrets(bool paused) {
    for (Turret& turret : g_turrets)
        if (turret.active) turret.Update(paused);
}

void ReleaseTurrets() {
    ClearTurrets();
    // This goes over all turrets, not just active ones: ClearTurrets has just made them inactive,
    // and they may still hold textures from earlier salvos.
    for (Turret& turret : g_turrets) turret.ReleaseDeviceObjects();
}
