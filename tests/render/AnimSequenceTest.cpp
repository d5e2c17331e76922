/*
 * Samples timed keyframes that blend a colour and a size, and sequences that play such keyframes
 * one after another. The tests fill in a keyframe's fields directly and read it at chosen times;
 * for a sequence they look a frame up by time and compare it, by pointer, with the frame at an
 * index. The last test follows the texture cache's counts past the end of the sequence.
 */
#include "render/AnimSequence.h"

#include "tests/render/EffectsFixture.h"

using namespace platform;

namespace {

using AnimSequenceTest = EffectsFixture;

}  // namespace

TEST_F(AnimSequenceTest, KeyframeColourAndSizeBeforeDuringAndAfter) {
    AnimKeyframe k;
    k.start = 1.0f;
    k.duration = 0.5f;
    const float from[4] = {1.0f, 0.5f, 0.0f, 1.0f};
    const float to[4] = {0.0f, 0.5f, 1.0f, 0.0f};
    for (int i = 0; i < 4; ++i) {
        k.colourFrom[i] = from[i];
        k.colourTo[i] = to[i];
    }
    k.sizeFrom = 2.0f;
    k.sizeTo = 4.0f;
    struct Case {
        float t;
        std::uint32_t colour;
        float size;
    };
    // Half way, at t = 1.25, the size is 2 + 0.5 * 2 = 3 and each channel is 0.5 * 255 = 127.5,
    // cut to 0x7F. Alpha is packed in the top byte, so {1, 0.5, 0, 1} becomes 0xFFFF7F00.
    const Case cases[] = {
        {0.0f, 0xFFFF7F00u, 2.0f}, {1.0f, 0xFFFF7F00u, 2.0f}, {1.25f, 0x7F7F7F7Fu, 3.0f},
        {1.5f, 0x00007FFFu, 4.0f}, {9.0f, 0x00007FFFu, 4.0f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(k.ColourAt(c.t), c.colour) << c.t;
        EXPECT_FLOAT_EQ(k.SizeAt(c.t), c.size) << c.t;
    }
    // No duration: over at once, never 0 / 0.
    k.duration = 0.0f;
    EXPECT_EQ(k.ColourAt(1.0f), 0x00007FFFu);
    EXPECT_FLOAT_EQ(k.SizeAt(1.0f), 4.0f);
    EXPECT_FLOAT_EQ(k.SizeAt(0.5f), 2.0f);
}

TEST_F(AnimSequenceTest, NineKeyframesOfFifteenMillisecondsPlayInTurn) {
    AnimSequence seq(9);
    ASSERT_EQ(seq.Count(), 9);
    for (int i = 0; i < 9; ++i) seq.Frame(i)->duration = 0.015f;
    EXPECT_NEAR(seq.TotalLength(), 0.135f, 1e-6f);
    struct Case {
        float t;
        int frame;
    };
    // Each frame lasts 0.015 s, so 0.02 falls in frame 1 and 0.125 in frame 8, which starts at
    // 0.12. Times before the start or past the end give the first or the last frame.
    const Case cases[] = {{-1.0f, 0},  {0.0f, 0},   {0.014f, 0}, {0.02f, 1},
                          {0.125f, 8}, {0.134f, 8}, {5.0f, 8}};
    for (const Case& c : cases) EXPECT_EQ(seq.FrameAt(c.t), seq.Frame(c.frame)) << c.t;
    EXPECT_EQ(seq.Frame(-1), nullptr);
    EXPECT_EQ(seq.Frame(9), nullptr);
}

TEST_F(AnimSequenceTest, AnEmptySequenceHasNoFrameAndNoLength) {
    AnimSequence empty(0);
    EXPECT_EQ(empty.FrameAt(0.0f), nullptr);
    EXPECT_EQ(empty.TotalLength(), 0.0f);
    EXPECT_EQ(empty.Frame(0), nullptr);
    AnimSequence negative(-3);
    EXPECT_EQ(negative.Count(), 0);
}

TEST_F(AnimSequenceTest, KeyframeTexturesAreGivenBackOnReplaceAndWithTheSequence) {
    WriteImage("sparklen.bmp", 8, 8, 0xFFFFFF);
    WriteImage("flash.bmp", 8, 8, 0xFF0000);
    {
        AnimSequence seq(3);
        for (int i = 0; i < 3; ++i)
            seq.Frame(i)->SetTexture("sparklen.bmp", 0, GfxFormat::A8R8G8B8);
        ASSERT_NE(seq.Frame(0)->texture, nullptr);
        seq.Frame(1)->SetTexture("flash.bmp", 0, GfxFormat::A8R8G8B8);
        seq.Frame(2)->SetTexture("missing.bmp", 0, GfxFormat::A8R8G8B8);
        EXPECT_EQ(seq.Frame(2)->texture, nullptr);
        EXPECT_EQ(Textures().SlotsInUse(), 2);
    }
    // Permanent loads: the cache keeps them, and nothing is left holding a pointer.
    EXPECT_EQ(Textures().CountOf("sparklen.bmp"), TexManager::PermanentCount);
    EXPECT_EQ(Textures().SlotsInUse(), 2);
}
