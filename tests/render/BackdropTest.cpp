/*
 * Drives the starfield, the space dust and the lens flare on a recording device, and checks both
 * the values they compute and the draws and states they send. The flare tests install an occlusion
 * callback whose answer and arguments live in globals, so a test can hide the sun and see what was
 * asked. Brightness fades and streaks depend on the global FrameTime, which a test sets before it
 * updates the effect. The last test runs the effects through the scene instead of calling them
 * directly.
 */
#include "render/SpaceEffects.h"

#include "render/RenderFlags.h"
#include "tests/render/EffectsFixture.h"

using namespace platform;

namespace {

using BackdropTest = EffectsFixture;

// The occlusion callback is a free function with no object behind it, so its answer and the
// arguments it was given are kept here. They outlive a test, which is why SetUp resets the answer
// and the count.
bool g_hidden = false;
int g_tests = 0;
Vec3 g_from, g_to;

bool Occlusion(const Vec3& from, const Vec3& to) {
    ++g_tests;
    g_from = from;
    g_to = to;
    return g_hidden;
}

struct FlareTest : EffectsFixture {
    void SetUp() override {
        EffectsFixture::SetUp();
        g_hidden = false;
        g_tests = 0;
        LensFlare::SetOcclusionTest(&Occlusion);
    }
    void TearDown() override {
        // Unhooked before the base teardown, so that tests on another fixture do not end up
        // calling into these globals.
        LensFlare::SetOcclusionTest(nullptr);
        EffectsFixture::TearDown();
    }
};

}  // namespace

TEST_F(BackdropTest, StarfieldPlacesItsStarsAndFlaresOnTheFarSphere) {
    WriteImage("infltico.bmp", 16, 16, 0x808080);
    const std::size_t before = Live();
    Starfield stars;
    stars.Create();
    // Near 32000 neighbouring floats are about 0.002 apart, so the tolerance of 0.05 leaves room
    // for the rounding of a few operations but not for a star off the sphere.
    for (int i = 0; i < Starfield::kStars; ++i)
        EXPECT_NEAR(Length(stars.Star(i)), 31998.0f, 0.05f) << i;
    ASSERT_NE(stars.Flares(), nullptr);
    EXPECT_EQ(stars.Flares()->ActiveCount(), 32);
    EXPECT_NE(stars.Flares()->Texture(), nullptr);
    for (int i = 0; i < 32; ++i) {
        const BillboardSet::Sprite& f = stars.Flares()->Entry(i);
        EXPECT_NEAR(Length(f.position), 31998.0f, 0.05f);
        EXPECT_GE(f.halfWidth, 128.0f);
        EXPECT_LE(f.halfWidth, 383.0f);
        for (int shift : {0, 8, 16}) EXPECT_GE((f.colour >> shift) & 0xFF, 192u);
        // A flare shows one of two cells of its texture. The mirrored one starts at the right edge
        // and has negative extents, so u runs back from 1.0 to 0.76.
        const bool plain = f.u0 == 0.77f && f.du == 0.23f;
        const bool mirrored = f.u0 == 1.0f && f.du == -0.24f && f.dv == -0.24f;
        EXPECT_TRUE(plain || mirrored) << i;
    }
    const auto v = Vertices<EffectPointVertex>(stars.Buffer(), 1000);
    for (int i = 0; i < 1000; ++i) {
        EXPECT_EQ(v[i].x, stars.Star(i).x);
        for (int shift : {0, 8, 16}) EXPECT_GE((v[i].colour >> shift) & 0xFF, 192u);
        EXPECT_EQ(v[i].colour >> 24, 0xFFu);
    }

    // Culling is switched off before the draw. By its end no flags may be in force and culling
    // must be back to counter-clockwise, which the checks after the draws read from the device.
    Graphics::SetRenderFlags(RenderFlags::NoCull);
    stars.Draw(GetScene().SkyViewMatrix());
    // One draw for the 1000 points and one for each of the 32 flares. The points come first,
    // without a texture, and the flares follow with theirs.
    ASSERT_EQ(Device().Draws().size(), 33u);
    const RecordedDraw& points = Device().Draws()[0];
    EXPECT_EQ(points.call.type, platform::PrimitiveType::PointList);
    EXPECT_EQ(points.call.primCount, 1000u);
    EXPECT_EQ(points.state.fvf, Fvf::XyzDiffuse);
    EXPECT_EQ(points.state.streamStride, 16u);
    EXPECT_EQ(points.state.Get(RenderState::PointSize), FloatState(1.5f));
    EXPECT_EQ(points.state.Get(RenderState::Lighting), 0u);
    EXPECT_EQ(points.state.Get(RenderState::CullMode), Cull::None);
    EXPECT_EQ(points.state.textures[0], nullptr);
    EXPECT_EQ(Device().Draws()[1].state.textures[0], stars.Flares()->Texture());
    EXPECT_EQ(Graphics::RenderFlagsInForce(), 0);
    std::uint32_t cull = 0;
    Device().GetRenderState(RenderState::CullMode, cull);
    EXPECT_EQ(cull, Cull::CounterClockwise);

    stars.Destroy();
    // Destroy may be repeated. Releasing anything twice would show in the live count or in the
    // device's list of violations.
    stars.Destroy();
    EXPECT_EQ(Live(), before + 1);  // the permanent sprite texture stays cached
    EXPECT_TRUE(Device().Violations().empty());
}

