/*
 * Checks the life, path and drawing of a lightning bolt on the shared effects fixture.
 * SetEndpoints starts a bolt, Update carries it through growing, holding and withdrawing until it
 * goes inactive, and Draw sends the eight segments that join its nine path points. The tests read
 * points and segments from the bolt itself and identify the textures used through the recording
 * device.
 */
#include "render/LightningBolt.h"

#include "render/RenderFlags.h"
#include "tests/render/EffectsFixture.h"

using namespace platform;

namespace {

struct LightningBoltTest : EffectsFixture {
    void SetUp() override {
        EffectsFixture::SetUp();
        // One image for each texture the bolt flickers among; they must exist before a bolt loads
        // them.
        for (int i = 0; i < 4; ++i)
            WriteImage("SFX/lightning" + std::to_string(i) + ".tga", 4, 4, 0x2020FF);
    }
};

enum Phase { Growing, Holding, Withdrawing, Off };

// Reads the phase from the two path ends: both home means holding, only the start home means
// growing, and anything else while active counts as withdrawing.
Phase PhaseOf(const LightningBolt& bolt, const Vec3& from, const Vec3& to) {
    if (!bolt.Active()) return Off;
    const bool startHome = bolt.PathPoint(0) == from;
    const bool endHome = bolt.PathPoint(8) == to;
    if (startHome && endHome) return Holding;
    return startHome ? Growing : Withdrawing;
}

}  // namespace

TEST_F(LightningBoltTest, GrowsHoldsWithdrawsOnARadiusAndEnds) {
    LightningBolt bolt;
    // Without a centre the path turns about the origin, from which the lengths below are measured.
    bolt.Init(nullptr);
    const Vec3 from{100, 0, 0};
    const Vec3 to{0, 0, 100};
    bolt.SetEndpoints(from, to);
    // Steps of 0.1 over a 1 s life: growing while elapsed < 0.25, withdrawing past 0.75,
    // off in the first update after elapsed passed 1.0.
    const Phase expected[] = {Growing, Growing,     Holding,     Holding,     Holding, Holding,
                              Holding, Withdrawing, Withdrawing, Withdrawing, Off,     Off};
    // Update 2 stands at 0.2 and still grows, update 3 at 0.3 holds, and update 8 at 0.8
    // withdraws. Update 10 reaches about 1.0 and is still active, so Off comes with update 11.
    for (int step = 0; step < 12; ++step) {
        bolt.Update(0.1f);
        EXPECT_EQ(PhaseOf(bolt, from, to), expected[step]) << "update " << step + 1;
        if (!bolt.Active()) continue;
        // Both endpoints lie 100 from the centre, so every point must too, even while the path is
        // only partly extended.
        for (int k = 0; k < 9; ++k)
            EXPECT_NEAR(Length(bolt.PathPoint(k)), 100.0f, 1e-3f) << step << " point " << k;
        const std::uint32_t c = bolt.Segment(0).colour;
        if (expected[step] == Holding) {
            // Full strength is 172, 172, 220; while growing or withdrawing the colour is scaled
            // down, so the blue byte stays below 220.
            EXPECT_EQ(c, 0xFFACACDCu);
        } else {
            EXPECT_LT(c & 0xFF, 220u);
        }
    }
    // The first update of 0.1 s is 0.4 of the growing quarter: colour 68, 68, 88.
    bolt.SetEndpoints(from, to);
    // SetEndpoints has started the finished bolt again from zero. 0.4 x 172 is 68.8, cut to 68,
    // and 0.4 x 220 is 88.
    bolt.Update(0.1f);
    EXPECT_EQ(bolt.Segment(3).colour, 0xFF444458u);
    EXPECT_EQ(bolt.Segment(3).u0, 0.0f);
    EXPECT_EQ(bolt.Segment(3).du, 1.0f);
}

TEST_F(LightningBoltTest, PathBowsAwayFromTheCentreBetweenUnequalRadii) {
    LightningBolt bolt;
    const Vec3 centre{0, 10, 0};
    bolt.Init(&centre);
    bolt.SetEndpoints({50, 10, 0}, {0, 10, 100});
    for (int k = 0; k < 9; ++k) {
        // Points 0 to 7 sit at ninths of the way and point 8 at the end, so the last segment spans
        // two ninths: the radius goes from 88.9 at point 7 to 100 at point 8.
        const float f = k == 8 ? 1.0f : static_cast<float>(k) / 9.0f;
        EXPECT_NEAR(Length(bolt.PathPoint(k) - centre), 50.0f + 50.0f * f, 1e-3f) << k;
        // Both endpoints are level with the centre, so the arc stays in that plane.
        EXPECT_NEAR(bolt.PathPoint(k).y, 10.0f, 1e-4f);
    }
}

TEST_F(LightningBoltTest, StartsIdleAndDrawsNothingUntilSet) {
    LightningBolt bolt;
    bolt.Init(nullptr);
    bolt.Update(0.1f);
    EXPECT_FALSE(bolt.Active());
    bolt.Draw(nullptr);
    EXPECT_TRUE(Device().Draws().empty());
}

TEST_F(LightningBoltTest, DrawsEightSegmentsAlongThePathFlickeringAmongFourTextures) {
    const std::size_t before = Live();
    {
        // The inner scope destroys the bolt before the resource counts are compared.
        LightningBolt bolt;
        bolt.Init(nullptr);
        bolt.SetEndpoints({100, 0, 0}, {0, 100, 0});
        bolt.Update(0.5f);
        // Loading the same names yields the very textures the bolt draws with, so pointers can
        // tell them apart.
        GfxTexture* kept[4];
        for (int i = 0; i < 4; ++i) {
            kept[i] = Textures().Load(("SFX/lightning" + std::to_string(i) + ".tga").c_str(), false,
                                      true, 0xFF000000u, GfxFormat::A8R8G8B8);
            ASSERT_NE(kept[i], nullptr);
        }
        Graphics::SetRenderFlags(RenderFlags::Lighting);
        Device().ClearCalls();
        bool used[4] = {};
        for (int frame = 0; frame < 40; ++frame) {
            // Emptied for each frame so that draw k belongs to segment k.
            Device().ClearDraws();
            bolt.Draw(nullptr);
            ASSERT_EQ(Device().Draws().size(), 8u);
            for (int k = 0; k < 8; ++k) {
                const BeamQuad& s = bolt.Segment(k);
                // A segment may run either way along its stretch of path, so both directions are
                // accepted.
                const bool forward = s.start == bolt.PathPoint(k) && s.end == bolt.PathPoint(k + 1);
                const bool back = s.end == bolt.PathPoint(k) && s.start == bolt.PathPoint(k + 1);
                EXPECT_TRUE(forward || back) << k;
                EXPECT_EQ(s.width, 32.0f);  // taken after the first draw
                const GfxTexture* t = Device().Draws()[k].state.textures[0];
                for (int i = 0; i < 4; ++i) used[i] |= t == kept[i];
            }
        }
        for (int i = 0; i < 4; ++i) EXPECT_TRUE(used[i]) << i;
        // The draw started from neutral states: lighting went off.
        EXPECT_EQ(Device().Draws()[0].state.Get(RenderState::Lighting), 0u);
        EXPECT_EQ(Textures().SlotsInUse(), 4);
    }
    // The bolt's own loads were permanent: the textures stay, every buffer went.
    EXPECT_EQ(Textures().SlotsInUse(), 4);
    EXPECT_EQ(Live(), before + 4);
    // The four textures belong to the texture store, and releasing them brings the count back to
    // where it began.
    Textures().ReleaseAll();
    EXPECT_EQ(Live(), before);
}
