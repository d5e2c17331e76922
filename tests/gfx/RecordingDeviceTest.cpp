#include "platform/gfx/FlipChainParameters.h"
#include "platform/gfx/GfxVertex.h"
#include "platform/gfx/RecordingSystem.h"
#include "platform/gfx/TextureFile.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

PresentParameters Windowed(std::uint32_t w = 640, std::uint32_t h = 480) {
    return FlipChainParameters(w, h, GfxFormat::X8R8G8B8, nullptr, true);
}

struct Fixture : ::testing::Test {
    RecordingSystem system;
    GfxDevice* device = nullptr;
    RecordingDevice* rec = nullptr;
    void SetUp() override {
        ASSERT_EQ(system.CreateDevice(GfxCreate::HardwareVertexProcessing, Windowed(), &device),
                  kGfxOk);
        rec = system.LastDevice();
    }
    void TearDown() override {
        if (device && !rec->Destroyed()) device->Release();
    }
    GfxVertexBuffer* Triangle() {
        GfxVertexBuffer* vb = nullptr;
        EXPECT_EQ(device->CreateVertexBuffer(3 * sizeof(VertexXyzDiffuse), 0, Fvf::XyzDiffuse,
                                             GfxPool::Managed, &vb),
                  kGfxOk);
        void* p = nullptr;
        EXPECT_EQ(vb->Lock(&p), kGfxOk);
        auto* v = static_cast<VertexXyzDiffuse*>(p);
        v[0] = {0, 0, 0, 0xFFFFFFFF};
        v[1] = {1, 0, 0, 0xFFFFFFFF};
        v[2] = {0, 1, 0, 0xFFFFFFFF};
        EXPECT_EQ(vb->Unlock(), kGfxOk);
        return vb;
    }
};

}  // namespace

TEST_F(Fixture, StartsAtTheDeviceDefaults) {
    const DeviceState& s = rec->State();
    EXPECT_EQ(s.Get(RenderState::ZEnable), 1u);
    EXPECT_EQ(s.Get(RenderState::ZFunc), Cmp::LessEqual);
    EXPECT_EQ(s.Get(RenderState::Lighting), 1u);
    EXPECT_EQ(s.Get(RenderState::ColorVertex), 1u);
    EXPECT_EQ(s.Get(RenderState::SpecularEnable), 0u);
    EXPECT_EQ(s.Get(RenderState::CullMode), Cull::CounterClockwise);
    EXPECT_EQ(s.Get(0, TextureStageState::ColorOp), TexOp::Modulate);
    EXPECT_EQ(s.Get(0, TextureStageState::AlphaOp), TexOp::SelectArg1);
    EXPECT_EQ(s.Get(1, TextureStageState::ColorOp), TexOp::Disable);
    EXPECT_EQ(s.Get(2, TextureStageState::TexCoordIndex), 2u);
    EXPECT_EQ(s.Get(0, TextureStageState::MinFilter), TexFilter::Point);
    EXPECT_EQ(s.Get(0, TextureStageState::AddressU), TexAddress::Wrap);
    EXPECT_EQ(s.viewport, (GfxViewport{0, 0, 640, 480, 0, 1}));
    EXPECT_FALSE(s.lightEnabled[0]);
}

TEST_F(Fixture, RecordsDrawsWithTheStateInForce) {
    GfxVertexBuffer* vb = Triangle();
    device->SetVertexFormat(Fvf::XyzDiffuse);
    device->SetStreamSource(0, vb, sizeof(VertexXyzDiffuse));
    device->SetRenderState(RenderState::Lighting, 0);
    ASSERT_EQ(device->BeginScene(), kGfxOk);
    EXPECT_EQ(device->DrawPrimitive(PrimitiveType::TriangleList, 0, 1), kGfxOk);
    device->SetRenderState(RenderState::Lighting, 1);
    EXPECT_EQ(device->DrawPrimitive(PrimitiveType::TriangleList, 0, 1), kGfxOk);
    EXPECT_EQ(device->EndScene(), kGfxOk);
    ASSERT_EQ(rec->Draws().size(), 2u);
    EXPECT_EQ(rec->Draws()[0].state.Get(RenderState::Lighting), 0u);
    EXPECT_EQ(rec->Draws()[1].state.Get(RenderState::Lighting), 1u);
    EXPECT_EQ(rec->Draws()[0].call.elementCount, 3u);
    EXPECT_EQ(rec->CallsNamed("SetRenderState"),
              (std::vector<std::string>{"SetRenderState Lighting 0", "SetRenderState Lighting 1"}));
    EXPECT_TRUE(rec->Violations().empty());
    vb->Release();
}

