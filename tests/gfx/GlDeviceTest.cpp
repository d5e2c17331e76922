/*
 * Draws small scenes through the device interface as GlSystem implements it, and compares pixels
 * read back from the back buffer with colours that can be worked out by hand. The fixture gives
 * each of its tests a new window, system and device, so render states changed in one test do not
 * reach the next. A scene goes through the same steps: set states, clear, draw between BeginScene
 * and EndScene, then read back. Colours that pass through lighting, blending or texture stages are
 * compared within a small tolerance. The window size test stands outside the fixture because it
 * chooses its own sizes. All the tests need a display.
 */
#include "platform/gfx/FlipChainParameters.h"
#include "platform/gfx/GfxVertex.h"
#include "platform/gfx/GlSystem.h"
#include "platform/gfx/GlWindow.h"
#include "platform/math/MathConstants.h"
#include "tests/support/ArgbNear.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

using namespace platform;

namespace {

constexpr std::uint32_t kSize = 64;

// Owns the system and the device; the window is a plain member and so is destroyed after TearDown
// has released both.
struct GlFixture : ::testing::Test {
    GlWindow window;
    GfxSystem* system = nullptr;
    GfxDevice* device = nullptr;

    // A failed ASSERT here makes gtest skip the test body but still run TearDown, which is why
    // both pointers start as null.
    void SetUp() override {
        ASSERT_TRUE(window.Create("gl test", kSize, kSize)) << "no display";
        system = new GlSystem();
        const PresentParameters p =
            FlipChainParameters(kSize, kSize, GfxFormat::X8R8G8B8, window.NativeHandle(), true);
        ASSERT_EQ(system->CreateDevice(GfxCreate::HardwareVertexProcessing, p, &device), kGfxOk);
    }
    // The device goes before the system that created it. Either may be null: after a failed SetUp,
    // or when a test has released the device itself and cleared the pointer.
    void TearDown() override {
        if (device) device->Release();
        if (system) system->Release();
    }

    // Reads the whole back buffer, row by row from the top. It uses EXPECT because gtest's ASSERT
    // macros only work in functions that return void.
    std::vector<std::uint32_t> Pixels() {
        std::vector<std::uint32_t> px;
        std::uint32_t w = 0, h = 0;
        EXPECT_EQ(device->ReadBackBuffer(px, w, h), kGfxOk);
        EXPECT_EQ(w, kSize);
        EXPECT_EQ(h, kSize);
        return px;
    }

    // A 90-degree perspective camera at the origin looking at target, light 0 white and
    // directional along lightDirection, and a white material.
    void LitCamera(const Vec3& target, const Vec3& lightDirection) {
        // Near plane 1, far plane 100 and aspect 1, so at distance z the view reaches from -z to z
        // both across and up.
        device->SetTransform(TransformType::Projection,
                             Matrix4::PerspectiveFovLH(kPi / 2, 1.0f, 1.0f, 100.0f));
        // The up vector is +y, so the target must not lie straight above or below the origin.
        device->SetTransform(TransformType::View, Matrix4::LookAtLH({0, 0, 0}, target, {0, 1, 0}));
        device->SetLight(0, WhiteLight(lightDirection));
        device->LightEnable(0, true);
        GfxMaterial white;
        // White leaves the shade to the light and the vertex colours alone.
        white.diffuse = white.ambient = {1, 1, 1, 1};
        device->SetMaterial(white);
    }

