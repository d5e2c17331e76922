/*
 * Checks the geometry, colours, draw state and resource lifetime of ShieldHitEffect and
 * ExhaustFlame by reading back vertex buffers and recorded draws instead of pixels. A test writes
 * its texture image before Init, then drives the effect: Init, Hit and Update for the shield, Init
 * and Rebuild for the flame, and Draw for both. Time enters through the global FrameTime, which
 * must be set before the Update that is to use it. Both effects build a triangle strip from vertex
 * pairs, so even and odd indices belong to different rings.
 */
#include <cmath>

#include "render/ExhaustFlame.h"
#include "render/RenderFlags.h"
#include "render/ShieldHitEffect.h"
#include "tests/render/EffectsFixture.h"

using namespace platform;

namespace {

using ShieldHitTest = EffectsFixture;
using ExhaustFlameTest = EffectsFixture;

// Colours are packed with alpha in the top byte, then red, green and blue, so 0xFF8040 gives red
// 0xFF, green 0x80 and blue 0x40.
std::uint32_t Red(std::uint32_t c) {
    return (c >> 16) & 0xFF;
}
std::uint32_t Green(std::uint32_t c) {
    return (c >> 8) & 0xFF;
}
std::uint32_t Blue(std::uint32_t c) {
    return c & 0xFF;
}

Vec3 At(const EffectVertex& v) {
    return {v.x, v.y, v.z};
}

// The angle between a ring point's offset from the centre and the axis of the cap.
float AngleFromAxis(const Vec3& offset, const Vec3& axis) {
    // Both vectors are normalised, so the dot product is the cosine and the result is in radians
    // from 0 to pi, whatever the cap's radius.
    return std::acos(Dot(Normalise(offset), Normalise(axis)));
}

}  // namespace

TEST_F(ShieldHitTest, AFlashStartsOnlyWhenTheLastIsNearlyOver) {
    WriteImage("shieldmap.bmp", 8, 8, 0xFFFFFF);
    struct Case {
        float gap;
        // The flash lasts 0.333. After a gap of 0.2 there is 0.133 left and the second hit is
        // ignored; after 0.25 only 0.083 is left and the hit restarts the flash at 0.333. The
        // limit therefore lies between those two remainders. A gap of 0.4 covers a flash that has
        // already run out.
        float lifeAfterSecondHit;
    } cases[] = {{0.05f, 0.283f}, {0.2f, 0.133f}, {0.25f, 0.333f}, {0.4f, 0.333f}};
    for (const Case& c : cases) {
        ShieldHitEffect shield;
        shield.Init(8.5f);
        shield.Hit({0, 0, 1});
        EXPECT_FLOAT_EQ(shield.life, ShieldHitEffect::kFlashTime);
        // Update takes the elapsed time from this global, so one call stands for the whole gap
        // between the hits.
        FrameTime = c.gap;
        shield.Update(false);
        shield.Hit({1, 0, 0});
        EXPECT_NEAR(shield.life, c.lifeAfterSecondHit, 1e-5f) << c.gap;
    }
}

