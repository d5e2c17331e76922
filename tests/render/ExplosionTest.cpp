/*
 * Follows explosions from Spawn to release and checks the sprite set they are drawn with. Spawn
 * puts a new explosion at the head of the manager's list, and UpdateAll ages the list, submits
 * what is still burning and frees what finished in an earlier walk. Two outside counts show that
 * nothing is left behind: entries tagged "Explosion" in the allocation table, and live resources
 * on the recording device. Pointers returned by Spawn are good only until the manager frees the
 * explosion.
 */
#include "render/ExplosionManager.h"

#include <cstring>

#include "core/SafeAlloc.h"
#include "tests/render/EffectsFixture.h"

using namespace platform;

namespace {

struct ExplosionTest : EffectsFixture {
    // The base SetUp comes first because it makes the scratch folder the image is written to.
    // Clearing the table keeps entries from earlier tests out of the counts.
    void SetUp() override {
        EffectsFixture::SetUp();
        SafeAllocClear();
        WriteImage("particle.bmp", 8, 8, 0xFFFFFF);
    }
    // Walks the whole table, and reads a tag only where the entry holds a pointer.
    static int TaggedExplosions() {
        int n = 0;
        for (int i = 0; i < kSafeAllocEntries; ++i)
            if (SafeAllocPointer(i) && std::strcmp(SafeAllocTag(i), "Explosion") == 0) ++n;
        return n;
    }
};

int Red(std::uint32_t c) {
    return static_cast<int>((c >> 16) & 0xFF);
}
int Green(std::uint32_t c) {
    return static_cast<int>((c >> 8) & 0xFF);
}
int Blue(std::uint32_t c) {
    return static_cast<int>(c & 0xFF);
}

}  // namespace

TEST_F(ExplosionTest, ATwoSecondExplosionKeepsTenSpritesThenIsFreed) {
    const std::size_t before = Live();
    ExplosionManager manager;
    Explosion* e = manager.Spawn({10, 0, 0}, 20.0f, 2.0f, {0, 0, 5});
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(manager.Count(), 1);
    EXPECT_EQ(TaggedExplosions(), 1);
    EXPECT_EQ(e->sprites.ActiveCount(), 10);
    EXPECT_NE(e->sprites.Texture(), nullptr);
    for (int i = 0; i < 10; ++i) {
        const BillboardSet::Sprite& s = e->sprites.Entry(i);
        // The spread at the start is 0.2 of the size on each axis.
        EXPECT_LE(std::fabs(s.position.x - 10.0f), 4.0f + 1e-4f);
        // For a size of 20 these limits are 0.5 and 1.4 times the size.
        EXPECT_GE(s.halfWidth, 10.0f);
        EXPECT_LE(s.halfWidth, 28.0f);
        // The life a sprite has left may not exceed the explosion's own 2 s.
        EXPECT_LE(e->spriteLifetimes[i] - e->spriteAges[i], 2.0f + 1e-5f);
    }
    // 0.125 is exact in binary, so the ages add up without rounding and the sixteenth step lands
    // on exactly 2.0, which still counts as burning.
    FrameTime = 0.125f;
    int updates = 0;
    while (e->age + 0.125f <= 2.0f) {
        // Without this the submissions of earlier updates would pile up and the count of 1 below
        // would fail.
        GetScene().ClearLists();
        manager.UpdateAll();
        ++updates;
        EXPECT_EQ(e->sprites.ActiveCount(), 10) << e->age;
        EXPECT_EQ(GetScene().TransparentCount(), 1u);
    }
    EXPECT_EQ(updates, 16);
    EXPECT_FLOAT_EQ(e->position.z, 10.0f);  // drifted 5 units a second
    manager.UpdateAll();                    // past 2 s: finished, not drawn
    // Reading e is still allowed here, since the finished explosion stays in the list for one more
    // walk. After the next UpdateAll the pointer is dead.
    EXPECT_TRUE(e->finished);
    EXPECT_EQ(manager.Count(), 1);
    manager.UpdateAll();  // and freed in the next walk
    EXPECT_EQ(manager.Count(), 0);
    EXPECT_EQ(manager.Head(), nullptr);
    EXPECT_EQ(TaggedExplosions(), 0);
    EXPECT_EQ(Live(), before + 1);  // only the permanent "particle.bmp"
    EXPECT_TRUE(Device().Violations().empty());
}

TEST_F(ExplosionTest, SpritesDarkenFromTheColourTheCallerAsked) {
    ExplosionManager manager;
    const ExplosionColour colours[] = {
        {255, 255, 220}, {255, 128, 128}, {128, 255, 128}, {128, 128, 255}, {255, 255, 255}};
    FrameTime = 0.05f;
    for (const ExplosionColour& c : colours) {
        Explosion* e = manager.Spawn({0, 0, 0}, 2.0f, 0.5f, {}, c);
        manager.UpdateAll();
        for (int i = 0; i < Explosion::kSprites; ++i) {
            const BillboardSet::Sprite& s = e->sprites.Entry(i);
            if (!s.active) continue;
            // The colour belongs to the age before this update's step, so 0.05 is taken off again.
            // With a lifetime of 0.5 and an age of 0.1, k is 0.9 and a channel of 255 becomes
            // about 229.5. The tolerance of just over 1 covers the rounding to whole numbers.
            const float k =
                std::clamp(1.0f - (e->spriteAges[i] - 0.05f) / e->spriteLifetimes[i], 0.001f, 1.0f);
            EXPECT_NEAR(Red(s.colour), k * c.r, 1.01) << c.r << c.g << c.b;
            EXPECT_NEAR(Green(s.colour), k * c.g, 1.01);
            EXPECT_NEAR(Blue(s.colour), k * c.b, 1.01);
            EXPECT_EQ(s.colour >> 24, 0xFFu);
        }
        // Frees this explosion, so e must not be used past this point.
        manager.Reset();
    }
}

