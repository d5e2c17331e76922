#pragma once

#include "render/LensFlare.h"
#include "render/SceneEffects.h"
#include "render/SpaceDust.h"
#include "render/Starfield.h"

// The scene's backdrop: the starfield, the space dust and the lens flare, driven by the
// scene in its order once handed to Scene::SetEffects.
class SpaceEffects final : public SceneEffects {
public:
    SpaceEffects() = default;
    ~SpaceEffects();
    SpaceEffects(const SpaceEffects&) = delete;
    SpaceEffects& operator=(const SpaceEffects&) = delete;

    void CreateStarfield() override;
    void DrawStarfield(const platform::Matrix4& skyView) override;
    void UpdateSpaceDust(const platform::Vec3& cameraPosition,
                         const platform::Vec3& cameraDirection,
                         const platform::Vec3& cameraMoved) override;
    void DrawSpaceDust(const platform::Matrix4& view) override;
    void DrawLensFlare() override;
    void SetSunWorld(const platform::Vec3& position) override;
    void SetSunScreen(const platform::Vec2& position) override;

    Starfield starfield;
    SpaceDust dust;
    LensFlare flare;
};

// The program's one backdrop.
SpaceEffects& GetSpaceEffects();
