// The player's own ship: steering, throttle, power keys, target lock and the score view,
// worked from the frame's controls, the mouse and the stick.
#include "core/DebugTrace.h"
#include "game/Game.h"
#include "game/PlayerControls.h"
#include "render/Overlay.h"
#include "sound/SoundId.h"
#include "ui/TargetMarkers.h"

// The throttle keeps its last value unless this frame's orders set one, while the turn rates are
// replaced on every call, with pitch, yaw and roll going into x, y and z.
void Game::SteerPlayerShip(float /*dt*/) {
    Ship* ship = LocalShip();
    if (!ship) return;
    const SteeringOrders orders = ComputeSteering(
        ReadSteeringInput(controls, ship->flight.MaxAngular, joystickMode, invertedControls));
    if (orders.setThrottle) ship->SetThrottle(orders.throttle);
    ship->SetTurnRates(platform::Vec3(orders.pitch, orders.yaw, orders.roll));
}

// ReadPowerKey reduces the controls to a single value, so at most one selection is made per call.
// The null position makes the click play without a place in the world.
void Game::HandleEnergyKeys() {
    Ship* ship = LocalShip();
    if (!ship) return;
    switch (ReadPowerKey(controls)) {
        case PowerKey::ShieldsFirst:
            ship->systems.SelectShieldsFirst();
            PlaySoundEffect(SoundMenuSelect, nullptr);
            break;
        case PowerKey::WeaponsFirst:
            ship->systems.SelectWeaponsFirst();
            PlaySoundEffect(SoundMenuSelect, nullptr);
            break;
        case PowerKey::EngineFirst:
            ship->systems.SelectEngineFirst();
            PlaySoundEffect(SoundMenuSelect, nullptr);
            break;
        case PowerKey::None:
            break;
    }
}

// The target lock comes before the weapons because the missile and the special both read
// TargetMarkers::Selected(); a target locked in this frame is already the one they fire at.
void Game::HandlePlayerActions(float /*dt*/) {
    if (!LocalShip()) return;
    if (controls.targetLock.pressed) {
        const int target = NextTargetInFront(localShip);
        // With nobody in front the result is -1 and the earlier selection stays.
        if (target >= 0) SelectTarget(target);
    }
    if (controls.toggleScores.pressed && (IsFreeForAllMatch() || IsTeamMatch()) &&
        !IsTitleMatch() && overlay)
        overlay->SetScoreListVisible(!overlay->ScoreListVisible());
    UpdateFireControl(controls);
    FirePlayerLaser();
    FirePlayerMissile();
    FirePlayerSpecial();
}

void Game::SelectTarget(int ship) {
    TargetMarkers::Select(ship);  // the markers hold the selection and its brackets' closing
}