TEST_F(BackdropTest, DustStreaksAlongTheMotionAndRespawnsAhead) {
    SpaceDust dust;
    FrameTime = 0.025f;
    dust.Create();
    EXPECT_TRUE(dust.Created());
    for (int i = 0; i < SpaceDust::kMotes; ++i)
        EXPECT_NEAR(Length(dust.GetMote(i).position), 300.0f, 0.01f);
    const Vec3 zero{};
    dust.Update({0, 0, 0}, {0, 0, 1}, &zero);

    // Flight: the streak is the camera's velocity times 0.025 s.
    const Vec3 step{0, 0, 10};
    // At a FrameTime of 0.025 s a step of 10 units is a speed of 400 units a second, and 400 *
    // 0.025 gives the same 10 units as the streak.
    dust.Update({0, 0, 10}, {0, 0, 1}, &step);
    EXPECT_EQ(dust.Streak(), Vec3(0, 0, 10));
    // Each mote has two vertices. The even one lies a streak's length from the mote and is black,
    // the odd one carries the mote's colour, so the line fades out towards the even end.
    auto v = Vertices<EffectPointVertex>(dust.Buffer(), 200);
    for (int i = 0; i < 100; ++i) {
        const Vec3 p = dust.GetMote(i).position;
        EXPECT_EQ(v[2 * i].x, p.x);
        EXPECT_EQ(v[2 * i].z, p.z + 10.0f);
        EXPECT_EQ(v[2 * i].colour, 0xFF000000u);
        const std::uint32_t l = dust.GetMote(i).brightness;
        const std::uint32_t h = l / 2;
        // The mote's kind picks a tint made from the brightness l and its half h. With l = 200 and
        // h = 100, kind 1 gives 0xFF6464C8, a blue, while kind 0 is plain grey.
        const std::uint32_t expected[4] = {
            0xFF000000u | l << 16 | l << 8 | l, 0xFF000000u | h << 16 | h << 8 | l,
            0xFF000000u | h << 16 | l << 8 | h, 0xFF000000u | l << 16 | h << 8 | h};
        EXPECT_EQ(v[2 * i + 1].colour, expected[dust.GetMote(i).kind]);
    }

    // A jump of more than 50 units is no flight; every mote is then left behind and
    // comes back about half as far on the other side.
    const Vec3 jump{0, 0, 1000};
    dust.Update({0, 0, 1010}, {0, 0, 1}, &jump);
    EXPECT_EQ(dust.Streak(), Vec3(0, 0, 0));
    for (int i = 0; i < 100; ++i) {
        const float d = Length(dust.GetMote(i).position - Vec3(0, 0, 1010));
        EXPECT_LT(d, 1000.0f) << i;
    }
}

TEST_F(BackdropTest, AMoteLeftBehindReappearsAheadAndBrightnessFollowsDistance) {
    SpaceDust dust;
    FrameTime = 0.025f;
    dust.Create();
    // Camera flying along +z: a mote 400 units behind it (at z -400 from the camera).
    const Vec3 camera{0, 0, 0};
    const Vec3 moved{0, 0, 1};
    dust.Update(camera, {0, 0, 1}, &moved);
    int ahead = 0;
    for (int i = 0; i < 100; ++i) ahead += dust.GetMote(i).position.z > 0 ? 1 : 0;
    EXPECT_GT(ahead, 0);

    SpaceDust lone;
    lone.Create();
    const Vec3 far{0, 0, 700};
    // Every mote is within 300 of the origin: from (0, 0, 700) all are at least 400 away.
    lone.Update(far, {0, 0, 1}, &moved);
    for (int i = 0; i < 100; ++i) {
        const Vec3 p = lone.GetMote(i).position;
        // The bound works out at z = 320. A mote still on its starting sphere reaches z = 300 at
        // most, so passing shows that each one has been moved by the update.
        EXPECT_GT(p.z, 700.0f - 80.0f - 300.0f);
    }

    struct Case {
        float d;
        int brightness;
    };
    // The brightness does not simply fall with distance: it is 200 up to 152 units, drops to 60 at
    // 600 and is back at 200 at 800.
    const Case cases[] = {{0, 200},   {149, 200}, {151, 200}, {152, 200}, {160, 197},
                          {200, 182}, {300, 145}, {600, 60},  {800, 200}};
    for (const Case& c : cases) EXPECT_EQ(SpaceDust::BrightnessAt(c.d), c.brightness) << c.d;
}