    // The direction is the way the light travels, not the way to the light: a surface with normal
    // -z is fully lit by direction +z.
    static GfxLight WhiteLight(const Vec3& direction) {
        GfxLight light;
        light.type = LightType::Directional;
        light.diffuse = {1, 1, 1, 0};
        light.direction = direction;
        return light;
    }
};

// Rasterisers may round lit and blended shades a step or two apart.
constexpr int kShadeTolerance = 2;

// Expects an image kSize pixels wide with no padding between rows, and does not check the range: x
// and y must be 0..63.
std::uint32_t At(const std::vector<std::uint32_t>& px, int x, int y) {
    return px[static_cast<std::size_t>(y) * kSize + x];
}

// Draws a pre-transformed quad over pixels 8..23 x 8..23 with one texel colour.
void DrawTexturedQuad(GfxDevice* device, GfxTexture* texture, std::uint32_t diffuse) {
    // A strip of four corners makes two triangles. The edges at 24 are exclusive, which makes the
    // quad 16 pixels wide and high, with (15, 15) well inside.
    const VertexRhwDiffuseTex1 quad[4] = {{8, 8, 0, 1, diffuse, 0, 0},
                                          {24, 8, 0, 1, diffuse, 1, 0},
                                          {8, 24, 0, 1, diffuse, 0, 1},
                                          {24, 24, 0, 1, diffuse, 1, 1}};
    // Null is allowed and draws the quad untextured. The texture stays bound to stage 0 after the
    // call.
    device->SetTexture(0, texture);
    device->SetVertexFormat(Fvf::RhwDiffuseTex1);
    device->DrawPrimitiveUP(PrimitiveType::TriangleStrip, 2, quad, sizeof quad[0]);
}

// Makes a 2 x 2 texture with a single mip level and the same texel everywhere, so neither
// filtering nor texture coordinates can change the colour. The texel is given in the layout of the
// format itself, such as 0x07E0 for pure green in R5G6B5. The caller must release the texture.
GfxTexture* SolidTexture(GfxDevice* device, GfxFormat format, std::uint32_t texel) {
    GfxTexture* tex = nullptr;
    EXPECT_EQ(device->CreateTexture(2, 2, 1, 0, format, GfxPool::Managed, &tex), kGfxOk);
    GfxLockedRect r;
    EXPECT_EQ(tex->LockRect(r), kGfxOk);
    for (int y = 0; y < 2; ++y) {
        // Rows are stepped by the pitch in bytes, as a locked row may be longer than its two
        // texels.
        auto* row = static_cast<std::uint8_t*>(r.bits) + y * r.pitch;
        for (int x = 0; x < 2; ++x) {
            if (format == GfxFormat::R5G6B5) {
                // Only the low 16 bits count here. Every other format is written as 32 bits per
                // texel, so a format of another size needs its own branch.
                reinterpret_cast<std::uint16_t*>(row)[x] = static_cast<std::uint16_t>(texel);
            } else {
                reinterpret_cast<std::uint32_t*>(row)[x] = texel;
            }
        }
    }
    tex->UnlockRect();
    return tex;
}

}  // namespace

TEST_F(GlFixture, ClearColourReadsBackFromTheBackBuffer) {
    ASSERT_EQ(device->Clear(GfxClear::Target | GfxClear::ZBuffer, 0xFF00050A, 1.0f, 0), kGfxOk);
    ASSERT_EQ(device->Present(), kGfxOk);
    // Cleared a second time because the contents of a back buffer cannot be relied on after a
    // present.
    ASSERT_EQ(device->Clear(GfxClear::Target | GfxClear::ZBuffer, 0xFF00050A, 1.0f, 0), kGfxOk);
    const auto px = Pixels();
    EXPECT_EQ(At(px, 0, 0), 0xFF00050Au);
    EXPECT_EQ(At(px, 63, 63), 0xFF00050Au);
    EXPECT_EQ(At(px, 31, 17), 0xFF00050Au);
}

// In OpenGL a clear obeys the colour and depth masks, while in Direct3D it does not. The device
// has to follow Direct3D, so the colour must arrive although both masks are off.
TEST_F(GlFixture, ClearIgnoresTheWriteMasks) {
    device->SetRenderState(RenderState::ColorWriteEnable, 0);
    device->SetRenderState(RenderState::ZWriteEnable, 0);
    ASSERT_EQ(device->Clear(GfxClear::Target | GfxClear::ZBuffer, 0xFF336699, 1.0f, 0), kGfxOk);
    EXPECT_EQ(At(Pixels(), 5, 5), 0xFF336699u);
}

