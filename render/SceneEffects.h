#pragma once

#include "platform/math/Matrix4.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"

// The backdrop effects the scene draws every frame around its lists: the starfield, the
// space dust and the lens flare. Their owner implements this and hands it to
// Scene::SetEffects; without it the scene draws its lists and skies alone.
class SceneEffects {
public:
    // Called once, on the first Scene::SetupCamera of the program.
    virtual void CreateStarfield() = 0;
    virtual void DrawStarfield(const platform::Matrix4& skyView) = 0;
    // cameraMoved: camera position minus its position in the previous frame.
    virtual void UpdateSpaceDust(const platform::Vec3& cameraPosition,
                                 const platform::Vec3& cameraDirection,
                                 const platform::Vec3& cameraMoved) = 0;
    virtual void DrawSpaceDust(const platform::Matrix4& view) = 0;
    virtual void DrawLensFlare() = 0;
    virtual void SetSunWorld(const platform::Vec3& position) = 0;
    virtual void SetSunScreen(const platform::Vec2& position) = 0;

protected:
    ~SceneEffects() = default;
};
