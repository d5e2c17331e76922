#include "render/ProcTexManager.h"

#include <cstring>
#include <vector>

#include "core/SafeAlloc.h"
#include "core/Timer.h"
#include "platform/clock/TestClock.h"
#include "render/BeamQuad.h"
#include "tests/render/EffectsFixture.h"

using namespace platform;

namespace {

struct ProcTexTest : EffectsFixture {
    TestClock clock{5'000'000'000};

    void SetUp() override {
        SetTimerClock(&clock);
        EffectsFixture::SetUp();
        ProcTexManager::Instance().Clear();
        ProcTexManager::Install();
    }
    void TearDown() override {
        EffectsFixture::TearDown();  // the cache's release drops the entries
        EXPECT_EQ(ProcTexManager::Instance().Count(), 0);
        ProcTexManager::Instance().Clear();
        GetScene().Textures().SetProceduralRegistry(nullptr);
        Graphics::SetProceduralTextureHooks(nullptr, nullptr);
        SetTimerClock(nullptr);
    }
    ProcTexManager& M() { return ProcTexManager::Instance(); }
    GfxTexture* Load(const char* name) {
        return Textures().Load(name, false, false, 0, GfxFormat::A8R8G8B8);
    }
    // One frame of the game's frame bracket, the clock moved on by dt first.
    void Frame(std::int64_t nanoseconds) {
        clock.AdvanceNanoseconds(nanoseconds);
        Graphics::BeginFrame();
        Graphics::EndFrame();
    }
};

}  // namespace

TEST_F(ProcTexTest, EntriesMatchBySlotAndTheWholeExactName) {
    ASSERT_NE(Load("lightning.pt128"), nullptr);
    ASSERT_NE(Load("lightning.pt128"), nullptr);  // the cache shares it: one entry
    EXPECT_EQ(M().Count(), 1);
    // Same slot and name handed over again: still one.
    ProcTexManager::Entry* e = M().Find("lightning.pt128");
    ASSERT_NE(e, nullptr);
    M().RegisterProceduralTexture(128, "lightning.pt128", e->slot, nullptr);
    EXPECT_EQ(M().Count(), 1);

    // Names that one prefix or a letter case would confuse are separate textures.
    const std::string longName = std::string(70, 'x') + ".pt64";
    for (const char* name : {"Lightning.pt128", "lightning.pt1280", "FLAMEthrower.pt64"})
        ASSERT_NE(Load(name), nullptr) << name;
    ASSERT_NE(Load(longName.c_str()), nullptr);
    EXPECT_EQ(M().Count(), 5);
    ASSERT_NE(M().Find(longName.c_str()), nullptr);
    EXPECT_EQ(M().Find(longName.c_str())->name.size(), longName.size());

    EXPECT_EQ(M().Find("lightning.pt128")->kind, ProcTexManager::Lightning);
    EXPECT_EQ(M().Find("FLAMEthrower.pt64")->kind, ProcTexManager::Fire);
    EXPECT_EQ(M().Find("FLAMEthrower.pt64")->size, 64);
    EXPECT_EQ(M().Find("lightning.pt1280")->size, 128);
    EXPECT_EQ(M().Head()->name, longName);  // newest first

    // Each texture's last release removes its own entry only.
    EXPECT_TRUE(Textures().Release(
        Textures().FindTexture(M().Find("Lightning.pt128")->slot, "Lightning.pt128"), false));
    EXPECT_EQ(M().Count(), 4);
    EXPECT_NE(M().Find("lightning.pt128"), nullptr);
    EXPECT_EQ(M().Find("Lightning.pt128"), nullptr);
    M().UnregisterProceduralTexture("lightning.pt12");  // a prefix matches nothing
    EXPECT_EQ(M().Count(), 4);
}

TEST_F(ProcTexTest, FieldsLiveInTheTaggedTableWhileTheirTextureLives) {
    SafeAllocClear();
    const auto tagged = [] {
        int n = 0;
        for (int i = 0; i < kSafeAllocEntries; ++i)
            if (SafeAllocPointer(i) && std::strcmp(SafeAllocTag(i), "ProcTexManager::Reg") == 0)
                ++n;
        return n;
    };
    GfxTexture* t = Load("flame.pt64");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(tagged(), 1);
    const std::size_t live = Live();
    EXPECT_TRUE(Textures().Release(t, false));
    EXPECT_EQ(tagged(), 0);
    EXPECT_EQ(M().Count(), 0);
    EXPECT_EQ(Live(), live - 2);  // the video and the system-memory texture
}

TEST_F(ProcTexTest, FireStepMatchesARowComputedByHand) {
    constexpr int n = 8;
    std::uint8_t field[n * n];
    for (int i = 0; i < n * n; ++i) field[i] = static_cast<std::uint8_t>((i * 37) & 0xFF);
    std::uint8_t before[n * n];
    std::memcpy(before, field, sizeof field);
    SeedRandom(77);
    ProcTexManager::StepFire(field, n);

    // Replay the draws: the bottom row first, then row 6 from left to right.
    SeedRandom(77);
    std::uint8_t bottom[n];
    for (int c = 0; c < n; ++c)
        bottom[c] = (Random() & 1) ? static_cast<std::uint8_t>((Random() & 0x7F) | 0x80) : 0;
    for (int c = 0; c < n; ++c) {
        EXPECT_EQ(field[7 * n + c], bottom[c]) << c;
        EXPECT_TRUE(bottom[c] == 0 || bottom[c] >= 128);
    }
    for (int c = 1; c < n - 1; ++c) {
        // Row 6 sits on the bottom row, which stands in for the row two below.
        const int s = before[6 * n + c] + bottom[c - 1] + bottom[c + 1] + bottom[c];
        const int expected = s / 4 - (s > 3 ? (Random() & 1) : 0);
        EXPECT_EQ(field[6 * n + c], expected) << c;
    }
    // Row 0 and the border columns are never written.
    for (int c = 0; c < n; ++c) EXPECT_EQ(field[c], before[c]);
    for (int r = 0; r < n - 1; ++r) {
        EXPECT_EQ(field[r * n], before[r * n]) << r;
        EXPECT_EQ(field[r * n + n - 1], before[r * n + n - 1]) << r;
    }
}

TEST_F(ProcTexTest, BoltRunsInsideItsBandAndItsNeighboursSaturate) {
    constexpr int n = 64;
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        std::vector<std::uint8_t> field(n * n, 0);
        SeedRandom(seed);
        ProcTexManager::StepBolt(field.data(), n);
        int previous = n / 2;
        int lit = 0;
        for (int r = 0; r < n; ++r) {
            int column = -1;
            for (int c = 0; c < n; ++c) {
                if (field[r * n + c] != 255) continue;
                if (column < 0 || std::abs(c - previous) < std::abs(column - previous)) column = c;
                ++lit;
            }
            if (column < 0) continue;
            EXPECT_GE(column, n / 4 - 2) << seed << " row " << r;
            EXPECT_LE(column, 3 * n / 4 + 2) << seed << " row " << r;
            EXPECT_LE(std::abs(column - previous), 2) << seed << " row " << r;
            previous = column;
        }
        // Row 0 at the centre, then one cell in each of 63 rows.
        EXPECT_EQ(field[n / 2], 255) << seed;
        EXPECT_GE(lit, n - 1) << seed;
    }
    // Old light fades by a quarter; the cells beside the bolt saturate instead of
    // wrapping dark.
    std::vector<std::uint8_t> bright(n * n, 255);
    ProcTexManager::StepBolt(bright.data(), n);
    for (std::uint8_t v : bright) EXPECT_TRUE(v == 191 || v == 255) << int(v);
}