TEST_F(ExplosionTest, TheListIsBoundedAndTheOldestGoFirst) {
    ExplosionManager manager;
    manager.Spawn({0, 0, 0}, 1.0f, 1.0f, {});
    // Taken after one Spawn but before any update, so it counts the shared texture and no vertex
    // buffer. Each explosion updated later then adds exactly one resource.
    const std::size_t before = Live();
    manager.Reset();
    const int flood = ExplosionManager::kMaxExplosions + 10;
    FrameTime = 0.01f;
    for (int i = 0; i < flood; ++i) {
        // The size doubles as a serial number, from 1 up to flood. The 100 s duration against
        // steps of 0.01 s means explosions leave because of the bound, not their age.
        manager.Spawn({0, 0, 0}, static_cast<float>(i + 1), 100.0f, {});
        manager.UpdateAll();  // each makes its buffer
    }
    EXPECT_EQ(manager.Count(), ExplosionManager::kMaxExplosions);
    EXPECT_EQ(TaggedExplosions(), ExplosionManager::kMaxExplosions);
    EXPECT_EQ(manager.Head()->size, static_cast<float>(flood));
    const Explosion* last = manager.Head();
    int n = 1;
    // Follows the links to the tail to show that the list itself agrees with Count.
    while (last->next) {
        last = last->next;
        ++n;
    }
    EXPECT_EQ(n, ExplosionManager::kMaxExplosions);
    // The ten surplus spawns pushed out sizes 1 to 10, so the oldest one left has size 11.
    EXPECT_EQ(last->size, 11.0f);
    EXPECT_EQ(Live(), before + ExplosionManager::kMaxExplosions);
    manager.Reset();
    EXPECT_EQ(manager.Count(), 0);
    EXPECT_EQ(TaggedExplosions(), 0);
    EXPECT_EQ(Live(), before);
}

TEST_F(ExplosionTest, BillboardSetRefusesThe33rdAndRewritesOnlyChangedEntries) {
    BillboardSet set;
    BillboardSet::Sprite s;
    s.halfWidth = 1.0f;
    s.halfHeight = 2.0f;
    s.u0 = 0.5f;
    s.v0 = 0.25f;
    s.du = 0.25f;
    s.dv = 0.5f;
    s.colour = 0xFF102030u;
    for (int i = 0; i < 32; ++i) {
        s.position = {static_cast<float>(i), 0, 0};
        EXPECT_EQ(set.Add(s), i);
    }
    // A full set answers -1 instead of an index and keeps its 32 entries.
    EXPECT_EQ(set.Add(s), -1);
    set.BuildVertexBuffer();
    EXPECT_FALSE(set.NeedsRebuild());
    auto v = Vertices<EffectVertex>(set.Buffer(), 4);
    // Corners run top left, top right, bottom left, bottom right, relative to the sprite's centre.
    // The right edge has u = 0.5 + 0.25 and the bottom edge has v = 0.25 + 0.5, both 0.75.
    const float expect[4][4] = {
        {-1, 2, 0.5f, 0.25f}, {1, 2, 0.75f, 0.25f}, {-1, -2, 0.5f, 0.75f}, {1, -2, 0.75f, 0.75f}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(v[i].x, expect[i][0]);
        EXPECT_EQ(v[i].y, expect[i][1]);
        EXPECT_EQ(v[i].u, expect[i][2]);
        EXPECT_EQ(v[i].v, expect[i][3]);
        EXPECT_EQ(v[i].colour, 0xFF102030u);
    }
    for (int i = 0; i < 32; ++i) EXPECT_FALSE(set.Entry(i).changed);

    // Only entry 5 is rewritten: new colours elsewhere stay out of the buffer.
    for (int i = 0; i < 32; ++i) set.Entry(i).colour = 0xFFFFFFFFu;
    // Writing to an entry directly does not flag it; only MarkChanged gets its four vertices
    // written again.
    set.MarkChanged(5);
    set.BuildVertexBuffer();
    v = Vertices<EffectVertex>(set.Buffer(), 32 * 4);
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ(v[4 * i].colour, i == 5 ? 0xFFFFFFFFu : 0xFF102030u) << i;

    set.Entry(3).active = false;
    Device().ClearDraws();
    set.Draw(nullptr);
    ASSERT_EQ(Device().Draws().size(), 31u);
    // With entry 3 skipped, the fourth draw is entry 4: its vertices start at 4 x 4 = 16 and its
    // world matrix moves it to x = 4.
    EXPECT_EQ(Device().Draws()[3].call.startVertex, 16u);
    EXPECT_EQ(Device().Draws()[3].state.Get(RenderState::ZWriteEnable), 0u);
    const Matrix4& w = Device().Draws()[3].state.Get(TransformType::World);
    EXPECT_EQ(w.m[3][0], 4.0f);
    const std::size_t before = Live();
    set.ReleaseDeviceObjects();
    EXPECT_EQ(Live(), before - 1);
    // A second release must do nothing, and the device would record a violation if the buffer were
    // released twice.
    set.ReleaseDeviceObjects();
    EXPECT_TRUE(Device().Violations().empty());
}