// Three ways of drawing share one scene, each in its own part of the picture, so that a state left
// over from one draw would show in the next.
TEST_F(GlFixture, LitTexturedAdditiveAndPretransformed) {
    // A lit, textured triangle in the middle (from buffers, indexed).
    GfxVertexBuffer* vb = nullptr;
    ASSERT_EQ(device->CreateVertexBuffer(3 * sizeof(VertexXyzNormalDiffuseTex1), 0,
                                         Fvf::XyzNormalDiffuseTex1, GfxPool::Managed, &vb),
              kGfxOk);
    void* p = nullptr;
    ASSERT_EQ(vb->Lock(&p), kGfxOk);
    auto* v = static_cast<VertexXyzNormalDiffuseTex1*>(p);
    // The normals point at the camera and the corners run clockwise on screen. At 3.2 pixels a
    // unit the triangle covers x 16 to 48 and y 16 to 48, with its tip at the top, so pixel (32,
    // 36) is inside.
    v[0] = {-5, -5, 10, 0, 0, -1, 0xFF808080, 0, 1};
    v[1] = {0, 5, 10, 0, 0, -1, 0xFF808080, 0.5f, 0};
    v[2] = {5, -5, 10, 0, 0, -1, 0xFF808080, 1, 1};
    vb->Unlock();
    GfxIndexBuffer* ib = nullptr;
    // Six bytes hold the three 16-bit indices.
    ASSERT_EQ(device->CreateIndexBuffer(6, GfxUsage::WriteOnly, GfxFormat::Index16,
                                        GfxPool::Managed, &ib),
              kGfxOk);
    ASSERT_EQ(ib->Lock(&p), kGfxOk);
    const std::uint16_t idx[3] = {0, 1, 2};
    std::memcpy(p, idx, sizeof idx);
    ib->Unlock();
    GfxTexture* tex = SolidTexture(device, GfxFormat::A8R8G8B8, 0xFFFF8040);
    ASSERT_NE(tex, nullptr);

    // The camera looks along +z from the origin, set up through a look-at.
    LitCamera({0, 0, 1}, {0, 0, 1});

    ASSERT_EQ(device->Clear(GfxClear::Target | GfxClear::ZBuffer, 0xFF00050A, 1.0f, 0), kGfxOk);
    ASSERT_EQ(device->BeginScene(), kGfxOk);
    device->SetTexture(0, tex);
    device->SetVertexFormat(Fvf::XyzNormalDiffuseTex1);
    device->SetStreamSource(0, vb, sizeof(VertexXyzNormalDiffuseTex1));
    device->SetIndices(ib, 0);
    // Uses vertices 0 to 2, starts at index 0 and draws one triangle.
    ASSERT_EQ(device->DrawIndexedPrimitive(PrimitiveType::TriangleList, 0, 3, 0, 1), kGfxOk);

    // An additive, untextured quad at the top left: the colour adds to the background.
    device->SetTexture(0, nullptr);
    // With lighting off the vertex colour is used as it stands; these vertices have no normals to
    // light.
    device->SetRenderState(RenderState::Lighting, 0);
    device->SetRenderState(RenderState::AlphaBlendEnable, 1);
    device->SetRenderState(RenderState::SrcBlend, Blend::One);
    device->SetRenderState(RenderState::DestBlend, Blend::One);
    // The quad covers about pixels 3.2 to 12.8 both ways, so (8, 8) is inside. There 0x204060 is
    // added to the background 0x00050A, which gives 0x20456A.
    const VertexXyzDiffuse quad[6] = {{-9, 9, 10, 0xFF204060}, {-6, 9, 10, 0xFF204060},
                                      {-6, 6, 10, 0xFF204060}, {-9, 9, 10, 0xFF204060},
                                      {-6, 6, 10, 0xFF204060}, {-9, 6, 10, 0xFF204060}};
    device->SetVertexFormat(Fvf::XyzDiffuse);
    ASSERT_EQ(device->DrawPrimitiveUP(PrimitiveType::TriangleList, 2, quad, sizeof quad[0]),
              kGfxOk);

    // A pre-transformed quad covering pixels 50..59 x 4..13 exactly.
    device->SetRenderState(RenderState::AlphaBlendEnable, 0);
    // Already in screen coordinates, so the camera set above has no effect on it. Blending is off
    // by now; otherwise the background's blue 0x0A would be added to the green.
    const VertexRhwDiffuse rect[4] = {{50, 4, 0, 1, 0xFF00FF00},
                                      {60, 4, 0, 1, 0xFF00FF00},
                                      {50, 14, 0, 1, 0xFF00FF00},
                                      {60, 14, 0, 1, 0xFF00FF00}};
    device->SetVertexFormat(Fvf::RhwDiffuse);
    ASSERT_EQ(device->DrawPrimitiveUP(PrimitiveType::TriangleStrip, 2, rect, sizeof rect[0]),
              kGfxOk);
    ASSERT_EQ(device->EndScene(), kGfxOk);

    const auto px = Pixels();
    // Lit: vertex colour 0.5 x light 1 x (N.L = 1), modulated by the texture.
    EXPECT_TRUE(ArgbNear(At(px, 32, 36), 0xFF804020, kShadeTolerance));
    EXPECT_TRUE(ArgbNear(At(px, 5, 60), 0xFF00050A, kShadeTolerance));  // outside the triangle
    EXPECT_TRUE(ArgbNear(At(px, 8, 8), 0xFF20456A, kShadeTolerance));
    // The fill rule is checked without tolerance: two opposite corner pixels are green, and the
    // pixel just beyond each of the four edges is still background.
    EXPECT_TRUE(ArgbNear(At(px, 50, 4), 0xFF00FF00, 0));
    EXPECT_TRUE(ArgbNear(At(px, 59, 13), 0xFF00FF00, 0));
    EXPECT_TRUE(ArgbNear(At(px, 49, 8), 0xFF00050A, 0));
    EXPECT_TRUE(ArgbNear(At(px, 60, 8), 0xFF00050A, 0));
    EXPECT_TRUE(ArgbNear(At(px, 55, 3), 0xFF00050A, 0));
    EXPECT_TRUE(ArgbNear(At(px, 55, 14), 0xFF00050A, 0));

    tex->Release();
    ib->Release();
    vb->Release();
}

