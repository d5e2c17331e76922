/*
 * Draws a textured strip along a line in space, turned about that line to face the camera, and
 * checks its vertices, its render states and who gives resources back. SetTexture comes first,
 * because it also creates the vertex buffer that Draw fills and sends. After that the buffer stays
 * for the beam's life while textures may be swapped, and the destructor returns whatever is still
 * held.
 */
#include "render/BeamQuad.h"

#include "render/RenderFlags.h"
#include "tests/render/EffectsFixture.h"

using namespace platform;

namespace {

using BeamQuadTest = EffectsFixture;

}  // namespace

TEST_F(BeamQuadTest, FacesTheCameraAcrossItsLineWithTheCellAndColour) {
    BeamQuad beam;
    // Needed even for a beam with no texture: without this call there is no buffer, and Draw does
    // nothing.
    ASSERT_TRUE(beam.SetTexture(nullptr, false));
    beam.start = {0, 0, 0};
    beam.end = {10, 0, 0};
    // 300 does not fit in a byte and is held at 255, so the packed colour is 0xFF0A14FF with full
    // alpha.
    beam.SetColour(10, 20, 300);
    // The cell is an origin and an extent: u goes from 0.25 to 0.5 across the beam, v from 0.5 to
    // 1.0 along it.
    beam.SetCell(0.25f, 0.5f, 0.25f, 0.5f);
    // The camera is straight above the middle of a beam along x. The quad widens at right angles
    // to both directions, which is along z, from -2 to 2.
    GetScene().SetCameraPosition({5, 10, 0});
    beam.Draw(nullptr);

    const auto v = Vertices<EffectVertex>(beam.Buffer(), 4);
    ASSERT_EQ(v.size(), 4u);
    // A quad 4 units wide in the plane y = 0, which holds the beam and faces the camera.
    const float expect[4][5] = {{0, 0, -2, 0.25f, 0.5f},
                                {10, 0, -2, 0.25f, 1.0f},
                                {0, 0, 2, 0.5f, 0.5f},
                                {10, 0, 2, 0.5f, 1.0f}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(v[i].x, expect[i][0]) << i;
        EXPECT_FLOAT_EQ(v[i].y, expect[i][1]) << i;
        EXPECT_FLOAT_EQ(v[i].z, expect[i][2]) << i;
        EXPECT_FLOAT_EQ(v[i].u, expect[i][3]) << i;
        EXPECT_FLOAT_EQ(v[i].v, expect[i][4]) << i;
        EXPECT_EQ(v[i].colour, 0xFF0A14FFu) << i;
    }

    ASSERT_EQ(Device().Draws().size(), 1u);
    const RecordedDraw& d = Device().Draws()[0];
    EXPECT_EQ(d.call.type, platform::PrimitiveType::TriangleStrip);
    EXPECT_EQ(d.call.startVertex, 0u);
    EXPECT_EQ(d.call.primCount, 2u);
    EXPECT_EQ(d.state.fvf, Fvf::XyzDiffuseTex1);
    EXPECT_EQ(d.state.stream, beam.Buffer());
    EXPECT_EQ(d.state.streamStride, 24u);
    EXPECT_EQ(d.state.Get(RenderState::CullMode), Cull::None);
    EXPECT_EQ(d.state.Get(RenderState::AlphaBlendEnable), 1u);
    EXPECT_EQ(d.state.Get(RenderState::SrcBlend), Blend::One);
    EXPECT_EQ(d.state.Get(RenderState::DestBlend), Blend::One);
    EXPECT_EQ(d.state.Get(RenderState::ZWriteEnable), 0u);
    EXPECT_EQ(d.state.Get(0, TextureStageState::ColorOp), TexOp::Modulate);
    EXPECT_EQ(d.state.Get(1, TextureStageState::ColorOp), TexOp::Disable);
    EXPECT_EQ(d.state.textures[1], nullptr);
    EXPECT_EQ(d.state.Get(TransformType::World), Matrix4::Identity());
    // Draw leaves its two flags in force, so the next drawing code cannot count on the default
    // states.
    EXPECT_EQ(Graphics::RenderFlagsInForce(), RenderFlags::NoCull | RenderFlags::Additive);
    EXPECT_TRUE(Device().Violations().empty());
}

TEST_F(BeamQuadTest, BufferComesWhateverTheTextureAndEverythingGoesBackOnce) {
    WriteImage("SFX/a.bmp", 4, 4, 0xFF0000);
    WriteImage("SFX/b.bmp", 4, 4, 0x00FF00);
    const std::size_t before = Live();
    {
        BeamQuad beam;
        // A missing file: no texture, but the quad still has its buffer and draws.
        EXPECT_FALSE(beam.SetTexture("SFX/missing.bmp", true));
        ASSERT_NE(beam.Buffer(), nullptr);
        EXPECT_EQ(beam.Texture(), nullptr);
        beam.Draw(nullptr);
        EXPECT_EQ(Device().Draws().size(), 1u);

        // Re-texturing gives the old one back: counts never creep.
        EXPECT_TRUE(beam.SetTexture("SFX/a.bmp", true));
        EXPECT_EQ(Textures().CountOf("SFX/a.bmp"), 1);
        EXPECT_TRUE(beam.SetTexture("SFX/a.bmp", true));
        EXPECT_EQ(Textures().CountOf("SFX/a.bmp"), 1);
        EXPECT_TRUE(beam.SetTexture("SFX/b.bmp", true));
        EXPECT_EQ(Textures().CountOf("SFX/a.bmp"), 0);
        EXPECT_EQ(Textures().CountOf("SFX/b.bmp"), 1);
        GfxVertexBuffer* buffer = beam.Buffer();
        EXPECT_TRUE(beam.SetTexture(nullptr, false));
        EXPECT_EQ(beam.Buffer(), buffer);  // one buffer for the quad's life
        EXPECT_EQ(Textures().CountOf("SFX/b.bmp"), 0);
        EXPECT_TRUE(beam.SetTexture("SFX/b.bmp", true));
    }
    // The beam's destructor has returned the texture set just before the scope closed, and the
    // live count below shows that the buffer went too.
    EXPECT_EQ(Textures().CountOf("SFX/b.bmp"), 0);
    EXPECT_EQ(Textures().SlotsInUse(), 0);
    EXPECT_EQ(Live(), before);
    EXPECT_TRUE(Device().Violations().empty());
}

TEST_F(BeamQuadTest, WithoutABufferNothingIsDrawn) {
    BeamQuad beam;
    beam.Draw(nullptr);
    // Zero makes the very next buffer creation fail. SetTexture reports that, and a draw must do
    // nothing either before or after the failed call.
    Device().faults.failBufferCreationAfter = 0;
    EXPECT_FALSE(beam.SetTexture(nullptr, false));
    beam.Draw(nullptr);
    EXPECT_TRUE(Device().Draws().empty());
}
