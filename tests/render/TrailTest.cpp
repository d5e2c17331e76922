/*
 * Checks Trail, a ribbon of at most twelve BeamQuad segments kept in a ring and reused from the
 * oldest. Start drops the first segment; Update then ages the trail by the global FrameTime,
 * stretches the head to the given point, drops a new segment when the interval has passed and puts
 * the segments on the scene's transparent list. The scene is shared, so a test that counts entries
 * clears the lists before the Update it measures.
 */
#include "render/Trail.h"

#include "tests/render/EffectsFixture.h"

using namespace platform;

namespace {

using TrailTest = EffectsFixture;

// Index 0 is red, 1 green and 2 blue, by shifts of 16, 8 and 0. A larger index would make the
// shift negative, which is undefined.
int Channel(std::uint32_t c, int i) {
    return static_cast<int>((c >> (16 - 8 * i)) & 0xFF);
}

}  // namespace

TEST_F(TrailTest, GrowsToTwelveSegmentsThenReusesTheOldest) {
    Trail trail;
    trail.Update({0, 0, 0});  // not started: nothing
    EXPECT_EQ(GetScene().TransparentCount(), 0u);
    // A binary-exact frame time: each drop comes after exactly four frames.
    FrameTime = 0.03125f;
    trail.Start({0, 0, 0}, 0.125f, nullptr);
    EXPECT_EQ(trail.Count(), 1);
    int frames = 0;
    // Eleven more drops at four frames each take 44 frames, and 44 x 0.03125 = 1.375. The limit of
    // 200 ends the loop if the trail stops growing.
    for (; trail.Count() < 12 && frames < 200; ++frames) {
        GetScene().ClearLists();
        trail.Update({0, 0, static_cast<float>(frames)});
        EXPECT_EQ(GetScene().TransparentCount(), static_cast<std::size_t>(trail.Count()));
    }
    EXPECT_FLOAT_EQ(frames * 0.03125f, 1.375f);
    // Forty frames are ten more drops, which must overwrite old segments instead of raising the
    // count.
    for (int i = 0; i < 40; ++i) {
        GetScene().ClearLists();
        trail.Update({0, 0, static_cast<float>(frames++)});
        EXPECT_EQ(trail.Count(), 12);
        EXPECT_EQ(GetScene().TransparentCount(), 12u);
    }
    // The head reaches to the current point; each segment ends where the next began.
    const Vec3 now{0, 0, static_cast<float>(frames - 1)};
    const BeamQuad& head = trail.Segment(trail.Head());
    EXPECT_EQ(head.start, now);
    // Twelve segments have eleven joints. Adding 12 before the remainder keeps the index from
    // going negative, and adding 11 steps one back: with the head at 2 and n = 3, newer is 11 and
    // older is 10.
    for (int n = 0; n < 11; ++n) {
        const int newer = (trail.Head() + 12 - n) % 12;
        const int older = (newer + 11) % 12;
        EXPECT_EQ(trail.Segment(older).start, trail.Segment(newer).end) << n;
    }
}