// A texture may outlive its device. It then refuses to be locked, and its own Release still works
// and reports no references left.
TEST_F(GlFixture, ResourcesReleasedAfterTheDeviceAreInert) {
    GfxTexture* tex = nullptr;
    ASSERT_EQ(device->CreateTexture(4, 4, 1, 0, GfxFormat::A8R8G8B8, GfxPool::Managed, &tex),
              kGfxOk);
    device->Release();
    // Cleared so that TearDown does not release the device a second time.
    device = nullptr;
    GfxLockedRect r;
    EXPECT_EQ(tex->LockRect(r), kGfxInvalidCall);
    EXPECT_EQ(tex->Release(), 0u);
}

// OpenGL's fixed pipeline transforms a light by the modelview matrix, so the device has to keep
// lights in world space itself. Here the normal and the light are exactly opposed in world space,
// which gives full white. Were the direction taken as camera space, +x would run across the view,
// at right angles to the normal, and the triangle would be black.
TEST_F(GlFixture, LightsStayInWorldSpaceUnderAnyView) {
    // The camera looks along +x; the triangle ahead of it faces it (normal -x) and the
    // light shines along +x in world space, straight onto it.
    LitCamera({1, 0, 0}, {1, 0, 0});
    // Seen from the camera, +z is to the left: (10, -5, 5), (10, 5, 0), (10, -5, -5) run
    // clockwise on screen.
    const VertexXyzNormalDiffuseTex1 tri[3] = {{10, -5, 5, -1, 0, 0, 0xFFFFFFFF, 0, 0},
                                               {10, 5, 0, -1, 0, 0, 0xFFFFFFFF, 0, 0},
                                               {10, -5, -5, -1, 0, 0, 0xFFFFFFFF, 0, 0}};
    device->Clear(GfxClear::Target | GfxClear::ZBuffer, 0xFF000000, 1.0f, 0);
    device->BeginScene();
    device->SetVertexFormat(Fvf::XyzNormalDiffuseTex1);
    ASSERT_EQ(device->DrawPrimitiveUP(PrimitiveType::TriangleList, 1, tri, sizeof tri[0]), kGfxOk);
    device->EndScene();
    EXPECT_TRUE(ArgbNear(At(Pixels(), 32, 36), 0xFFFFFFFF, kShadeTolerance));

    // The same view with the light turned away: dark.
    device->SetLight(0, WhiteLight({-1, 0, 0}));
    device->Clear(GfxClear::Target | GfxClear::ZBuffer, 0xFF000000, 1.0f, 0);
    device->BeginScene();
    device->DrawPrimitiveUP(PrimitiveType::TriangleList, 1, tri, sizeof tri[0]);
    device->EndScene();
    // N.L is now -1 and is clamped to 0. Full black also shows that no ambient light is added.
    EXPECT_TRUE(ArgbNear(At(Pixels(), 32, 36), 0xFF000000, kShadeTolerance));
}