TEST_F(Fixture, EnforcesTheDeviceRules) {
    GfxVertexBuffer* vb = Triangle();
    device->SetVertexFormat(Fvf::XyzDiffuse);
    device->SetStreamSource(0, vb, sizeof(VertexXyzDiffuse));
    // Draw outside a scene.
    EXPECT_EQ(device->DrawPrimitive(PrimitiveType::TriangleList, 0, 1), kGfxInvalidCall);
    // Reading past the buffer.
    device->BeginScene();
    EXPECT_EQ(device->DrawPrimitive(PrimitiveType::TriangleList, 1, 1), kGfxInvalidCall);
    // Lock twice; unlock twice.
    void* p = nullptr;
    EXPECT_EQ(vb->Lock(&p), kGfxOk);
    EXPECT_EQ(vb->Lock(&p), kGfxInvalidCall);
    EXPECT_EQ(device->DrawPrimitive(PrimitiveType::TriangleList, 0, 1), kGfxInvalidCall);
    EXPECT_EQ(vb->Unlock(), kGfxOk);
    EXPECT_EQ(vb->Unlock(), kGfxInvalidCall);
    device->EndScene();
    EXPECT_EQ(device->EndScene(), kGfxInvalidCall);
    // Use after release.
    GfxTexture* tex = nullptr;
    ASSERT_EQ(device->CreateTexture(4, 4, 1, 0, GfxFormat::A8R8G8B8, GfxPool::Managed, &tex),
              kGfxOk);
    EXPECT_EQ(tex->Release(), 0u);
    EXPECT_EQ(device->SetTexture(0, tex), kGfxInvalidCall);
    EXPECT_EQ(rec->Violations().size(), 7u);
    EXPECT_TRUE(rec->Draws().empty());
    vb->Release();
}

TEST_F(Fixture, DeviceReleaseLeavesResourcesInert) {
    GfxVertexBuffer* vb = Triangle();
    GfxTexture* tex = nullptr;
    ASSERT_EQ(device->CreateTexture(2, 2, 1, 0, GfxFormat::A8R8G8B8, GfxPool::Managed, &tex),
              kGfxOk);
    EXPECT_EQ(device->Release(), 0u);
    EXPECT_TRUE(rec->Destroyed());
    void* p = nullptr;
    EXPECT_EQ(vb->Lock(&p), kGfxInvalidCall);
    EXPECT_EQ(vb->Release(), 0u);
    EXPECT_EQ(tex->Release(), 0u);
    // The device itself refuses use after its release.
    EXPECT_EQ(device->BeginScene(), kGfxInvalidCall);
    EXPECT_FALSE(rec->Violations().empty());
}

TEST_F(Fixture, InjectsLossResetAndCreationFaults) {
    rec->faults.loseDeviceOnFrame = 1;
    rec->faults.lostPolls = 2;
    EXPECT_EQ(device->Present(), kGfxOk);
    EXPECT_EQ(device->Present(), kGfxDeviceLost);
    EXPECT_EQ(device->TestCooperativeLevel(), kGfxDeviceLost);
    EXPECT_EQ(device->TestCooperativeLevel(), kGfxDeviceLost);
    EXPECT_EQ(device->TestCooperativeLevel(), kGfxDeviceNotReset);
    device->SetRenderState(RenderState::Lighting, 0);
    EXPECT_EQ(device->Reset(Windowed()), kGfxOk);
    EXPECT_EQ(device->TestCooperativeLevel(), kGfxOk);
    // A reset returns every state to its default.
    EXPECT_EQ(rec->State().Get(RenderState::Lighting), 1u);

    rec->faults.failBufferCreationAfter = 0;
    GfxVertexBuffer* vb = nullptr;
    EXPECT_EQ(device->CreateVertexBuffer(64, 0, Fvf::XyzDiffuse, GfxPool::Managed, &vb),
              kGfxOutOfVideoMemory);
    EXPECT_EQ(vb, nullptr);

    // A default-pool texture alive makes a reset invalid.
    GfxTexture* tex = nullptr;
    ASSERT_EQ(device->CreateTexture(8, 8, 1, GfxUsage::Dynamic, GfxFormat::A8R8G8B8,
                                    GfxPool::Default, &tex),
              kGfxOk);
    EXPECT_EQ(device->Reset(Windowed()), kGfxInvalidCall);
    tex->Release();
    rec->faults.resetResult = kGfxOutOfVideoMemory;
    EXPECT_EQ(device->Reset(Windowed()), kGfxOutOfVideoMemory);
}

TEST_F(Fixture, UpdateTextureCopiesSystemMemoryIntoDefaultPool) {
    GfxTexture* sys = nullptr;
    GfxTexture* vid = nullptr;
    ASSERT_EQ(device->CreateTexture(2, 2, 1, GfxUsage::Dynamic, GfxFormat::A8R8G8B8,
                                    GfxPool::SystemMem, &sys),
              kGfxOk);
    ASSERT_EQ(device->CreateTexture(2, 2, 1, 0, GfxFormat::A8R8G8B8, GfxPool::Default, &vid),
              kGfxOk);
    GfxLockedRect r;
    EXPECT_EQ(vid->LockRect(r), kGfxInvalidCall);  // default pool, not dynamic
    auto fill = [](Vec4* out, const Vec2* uv, const Vec2*, void*) {
        *out = {uv->x, uv->y, 0.0f, 1.0f};
    };
    ASSERT_EQ(FillTexture(*sys, fill, nullptr), kGfxOk);
    EXPECT_EQ(device->UpdateTexture(sys, vid), kGfxOk);
    EXPECT_EQ(device->UpdateTexture(vid, sys), kGfxInvalidCall);
    ASSERT_EQ(sys->LockRect(r), kGfxOk);
    // Texel (1, 0) has its centre at u 0.75, v 0.25.
    EXPECT_EQ(static_cast<std::uint32_t*>(r.bits)[1], 0xFFBF4000u);
    sys->UnlockRect();
    sys->Release();
    vid->Release();
}

