/*
 * Forwards each scene call to the starfield, the dust or the flare and keeps no state besides
 * those three, so the drawing order rests with Scene::Draw.
 */
#include "render/SpaceEffects.h"

using namespace platform;

SpaceEffects& GetSpaceEffects() {
    static SpaceEffects effects;
    return effects;
}

SpaceEffects::~SpaceEffects() {
    starfield.Destroy();
    dust.ReleaseDeviceObjects();
}

void SpaceEffects::CreateStarfield() {
    starfield.Create();
}

void SpaceEffects::DrawStarfield(const Matrix4& skyView) {
    starfield.Draw(skyView);
}

void SpaceEffects::UpdateSpaceDust(const Vec3& cameraPosition, const Vec3& cameraDirection,
                                   const Vec3& cameraMoved) {
    // The address of a reference is never null, so the dust's case for a missing displacement does
    // not arise here.
    dust.Update(cameraPosition, cameraDirection, &cameraMoved);
}

void SpaceEffects::DrawSpaceDust(const Matrix4& view) {
    dust.Draw(view);
}

void SpaceEffects::DrawLensFlare() {
    flare.Draw();
}

void SpaceEffects::SetSunWorld(const Vec3& position) {
    flare.SetSunWorld(position);
}

void SpaceEffects::SetSunScreen(const Vec2& position) {
    flare.SetSunScreen(position);
}
