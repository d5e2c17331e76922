// The Game's side of the HUD: the forwarders other parts call, and the HUD's share of the
// frame (warnings, level text, score number, HUD shown or hidden with its radar frame).
#include "game/Game.h"
#include "game/MatchTexts.h"
#include "ui/Hud.h"
#include "ui/TargetMarkers.h"

void Game::ShowHudMessage(const char* text) {
    GetHud().ShowMessage(text);
}

void Game::ShowPushIndicator(bool on) {
    GetHud().DrawThrustLight(on);
}

void Game::SetTargetPointerVisible(bool on) {
    GetHud().SetTargetPointerVisible(on);
}

void Game::PlaceTargetPointer(int x, int y, float angle) {
    GetHud().PlaceTargetPointer(x, y, angle);
}

void Game::AddRadarBlip(const platform::Vec3& position, bool friendly, bool selected) {
    GetHud().AddRadarBlip(position, friendly, selected);
}

void Game::SetTargetArrow(const platform::Vec3& direction) {
    GetHud().SetTargetArrow(direction);
}

void Game::UpdateHud(float /*dt*/) {
    MatchTexts::UpdateWarnings(*this);
    MatchTexts::QueueLevel(overlay);
    Ship* local = LocalShip();
    if (!local) return;
    Hud& hud = GetHud();
    hud.DrawNumber(GetPlayerScore(localShip));
    // The target markers add this frame's blips between the radar frame and the drawing; a
    // standalone server only places the labels.
    TargetMarkers::SetOwnShip(localShip);
    if (standaloneServer) {
        TargetMarkers::SetEnabled(true);
        hud.BeginRadarFrame();
        TargetMarkers::Update(true, overlay);
    }
    if (local->alive && local->systems.hull > 0) {
        hud.SetVisible(true);
        TargetMarkers::SetEnabled(true);
        hud.BeginRadarFrame();
        TargetMarkers::Update(false, overlay);
    } else {
        TargetMarkers::SetEnabled(false);
        hud.SetVisible(false);
        hud.BeginRadarFrame();
    }
    hud.DrawRadarBlips();
    hud.Update();
}