TEST_F(GlFixture, DeviceFontInksItsText) {
    GfxFont* font = nullptr;
    ASSERT_EQ(device->CreateDeviceFont(8, &font), kGfxOk);
    device->Clear(GfxClear::Target | GfxClear::ZBuffer, 0xFF000000, 1.0f, 0);
    device->BeginScene();
    GfxRect rect{2, 2, 62, 20};
    // The length -1 means that the text ends at its null character.
    const int h = font->DrawText("HELLO", -1, rect, TextFormat::SingleLine, 0xFFFF0000);
    device->EndScene();
    // The line height returned for size 8. Together with the rectangle's top at 2 it gives the
    // rows 2..11 that the loop below accepts.
    EXPECT_EQ(h, 10);
    const auto px = Pixels();
    int red = 0, outside = 0;
    for (int y = 0; y < static_cast<int>(kSize); ++y) {
        for (int x = 0; x < static_cast<int>(kSize); ++x) {
            const std::uint32_t p = At(px, x, y);
            if (p == 0xFF000000u) continue;
            // Any pixel that is neither background nor nearly pure red counts as outside, even
            // within the text rows. Glyphs with softened edges would therefore fail the test.
            if (y >= 2 && y < 12 && ArgbNear(p, 0xFFFF0000, kShadeTolerance))
                ++red;
            else
                ++outside;
        }
    }
    EXPECT_GT(red, 40);
    EXPECT_EQ(outside, 0);
    font->Release();
}

// The window starts at 40 x 30, and creating the device must resize it to the 96 x 72 back buffer.
// There is no fixture here, so the test releases the device and the system itself.
TEST(GlWindowed, ClientAreaIsSizedToTheBackBuffer) {
    GlWindow window;
    ASSERT_TRUE(window.Create("sized", 40, 30)) << "no display";
    GfxSystem* system = new GlSystem();
    PresentParameters p;
    p.backBufferWidth = 96;
    p.backBufferHeight = 72;
    p.backBufferFormat = GfxFormat::X8R8G8B8;
    p.deviceWindow = window.NativeHandle();
    p.windowed = true;
    p.enableAutoDepthStencil = true;
    p.autoDepthStencilFormat = GfxFormat::D16;
    GfxDevice* device = nullptr;
    ASSERT_EQ(system->CreateDevice(GfxCreate::HardwareVertexProcessing, p, &device), kGfxOk);
    int w = 0, h = 0;
    // The window's events are handled before its size is read, as the window system may report a
    // resize only through them.
    window.Pump();
    window.ClientSize(w, h);
    EXPECT_EQ(w, 96);
    EXPECT_EQ(h, 72);
    // A reset to another size resizes the window again, and the state returns to the defaults.
    device->SetRenderState(RenderState::Lighting, 0);
    // The other parameters are kept, so the reset changes nothing but the size.
    p.backBufferWidth = 64;
    p.backBufferHeight = 48;
    ASSERT_EQ(device->Reset(p), kGfxOk);
    window.Pump();
    window.ClientSize(w, h);
    EXPECT_EQ(w, 64);
    EXPECT_EQ(h, 48);
    // Starts at 0, the value set before the reset, so that only a real answer of 1 can pass.
    std::uint32_t lighting = 0;
    device->GetRenderState(RenderState::Lighting, lighting);
    EXPECT_EQ(lighting, 1u);
    // The window system takes the new size with the next frame.
    device->Present();
    device->Clear(GfxClear::Target, 0xFF102030, 1.0f, 0);
    std::vector<std::uint32_t> px;
    std::uint32_t bw = 0, bh = 0;
    ASSERT_EQ(device->ReadBackBuffer(px, bw, bh), kGfxOk);
    EXPECT_EQ(bw, 64u);
    // The last pixel of the bottom row, x 63 and y 47, so the clear has reached the far corner of
    // the new size.
    EXPECT_EQ(px[63 + 47 * 64], 0xFF102030u);
    device->Release();
    system->Release();
}