TEST_F(Fixture, ColourKeyedTextureFromMemoryIsArgb) {
    // 1 x 2 TGA, 24-bit: magenta above green.
    const std::uint8_t tga[] = {0, 0, 2, 0, 0,  0,    0,    0,    0,    0,    0,    0,
                                1, 0, 2, 0, 24, 0x20, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00};
    GfxTexture* tex = nullptr;
    ASSERT_EQ(CreateTextureFromMemory(*device, tga, sizeof tga, 0xFFFF00FF, GfxFormat::R5G6B5,
                                      GfxPool::Managed, &tex),
              kGfxOk);
    EXPECT_EQ(tex->Format(), GfxFormat::A8R8G8B8);
    GfxLockedRect r;
    ASSERT_EQ(tex->LockRect(r), kGfxOk);
    const auto* t = static_cast<const std::uint32_t*>(r.bits);
    EXPECT_EQ(t[0], 0u);
    EXPECT_EQ(
        *reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(r.bits) + r.pitch),
        0xFF00FF00u);
    tex->UnlockRect();
    tex->Release();
    const char junk[] = "not an image";
    EXPECT_TRUE(GfxFailed(CreateTextureFromMemory(*device, junk, sizeof junk, 0,
                                                  GfxFormat::A8R8G8B8, GfxPool::Managed, &tex)));
    EXPECT_EQ(tex, nullptr);
}

TEST_F(Fixture, DeviceFontDrawsInsideAScene) {
    GfxFont* font = nullptr;
    ASSERT_EQ(device->CreateDeviceFont(8, &font), kGfxOk);
    GfxRect rect{10, 20, 42, 420};
    const int h =
        font->DrawText("Hello", -1, rect, TextFormat::CalcRect | TextFormat::SingleLine, 0);
    EXPECT_GT(h, 0);
    EXPECT_EQ(rect.left, 10);
    EXPECT_EQ(rect.top, 20);
    EXPECT_EQ(rect.bottom, 20 + h);
    EXPECT_GT(rect.right, 10);
    device->BeginScene();
    font->Begin();
    font->DrawText("Hello", -1, rect, TextFormat::SingleLine, 0xFFFF0000);
    font->End();
    device->EndScene();
    ASSERT_EQ(rec->Draws().size(), 1u);
    EXPECT_EQ(rec->Draws()[0].state.fvf, Fvf::RhwDiffuseTex1);
    EXPECT_EQ(rec->Draws()[0].call.primCount, 10u);
    // End put back the states text drawing changed.
    EXPECT_EQ(rec->State().Get(RenderState::AlphaBlendEnable), 0u);
    EXPECT_EQ(rec->State().Get(RenderState::ZEnable), 1u);
    EXPECT_TRUE(rec->Violations().empty());
    font->Release();
}

TEST_F(Fixture, IndicesBeyondTheVerticesAreRefusedAfterEveryChange) {
    GfxVertexBuffer* vb = Triangle();
    GfxIndexBuffer* ib = nullptr;
    ASSERT_EQ(device->CreateIndexBuffer(6, 0, GfxFormat::Index16, GfxPool::Managed, &ib), kGfxOk);
    void* p = nullptr;
    ib->Lock(&p);
    auto* idx = static_cast<std::uint16_t*>(p);
    idx[0] = 0;
    idx[1] = 1;
    idx[2] = 2;
    ib->Unlock();
    device->SetVertexFormat(Fvf::XyzDiffuse);
    device->SetStreamSource(0, vb, sizeof(VertexXyzDiffuse));
    device->SetIndices(ib, 0);
    device->BeginScene();
    EXPECT_EQ(device->DrawIndexedPrimitive(PrimitiveType::TriangleList, 0, 3, 0, 1), kGfxOk);
    EXPECT_EQ(device->DrawIndexedPrimitive(PrimitiveType::TriangleList, 0, 3, 0, 1), kGfxOk);
    ib->Lock(&p);
    static_cast<std::uint16_t*>(p)[2] = 3;
    ib->Unlock();
    EXPECT_EQ(device->DrawIndexedPrimitive(PrimitiveType::TriangleList, 0, 3, 0, 1),
              kGfxInvalidCall);
    ib->Lock(&p);
    static_cast<std::uint16_t*>(p)[2] = 2;
    ib->Unlock();
    device->SetIndices(ib, 1);  // the base vertex moves every index
    EXPECT_EQ(device->DrawIndexedPrimitive(PrimitiveType::TriangleList, 0, 3, 0, 1),
              kGfxInvalidCall);
    device->EndScene();
    EXPECT_EQ(rec->Draws().size(), 2u);
    EXPECT_EQ(rec->Violations().size(), 2u);
    ib->Release();
    vb->Release();
}
