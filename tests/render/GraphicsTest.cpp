/*
 * Drives the static Graphics layer with a recording device and a clock moved by hand, so that
 * device creation, render states, frame timing and recovery from a lost device can be checked
 * without a display. The fixture installs clock, hooks and system before each test; the test then
 * calls Init, works through Graphics, and reads the calls and states the recording device kept.
 * Graphics, the scene and the hook counters are global, so what a test changes must be put back by
 * TearDown or by the test itself.
 */
#include "render/Graphics.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "core/FrameTime.h"
#include "core/Timer.h"
#include "platform/clock/TestClock.h"
#include "platform/gfx/RecordingSystem.h"
#include "render/RenderFlags.h"
#include "render/Scene.h"

using namespace platform;

namespace {

// The hook lambdas capture nothing and report through these globals, which SetUp resets for each
// test.
int g_sleeps = 0;
int g_sleptMs = 0;
// -1 means that the exit hook has not run.
int g_exitCode = -1;
int g_lostCalls = 0;

struct GraphicsFixture : ::testing::Test {
    // Graphics and the timer hold pointers to these two members. TearDown runs before members are
    // destroyed, so the pointers are cleared while both still exist.
    RecordingSystem system;
    TestClock clock{1'000'000'000};

    void SetUp() override {
        g_sleeps = g_sleptMs = g_lostCalls = 0;
        g_exitCode = -1;
        SetTimerClock(&clock);
        Graphics::Hooks hooks;
        // The sleep is only counted, so waiting for a lost device costs the test no real time.
        hooks.sleepMilliseconds = [](int ms) {
            ++g_sleeps;
            g_sleptMs += ms;
        };
        // The code is noted and the hook returns, so the test carries on after Graphics has asked
        // for the program to end.
        hooks.exitProgram = [](int code) { g_exitCode = code; };
        hooks.proceduralTexturesLost = [] { ++g_lostCalls; };
        Graphics::SetHooks(hooks);
        Graphics::UseSystem(&system);
    }
    void TearDown() override {
        // The device goes first, while the system that made it is still installed. Only then are
        // the system, hooks and clock taken out, so nothing global points into this fixture once
        // the test is over.
        Graphics::Cleanup();
        Graphics::UseSystem(nullptr);
        Graphics::SetHooks({});
        SetTimerClock(nullptr);
    }
    // Dereferences the newest device the system made, so Init must have succeeded first.
    RecordingDevice& Device() { return *system.LastDevice(); }
    // A failed ASSERT leaves only this helper, not the test that called it. The window handle is
    // an arbitrary value that just has to turn up again in the present parameters.
    void Init(int w = 1024, int h = 768, int depth = 32, bool windowed = true) {
        ASSERT_EQ(Graphics::InitD3D(reinterpret_cast<void*>(0x1234), w, h, depth, windowed),
                  kGfxOk);
    }
    // The clock moves only between begin and end, so a frame lasts exactly the given seconds and
    // no time passes between frames.
    void Frame(double seconds) {
        Graphics::BeginFrame();
        clock.AdvanceSeconds(seconds);
        Graphics::EndFrame();
    }
};

}  // namespace

TEST_F(GraphicsFixture, PresentParametersForSizesDepthsAndModes) {
    struct Case {
        int w, h, depth;
        bool windowed;
        std::uint32_t bw, bh;
        GfxFormat format;
        std::uint32_t interval;
    };
    // The desktop mode is the fallback for sizes that are too small, hence the 1280 x 1024 in some
    // of the expected results.
    system.displayMode = {1280, 1024, 60, GfxFormat::X8R8G8B8};
    // A width below 640 or a height below 480 replaces both sizes: 640 x 479 becomes 1280 x 1024,
    // while 640 x 480 is taken as asked. Depth 16 gives R5G6B5 only in full screen at an accepted
    // size; windowed or after the fallback, the format is the desktop's. The interval depends on
    // the windowed flag alone.
    const Case cases[] = {
        {1024, 768, 16, false, 1024, 768, GfxFormat::R5G6B5, PresentInterval::One},
        {1024, 768, 32, false, 1024, 768, GfxFormat::X8R8G8B8, PresentInterval::One},
        {800, 600, 24, false, 800, 600, GfxFormat::X8R8G8B8, PresentInterval::One},
        {1024, 768, 16, true, 1024, 768, GfxFormat::X8R8G8B8, PresentInterval::Default},
        {0, 768, 16, false, 1280, 1024, GfxFormat::X8R8G8B8, PresentInterval::One},
        {600, 400, 16, false, 1280, 1024, GfxFormat::X8R8G8B8, PresentInterval::One},
        {640, 479, 32, true, 1280, 1024, GfxFormat::X8R8G8B8, PresentInterval::Default},
        {640, 480, 16, false, 640, 480, GfxFormat::R5G6B5, PresentInterval::One},
    };
    for (const Case& c : cases) {
        Init(c.w, c.h, c.depth, c.windowed);
        // The list gains an entry for each creation attempt over the whole loop, so the last one
        // belongs to this case.
        const PresentParameters& p = system.CreateCalls().back().params;
        EXPECT_EQ(p.backBufferWidth, c.bw) << c.w << "x" << c.h;
        EXPECT_EQ(p.backBufferHeight, c.bh);
        EXPECT_EQ(p.backBufferFormat, c.format) << c.w << "x" << c.h << " " << c.depth;
        EXPECT_EQ(p.presentationInterval, c.interval);
        EXPECT_EQ(p.windowed, c.windowed);
        EXPECT_EQ(p.backBufferCount, 1u);
        EXPECT_EQ(p.swapEffect, SwapEffect::Flip);
        EXPECT_TRUE(p.enableAutoDepthStencil);
        EXPECT_EQ(p.autoDepthStencilFormat, GfxFormat::D16);
        EXPECT_EQ(p.deviceWindow, reinterpret_cast<void*>(0x1234));
        EXPECT_EQ(ScreenWidth, static_cast<int>(c.bw));
        EXPECT_EQ(ScreenHeight, static_cast<int>(c.bh));
        EXPECT_EQ(system.CreateCalls().back().flags, GfxCreate::HardwareVertexProcessing);
        Graphics::Cleanup();
    }
    // With no vertex processing capability reported, the device must be created with software
    // processing instead.
    system.caps.vertexProcessingCaps = 0;
    Init();
    EXPECT_EQ(system.CreateCalls().back().flags, GfxCreate::SoftwareVertexProcessing);
}

TEST_F(GraphicsFixture, DepthFormatFallbackAndFailures) {
    // The first attempt asks for D16 and is refused; the second asks for D32 and succeeds, which
    // makes two creation calls.
    system.refusedDepthFormats = {GfxFormat::D16};
    Init();
    ASSERT_EQ(system.CreateCalls().size(), 2u);
    EXPECT_EQ(system.CreateCalls()[1].params.autoDepthStencilFormat, GfxFormat::D32);
    Graphics::Cleanup();

    // With both depth formats refused there is nothing left to try: InitD3D reports failure and no
    // device remains.
    system.refusedDepthFormats = {GfxFormat::D16, GfxFormat::D32};
    EXPECT_EQ(Graphics::InitD3D(nullptr, 1024, 768, 32, true), kGfxFail);
    EXPECT_EQ(Graphics::Device(), nullptr);
    // The depth formats are allowed again so that the failing display mode query is the only cause
    // of the next failure.
    system.refusedDepthFormats.clear();
    system.failDisplayMode = true;
    EXPECT_EQ(Graphics::InitD3D(nullptr, 1024, 768, 32, true), kGfxFail);
}

TEST_F(GraphicsFixture, StartStatesAndFontFailureIsNotFatal) {
    // Set before Init, because the font is created along with the device.
    system.deviceFaults.failFontCreation = true;
    Init();
    const DeviceState& s = Device().State();
    EXPECT_EQ(s.Get(RenderState::Lighting), 0u);
    EXPECT_EQ(s.Get(RenderState::CullMode), Cull::CounterClockwise);
    EXPECT_EQ(s.Get(RenderState::EdgeAntialias), 1u);
    EXPECT_EQ(s.Get(0, TextureStageState::MinFilter), TexFilter::Anisotropic);
    EXPECT_EQ(Graphics::ClearColour(), 0xFF000008u);
    EXPECT_FLOAT_EQ(FrameTime, 0.0001f);
    // The colour is packed as alpha, red, green, blue with full alpha: 0, 5, 10 becomes FF 00 05
    // 0A.
    Graphics::SetClearColour(0, 5, 10);
    EXPECT_EQ(Graphics::ClearColour(), 0xFF00050Au);
    Graphics::SetDebugTextColour(255, 0, 0);
    Graphics::BeginFrame();
    // Without a font this call must return without drawing, while the frame around it still clears
    // to the chosen colour.
    Graphics::DebugTextAt(5, 5, "no font, no text");
    Graphics::EndFrame();
    EXPECT_TRUE(Device().Draws().empty());
    EXPECT_EQ(Device().LastClearColour(), 0xFF00050Au);
    EXPECT_TRUE(Device().Violations().empty());
}

TEST_F(GraphicsFixture, FrameTimeAveragesFourFramesAndCapsAtATenth) {
    Init();
    Frame(0.010);
    // (0.010 + 3 x 0.025) / 4
    EXPECT_NEAR(FrameTime, 0.02125f, 1e-5f);
    // Three more frames push the last of the starting 0.025 values out of the four-frame window.
    Frame(0.010);
    Frame(0.010);
    Frame(0.010);
    EXPECT_NEAR(FrameTime, 0.010f, 1e-5f);
    // (2.0 + 3 x 0.010) / 4 is 0.5075, which is cut to 0.1. The cap acts on the average: capping
    // the 2.0 s frame itself would give 0.0325.
    Frame(2.0);
    EXPECT_FLOAT_EQ(FrameTime, 0.1f);
    // The long frame counts until four newer ones have replaced it.
    Frame(0.010);
    Frame(0.010);
    Frame(0.010);
    Frame(0.010);
    EXPECT_NEAR(FrameTime, 0.010f, 1e-5f);
}

TEST_F(GraphicsFixture, RenderFlagsSendOnlyChanges) {
    Init();
    Device().ClearCalls();
    Graphics::SetRenderFlags(RenderFlags::AlphaBlend);
    // This has to be a copy. A reference would follow the growing log, and the comparison below
    // would then hold whatever was sent.
    const auto first = Device().Calls();
    EXPECT_FALSE(first.empty());
    Graphics::SetRenderFlags(RenderFlags::AlphaBlend);
    Graphics::SetRenderFlags(RenderFlags::AlphaBlend);
    EXPECT_EQ(Device().Calls(), first);
    // AlphaBlend also enables the alpha test.
    EXPECT_EQ(Device().State().Get(RenderState::AlphaTestEnable), 1u);
    EXPECT_EQ(Device().State().Get(RenderState::AlphaFunc), Cmp::Greater);

    Device().ClearCalls();
    // AlphaBlend is already in force, so turning Lighting on is the only change and exactly one
    // call goes out.
    Graphics::SetRenderFlags(RenderFlags::AlphaBlend | RenderFlags::Lighting);
    EXPECT_EQ(Device().Calls(), (std::vector<std::string>{"SetRenderState Lighting 1"}));
}

// Additive and AlphaBlend write some of the same states, such as the blend switch and factors. If
// a new group came on before the old one went off, the old one's switch-off would undo it.
TEST_F(GraphicsFixture, EveryGroupGoesOffBeforeAnyComesOn) {
    Init();
    // Additive -> AlphaBlend: the cut-out must end up blended, not opaque.
    Graphics::SetRenderFlags(RenderFlags::Additive);
    Graphics::SetRenderFlags(RenderFlags::AlphaBlend);
    // Refers to the device's live state, so the later checks see each new flag change without
    // fetching it again.
    const DeviceState& s = Device().State();
    EXPECT_EQ(s.Get(RenderState::AlphaBlendEnable), 1u);
    EXPECT_EQ(s.Get(RenderState::SrcBlend), Blend::SrcAlpha);
    EXPECT_EQ(s.Get(RenderState::DestBlend), Blend::InvSrcAlpha);
    EXPECT_EQ(s.Get(0, TextureStageState::AlphaOp), TexOp::Modulate);
    EXPECT_EQ(s.Get(RenderState::ZWriteEnable), 1u);
    // AlphaBlend -> Additive: blending stays on with ONE, ONE.
    Graphics::SetRenderFlags(RenderFlags::Additive);
    EXPECT_EQ(s.Get(RenderState::AlphaBlendEnable), 1u);
    EXPECT_EQ(s.Get(RenderState::SrcBlend), Blend::One);
    EXPECT_EQ(s.Get(RenderState::DestBlend), Blend::One);
    EXPECT_EQ(s.Get(RenderState::AlphaTestEnable), 0u);
    EXPECT_EQ(s.Get(RenderState::ZWriteEnable), 0u);
    // AlphaBlend|Additive -> AlphaBlend: the group that stays on still blends.
    Graphics::SetRenderFlags(RenderFlags::AlphaBlend | RenderFlags::Additive);
    // AlphaBlend's own bit does not change here, but Additive going off also turns blending off.
    // AlphaBlend therefore has to be applied again, although it was already set.
    Graphics::SetRenderFlags(RenderFlags::AlphaBlend);
    EXPECT_EQ(s.Get(RenderState::AlphaBlendEnable), 1u);
    EXPECT_EQ(s.Get(RenderState::SrcBlend), Blend::SrcAlpha);
    EXPECT_EQ(s.Get(RenderState::DestBlend), Blend::InvSrcAlpha);
    EXPECT_EQ(s.Get(RenderState::AlphaTestEnable), 1u);
    EXPECT_EQ(s.Get(RenderState::ZWriteEnable), 1u);
    // AlphaBlend|Additive -> Additive: ONE, ONE again.
    Graphics::SetRenderFlags(RenderFlags::AlphaBlend | RenderFlags::Additive);
    Graphics::SetRenderFlags(RenderFlags::Additive);
    EXPECT_EQ(s.Get(RenderState::AlphaBlendEnable), 1u);
    EXPECT_EQ(s.Get(RenderState::SrcBlend), Blend::One);
    EXPECT_EQ(s.Get(RenderState::DestBlend), Blend::One);
    EXPECT_EQ(s.Get(RenderState::ZWriteEnable), 0u);
    // The linear filters of Additive stay after it goes.
    Graphics::SetRenderFlags(0);
    EXPECT_EQ(s.Get(0, TextureStageState::MinFilter), TexFilter::Linear);
    EXPECT_EQ(s.Get(RenderState::AlphaBlendEnable), 0u);
    // SphereMap loads the sky view times the sphere-map matrix.
    Graphics::SetRenderFlags(RenderFlags::SphereMap);
    EXPECT_EQ(s.Get(0, TextureStageState::TexCoordIndex), TexCoord::CameraSpaceNormal);
    EXPECT_EQ(s.Get(TransformType::Texture0),
              GetScene().SkyViewMatrix() * Graphics::SphereMapMatrix());
    // Both the coordinate source and the texture matrix must go back, or later textures would
    // still be mapped by the camera-space normals.
    Graphics::SetRenderFlags(0);
    EXPECT_EQ(s.Get(0, TextureStageState::TexCoordIndex), 0u);
    EXPECT_EQ(s.Get(TransformType::Texture0), Matrix4::Identity());
}

// Z writes are on only while Additive is off and no disable is in force. Both conditions are
// remembered separately, so lifting one does not override the other.
TEST_F(GraphicsFixture, OneRuleOwnsZWrites) {
    Init();
    const DeviceState& s = Device().State();
    struct Step {
        int flags;    // -1: leave
        int disable;  // -1: leave, else SetZWriteDisabled(disable)
        std::uint32_t zwrite;
    };
    // The steps build on each other, so their order matters: the disable from the second step
    // lasts until the sixth lifts it.
    const Step steps[] = {
        {RenderFlags::Additive, -1, 0},
        {-1, 1, 0},
        {0, -1, 0},  // Additive off, a disable still in force
        {RenderFlags::AlphaBlend, -1, 0},
        {0, -1, 0},  // AlphaBlend off does not undo the disable
        {-1, 0, 1},
        {RenderFlags::Additive, -1, 0},
        {-1, 0, 0},  // allowing Z writes while Additive is set
        {RenderFlags::Lighting, -1, 1},
    };
    for (const Step& st : steps) {
        if (st.flags >= 0) Graphics::SetRenderFlags(st.flags);
        if (st.disable >= 0) Graphics::SetZWriteDisabled(st.disable != 0);
        EXPECT_EQ(s.Get(RenderState::ZWriteEnable), st.zwrite) << st.flags << " " << st.disable;
    }
    // Z writes are already allowed at this point, so asking for the same again must send nothing
    // to the device.
    Device().ClearCalls();
    Graphics::SetZWriteDisabled(false);
    EXPECT_TRUE(Device().CallsNamed("SetRenderState ZWriteEnable").empty());
    Graphics::SetRenderFlags(RenderFlags::Additive);
    // The reset drops the remembered flags as well as the device states. Otherwise the next
    // SetRenderFlags would compare with flags no longer applied and leave out calls it needs.
    Graphics::ResetRenderStates();
    EXPECT_EQ(Graphics::RenderFlagsInForce(), 0);
    EXPECT_EQ(s.Get(RenderState::ZWriteEnable), 1u);
    EXPECT_EQ(s.Get(RenderState::AlphaBlendEnable), 0u);
}

TEST_F(GraphicsFixture, DeviceLossSleepsResetsAndRestores) {
    // Frames count from 0, so the first frame passes and the second loses the device.
    system.deviceFaults.loseDeviceOnFrame = 1;
    // The device stays lost for two polls, which gives two failed restores before the one that
    // succeeds.
    system.deviceFaults.lostPolls = 2;
    Init();
    Graphics::SetAmbient(10, 20, 30);
    // A second light next to the scene's own shows that the restore brings back lights enabled
    // later too.
    GfxLight dialogue;
    dialogue.type = LightType::Directional;
    dialogue.direction = {1, 0, 0};
    GetScene().EnableLight(1, dialogue);
    // These flags are in force at the loss, so the neutral states checked afterwards can only come
    // from the restore.
    Graphics::SetRenderFlags(RenderFlags::Lighting | RenderFlags::Additive);
    Frame(0.01);
    EXPECT_FALSE(Graphics::IsDeviceLost());
    Frame(0.01);
    ASSERT_TRUE(Graphics::IsDeviceLost());
    // The hook runs when the loss is noticed, before any attempt to restore.
    EXPECT_EQ(g_lostCalls, 1);

    // Each failed attempt sleeps once for 100 ms, hence 2 sleeps and 200 ms in total.
    EXPECT_FALSE(Graphics::TryRestoreDevice());
    EXPECT_FALSE(Graphics::TryRestoreDevice());
    EXPECT_EQ(g_sleeps, 2);
    EXPECT_EQ(g_sleptMs, 200);
    // Emptied so that the first Present found below is the one made by the restore.
    Device().ClearCalls();
    EXPECT_TRUE(Graphics::TryRestoreDevice());
    EXPECT_FALSE(Graphics::IsDeviceLost());
    EXPECT_EQ(Device().ResetCount(), 1u);
    EXPECT_EQ(g_exitCode, -1);

    // Caches back at the defaults, remembered states re-applied.
    EXPECT_EQ(Graphics::RenderFlagsInForce(), 0);
    EXPECT_TRUE(Graphics::ZWritesOn());
    const DeviceState& s = Device().State();
    EXPECT_EQ(s.Get(RenderState::Ambient), 0xFF0A141Eu);
    // Ambient is remembered and comes back as 10, 20, 30, but the Lighting flag set before the
    // loss does not.
    EXPECT_EQ(s.Get(RenderState::Lighting), 0u);
    EXPECT_EQ(s.Get(RenderState::ZWriteEnable), 1u);
    EXPECT_EQ(s.Get(0, TextureStageState::MagFilter), TexFilter::Anisotropic);
    EXPECT_TRUE(s.lightEnabled[0]);
    EXPECT_EQ(s.lights[0].direction, (Vec3{0, -3, 3}));
    EXPECT_TRUE(s.lightEnabled[1]);
    EXPECT_EQ(s.material, Graphics::DefaultMaterial());
    // The one present after the reset shows a cleared back buffer.
    const auto& calls = Device().Calls();
    const auto present = std::find(calls.begin(), calls.end(), "Present");
    // Both checks guard the step back to the call before Present.
    ASSERT_NE(present, calls.end());
    ASSERT_NE(present, calls.begin());
    EXPECT_EQ(*(present - 1), "Clear 3 FF000008");
    EXPECT_TRUE(Device().Violations().empty());
    // The scene is global and outlives this test, so the extra light must be switched off by hand.
    GetScene().DisableLight(1);
}

TEST_F(GraphicsFixture, FailedResetEndsTheProgramWithCodeThree) {
    system.deviceFaults.loseDeviceOnFrame = 0;
    // The device can be polled again, but its reset fails. That is treated as final, unlike a
    // device that is still lost, which is only waited for.
    system.deviceFaults.resetResult = kGfxOutOfVideoMemory;
    Init();
    Frame(0.01);
    ASSERT_TRUE(Graphics::IsDeviceLost());
    Graphics::TryRestoreDevice();
    EXPECT_EQ(g_exitCode, 3);
}

TEST_F(GraphicsFixture, CleanupLeavesLateReleasesHarmless) {
    Init();
    GfxTexture* tex =
        GetScene().Textures().Load("no-such-file.bmp", false, false, 0, GfxFormat::A8R8G8B8);
    EXPECT_EQ(tex, nullptr);
    // This buffer is deliberately still held when Cleanup drops the device.
    GfxVertexBuffer* vb = nullptr;
    ASSERT_EQ(Graphics::Device()->CreateVertexBuffer(64, 0, Fvf::XyzDiffuse, GfxPool::Managed, &vb),
              kGfxOk);
    Graphics::Cleanup();
    EXPECT_EQ(Graphics::Device(), nullptr);
    // The caller's reference is the last one, so the count falls to 0 even though the device has
    // gone from Graphics.
    EXPECT_EQ(vb->Release(), 0u);
    // Frame calls without a device do nothing.
    Graphics::BeginFrame();
    Graphics::EndFrame();
    Graphics::SetRenderFlags(RenderFlags::Additive);
}
