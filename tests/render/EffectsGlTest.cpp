/*
 * Draws effects through a real GL window and checks the pixels that come back. Each test sets up
 * an effect, hands its draw calls to DrawFrame, and then reads single pixels with At or the whole
 * picture with Pixels. Both show only the latest frame. The camera stands 100 units from the
 * origin, where one unit covers about 5.8 pixels, so the points tested follow from world positions
 * around pixel (320, 240).
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "core/Timer.h"
#include "platform/clock/TestClock.h"
#include "platform/gfx/GlWindow.h"
#include "render/BeamQuad.h"
#include "render/BillboardSet.h"
#include "render/Graphics.h"
#include "render/LensFlare.h"
#include "render/LightningBolt.h"
#include "render/ParticleBatch.h"
#include "render/ProcTexManager.h"
#include "render/Scene.h"
#include "render/Starfield.h"
#include "tests/render/EffectsFixture.h"
#include "tests/render/GlFrameFixture.h"
#include "tests/support/ArgbNear.h"

using namespace platform;

namespace {

// The name serves both as the scratch folder's name and as the window's title.
struct EffectsGl : GlFrameFixture {
    EffectsGl() : GlFrameFixture("effectsgl") {}
};

// Sets only position and colour; the size comes from the batch's halfSize. Particles have to be
// added before FillVertexBuffer, which builds what Draw shows.
void AddParticle(ParticleBatch& batch, const Vec3& at, std::uint32_t colour) {
    const int i = batch.AllocParticle();
    batch.GetParticle(i)->position = at;
    batch.GetParticle(i)->colour = colour;
}

}  // namespace

// The squares span x from -15 to 5 and from -5 to 15, so they overlap between -5 and 5. Pixel 262
// is 10 units left of the centre, inside the left one only. In the overlap 0x80 + 0x80 passes 0xFF
// and is held there, giving white.
TEST_F(EffectsGl, OverlappingParticlesAddUp) {
    ParticleBatch batch;
    batch.SetTexture(nullptr, 0, GfxFormat::A8R8G8B8);
    batch.halfSize = 10.0f;
    AddParticle(batch, {-5, 0, 0}, 0xFF808080u);
    AddParticle(batch, {5, 0, 0}, 0xFF808080u);
    batch.FillVertexBuffer();
    DrawFrame([&] { batch.Draw(nullptr); });
    EXPECT_TRUE(ArgbNear(At(320, 240), 0xFFFFFFFFu, 2));  // both
    EXPECT_TRUE(ArgbNear(At(262, 240), 0xFF808080u, 2));  // the left one only
    EXPECT_TRUE(ArgbNear(At(378, 240), 0xFF808080u, 2));  // the right one only
    EXPECT_TRUE(ArgbNear(At(320, 150), 0xFF000000u, 0));
}

TEST_F(EffectsGl, ALaserQuadShowsItsTextureCell) {
    // Four cells across and two down; cell 0 red, the rest green.
    std::vector<std::uint32_t> texels(64 * 32, 0x00FF00);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) texels[static_cast<std::size_t>(y * 64 + x)] = 0xFF0000;
    EffectsFixture::WritePixels("laser2.bmp", 64, 32, texels);
    BeamQuad laser;
    ASSERT_TRUE(laser.SetTexture("laser2.bmp", true));
    laser.start = {-20, 0, 0};
    laser.end = {20, 0, 0};
    laser.width = 4.0f;
    // A quarter of 64 texels by half of 32 is the 16 x 16 red block. A beam that took in the whole
    // picture would be mostly green.
    laser.SetCell(0, 0, 0.25f, 0.5f);
    DrawFrame([&] { laser.Draw(nullptr); });
    EXPECT_TRUE(ArgbNear(At(320, 240), 0xFFFF0000u, 3));
    EXPECT_TRUE(ArgbNear(At(250, 240), 0xFFFF0000u, 3));
    EXPECT_TRUE(ArgbNear(At(320, 200), 0xFF000000u, 0));  // beside the beam
    // The beam ends at x = 20, near pixel 436, and pixel 500 is about 31 units out.
    EXPECT_TRUE(ArgbNear(At(500, 240), 0xFF000000u, 0));  // past its end
}

TEST_F(EffectsGl, ALightningBoltLightsItsPath) {
    for (int i = 0; i < 4; ++i)
        EffectsFixture::WriteImage("SFX/lightning" + std::to_string(i) + ".tga", 8, 8, 0xFFFFFF);
    LightningBolt bolt;
    const Vec3 centre{0, -1000, 0};
    bolt.Init(&centre);
    bolt.SetEndpoints({-30, 0, 0}, {30, 0, 0});
    // The textures are plain white, so the pixels show the bolt's own colour: 172 is 0xAC and 220
    // is 0xDC.
    bolt.Update(0.5f);  // holding: colour (172, 172, 220)
    DrawFrame([&] { bolt.Draw(nullptr); });
    DrawFrame([&] { bolt.Draw(nullptr); });  // the full width shows from the second frame
    EXPECT_TRUE(ArgbNear(At(320, 240), 0xFFACACDCu, 3));
    EXPECT_TRUE(ArgbNear(At(200, 240), 0xFFACACDCu, 3));
    // 32 units to either side of the path, and nothing past its ends.
    EXPECT_TRUE(ArgbNear(At(320, 100), 0xFFACACDCu, 3));
    // 220 pixels up is about 38 units, outside the 32 lit ones, while the row at 100 is about 24
    // units up and inside.
    EXPECT_TRUE(ArgbNear(At(320, 20), 0xFF000000u, 0));
    EXPECT_TRUE(ArgbNear(At(600, 240), 0xFF000000u, 0));
}

TEST_F(EffectsGl, ASpriteSetDrawsEachSpriteWhereItIs) {
    BillboardSet set;
    BillboardSet::Sprite s;
    s.halfWidth = s.halfHeight = 5.0f;
    s.position = {-20, 0, 0};
    s.colour = 0xFFFF0000u;
    set.Add(s);
    // The same s is changed and added again, so the set must hold its own copy of the first sprite
    // for both to appear.
    s.position = {20, 10, 0};
    s.colour = 0xFF0000FFu;
    set.Add(s);
    set.BuildVertexBuffer();
    DrawFrame([&] { set.Draw(nullptr); });
    // 5.8 pixels a unit at this distance.
    EXPECT_TRUE(ArgbNear(At(204, 240), 0xFFFF0000u, 2));
    // 20 units right is 116 pixels, and 10 units up is 58 pixels towards the top, since rows count
    // downwards.
    EXPECT_TRUE(ArgbNear(At(436, 182), 0xFF0000FFu, 2));
    EXPECT_TRUE(ArgbNear(At(320, 240), 0xFF000000u, 0));
}

TEST_F(EffectsGl, StarsShowAsSmallBrightPoints) {
    EffectsFixture::WriteImage("infltico.bmp", 16, 16, 0x000000);  // flares keyed away
    // The seed comes before Create so that the same stars are made in each run.
    SeedRandom(5);
    Starfield stars;
    stars.Create();
    // The fixture leaves the camera at z = -100; the sky is viewed from the origin here.
    GetScene().SetCameraPosition({0, 0, 0});
    DrawFrame([&] { stars.Draw(GetScene().SkyViewMatrix()); });
    int lit = 0;
    for (std::uint32_t p : Pixels()) {
        if ((p & 0xFFFFFF) == 0) continue;
        ++lit;
        EXPECT_GE(std::max({(p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF}), 100u);
    }
    // Of 1000 stars on the sphere about one in ten falls in a 45-degree view.
    EXPECT_GT(lit, 30);
    // About 100 stars should be in view, so the limits leave room for chance and for stars that
    // cover several pixels.
    EXPECT_LT(lit, 2000);
}

TEST_F(EffectsGl, TheFlareLightsAroundTheSunPoint) {
    for (const char* name :
         {"SFX/flare1.bmp", "SFX/flare3.bmp", "SFX/flare4.bmp", "SFX/starflare.bmp"})
        EffectsFixture::WriteImage(name, 16, 16, 0xFFFFFF);
    LensFlare flare;
    flare.SetSunScreen({320, 240});
    ASSERT_TRUE(flare.Visible());
    DrawFrame([&] { flare.Draw(); });
    EXPECT_TRUE(ArgbNear(At(320, 240), 0xFFFFFFFFu, 8));
    EXPECT_TRUE(ArgbNear(At(5, 5), 0xFF000000u, 0));  // outside the largest sprite
    // Halfway out a few dimmer sprites remain.
    const std::uint32_t mid = At(320 + 150, 240);
    EXPECT_GT(mid & 0xFF, 0u);
}

TEST_F(EffectsGl, AdditiveEffectsGiveTheSamePixelsInEitherOrder) {
    ParticleBatch batch;
    batch.SetTexture(nullptr, 0, GfxFormat::A8R8G8B8);
    batch.halfSize = 10.0f;
    // The particle is nearer the camera than the beam. If it wrote depth, a beam drawn after it
    // would be hidden and the two orders would differ. The colours (96, 64, 32) and (20, 60, 160)
    // add up to (116, 124, 192), with no channel reaching its limit.
    AddParticle(batch, {0, 0, -10}, 0xFF604020u);
    batch.FillVertexBuffer();
    BeamQuad beam;
    beam.SetTexture(nullptr, false);
    beam.SetColour(20, 60, 160);
    beam.start = {-30, 0, 10};
    beam.end = {30, 0, 10};
    beam.width = 6.0f;
    DrawFrame([&] {
        batch.Draw(nullptr);
        beam.Draw(nullptr);
    });
    // This has to be a copy, because the next DrawFrame writes over the buffer Pixels refers to.
    const std::vector<std::uint32_t> first = Pixels();
    DrawFrame([&] {
        beam.Draw(nullptr);
        batch.Draw(nullptr);
    });
    EXPECT_TRUE(ArgbNear(At(320, 240), 0xFF747CC0u, 2));  // both, added
    EXPECT_EQ(first, Pixels());
}

TEST_F(EffectsGl, AProceduralBoltQuadChangesBetweenFramesAThirtiethApart) {
    TestClock clock{1'000'000'000};
    SetTimerClock(&clock);
    ProcTexManager::Instance().Clear();
    ProcTexManager::Install();
    {
        // The inner block destroys the beam before the textures it uses are released below.
        BeamQuad beam;
        ASSERT_TRUE(beam.SetTexture("lightning.pt128", true));
        beam.SetCell(0, 0, 1, 1);
        beam.start = {0, -40, 0};
        beam.end = {0, 40, 0};
        beam.width = 40.0f;
        std::vector<std::vector<std::uint32_t>> frames;
        for (int i = 0; i < 3; ++i) {
            // The extra millisecond makes each step about 34.3 ms, clearly past a thirtieth of a
            // second even though the division rounds down.
            clock.AdvanceNanoseconds(1'000'000'000 / 30 + 1'000'000);
            DrawFrame([&] { beam.Draw(nullptr); });
            frames.push_back(Pixels());
        }
        int lit = 0;
        // Two frames could differ and still be nearly empty, so the last one must also show a fair
        // number of lit pixels.
        for (std::uint32_t p : frames[2]) lit += (p & 0xFFFFFF) != 0 ? 1 : 0;
        EXPECT_GT(lit, 100);
        EXPECT_NE(frames[0], frames[1]);
        EXPECT_NE(frames[1], frames[2]);
    }
    // The textures go first, then the registry and hooks that supplied them. The clock is a local
    // variable, so the timer must let go of it before the test returns.
    GetScene().Textures().ReleaseAll();
    GetScene().Textures().SetProceduralRegistry(nullptr);
    Graphics::SetProceduralTextureHooks(nullptr, nullptr);
    SetTimerClock(nullptr);
}