TEST_F(ShieldHitTest, TheCapWidensToSixtyThreeDegreesAndDarkensToDeepBlue) {
    WriteImage("shieldmap.bmp", 8, 8, 0xFFFFFF);
    ShieldHitEffect shield;
    shield.Init(8.5f);
    shield.centre = {10, 20, 30};
    // The length is 2, not 1: the vertices must still lie exactly one radius from the centre, so
    // the length of the direction must not scale the cap.
    const Vec3 direction{0, 0, 2};
    shield.Hit(direction);
    // The cap lies on the side the shot came in from: opposite its direction of travel.
    const Vec3 axis{0, 0, -1};

    struct Step {
        float dt;
        bool alternate;
        int innerMin[3];
        int innerMax[3];
        float innerAngleMin, innerAngleMax;
    } steps[] = {
        // Just after the hit: bright, a small cap.
        {0.001f, false, {149, 149, 219}, {150, 150, 220}, 0.0f, 0.01f},
        // Nearly over: deep blue, the cap at its widest (63 degrees).
        {0.331f, false, {0, 0, 40}, {1, 1, 41}, 1.09f, 1.0995574f},
    };
    // The steps run on the same shield, so their times add up: 0.001, then 0.332 of 0.333. The
    // cap's angle grows with the elapsed share: 0.001 / 0.333 of 1.09956 is about 0.003 radians,
    // and 0.332 / 0.333 of it is about 1.096, just under 63 degrees.
    for (const Step& s : steps) {
        FrameTime = s.dt;
        shield.Update(s.alternate);
        const auto v = Vertices<EffectVertex>(shield.Buffer(), ShieldHitEffect::kVertices);
        // Fifteen pairs. The assertion stops the test here on a wrong size, since the loop below
        // indexes up to 29.
        ASSERT_EQ(v.size(), 30u);
        for (int k = 0; k < 15; ++k) {
            // Even indices hold the inner vertex of a pair and odd indices the outer one; the
            // colour ranges in the table apply to the inner vertex.
            const EffectVertex& inner = v[static_cast<std::size_t>(2 * k)];
            const EffectVertex& outer = v[static_cast<std::size_t>(2 * k + 1)];
            EXPECT_NEAR(Length(At(inner) - shield.centre), 8.5f, 1e-3f);
            EXPECT_NEAR(Length(At(outer) - shield.centre), 8.5f, 1e-3f);
            const float angle = AngleFromAxis(At(inner) - shield.centre, axis);
            EXPECT_GE(angle, s.innerAngleMin - 1e-3f) << k;
            EXPECT_LE(angle, s.innerAngleMax + 1e-3f) << k;
            // The outer ring never lies inside the inner one, and never past 63 degrees.
            const float outerAngle = AngleFromAxis(At(outer) - shield.centre, axis);
            // The odd vertex may be at most as far from the axis as its even partner, so it sits
            // on the pole side of the pair. The 63 degree limit on the even vertex thereby holds
            // for both.
            EXPECT_LE(outerAngle, angle + 1e-3f);
            // Alpha stays full while the flash dies away. The blend adds source and destination
            // unweighted, so the fading has to come from darker colour channels.
            EXPECT_EQ(inner.colour >> 24, 0xFFu);
            const std::uint32_t rgb[3] = {Red(inner.colour), Green(inner.colour),
                                          Blue(inner.colour)};
            for (int ch = 0; ch < 3; ++ch) {
                EXPECT_GE(rgb[ch], static_cast<std::uint32_t>(s.innerMin[ch])) << ch;
                EXPECT_LE(rgb[ch], static_cast<std::uint32_t>(s.innerMax[ch])) << ch;
            }
        }
    }
}

TEST_F(ShieldHitTest, ColoursFollowTheTableAndTheRingClosesWithoutASeam) {
    WriteImage("shieldmap.bmp", 8, 8, 0xFFFFFF);
    ShieldHitEffect shield;
    shield.Init(5.0f);
    shield.Hit({0, 1, 0});  // straight up: the up vector falls back to x
    // Half of the flash time leaves half of the life, which puts the colours midway through their
    // range. The true passed to Update selects the alternate colours.
    FrameTime = 0.333f / 2.0f;
    shield.Update(true);
    // a = 0.5, c = 1: alternate inner (145, 50, 90) and outer (175, 60, 110).
    auto v = Vertices<EffectVertex>(shield.Buffer(), ShieldHitEffect::kVertices);
    ASSERT_EQ(v.size(), 30u);
    EXPECT_NEAR(static_cast<int>(Red(v[0].colour)), 145, 1);
    EXPECT_NEAR(static_cast<int>(Green(v[0].colour)), 50, 1);
    EXPECT_NEAR(static_cast<int>(Blue(v[0].colour)), 90, 1);
    EXPECT_NEAR(static_cast<int>(Red(v[1].colour)), 175, 1);
    EXPECT_NEAR(static_cast<int>(Green(v[1].colour)), 60, 1);
    EXPECT_NEAR(static_cast<int>(Blue(v[1].colour)), 110, 1);
    EXPECT_NEAR(v[0].v, 0.5f, 1e-4f);
    EXPECT_NEAR(v[1].v, 1.0f, 1e-4f);
    // The last pair of the ring meets the first, one whole texture width on.
    EXPECT_NEAR(Length(At(v[28]) - At(v[0])), 0.0f, 1e-4f);
    EXPECT_NEAR(Length(At(v[29]) - At(v[1])), 0.0f, 1e-4f);
    EXPECT_NEAR(v[28].u - v[0].u, 1.0f, 1e-5f);
    // Fifteen pairs make fourteen equal steps, and 14 x 1/14 is the one texture width checked
    // above. Only differences are tested, so the ring may begin at any u.
    for (int k = 1; k < 15; ++k)
        EXPECT_NEAR(v[static_cast<std::size_t>(2 * k)].u - v[static_cast<std::size_t>(2 * k - 2)].u,
                    1.0f / 14.0f, 1e-5f);
    EXPECT_GE(shield.TextureOffset(), 0.0f);
    EXPECT_LT(shield.TextureOffset(), 1.0f);

    // A flash that has ended writes nothing more.
    FrameTime = 0.2f;
    // Life goes from about 0.167 to below zero. The flag is now false, so a write would also have
    // switched away from the alternate colours; an unchanged vertex 0 shows that the buffer was
    // left alone.
    shield.Update(false);
    EXPECT_LE(shield.life, 0.0f);
    const auto after = Vertices<EffectVertex>(shield.Buffer(), ShieldHitEffect::kVertices);
    EXPECT_EQ(after[0].colour, v[0].colour);
}