// Runs colour operations of stage 0 on one fixed pair of colours, then chains a second stage. The
// expected values carry alpha 0xFF although the texel's alpha is 0x80, as the back buffer format
// X8R8G8B8 stores no alpha.
TEST_F(GlFixture, TextureStageOperationsAsATable) {
    GfxTexture* tex = SolidTexture(device, GfxFormat::A8R8G8B8, 0x80804020);
    struct Case {
        const char* what;
        std::uint32_t op, arg1, arg2;
        // False draws with no texture bound; the texture argument must then act as white, so
        // modulate gives the plain diffuse colour.
        bool texture;
        std::uint32_t expected;
    };
    const std::uint32_t T = TexArg::Texture, D = TexArg::Diffuse;
    // The texel is 80 40 20 and the diffuse colour 40 80 40, in hex. Modulate: 80 x 40 / FF = 20.
    // Add smooth is a + b - a x b: 80 + 40 - 20 = A0. Subtract clamps at zero: 80 - 40 = 40, but
    // 40 - 80 = 0. Blending by the texture's alpha of one half gives the mean: (80 + 40) / 2 = 60.
    // The complement is FF - 80 = 7F.
    const Case cases[] = {
        {"modulate", TexOp::Modulate, T, D, true, 0xFF202008},
        {"modulate2x", TexOp::Modulate2x, T, D, true, 0xFF404010},
        {"modulate4x", TexOp::Modulate4x, T, D, true, 0xFF808020},
        {"select texture", TexOp::SelectArg1, T, D, true, 0xFF804020},
        {"select diffuse", TexOp::SelectArg2, T, D, true, 0xFF408040},
        {"add", TexOp::Add, T, D, true, 0xFFC0C060},
        {"add smooth", TexOp::AddSmooth, T, D, true, 0xFFA0A058},
        {"subtract", TexOp::Subtract, T, D, true, 0xFF400000},
        {"blend texture alpha", TexOp::BlendTextureAlpha, T, D, true, 0xFF606030},
        {"null texture is white", TexOp::Modulate, T, D, false, 0xFF408040},
        {"complement", TexOp::SelectArg1, T | TexArg::Complement, D, true, 0xFF7FBFDF},
    };
    device->SetRenderState(RenderState::Lighting, 0);
    for (const Case& c : cases) {
        device->SetTextureStageState(0, TextureStageState::ColorOp, c.op);
        device->SetTextureStageState(0, TextureStageState::ColorArg1, c.arg1);
        device->SetTextureStageState(0, TextureStageState::ColorArg2, c.arg2);
        device->Clear(GfxClear::Target | GfxClear::ZBuffer, 0xFF000000, 1.0f, 0);
        device->BeginScene();
        DrawTexturedQuad(device, c.texture ? tex : nullptr, 0xFF408040);
        device->EndScene();
        EXPECT_TRUE(ArgbNear(At(Pixels(), 15, 15), c.expected, kShadeTolerance)) << c.what;
    }

    // Two stages: stage 1 modulates the current colour with its own texture.
    GfxTexture* half = SolidTexture(device, GfxFormat::A8R8G8B8, 0xFF808080);
    device->SetTextureStageState(0, TextureStageState::ColorOp, TexOp::SelectArg1);
    // Must be set again, because the last row of the table left the complement flag in this
    // argument.
    device->SetTextureStageState(0, TextureStageState::ColorArg1, T);
    device->SetTextureStageState(1, TextureStageState::ColorOp, TexOp::Modulate);
    device->SetTextureStageState(1, TextureStageState::ColorArg1, T);
    // Current is the result of stage 0, here the plain texel 804020. Half of it gives the expected
    // 402010.
    device->SetTextureStageState(1, TextureStageState::ColorArg2, TexArg::Current);
    // The quad's vertices carry a single set of texture coordinates, so stage 1 has to share set
    // 0.
    device->SetTextureStageState(1, TextureStageState::TexCoordIndex, 0);
    device->SetTexture(1, half);
    device->Clear(GfxClear::Target | GfxClear::ZBuffer, 0xFF000000, 1.0f, 0);
    device->BeginScene();
    DrawTexturedQuad(device, tex, 0xFF408040);
    device->EndScene();
    EXPECT_TRUE(ArgbNear(At(Pixels(), 15, 15), 0xFF402010, kShadeTolerance));
    // Ends the chain after stage 0 again, and the texture is unbound before it is released.
    device->SetTextureStageState(1, TextureStageState::ColorOp, TexOp::Disable);
    device->SetTexture(1, nullptr);
    half->Release();
    tex->Release();
}

