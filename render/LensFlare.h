#pragma once

#include <cstdint>

#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"
#include "render/Image2D.h"

// Nine additive screen sprites along the line from the screen centre through the sun,
// dimmed near the screen edges and faded out while a model hides the sun.
class LensFlare {
public:
    static constexpr int kSprites = 9;

    // Whether a collidable model lies on the segment from one point to the other; the
    // game answers through its model ray test. None set: nothing hides the sun.
    using OcclusionTest = bool (*)(const platform::Vec3& from, const platform::Vec3& to);
    static void SetOcclusionTest(OcclusionTest test);

    LensFlare() = default;
    LensFlare(const LensFlare&) = delete;
    LensFlare& operator=(const LensFlare&) = delete;

    // Loads the nine sprites' textures (missing ones leave a sprite untextured).
    void LoadImages();
    // Projects the sun through the sky view and the projection of the scene and lays the
    // flare out with the occlusion test; behind the camera the flare is hidden.
    void SetSunWorld(const platform::Vec3& sun);
    // Lays the flare out about a screen point, without an occlusion test.
    void SetSunScreen(const platform::Vec2& position);
    // sun: the sun's world position for the occlusion test, or null (dt = FrameTime).
    void Layout(const platform::Vec3* sun);
    void Draw();
    // Gives the textures back (loaded again on the next layout).
    void ReleaseTextures();

    bool Visible() const { return visible_; }
    bool Loaded() const { return loaded_; }
    float Fade() const { return fade_; }
    const platform::Vec2& SunScreen() const { return sunScreen_; }
    float SunDepth() const { return sunDepth_; }
    const Image2D& GetSprite(int i) const { return sprites_[i]; }

private:
    bool visible_ = false;
    bool loaded_ = false;
    Image2D sprites_[kSprites];
    platform::Vec2 sunScreen_;
    float sunDepth_ = 0.0f;
    float fade_ = 0.0f;
};