TEST_F(ShieldHitTest, DrawsTwentyEightAdditiveTrianglesWithTheSharedTexture) {
    WriteImage("shieldmap.bmp", 8, 8, 0xFFFFFF);
    // Taken before any shield exists, so that the count after the block shows what outlives them.
    const std::size_t before = Live();
    {
        ShieldHitEffect a;
        ShieldHitEffect b;
        a.Init(8.5f);
        b.Init(8.5f);
        // One shared texture for every shield.
        EXPECT_EQ(Textures().CountOf("shieldmap.bmp"), TexManager::PermanentCount);
        ASSERT_NE(ShieldHitEffect::SharedTexture(), nullptr);
        a.Hit({0, 0, 1});
        a.Update(false);
        // A parent matrix becomes the world transform as it is; the second draw, with a null
        // parent, must fall back to the identity rather than keep this one.
        const Matrix4 parent = Matrix4::Translation(1, 2, 3);
        a.Draw(&parent);
        a.Draw(nullptr);
        ASSERT_EQ(Device().Draws().size(), 2u);
        for (int i = 0; i < 2; ++i) {
            // Each recorded draw carries the device state as it was at that call, so the two draws
            // can be told apart by their world matrix.
            const RecordedDraw& d = Device().Draws()[static_cast<std::size_t>(i)];
            EXPECT_EQ(d.call.type, platform::PrimitiveType::TriangleStrip);
            EXPECT_EQ(d.call.startVertex, 0u);
            // A strip of 30 vertices gives 30 - 2 = 28 triangles.
            EXPECT_EQ(d.call.primCount, 28u);
            EXPECT_EQ(d.state.fvf, Fvf::XyzDiffuseTex1);
            EXPECT_EQ(d.state.stream, a.Buffer());
            // Three position floats, a 4-byte colour and two texture floats: 12 + 4 + 8 = 24
            // bytes.
            EXPECT_EQ(d.state.streamStride, 24u);
            EXPECT_EQ(d.state.Get(RenderState::CullMode), Cull::None);
            EXPECT_EQ(d.state.Get(RenderState::AlphaBlendEnable), 1u);
            EXPECT_EQ(d.state.Get(RenderState::SrcBlend), Blend::One);
            EXPECT_EQ(d.state.Get(RenderState::DestBlend), Blend::One);
            // Depth writes are off so that the glowing surface does not hide what is drawn behind
            // it later.
            EXPECT_EQ(d.state.Get(RenderState::ZWriteEnable), 0u);
            EXPECT_NE(d.state.textures[0], nullptr);
            EXPECT_EQ(d.state.textures[1], nullptr);
        }
        EXPECT_EQ(Device().Draws()[0].state.Get(TransformType::World), parent);
        EXPECT_EQ(Device().Draws()[1].state.Get(TransformType::World), Matrix4::Identity());
        // Draw leaves its render flags in force; code that draws next has to set its own.
        EXPECT_EQ(Graphics::RenderFlagsInForce(), RenderFlags::NoCull | RenderFlags::Additive);

        // Without a buffer nothing is drawn.
        b.ReleaseDeviceObjects();
        b.Draw(nullptr);
        EXPECT_EQ(Device().Draws().size(), 2u);
    }
    // Both buffers given back; the shared texture stays with the cache.
    EXPECT_EQ(Live(), before + 1);
    EXPECT_TRUE(Device().Violations().empty());
}

