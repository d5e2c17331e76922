/*
 * Activation pushes the other ships at once; the second that follows is only display. Update
 * counts the timer down and derives the growth from it, and Draw turns that growth into the size
 * of a model centred on the owner.
 */
#include "ships/RepulsorWeapon.h"

#include "core/FrameTime.h"
#include "game/Game.h"
#include "platform/rand/Random.h"
#include "ships/PrivateModel.h"
#include "sound/SoundId.h"

using namespace platform;

namespace {

PrivateModel g_repulsorModel("MS_Models\\repulsor.ms3d", "WPN_Repulsor",
                             "WPN_REPULSOR: ERROR - unable to load repulsor.ms3d file.\n");

Ship* OwnerShip(int owner) {
    Game* game = GetGame();
    return game && Game::IsShipIndex(owner) ? &game->ships[owner] : nullptr;
}

}  // namespace

void RepulsorWeapon::Activate(int ship) {
    owner = ship;
    if (ship < 0) return;
    g_repulsorModel.Load();
    // Binding is tried again at each activation until it succeeds. The sound and the push below do
    // not depend on it.
    if (!modelBound) modelBound = g_repulsorModel.Bind(instance);
    growth = 0.0f;
    timer = 1.0f;
    active = true;
    Game* game = GetGame();
    Ship* self = OwnerShip(owner);
    if (!game || !self) return;
    game->PlaySoundEffect(SoundRepulsor, &self->position);
    game->PushShipsAround(owner);
}

void RepulsorWeapon::Update() {
    timer -= FrameTime;
    if (timer <= 0.0f)
        active = false;
    else
        growth = 1.0f - timer;
}

void RepulsorWeapon::Reset() {
    active = false;
    // Below zero, so IsFree reports the entry free and Draw skips it.
    timer = -2.0f;
}

void RepulsorWeapon::Draw(const Matrix4* parent) {
    (void)parent;
    if (timer < 0.0f) return;
    // The scale runs from 1 at growth 0 through 13 at growth 0.5 to 25 at growth 1.
    const float scale = (growth * 240.0f + 10.0f) * 0.1f;
    const float pitch = static_cast<float>(Random() % 360);
    const float yaw = static_cast<float>(Random() % 360);
    const float roll = static_cast<float>(Random() % 360);
    if (!modelBound) return;
    instance.SetRotation(pitch, yaw, roll);
    if (const Ship* self = OwnerShip(owner))
        instance.SetPosition(self->position.x, self->position.y, self->position.z);
    const Matrix4 scaling = Matrix4::Scaling(scale, scale, scale);
    instance.Draw(&scaling);
}
