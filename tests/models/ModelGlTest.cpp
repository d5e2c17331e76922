/*
 * Renders one small textured model through the GL backend into a real window and checks single
 * pixels of the frame read back. The model is built in memory, written to disk, then passes
 * through the model library, a template and an instance before it is drawn, so the picture depends
 * on the whole chain. Drawing relies on the device, texture cache and flag callback given to
 * SetModelGraphics, which is called before the instance gets its template. Three frames cover
 * frontal light, slanted light and back-face culling.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ImageFiles.h"
#include "ModelTestSupport.h"
#include "Ms3dWriter.h"
#include "models/BaseModelLib.h"
#include "models/ModelGraphics.h"
#include "models/ModelInstance.h"
#include "platform/gfx/FlipChainParameters.h"
#include "platform/gfx/GlSystem.h"
#include "platform/gfx/GlWindow.h"
#include "platform/math/MathConstants.h"
#include "render/TexManager.h"
#include "tests/support/ArgbNear.h"

using namespace platform;

namespace {

// Also the row length used to index the pixels read back; the checked coordinates are worked out
// for this size.
constexpr std::uint32_t kSize = 64;

// SetFlags is passed as a plain function pointer and cannot capture the device, so the test stores
// it here before anything is drawn.
GfxDevice* flagDevice = nullptr;

// The two render-state groups this picture depends on.
void SetFlags(int flags) {
    // Both outcomes write a value, so a state left by an earlier call does not carry over.
    flagDevice->SetRenderState(RenderState::Lighting, (flags & ModelRenderFlags::Lighting) ? 1 : 0);
    flagDevice->SetRenderState(RenderState::CullMode, (flags & ModelRenderFlags::NoCull)
                                                          ? Cull::None
                                                          : Cull::CounterClockwise);
}

// Rasterisers may round lit and filtered shades a few steps apart.
constexpr int kShadeTolerance = 3;

// A 10 x 10 square facing the camera (normals toward it), textured with a red texel on
// its left half and a green one on its right.
Ms3dWriter Panel() {
    Ms3dWriter w;
    w.vertices = {{-5, -5, 0}, {-5, 5, 0}, {5, 5, 0}, {5, -5, 0}};
    // Both triangles run clockwise as seen from the camera looking along +z, so counter-clockwise
    // culling keeps this side and drops the back.
    const uint16_t tris[2][3] = {{0, 1, 2}, {0, 2, 3}};
    Ms3dWriter::Group g;
    for (const auto& t : tris) {
        Ms3dWriter::Triangle tri;
        for (int k = 0; k < 3; ++k) {
            tri.v[k] = t[k];
            // Maps x from -5..5 to 0..1, so the two texels meet at x = 0.
            tri.s[k] = (w.vertices[t[k]].x + 5) / 10;
            tri.t[k] = 0.5f;
            tri.n[k][0] = 0;
            tri.n[k][1] = 0;
            tri.n[k][2] = -1;
        }
        // Taken before the push, so it is the index the triangle is about to get.
        g.triangles.push_back(static_cast<uint16_t>(w.triangles.size()));
        w.triangles.push_back(tri);
    }
    g.material = 0;
    w.groups.push_back(g);
    Ms3dWriter::Material m;
    m.name = "panel";
    m.texture = "panel.bmp";
    w.materials.push_back(m);
    return w;
}

TEST(ModelGl, ALoadedInstanceDrawsLitAndTextured) {
    ModelWorkDir dir("modelgl");
    WriteBytes("MS_Models/panel.ms3d", Panel().Bytes());
    WriteBytes("MS_Models/panel.bmp", BmpFile(2, 1, {0xFFFF0000, 0xFF00FF00}));
    BaseModelLib::ReleaseAll();
    const int slot = BaseModelLib::FindOrLoad("panel.ms3d");
    ASSERT_GE(slot, 0);

    GlWindow window;
    ASSERT_TRUE(window.Create("model gl test", kSize, kSize)) << "no display";
    GfxSystem* system = new GlSystem();
    const PresentParameters p =
        FlipChainParameters(kSize, kSize, GfxFormat::X8R8G8B8, window.NativeHandle(), true);
    GfxDevice* device = nullptr;
    ASSERT_EQ(system->CreateDevice(GfxCreate::HardwareVertexProcessing, p, &device), kGfxOk);
    flagDevice = device;
    {
        // The inner scope destroys the cache and the panel before the device they use is released.
        TexManager cache;
        cache.SetDevice(device);
        SetModelGraphics({device, &cache, &SetFlags});
        ModelInstance panel;
        ASSERT_TRUE(panel.SetTemplate(BaseModelLib::GetTemplate(slot),
                                      BaseModelLib::GetTextureNames(slot)));
        panel.SetRotation(0, 0, 0);
        panel.SetPosition(0, 0, 10);

        // A 90 degree view at distance 10 spans 20 units over 64 pixels, or 3.2 pixels per unit,
        // so the panel covers pixels 16 to 48 both ways.
        device->SetTransform(TransformType::Projection,
                             Matrix4::PerspectiveFovLH(kPi / 2, 1.0f, 1.0f, 100.0f));
        device->SetTransform(TransformType::View,
                             Matrix4::LookAtLH({0, 0, 0}, {0, 0, 1}, {0, 1, 0}));
        auto frame = [&](const Vec3& lightDirection) {
            GfxLight light;
            light.type = LightType::Directional;
            light.diffuse = {1, 1, 1, 0};
            light.direction = lightDirection;
            device->SetLight(0, light);
            device->LightEnable(0, true);
            EXPECT_EQ(device->Clear(GfxClear::Target | GfxClear::ZBuffer, 0xFF00050A, 1.0f, 0),
                      kGfxOk);
            EXPECT_EQ(device->BeginScene(), kGfxOk);
            panel.Draw(nullptr);
            EXPECT_EQ(device->EndScene(), kGfxOk);
            std::vector<std::uint32_t> px;
            std::uint32_t w = 0, h = 0;
            EXPECT_EQ(device->ReadBackBuffer(px, w, h), kGfxOk);
            return px;
        };
        auto at = [](const std::vector<std::uint32_t>& px, int x, int y) {
            return px[static_cast<size_t>(y) * kSize + static_cast<size_t>(x)];
        };

        // Light straight along the view: full brightness, the texture's own colours.
        auto px = frame({0, 0, 1});
        // Column 22 lies at x = (22.5 - 32) / 3.2, about -3, on the red half; column 42 lies at
        // about 3.3, on the green half.
        EXPECT_TRUE(ArgbNear(at(px, 22, 32), 0xFFFF0000, kShadeTolerance));
        EXPECT_TRUE(ArgbNear(at(px, 42, 32), 0xFF00FF00, kShadeTolerance));
        EXPECT_TRUE(ArgbNear(at(px, 4, 32), 0xFF00050A, 0));  // outside the panel
        EXPECT_TRUE(ArgbNear(at(px, 32, 60), 0xFF00050A, 0));

        // Light at 60 degrees to the normal: half as bright.
        px = frame(Normalise(Vec3{0, 0.8660254f, 0.5f}));
        // The cosine of 60 degrees is 0.5, and 255 * 0.5 = 127.5 falls within the tolerance of
        // 0x80.
        EXPECT_TRUE(ArgbNear(at(px, 22, 32), 0xFF800000, kShadeTolerance));
        EXPECT_TRUE(ArgbNear(at(px, 42, 32), 0xFF008000, kShadeTolerance));

        // Turned half a turn about y, the panel shows its back and is culled.
        panel.SetRotation(0, 180, 0);
        px = frame({0, 0, 1});
        // A back that was drawn but unlit would be black, 0xFF000000; the exact compare tells that
        // apart from the clear colour.
        EXPECT_TRUE(ArgbNear(at(px, 22, 32), 0xFF00050A, 0));
        panel.Release();
    }
    SetModelGraphics({});
    device->Release();
    system->Release();
    BaseModelLib::ReleaseAll();
}

}  // namespace