TEST_F(ExhaustFlameTest, TheConeOpensFromItsTipAndTheTipFlickers) {
    WriteImage("flame.bmp", 8, 8, 0xFF8040);
    ExhaustFlame flame;
    // Three different non-zero coordinates, so that a swapped axis or a forgotten base offset
    // shows up in the positions below.
    const Vec3 base{1, 2, 3};
    flame.Init(&base, 10.0f, 4.0f);
    ASSERT_NE(flame.Buffer(), nullptr);
    ASSERT_NE(flame.Texture(), nullptr);
    EXPECT_EQ(flame.orientation, Matrix4::Identity());

    // Made: white, with the texture's two columns and rows.
    auto v = Vertices<EffectVertex>(flame.Buffer(), ExhaustFlame::kDrawnVertices);
    ASSERT_EQ(v.size(), 14u);
    // Pairs alternate between the two sides of the texture, and the odd vertices are inset by
    // 0.05. Vertex 3 is odd and in pair 1, so it gets u 0.95 and v 0.4. Pair 6 is even like pair
    // 0, which lets the strip close on the same column.
    for (std::size_t i = 0; i < 14; ++i) {
        const bool odd = (i & 1) != 0;
        const bool farSide = ((i / 2) & 1) != 0;
        EXPECT_EQ(v[i].colour, 0xFFFFFFFFu) << i;
        EXPECT_FLOAT_EQ(v[i].u, farSide ? (odd ? 0.95f : 1.0f) : (odd ? 0.05f : 0.0f)) << i;
        EXPECT_FLOAT_EQ(v[i].v, odd ? 0.4f : 1.0f) << i;
    }

    // A hexagon with corners every 60 degrees from -30. The rounded 0.866 matters: at radius 4 the
    // exact cosine would differ by about 0.0001, ten times the tolerance used below.
    const float dirs[6][2] = {{0.866f, -0.5f}, {0.866f, 0.5f},   {0.0f, 1.0f},
                              {-0.866f, 0.5f}, {-0.866f, -0.5f}, {0.0f, -1.0f}};
    bool flickered = false;
    // No tip can have a negative v, so -1 marks that no frame has been read yet.
    float firstTip = -1.0f;
    for (int frame = 0; frame < 8; ++frame) {
        flame.Rebuild();
        v = Vertices<EffectVertex>(flame.Buffer(), ExhaustFlame::kDrawnVertices);
        for (int j = 0; j < 6; ++j) {
            const EffectVertex& outer = v[static_cast<std::size_t>(2 * j)];
            const EffectVertex& inner = v[static_cast<std::size_t>(2 * j + 1)];
            EXPECT_NEAR(outer.x, 1 + dirs[j][0] * 4, 1e-5f);
            EXPECT_NEAR(outer.y, 2 + dirs[j][1] * 4, 1e-5f);
            EXPECT_NEAR(outer.z, 3, 1e-5f);
            // The tip is itself a small ring of radius 0.2, one flame length down the z axis from
            // the base: 3 - 10 = -7.
            EXPECT_NEAR(inner.x, 1 + dirs[j][0] * 0.2f, 1e-5f);
            EXPECT_NEAR(inner.y, 2 + dirs[j][1] * 0.2f, 1e-5f);
            EXPECT_NEAR(inner.z, 3 - 10, 1e-5f);
            EXPECT_FLOAT_EQ(outer.v, 1.0f);
            // v of the tip: one of 0, 0.1, 0.2, 0.3.
            const float steps = inner.v / 0.1f;
            EXPECT_NEAR(steps, std::round(steps), 1e-4f);
            EXPECT_GE(inner.v, 0.0f);
            EXPECT_LE(inner.v, 0.30001f);
        }
        // The strip closes on its first pair, the last tip with the first's v.
        EXPECT_EQ(At(v[12]), At(v[0]));
        EXPECT_EQ(At(v[13]), At(v[1]));
        EXPECT_FLOAT_EQ(v[13].v, v[1].v);
        if (firstTip < 0) firstTip = v[1].v;
        if (v[1].v != firstTip) flickered = true;
    }
    EXPECT_TRUE(flickered);

    // SetShape keeps the base when none is given and touches no resource.
    flame.SetShape(nullptr, 3.5f, 0.5f);
    EXPECT_EQ(flame.base, base);
    EXPECT_FLOAT_EQ(flame.length, 3.5f);
}