TEST_F(BackdropTest, DustDrawsOneAdditiveLineList) {
    SpaceDust dust;
    // Create has not been called on this dust, so Draw has to create it before it can draw.
    dust.Draw(GetScene().ViewMatrix());
    EXPECT_TRUE(dust.Created());
    ASSERT_EQ(Device().Draws().size(), 1u);
    const RecordedDraw& d = Device().Draws()[0];
    EXPECT_EQ(d.call.type, platform::PrimitiveType::LineList);
    EXPECT_EQ(d.call.primCount, 100u);
    EXPECT_EQ(d.state.Get(RenderState::AlphaBlendEnable), 1u);
    // With both factors at One the line's colour is added to what is already on screen, so the
    // black end of a streak adds nothing.
    EXPECT_EQ(d.state.Get(RenderState::SrcBlend), Blend::One);
    EXPECT_EQ(d.state.Get(RenderState::DestBlend), Blend::One);
    EXPECT_EQ(d.state.fvf, Fvf::XyzDiffuse);
    // Starts at 1, the value that fails the check, so a query that writes nothing cannot pass for
    // blending being switched off.
    std::uint32_t blend = 1;
    Device().GetRenderState(RenderState::AlphaBlendEnable, blend);
    EXPECT_EQ(blend, 0u);
    const std::size_t before = Live();
    dust.ReleaseDeviceObjects();
    EXPECT_EQ(Live(), before - 1);
}

TEST_F(FlareTest, LayoutFollowsTheLineThroughTheSun) {
    struct Case {
        Vec2 sun;
        int x[9];
        int y[9];
    };
    // 800 x 600: E = 120, sizes 480, 240, 360, 120, 480, 240, 240, 120, 720.
    const int sizes[9] = {480, 240, 360, 120, 480, 240, 240, 120, 720};
    // With the sun 100 pixels right of the centre, sprites 0 to 2 are centred on it at x = 500,
    // sprite 3 half way there at 450, and sprite 8 beyond the centre at 250. The corner is half a
    // size to the left: 250 - 720 / 2 = -110. Fractions are cut, so 433.33 - 240 gives 193. The
    // sun's height is that of the centre in both cases, so the y values are the same.
    const Case cases[] = {
        // At the exact centre every sprite is centred there.
        {{400, 300},
         {160, 280, 220, 340, 160, 280, 280, 340, 40},
         {60, 180, 120, 240, 60, 180, 180, 240, -60}},
        {{500, 300},
         {260, 380, 320, 390, 193, 292, 230, 315, -110},
         {60, 180, 120, 240, 60, 180, 180, 240, -60}},
    };
    for (const Case& c : cases) {
        LensFlare flare;
        flare.SetSunScreen(c.sun);
        EXPECT_TRUE(flare.Visible());
        EXPECT_TRUE(flare.Loaded());
        for (int i = 0; i < 9; ++i) {
            EXPECT_EQ(flare.GetSprite(i).width, sizes[i]) << i;
            EXPECT_EQ(flare.GetSprite(i).height, sizes[i]) << i;
            EXPECT_EQ(flare.GetSprite(i).x, c.x[i]) << c.sun.x << " sprite " << i;
            EXPECT_EQ(flare.GetSprite(i).y, c.y[i]) << c.sun.x << " sprite " << i;
        }
    }
}

