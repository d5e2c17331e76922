/*
 * Places nine sprites on the line through the screen centre and the sun and draws them additively.
 * SetSunWorld projects the sun, or SetSunScreen takes a ready screen point, and both go on to
 * Layout, which loads textures on first use, decides visibility and sets each sprite's position,
 * size and brightness. Draw only submits what the last layout left. The fade carries over from one
 * layout to the next, so hiding and reappearing are gradual.
 */
#include "render/LensFlare.h"

#include <algorithm>
#include <cmath>

#include "core/FrameTime.h"
#include "render/Graphics.h"
#include "render/RenderFlags.h"
#include "render/Scene.h"

using namespace platform;

namespace {

// Shared by every flare in the program, not held per object.
LensFlare::OcclusionTest g_occlusionTest = nullptr;

struct SpriteSpec {
    const char* texture;
    int sizeInE;   // size in units of E = ScreenHeight / 5
    float factor;  // position along the line from the centre through the sun
};

// Factor 1 puts a sprite on the sun, values between 0 and 1 lie between the centre and the sun,
// and negative ones fall on the opposite side of the centre. On a screen 600 high E is 120, so a
// size of 4 is 480 pixels.
constexpr SpriteSpec kSpecs[LensFlare::kSprites] = {
    {"SFX\\flare1.bmp", 4, 1.0f},  {"SFX\\starflare.bmp", 2, 1.0f},  {"SFX\\flare4.bmp", 3, 1.0f},
    {"SFX\\flare4.bmp", 1, 0.5f},  {"SFX\\flare1.bmp", 4, 0.33333f}, {"SFX\\flare4.bmp", 2, 0.125f},
    {"SFX\\flare1.bmp", 2, -0.5f}, {"SFX\\flare4.bmp", 1, -0.25f},   {"SFX\\flare3.bmp", 6, -1.5f},
};

constexpr std::uint32_t kColourKey = 0x040404u;
// Far enough off screen to hide any sprite, small enough to truncate safely.
constexpr float kScreenLimit = 1.0e6f;

}  // namespace

void LensFlare::SetOcclusionTest(OcclusionTest test) {
    g_occlusionTest = test;
}

void LensFlare::ReleaseTextures() {
    for (Image2D& s : sprites_) {
        if (s.texture == nullptr) continue;
        GetScene().Textures().Release(s.texture, false);
        // Cleared so that neither the next Load nor the image's destructor releases the texture a
        // second time. The vertex buffers are kept.
        s.texture = nullptr;
    }
    loaded_ = false;
}

void LensFlare::LoadImages() {
    for (int i = 0; i < kSprites; ++i) {
        // A failed Load returns before it creates the vertex buffer, and Draw skips an image
        // without one. The second call, with no name, creates it.
        Image2D& s = sprites_[i];
        // A missing texture leaves the sprite untextured, but drawn.
        if (!s.Load(kSpecs[i].texture, true, kColourKey)) s.Load(nullptr, false, 0);
        s.u0 = s.v0 = 0.0f;
        s.du = s.dv = i == 0 ? 0.33330f : 1.0f;
    }
    // Set even when textures were missing, so a failed load is not repeated at each layout.
    loaded_ = true;
}

void LensFlare::SetSunWorld(const Vec3& sun) {
    const Scene& scene = GetScene();
    const Vec3 t = TransformCoord(sun - scene.CameraPosition(), scene.SkyViewMatrix());
    const Vec3 p = TransformCoord(t, scene.ProjectionMatrix());
    const int hw = ScreenWidth / 2;
    const int hh = ScreenHeight / 2;
    // Maps -1..1 to pixels with y turned over: on an 800 x 600 screen (0, 0) lands at (400, 300)
    // and (1, 1) at (800, 0).
    sunScreen_ = {static_cast<float>(hw) * p.x + static_cast<float>(hw),
                  static_cast<float>(hh) - static_cast<float>(hh) * p.y};
    sunDepth_ = t.z;
    // Written as a negated comparison so that a NaN depth hides the flare as well.
    if (!(sunDepth_ > 0.0f)) {
        visible_ = false;
        return;
    }
    Layout(&sun);
}

void LensFlare::SetSunScreen(const Vec2& position) {
    sunScreen_ = position;
    Layout(nullptr);
}