TEST_F(GlFixture, AlphaBlendingAndTextureFormats) {
    device->SetRenderState(RenderState::Lighting, 0);
    device->SetRenderState(RenderState::AlphaBlendEnable, 1);
    device->SetRenderState(RenderState::SrcBlend, Blend::SrcAlpha);
    device->SetRenderState(RenderState::DestBlend, Blend::InvSrcAlpha);
    // The alpha that drives the blend, and later the alpha test, comes from the texture.
    device->SetTextureStageState(0, TextureStageState::AlphaOp, TexOp::SelectArg1);
    struct Case {
        const char* what;
        GfxFormat format;
        std::uint32_t texel;
        std::uint32_t expected;  // over a blue background, diffuse white
    };
    // Half alpha: 0x80 is 128/255, so red becomes 0x80 and the blue background keeps 127/255, or
    // 0x7F. The X8 texel has zero in its unused top byte; were that read as alpha, the background
    // would stay blue. In R5G6B5, 0x07E0 sets all six green bits, which must widen to a full 0xFF.
    const Case cases[] = {
        {"half alpha", GfxFormat::A8R8G8B8, 0x80FF0000, 0xFF80007F},
        {"x8r8g8b8 is opaque", GfxFormat::X8R8G8B8, 0x00FF0000, 0xFFFF0000},
        {"r5g6b5 is opaque", GfxFormat::R5G6B5, 0x07E0, 0xFF00FF00},
    };
    for (const Case& c : cases) {
        GfxTexture* tex = SolidTexture(device, c.format, c.texel);
        device->Clear(GfxClear::Target | GfxClear::ZBuffer, 0xFF0000FF, 1.0f, 0);
        device->BeginScene();
        DrawTexturedQuad(device, tex, 0xFFFFFFFF);
        device->EndScene();
        EXPECT_TRUE(ArgbNear(At(Pixels(), 15, 15), c.expected, kShadeTolerance)) << c.what;
        tex->Release();
    }
    // The alpha test drops texels at or below the reference.
    GfxTexture* clear = SolidTexture(device, GfxFormat::A8R8G8B8, 0x00FF0000);
    // With blending off, only the alpha test can keep this red texel off the screen. Its alpha 0
    // is not greater than the reference 0, so the blue background stays.
    device->SetRenderState(RenderState::AlphaBlendEnable, 0);
    device->SetRenderState(RenderState::AlphaTestEnable, 1);
    device->SetRenderState(RenderState::AlphaFunc, Cmp::Greater);
    device->SetRenderState(RenderState::AlphaRef, 0);
    device->Clear(GfxClear::Target | GfxClear::ZBuffer, 0xFF0000FF, 1.0f, 0);
    device->BeginScene();
    DrawTexturedQuad(device, clear, 0xFFFFFFFF);
    device->EndScene();
    EXPECT_TRUE(ArgbNear(At(Pixels(), 15, 15), 0xFF0000FF, kShadeTolerance));
    clear->Release();
}