TEST_F(FlareTest, BrightnessDimsAtTheEdgesAndHidesOffScreen) {
    struct Case {
        Vec2 sun;
        bool visible;
        std::uint32_t grey0;  // sprites 0 and 1
        std::uint32_t grey;   // the others
    };
    // The values fit a fall over 128 pixels, from 64 inside the edge to 64 outside. At x = 32 that
    // leaves 96 / 128 of 127, cut to 95, and sprites 0 and 1 show twice that, 190. At -127 the
    // flare still counts as visible though its grey is 0; at 129 pixels outside it is hidden. NaN
    // compares false with every number, so a check written only as "outside the range" would let
    // it through.
    const Case cases[] = {
        {{400, 300}, true, 254, 127}, {{64, 64}, true, 254, 127}, {{0, 300}, true, 126, 63},
        {{32, 300}, true, 190, 95},   {{-32, 300}, true, 62, 31}, {{-127, 300}, true, 0, 0},
        {{-129, 300}, false, 0, 0},   {{400, 729}, false, 0, 0},  {{1e30f, 300}, false, 0, 0},
        {{NAN, 300}, false, 0, 0},
    };
    for (const Case& c : cases) {
        LensFlare flare;
        flare.SetSunScreen(c.sun);
        EXPECT_EQ(flare.Visible(), c.visible) << c.sun.x << "," << c.sun.y;
        if (!c.visible) continue;
        const std::uint32_t g0 = flare.GetSprite(0).colour & 0xFF;
        EXPECT_EQ(g0, c.grey0) << c.sun.x;
        EXPECT_EQ(flare.GetSprite(1).colour & 0xFF, c.grey0);
        for (int i = 2; i < 9; ++i) EXPECT_EQ(flare.GetSprite(i).colour & 0xFF, c.grey) << i;
        // Multiplying by 0x010101 copies the grey into red, green and blue: 127 becomes 0x7F7F7F.
        EXPECT_EQ(flare.GetSprite(4).colour & 0xFFFFFF, c.grey * 0x010101u);
    }
    EXPECT_EQ(g_tests, 0);  // a screen point is never tested for occlusion
}

TEST_F(FlareTest, TheSunProjectsThroughTheSkyViewAndHidesBehindTheCamera) {
    Graphics::BeginFrame();  // the scene's matrices
    GetScene().SetCameraPosition({100, 0, 0});
    GetScene().SetCameraDirection({0, 0, 1});
    GetScene().SetupCamera(Device());
    LensFlare flare;
    // The sun shares the camera's x and y and lies along its view direction, so it must land on
    // the centre of the 800 x 600 screen with its distance as the depth.
    flare.SetSunWorld({100, 0, 5000});
    EXPECT_TRUE(flare.Visible());
    EXPECT_NEAR(flare.SunScreen().x, 400.0f, 1e-3f);
    EXPECT_NEAR(flare.SunScreen().y, 300.0f, 1e-3f);
    EXPECT_NEAR(flare.SunDepth(), 5000.0f, 1e-2f);
    EXPECT_EQ(g_tests, 1);
    EXPECT_EQ(g_from, Vec3(100, 0, 0));
    // The tested line starts at the camera and heads for the sun, but it ends at z = 50, well
    // short of the sun's 5000.
    EXPECT_NEAR(g_to.z, 50.0f, 1e-3f);
    flare.SetSunWorld({100, 0, -5000});
    EXPECT_FALSE(flare.Visible());
    // A sun behind the camera is hidden without asking the callback, so the count stays where it
    // was.
    EXPECT_EQ(g_tests, 1);
}

TEST_F(FlareTest, OcclusionFadesToNothingOverAFifthOfASecondAndBack) {
    Graphics::BeginFrame();
    GetScene().SetCameraPosition({0, 0, 0});
    GetScene().SetupCamera(Device());
    LensFlare flare;
    FrameTime = 0.05f;
    const Vec3 sun{0, 0, 5000};
    flare.SetSunWorld(sun);
    EXPECT_EQ(flare.GetSprite(2).colour & 0xFF, 127u);
    g_hidden = true;
    // Each hidden call moves the fade by 0.05 / 0.2 = 0.25, so 127 drops to 95.25, 63.5 and 31.75.
    // The comparison allows a difference of 1 for rounding in the accumulated fade.
    const std::uint32_t fading[] = {95, 63, 31};
    for (std::uint32_t grey : fading) {
        // SetSunWorld is what advances the fade, by one FrameTime a call, so calling it more than
        // once a frame would speed the fade up.
        flare.SetSunWorld(sun);
        EXPECT_TRUE(flare.Visible());
        EXPECT_NEAR(static_cast<int>(flare.GetSprite(2).colour & 0xFF), static_cast<int>(grey), 1);
    }
    // The fourth step brings the fade to 1, and only then does the flare stop being visible.
    flare.SetSunWorld(sun);
    EXPECT_FALSE(flare.Visible());
    EXPECT_FLOAT_EQ(flare.Fade(), 1.0f);
    g_hidden = false;
    // The way back is just as gradual: the first clear call takes the fade from 1 to 0.75, which
    // leaves a quarter of the brightness. Three more calls bring it to 0.
    flare.SetSunWorld(sun);
    EXPECT_TRUE(flare.Visible());
    EXPECT_NEAR(static_cast<int>(flare.GetSprite(2).colour & 0xFF), 31, 1);
    for (int i = 0; i < 3; ++i) flare.SetSunWorld(sun);
    EXPECT_FLOAT_EQ(flare.Fade(), 0.0f);
    EXPECT_EQ(flare.GetSprite(2).colour & 0xFF, 127u);
}

