/*
 * Flies a single aimed shot with a particle trail, both held in the weapon itself and not taken
 * from the laser pool. Fire aims the shot and resets the trail, Update moves the shot and then the
 * trail's emission point, and Stop ends both together. There is one shot per weapon, so firing
 * again replaces a beam still in flight.
 */
#include "ships/LaserBeamWeapon.h"

#include "game/Game.h"
#include "models/ModelInstance.h"
#include "ships/DamageType.h"
#include "sound/SoundId.h"

using namespace platform;

void LaserBeamWeapon::Fire(int shooter, int target) {
    Game* game = GetGame();
    if (!game || !Game::IsShipIndex(target) || shooter < 0 || shooter >= Game::kShipCount) return;
    const Ship& self = game->ships[shooter];
    const Ship& other = game->ships[target];
    shot.position = self.position;
    shot.previousPosition = self.position;
    shot.tail = self.position;
    shot.SetTexture("laser2.bmp", true);
    const Vec3 d = other.position - self.position;
    // The lead uses the flight time to the target's present place, a one-step estimate: a target
    // flying away is led a little too short. The shooter's own velocity is not added.
    const float t = Length(d) / kSpeed;
    const Vec3 aim = d + other.velocity * t;
    shot.velocity = Normalise(aim) * kSpeed;
    shot.direction = Normalise(shot.velocity);
    shot.damage = -2;
    shot.life = 3.0f;
    shot.active = true;
    shot.hit = false;
    shot.width = 1.0f;
    shot.SetColour(255, 255, 255);
    shot.SetCell(0.0f, 0.0f, 0.25f, 0.5f);
    shot.owner = shooter;
    active = true;
    game->PlaySoundEffect(SoundMirv, &self.position);

    if (!trailTextured) {
        trail.SetTexture("SFX\\bflare.jpg", 0, GfxFormat::Unknown);
        trailTextured = true;
    }
    trail.baseVelocity = Vec3();
    trail.perEmission = 2;
    trail.interval = 0.05f;
    trail.velocityFactor = 3.0f;
    trail.spread = 1.0f;
    trail.lifetime = 0.5f;
    trail.halfSize = 2.0f;
    trail.colour = 0xFFFF0000u;
    trail.point1 = shot.position;
    // Every beam's trail starts alike: its first update emits.
    trail.timeSinceEmission = 60.0f;
    trail.stopped = false;
}

void LaserBeamWeapon::Update() {
    if (!active) return;
    shot.Update(false);
    // Set after the shot has moved, so the trail starts from this frame's position.
    trail.point1 = shot.position;
    trail.Update();
    trail.Submit();
    if (shot.hit) {
        // The EMP reaches a client's ship through the host: the client shows no beam.
        Game* game = GetGame();
        // The index range is tested before ships is read with it, and only a hit on a ship counts.
        if (game && shot.hitKind == ModelInstance::OwnerShip && shot.hitIndex >= 0 &&
            shot.hitIndex < Game::kShipCount && game->ships[shot.hitIndex].remote)
            game->SendDamageEffect(shot.hitIndex, DamageEmp, kEmpAmount, shot.owner);
        shot.active = false;
    }
    // Catches every way the shot can have ended, with or without a hit, so the trail never
    // outlives it.
    if (!shot.active) Stop();
}

void LaserBeamWeapon::Stop() {
    shot.active = false;
    active = false;
    trail.stopped = true;
    trail.KillAll();
}