TEST_F(ExhaustFlameTest, DrawsAtFourTimesTheTextureAndPutsTheStatesBack) {
    WriteImage("flame.bmp", 8, 8, 0xFF8040);
    const std::size_t before = Live();
    {
        ExhaustFlame flame;
        flame.Init(nullptr, 10.0f, 4.5f);
        flame.Rebuild();
        flame.orientation = Matrix4::RotationY(0.5f);
        flame.worldPosition = {5, 6, 7};
        flame.Draw(nullptr);
        ASSERT_EQ(Device().Draws().size(), 1u);
        const RecordedDraw& d = Device().Draws()[0];
        EXPECT_EQ(d.call.type, platform::PrimitiveType::TriangleStrip);
        // Two triangles for each of the six sides, from 14 strip vertices.
        EXPECT_EQ(d.call.primCount, 12u);
        // The vertices are white, so the result is four times the texel, limited to full
        // brightness: 0x10 becomes 0x40.
        EXPECT_EQ(d.state.Get(0, TextureStageState::ColorOp), TexOp::Modulate4x);
        EXPECT_EQ(d.state.Get(RenderState::CullMode), Cull::None);
        EXPECT_EQ(d.state.Get(RenderState::SrcBlend), Blend::One);
        EXPECT_EQ(d.state.Get(RenderState::DestBlend), Blend::One);
        EXPECT_EQ(d.state.fvf, Fvf::XyzDiffuseTex1);
        EXPECT_EQ(d.state.streamStride, 24u);
        // The order of the factors matters: swapping the rotation and the translation would give a
        // different matrix for this position.
        EXPECT_EQ(d.state.Get(TransformType::World),
                  Matrix4::Multiply(Matrix4::RotationY(0.5f), Matrix4::Translation(5, 6, 7)));
        EXPECT_NE(d.state.textures[0], nullptr);
        // Afterwards stage 0 modulates plainly and the world is the identity again.
        EXPECT_EQ(Device().State().Get(0, TextureStageState::ColorOp), TexOp::Modulate);
        EXPECT_EQ(Device().State().Get(TransformType::World), Matrix4::Identity());
        // The flame holds one counted reference, which ReleaseDeviceObjects must give back, unlike
        // the shield's permanent texture.
        EXPECT_EQ(Textures().CountOf("flame.bmp"), 1);

        // Released: nothing drawn until Rebuild makes a new buffer.
        flame.ReleaseDeviceObjects();
        EXPECT_EQ(Textures().CountOf("flame.bmp"), 0);
        EXPECT_EQ(Live(), before);
        flame.Draw(nullptr);
        EXPECT_EQ(Device().Draws().size(), 1u);
        flame.Rebuild();
        ASSERT_NE(flame.Buffer(), nullptr);
        EXPECT_EQ(flame.Texture(), nullptr);  // untextured, still drawn
        flame.Draw(nullptr);
        EXPECT_EQ(Device().Draws().size(), 2u);
    }
    // The flame went out of scope holding the buffer that the last Rebuild made, so this also
    // covers release by the destructor.
    EXPECT_EQ(Live(), before);
    EXPECT_TRUE(Device().Violations().empty());
}