TEST_F(TrailTest, ColoursStepTowardTheTailColourAndStopThere) {
    struct Case {
        int colour[3];
        int tail[3];
    };
    const Case cases[] = {
        {{128, 128, 128}, {0, 0, 0}},
        {{200, 100, 255}, {50, 100, 250}},
        {{20, 40, 60}, {200, 10, 60}},
        {{255, 255, 255}, {254, 0, 128}},
    };
    for (const Case& c : cases) {
        Trail trail;
        // The frame time is longer than the drop interval of 0.01, so twenty updates are more than
        // enough to fill the ring.
        FrameTime = 0.05f;
        trail.Start({0, 0, 0}, 0.01f, nullptr);
        for (int i = 0; i < 3; ++i) {
            trail.colour[i] = c.colour[i];
            trail.tailColour[i] = c.tail[i];
        }
        for (int i = 0; i < 20; ++i) trail.Update({0, 0, 0});
        ASSERT_EQ(trail.Count(), 12);
        int index = trail.Head();
        int previous[3] = {c.colour[0], c.colour[1], c.colour[2]};
        for (int n = 0; n < 12; ++n) {
            const std::uint32_t col = trail.Segment(index).colour;
            for (int i = 0; i < 3; ++i) {
                const int v = Channel(col, i);
                if (n == 0) {
                    EXPECT_EQ(v, c.colour[i]);
                }
                // Where both colours agree, as with the green of 100 in the second case, the range
                // shrinks to one value and the channel must not move at all.
                const int lo = std::min(c.colour[i], c.tail[i]);
                const int hi = std::max(c.colour[i], c.tail[i]);
                EXPECT_GE(v, lo) << n << " channel " << i;
                EXPECT_LE(v, hi) << n << " channel " << i;
                // Monotonic toward the tail.
                if (c.colour[i] >= c.tail[i]) {
                    EXPECT_LE(v, previous[i]);
                } else {
                    EXPECT_GE(v, previous[i]);
                }
                previous[i] = v;
            }
            index = (index + 11) % 12;
        }
    }
    // With the default tail the head colour 128 falls by 128 / 13 per segment.
    Trail trail;
    // FrameTime is still 0.05 from the cases above.
    trail.Start({0, 0, 0}, 0.01f, nullptr);
    for (int i = 0; i < 20; ++i) trail.Update({0, 0, 0});
    // The step is a whole number: 128 / 13 gives 9, and 128 - 9 = 119 = 0x77. Without dropping the
    // fraction the result would be 118.
    EXPECT_EQ(trail.Segment((trail.Head() + 11) % 12).colour, 0xFF777777u);
}

TEST_F(TrailTest, AFadingTrailIsBlackAfterOneSecondAndStaysListed) {
    Trail trail;
    FrameTime = 0.1f;
    trail.Start({0, 0, 0}, 0.05f, nullptr);
    for (int i = 0; i < 15; ++i) trail.Update({0, 0, 0});
    trail.fading = true;
    // Nine updates of 0.1 bring the fade to about 0.9, so some colour must remain.
    for (int i = 0; i < 9; ++i) trail.Update({0, 0, 0});
    EXPECT_NE(trail.Segment(trail.Head()).colour, 0xFF000000u);
    trail.Update({0, 0, 0});
    // One update more than the ten that make a second, so rounding in the sum cannot leave the
    // fade just short. Fade must stop at 1 and not reach 1.1.
    trail.Update({0, 0, 0});
    EXPECT_FLOAT_EQ(trail.Fade(), 1.0f);
    GetScene().ClearLists();
    trail.Update({0, 0, 0});
    EXPECT_EQ(GetScene().TransparentCount(), 12u);
    for (int i = 0; i < 12; ++i) EXPECT_EQ(trail.Segment(i).colour, 0xFF000000u) << i;
}

TEST_F(TrailTest, TheRibbonMovesWithTheDrift) {
    Trail trail;
    FrameTime = 0.1f;
    // An interval of 10 is far beyond the 0.2 that passes here, so segment 0 stays the head
    // throughout.
    trail.Start({0, 0, 0}, 10.0f, nullptr);
    trail.drift = {0, 10, 0};
    trail.Update({5, 0, 0});
    // The head spans from its drop point, moved by the drift, to the current point.
    EXPECT_EQ(trail.Segment(0).start, Vec3(5, 0, 0));
    EXPECT_EQ(trail.Segment(0).end, Vec3(0, 1, 0));
    // The drift of 10 per second adds 1 per update to the drop point, hence y = 1 and now y = 2,
    // while the start stays at the given point.
    trail.Update({5, 0, 0});
    EXPECT_EQ(trail.Segment(0).end, Vec3(0, 2, 0));
    EXPECT_EQ(trail.Segment(0).width, 0.25f);
}
