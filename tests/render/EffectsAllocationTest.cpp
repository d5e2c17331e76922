#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/gfx/GlWindow.h"
#include "render/BeamQuad.h"
#include "render/BillboardSet.h"
#include "render/ExhaustFlame.h"
#include "render/LightningBolt.h"
#include "render/ParticleEmitter.h"
#include "render/ShieldHitEffect.h"
#include "render/SpaceEffects.h"
#include "render/Trail.h"
#include "tests/render/EffectsFixture.h"

// This test program counts the allocations of the test's own thread (the GL driver's worker
// threads allocate on their own schedule), so that a frame of effects can show it takes
// none once its buffers exist.
namespace {
std::atomic<long> g_allocations{0};
thread_local bool t_counted = false;
// Out of line, so that the compiler does not pair std::free with operator new.
[[gnu::noinline]] void FreeBlock(void* p) {
    std::free(p);
}
}  // namespace

void* operator new(std::size_t size) {
    if (t_counted) ++g_allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    FreeBlock(p);
}
void operator delete(void* p, std::size_t) noexcept {
    FreeBlock(p);
}

using namespace platform;

namespace {

// The GL device: it keeps no log of its own, so what a frame allocates is the effects'.
struct EffectsAllocationTest : ::testing::Test {
    GlWindow window;
    std::unique_ptr<ScopedWorkDir> folder;
    void SetUp() override {
        t_counted = true;
        folder = std::make_unique<ScopedWorkDir>("effectsalloc");
        ASSERT_TRUE(window.Create("effects", 640, 480)) << "no display";
        ASSERT_EQ(Graphics::InitD3D(window.NativeHandle(), 640, 480, 32, true), kGfxOk);
    }
    void TearDown() override {
        GetScene().ClearLists();
        Graphics::Cleanup();
        folder.reset();
    }
    static void WriteImage(const std::string& name, int w, int h, std::uint32_t rgb) {
        EffectsFixture::WriteImage(name, w, h, rgb);
    }
};

}  // namespace

TEST_F(EffectsAllocationTest, AFrameOfEffectsAllocatesNothingOnceItsBuffersExist) {
    for (int i = 0; i < 4; ++i)
        WriteImage("SFX/lightning" + std::to_string(i) + ".tga", 4, 4, 0xFFFFFF);
    WriteImage("particle.bmp", 4, 4, 0xFFFFFF);
    ParticleEmitter emitter;
    emitter.SetTexture("particle.bmp", 0, GfxFormat::A8R8G8B8);
    emitter.points = 2;
    BeamQuad laser;
    laser.SetTexture("particle.bmp", true);
    laser.end = {0, 0, 50};
    LightningBolt bolt;
    bolt.Init(nullptr);
    bolt.SetEndpoints({100, 0, 0}, {0, 100, 0});
    Trail trail;
    trail.Start({0, 0, 0}, 0.05f, "particle.bmp");
    BillboardSet sprites;
    sprites.SetTexture("particle.bmp", 0, GfxFormat::A8R8G8B8);
    BillboardSet::Sprite s;
    s.halfWidth = s.halfHeight = 1.0f;
    sprites.Add(s);
    SpaceEffects backdrop;
    backdrop.CreateStarfield();
    WriteImage("flame.bmp", 4, 4, 0xFFFFFF);
    WriteImage("shieldmap.bmp", 4, 4, 0xFFFFFF);
    ExhaustFlame flame;
    flame.Init(nullptr, 3.5f, 0.5f);
    ShieldHitEffect shield;
    shield.Init(8.5f);

    const auto frame = [&](int i) {
        // Each frame steps by the same time: EndFrame measures the real one, which a loaded
        // machine stretches, and a longer step emits more particles.
        FrameTime = 0.02f;
        GetScene().ClearLists();
        emitter.Update();
        emitter.Submit();
        bolt.Update(0.01f);
        trail.Update({0, 0, static_cast<float>(i)});
        sprites.MarkChanged(0);
        sprites.BuildVertexBuffer();
        backdrop.UpdateSpaceDust({0, 0, static_cast<float>(i)}, {0, 0, 1}, {0, 0, 1});
        backdrop.SetSunWorld({0, 300000, 300000});
        GetScene().AddObject(&laser, true);
        GetScene().AddObject(&bolt, true);
        GetScene().AddObject(&sprites, true);
        flame.Rebuild();
        GetScene().AddObject(&flame, true);
        shield.Hit({0, 0, 1});
        shield.Update(false);
        GetScene().AddObject(&shield, true);
        Graphics::BeginFrame();
        GetScene().Draw();
        Graphics::BeginText();
        Graphics::EndFrame();
    };
    backdrop.SetSunScreen({400, 300});
    for (int i = 0; i < 200; ++i) frame(i);  // buffers and lists reach their sizes
    const long before = g_allocations.load();
    for (int i = 200; i < 210; ++i) frame(i);
    EXPECT_EQ(g_allocations.load() - before, 0) << "allocations in ten frames of effects";
}