TEST_F(FlareTest, DrawsNineAdditiveSpritesAndRestoresTheStates) {
    WriteImage("SFX/flare1.bmp", 8, 8, 0xFFFFFF);
    LensFlare flare;
    flare.Draw();  // not laid out: nothing
    EXPECT_TRUE(Device().Draws().empty());
    flare.SetSunScreen({300, 200});
    flare.Draw();
    ASSERT_EQ(Device().Draws().size(), 9u);
    for (int i = 0; i < 9; ++i) {
        const RecordedDraw& d = Device().Draws()[i];
        EXPECT_EQ(d.state.fvf, Fvf::RhwDiffuseTex1);
        // The vertices are already in screen space. With depth test and depth writes off, the
        // flare is neither cut by the scene nor leaves depth values that would cut later draws.
        EXPECT_EQ(d.state.Get(RenderState::ZEnable), 0u);
        EXPECT_EQ(d.state.Get(RenderState::ZWriteEnable), 0u);
        EXPECT_EQ(d.state.Get(RenderState::AlphaTestEnable), 1u);
        EXPECT_EQ(d.state.Get(RenderState::AlphaFunc), Cmp::Greater);
        EXPECT_EQ(d.state.Get(RenderState::SrcBlend), Blend::SrcColor);
        EXPECT_EQ(d.state.Get(RenderState::DestBlend), Blend::One);
        EXPECT_EQ(d.state.Get(0, TextureStageState::AlphaOp), TexOp::Modulate);
        EXPECT_EQ(d.state.textures[0], flare.GetSprite(i).texture);
        EXPECT_EQ(d.call.type, platform::PrimitiveType::TriangleStrip);
        EXPECT_EQ(d.call.primCount, 2u);
        EXPECT_EQ(d.state.stream, flare.GetSprite(i).vertexBuffer);
    }
    EXPECT_NE(flare.GetSprite(0).texture, nullptr);
    EXPECT_FLOAT_EQ(flare.GetSprite(0).du, 0.3333f);
    EXPECT_EQ(Graphics::RenderFlagsInForce(), 0);
    const DeviceState& s = Device().State();
    EXPECT_EQ(s.Get(RenderState::ZEnable), 1u);
    EXPECT_EQ(s.Get(RenderState::ZWriteEnable), 1u);
    EXPECT_EQ(s.Get(RenderState::AlphaBlendEnable), 0u);
    EXPECT_EQ(s.Get(RenderState::AlphaTestEnable), 0u);
    EXPECT_EQ(s.Get(0, TextureStageState::AlphaOp), TexOp::SelectArg1);

    // A sun just off the edge still shows its flare.
    Device().ClearDraws();
    flare.SetSunScreen({-120, 300});
    EXPECT_TRUE(flare.Visible());
    flare.Draw();
    EXPECT_FALSE(Device().Draws().empty());
    flare.ReleaseTextures();
    // The flare's textures are counted loads, so giving them back empties their slots, unlike the
    // starfield's permanent sprite texture.
    EXPECT_EQ(Textures().SlotsInUse(), 0);
}

TEST_F(BackdropTest, TheSceneDrivesTheBackdropThroughItsEffects) {
    SpaceEffects effects;
    GetScene().SetEffects(&effects);
    effects.CreateStarfield();
    Device().ClearDraws();
    GetScene().Draw();
    // The scene was handed the address of a local object, so it is unhooked before that object
    // goes out of scope.
    GetScene().SetEffects(nullptr);
    // The stars (points and 32 flares), the dust and, with the sun at its default screen
    // point, nothing of the flare until the sun is set.
    int points = 0, lines = 0;
    for (const RecordedDraw& d : Device().Draws()) {
        points += d.call.type == platform::PrimitiveType::PointList ? 1 : 0;
        lines += d.call.type == platform::PrimitiveType::LineList ? 1 : 0;
    }
    EXPECT_EQ(points, 1);
    EXPECT_EQ(lines, 1);
    // Only the starfield was created by hand; drawing the scene is what created the dust.
    EXPECT_TRUE(effects.dust.Created());
}