void LensFlare::Layout(const Vec3* sun) {
    if (!loaded_) LoadImages();
    const float w = static_cast<float>(ScreenWidth);
    const float h = static_cast<float>(ScreenHeight);
    // A sun point that projects to nowhere (NaN) hides the flare; a huge one is clamped
    // so that the sprite positions truncate safely.
    if (std::isnan(sunScreen_.x) || std::isnan(sunScreen_.y)) {
        visible_ = false;
        return;
    }
    const float x = std::clamp(sunScreen_.x, -kScreenLimit, kScreenLimit);
    const float y = std::clamp(sunScreen_.y, -kScreenLimit, kScreenLimit);
    // Distance to the nearer vertical edge, negative outside the screen: on a width of 800, x =
    // 700 gives 100 and x = 900 gives -100.
    const float dx = x <= static_cast<float>(ScreenWidth / 2) ? x : w - x;
    const float dy = y <= static_cast<float>(ScreenHeight / 2) ? y : h - y;
    if (dx < -128.0f || dy < -128.0f) {
        visible_ = false;
        return;
    }

    if (sun != nullptr) {
        const Vec3 camera = GetScene().CameraPosition();
        // The occlusion segment covers the first hundredth of the way to the sun: for a sun 10000
        // units away, models within 100 units of the camera count.
        const Vec3 near = camera + (*sun - camera) * 0.01f;
        const float dt = FrameTime;
        if (g_occlusionTest != nullptr && g_occlusionTest(camera, near)) {
            // At 5 per unit of FrameTime a full fade takes 0.2 units. Once it reaches 1 the layout
            // stops early, and the first unblocked layout lowers the fade and shows the flare
            // again.
            fade_ += 5.0f * dt;
            if (fade_ >= 1.0f) {
                fade_ = 1.0f;
                visible_ = false;
                return;
            }
        } else {
            fade_ = std::max(fade_ - 5.0f * dt, 0.0f);
        }
    }

    // Full when the sun is 64 pixels inside the screen, half at the edge; then faded
    // toward nothing while hidden.
    const float b =
        std::clamp((std::min(dx, dy) / 64.0f + 1.0f) * 0.5f, 0.0f, 1.0f) * (1.0f - fade_);

    const Vec2 c{w / 2.0f, h / 2.0f};
    const Vec2 r = Vec2{x, y} - c;
    const float len = Length(r);
    const Vec2 n = Normalise(r);
    const int e = ScreenHeight / 5;
    for (int i = 0; i < kSprites; ++i) {
        Image2D& s = sprites_[i];
        const int size = kSpecs[i].sizeInE * e;
        const float f = kSpecs[i].factor;
        s.width = s.height = size;
        // With the sun at (600, 300) on an 800 x 600 screen, the sprite of factor -0.5 is centred
        // at (300, 300). Its size is 240, so its corner is (180, 180).
        s.x = static_cast<int>(c.x + len * n.x * f) - size / 2;
        s.y = static_cast<int>(c.y + len * n.y * f) - size / 2;
        // The grey level tops out at 127, doubled to 254 for the two sprites on the sun. It never
        // reaches 255, so SetColour always picks its low alpha byte.
        int g = static_cast<int>(b * 127.5f);
        if (i < 2) g *= 2;
        s.SetColour(g, g, g, g);
    }
    visible_ = true;
}

void LensFlare::Draw() {
    GfxDevice* device = Graphics::Device();
    if (device == nullptr || !visible_ || !loaded_) return;
    // The first sprite is centred on the sun and stands for the whole flare here; the generous
    // margins leave room for the others.
    const Image2D& first = sprites_[0];
    if (first.x + 2 * first.width < 0 || first.x > ScreenWidth + first.width ||
        first.y + 2 * first.height < 0 || first.y > ScreenHeight + first.height) {
        return;
    }
    const auto rs = [device](RenderState s, std::uint32_t v) { device->SetRenderState(s, v); };
    const auto tss = [device](TextureStageState s, std::uint32_t v) {
        device->SetTextureStageState(0, s, v);
    };
    // The flag group is switched first because the direct device calls below override part of what
    // it sets, such as the blend factors.
    Graphics::SetRenderFlags(RenderFlags::Additive);
    rs(RenderState::ZEnable, 0);
    rs(RenderState::ZWriteEnable, 0);
    rs(RenderState::AlphaTestEnable, 1);
    rs(RenderState::AlphaRef, 0);
    rs(RenderState::AlphaFunc, Cmp::Greater);
    tss(TextureStageState::AlphaArg1, TexArg::Texture);
    tss(TextureStageState::AlphaOp, TexOp::Modulate);
    tss(TextureStageState::ColorOp, TexOp::Modulate);
    tss(TextureStageState::ColorArg1, TexArg::Texture);
    tss(TextureStageState::ColorArg2, TexArg::Diffuse);
    rs(RenderState::AlphaBlendEnable, 1);
    rs(RenderState::SrcBlend, Blend::SrcColor);
    rs(RenderState::DestBlend, Blend::One);

    for (Image2D& s : sprites_) s.Draw();

    // Graphics acts only on changes to its own flags, so states set directly on the device must be
    // put back by hand before the flags are cleared.
    rs(RenderState::SrcBlend, Blend::One);
    rs(RenderState::DestBlend, Blend::Zero);
    rs(RenderState::AlphaBlendEnable, 0);
    rs(RenderState::AlphaFunc, Cmp::Always);
    rs(RenderState::AlphaTestEnable, 0);
    rs(RenderState::ZWriteEnable, 1);
    rs(RenderState::ZEnable, 1);
    tss(TextureStageState::AlphaOp, TexOp::SelectArg1);
    tss(TextureStageState::AlphaArg1, TexArg::Texture);
    tss(TextureStageState::ColorArg2, TexArg::Current);
    Graphics::SetRenderFlags(0);
}