// Uses the vertex normal as texture coordinates, as a sphere map does. No view is set, so normals
// in camera space equal those in the vertices.
TEST_F(GlFixture, CameraSpaceNormalsThroughTheTextureMatrix) {
    // Texels: red, green on the top row; blue, white below. Point filtering.
    GfxTexture* tex = nullptr;
    ASSERT_EQ(device->CreateTexture(2, 2, 1, 0, GfxFormat::A8R8G8B8, GfxPool::Managed, &tex),
              kGfxOk);
    GfxLockedRect r;
    ASSERT_EQ(tex->LockRect(r), kGfxOk);
    auto* row0 = static_cast<std::uint32_t*>(r.bits);
    // The second row starts one pitch, in bytes, after the first.
    auto* row1 = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(r.bits) + r.pitch);
    row0[0] = 0xFFFF0000;
    row0[1] = 0xFF00FF00;
    row1[0] = 0xFF0000FF;
    row1[1] = 0xFFFFFFFF;
    tex->UnlockRect();

    device->SetTransform(TransformType::Projection,
                         Matrix4::PerspectiveFovLH(kPi / 2, 1.0f, 1.0f, 100.0f));
    device->SetRenderState(RenderState::Lighting, 0);
    // Four rows for a row vector (nx, ny, nz, 1): the last row holds the offsets 0.5 and -0.5, and
    // the zero third row drops nz.
    const float sphere[16] = {0.45f, 0, 0, 0, 0, -0.45f, 0, 0, 0, 0, 0, 0, 0.5f, -0.5f, 0, 1};
    device->SetTransform(TransformType::Texture0, Matrix4::FromRows(sphere));
    // Two coordinates come out of the matrix and are used for the lookup.
    device->SetTextureStageState(0, TextureStageState::TextureTransformFlags, TexTransform::Count2);
    device->SetTextureStageState(0, TextureStageState::TexCoordIndex, TexCoord::CameraSpaceNormal);
    // Shows the texel unchanged, so the pixel tells which of the four was hit.
    device->SetTextureStageState(0, TextureStageState::ColorOp, TexOp::SelectArg1);
    device->SetTexture(0, tex);
    struct Case {
        Vec3 normal;
        std::uint32_t expected;
    };
    // u = 0.45 nx + 0.5, v = -0.45 ny - 0.5 (wrapping).
    const Case cases[] = {
        {{0.6f, 0.6f, -0.5f}, 0xFF00FF00},    // u 0.77, v 0.23
        {{-0.6f, 0.6f, -0.5f}, 0xFFFF0000},   // u 0.23, v 0.23
        {{-0.6f, -0.6f, -0.5f}, 0xFF0000FF},  // u 0.23, v 0.77
        {{0.6f, -0.6f, -0.5f}, 0xFFFFFFFF},   // u 0.77, v 0.77
    };
    // All three corners share one normal, so the whole triangle samples a single point. For ny =
    // 0.6, v is -0.27 - 0.5 = -0.77, which wraps to 0.23, the top row. The points lie well away
    // from the texel borders at 0.5, so small rounding cannot pick a neighbour.
    for (const Case& c : cases) {
        const Vec3& n = c.normal;
        const VertexXyzNormalDiffuseTex1 tri[3] = {{-5, -5, 10, n.x, n.y, n.z, 0xFFFFFFFF, 0, 0},
                                                   {0, 5, 10, n.x, n.y, n.z, 0xFFFFFFFF, 0, 0},
                                                   {5, -5, 10, n.x, n.y, n.z, 0xFFFFFFFF, 0, 0}};
        device->Clear(GfxClear::Target | GfxClear::ZBuffer, 0xFF000000, 1.0f, 0);
        device->BeginScene();
        device->SetVertexFormat(Fvf::XyzNormalDiffuseTex1);
        device->DrawPrimitiveUP(PrimitiveType::TriangleList, 1, tri, sizeof tri[0]);
        device->EndScene();
        EXPECT_TRUE(ArgbNear(At(Pixels(), 32, 36), c.expected, kShadeTolerance))
            << n.x << "," << n.y;
    }
    tex->Release();
}