TEST_F(ProcTexTest, TexelsAreGreyOrTheFirePaletteWithAlphaFollowingRed) {
    ProcTexManager::Entry e;
    std::uint8_t field[4] = {0, 64, 128, 192};
    e.field = field;
    e.size = 2;
    Vec4 out;
    const Vec2 size{0.5f, 0.5f};
    const Vec2 at[4] = {{0.25f, 0.25f}, {0.75f, 0.25f}, {0.25f, 0.75f}, {0.75f, 0.75f}};
    for (int i = 0; i < 4; ++i) {
        ProcTexManager::FillTexel(&out, &at[i], &size, &e);
        const float g = field[i] / 255.0f;
        EXPECT_FLOAT_EQ(out.x, g);
        EXPECT_FLOAT_EQ(out.y, g);
        EXPECT_FLOAT_EQ(out.z, g);
        EXPECT_FLOAT_EQ(out.w, g);
    }
    e.palette = ProcTexManager::FirePalette();
    struct Row {
        int index;
        float r, g, b;
    };
    const Row rows[] = {
        {0, 0, 0, 0}, {64, 1, 0.206f, 0}, {128, 1, 0.730f, 0}, {192, 1, 1, 0.079f}, {255, 1, 1, 1}};
    for (const Row& row : rows) {
        const ProcTexManager::Rgb& c = e.palette[row.index];
        EXPECT_NEAR(c.r, row.r, 0.005f) << row.index;
        EXPECT_NEAR(c.g, row.g, 0.005f) << row.index;
        EXPECT_NEAR(c.b, row.b, 0.005f) << row.index;
    }
    ProcTexManager::FillTexel(&out, &at[2], &size, &e);
    EXPECT_FLOAT_EQ(out.x, e.palette[128].r);
    EXPECT_FLOAT_EQ(out.w, e.palette[128].r);  // the hot core is opaque
    // Every level is a step of 1/63, and the colours never darken up the palette.
    for (int i = 1; i < 256; ++i) {
        EXPECT_GE(e.palette[i].r, e.palette[i - 1].r) << i;
        EXPECT_GE(e.palette[i].g, e.palette[i - 1].g) << i;
        const float level = e.palette[i].g * 63.0f;
        EXPECT_NEAR(level, std::round(level), 1e-4f);
    }
    e.field = nullptr;
}

