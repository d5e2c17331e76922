// The Game's list of flying laser shots: lasers push new shots onto its front, the frame's
// walk moves them, counts their hits and gives spent ones back to the pool.
#include "game/Game.h"
#include "ships/LaserShot.h"

void Game::FirePlayerLaser() {
    Ship* ship = LocalShip();
    if (!ship || !controls.fire || !ship->alive) return;
    ShipSystems& systems = ship->systems;
    Laser& laser = systems.laser;
    if (laser.GetShotCost() > systems.weaponEnergy || systems.immune || !laser.IsReady(false))
        return;
    const float used = laser.Fire(ship->world, systems.weaponEnergy, ship->velocity, ship->position,
                                  ship->forward, 15);
    if (used <= 0.0f) return;
    systems.DrawWeaponEnergy(used);
    PlaySoundEffect(LaserFireSound(laser.textureCell, false), &ship->position);
}

void Game::UpdateLaserShots(bool paused) {
    LaserShot* previous = nullptr;
    LaserShot* shot = laserShots;
    while (shot) {
        LaserShot* next = shot->next;
        if (!shot->active) {
            laserShotsEnded += 1.0f;
            if (previous)
                previous->next = next;
            else
                laserShots = next;
            FreeLaserShot(shot);
        } else {
            shot->Update(paused);
            if (shot->hit) {
                // Counted now, given back on the next walk.
                laserShotsHit += 1.0f;
                shot->active = false;
            }
            previous = shot;
        }
        shot = next;
    }
}

void Game::FreeLaserShots() {
    while (LaserShot* shot = laserShots) {
        laserShots = shot->next;
        FreeLaserShot(shot);
    }
}
