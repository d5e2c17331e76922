/*
 * Activate makes the owner immune and starts the timer; Update keeps the tumbling model on the
 * owner until the timer runs out, and then takes the immunity away. Here the immunity ends only
 * through Update or Reset, so a raised shield must be updated every frame.
 */
#include "ships/ShieldWeapon.h"

#include "core/FrameTime.h"
#include "game/Game.h"
#include "platform/rand/Random.h"
#include "ships/PrivateModel.h"
#include "sound/SoundId.h"

using namespace platform;

namespace {

PrivateModel g_shieldModel("MS_Models\\shield.ms3d", "WPN_Shield",
                           "WPN_SHIELD: ERROR - unable to load shield.ms3d file.\n");

Ship* OwnerShip(int owner) {
    Game* game = GetGame();
    return game && Game::IsShipIndex(owner) ? &game->ships[owner] : nullptr;
}

}  // namespace

void ShieldWeapon::Activate(int ship) {
    owner = ship;
    if (ship < 0) return;
    g_shieldModel.Load();
    // A shield whose model did not load still protects; only Draw depends on the binding.
    if (!modelBound) modelBound = g_shieldModel.Bind(instance);
    timer = 4.0f;
    Ship* self = OwnerShip(owner);
    if (!self) return;
    self->SetSpecialImmune(true);
    if (Game* game = GetGame()) game->PlaySoundEffect(SoundSpecShield, &self->position);
}

void ShieldWeapon::Update() {
    timer -= FrameTime;
    Ship* self = OwnerShip(owner);
    // The immunity is lowered before the return, and the model is not moved any more.
    if (timer <= 0.0f) {
        if (self) self->SetSpecialImmune(false);
        active = false;
        return;
    }
    // A new random angle from 0 to 359 degrees on each axis every frame gives the tumbling.
    const float pitch = static_cast<float>(Random() % 360);
    const float yaw = static_cast<float>(Random() % 360);
    const float roll = static_cast<float>(Random() % 360);
    if (self) instance.SetPosition(self->position.x, self->position.y, self->position.z);
    instance.SetRotation(pitch, yaw, roll);
    // Set by the first Update that finds time left, not by Activate.
    active = true;
}

void ShieldWeapon::Reset() {
    timer = -1.0f;
    // The owner must still be the ship the shield was raised on, or that ship would stay immune.
    if (Ship* self = OwnerShip(owner)) self->SetSpecialImmune(false);
    active = false;
}

void ShieldWeapon::Draw(const Matrix4* parent) {
    if (modelBound) instance.Draw(parent);
}