TEST_F(ProcTexTest, StepsAtMostThirtyTimesASecondOnEveryFourthFrameAt120) {
    Device().EndScene();
    ASSERT_NE(Load("lightning.pt64"), nullptr);
    ProcTexManager::Entry* e = M().Find("lightning.pt64");
    Frame(0);
    const float first = e->lastStep;
    EXPECT_NE(first, -16.0f);  // the first frame steps at once
    std::vector<int> steps;
    float last = first;
    for (int frame = 1; frame <= 120; ++frame) {
        Frame(1'000'000'000 / 120);
        if (e->lastStep != last) {
            steps.push_back(frame);
            last = e->lastStep;
        }
    }
    ASSERT_EQ(steps.size(), 30u);
    for (std::size_t i = 0; i < steps.size(); ++i)
        EXPECT_EQ(steps[i], 4 * (static_cast<int>(i) + 1));
    // A fast clock cannot step it more often.
    int fast = 0;
    for (int frame = 0; frame < 1000; ++frame) {
        Frame(1'000'000);
        if (e->lastStep != last) ++fast;
        last = e->lastStep;
    }
    EXPECT_LE(fast, 31);
    EXPECT_GE(fast, 29);
    EXPECT_TRUE(Device().Violations().empty());
}

TEST_F(ProcTexTest, AfterALossAndResetTheTexturesAnimateForTheirHoldersAgain) {
    Device().EndScene();
    BeamQuad beam;
    beam.SetTexture("lightning.pt128", true);
    GfxTexture* held = beam.Texture();
    ASSERT_NE(held, nullptr);
    ProcTexManager::Entry* e = M().Find("lightning.pt128");
    ASSERT_NE(e, nullptr);
    Frame(40'000'000);
    Device().faults.loseDeviceOnFrame = static_cast<int>(Device().Frames());
    Frame(40'000'000);
    ASSERT_TRUE(Graphics::IsDeviceLost());
    EXPECT_FALSE(e->valid);
    EXPECT_EQ(Textures().FindTexture(e->slot, "lightning.pt128"), nullptr);
    ASSERT_TRUE(Graphics::TryRestoreDevice());
    EXPECT_TRUE(e->valid);

    const float before = e->lastStep;
    clock.AdvanceNanoseconds(40'000'000);
    Graphics::BeginFrame();
    EXPECT_NE(e->lastStep, before);  // animating again
    Device().ClearDraws();
    beam.Draw(nullptr);
    ASSERT_EQ(Device().Draws().size(), 1u);
    GfxTexture* live = Textures().FindTexture(e->slot, "lightning.pt128");
    ASSERT_NE(live, nullptr);
    EXPECT_EQ(Device().Draws()[0].state.textures[0], live);
    Graphics::EndFrame();
    EXPECT_TRUE(Device().Violations().empty()) << Device().Violations()[0];
    // A new load takes the live texture; a release of the old pointer still counts
    // against the one slot.
    EXPECT_EQ(Load("lightning.pt128"), live);
    EXPECT_EQ(Textures().CountOf("lightning.pt128"), 2);
    EXPECT_TRUE(Textures().Release(held, false));
    EXPECT_EQ(Textures().CountOf("lightning.pt128"), 1);
    EXPECT_EQ(Textures().Current(live), live);
    EXPECT_EQ(Textures().Current(held), live);

    // A second loss: holders from before either reset reach the newest texture.
    Device().faults.loseDeviceOnFrame = static_cast<int>(Device().Frames());
    Frame(40'000'000);
    ASSERT_TRUE(Graphics::IsDeviceLost());
    EXPECT_EQ(Textures().Current(held), nullptr);  // nothing to draw while lost
    ASSERT_TRUE(Graphics::TryRestoreDevice());
    GfxTexture* newest = Textures().FindTexture(e->slot, "lightning.pt128");
    ASSERT_NE(newest, nullptr);
    EXPECT_EQ(Textures().Current(held), newest);
    EXPECT_EQ(Textures().Current(live), newest);
    EXPECT_TRUE(Textures().Release(live, false));
    EXPECT_EQ(Textures().CountOf("lightning.pt128"), 0);
    EXPECT_EQ(M().Count(), 0);
}

TEST_F(ProcTexTest, OnlyTexturesMadeAgainAreValidAndADroppedSlotLosesItsEntry) {
    Device().EndScene();
    ASSERT_NE(Load("lightning.pt64"), nullptr);
    ProcTexManager::OnLostDevice();
    Device().faults.failTextureCreation = true;
    M().RestoreAll();
    ProcTexManager::Entry* e = M().Find("lightning.pt64");
    EXPECT_FALSE(e->valid);
    const float before = e->lastStep;
    ProcTexManager::UpdateAll();
    EXPECT_EQ(e->lastStep, before);  // nothing to step into
    Device().faults.failTextureCreation = false;
    M().RestoreAll();
    EXPECT_TRUE(e->valid);

    // A slot that no longer carries the name: the entry goes in the next pass.
    e->name = "renamed.pt64";
    ProcTexManager::UpdateAll();
    EXPECT_EQ(M().Find("renamed.pt64"), nullptr);
    EXPECT_EQ(M().Count(), 0);
}
