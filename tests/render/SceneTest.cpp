/*
 * Runs the global scene against a recording device and checks what it draws, in which order and
 * with which state. Mock drawables and mock effects leave a named mark in the device's call log,
 * so their turns can be compared with the scene's own clears, transforms and material calls. The
 * fixture starts the device, hooks in the effects and empties the lists before each test, and
 * undoes this afterwards, because the scene outlives the tests. A frame is BeginFrame, which sets
 * the camera matrices, then Draw, then EndFrame.
 */
#include "render/Scene.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <stdexcept>

#include "platform/gfx/GfxVertex.h"
#include "platform/gfx/RecordingSystem.h"
#include "render/Graphics.h"
#include "render/RenderFlags.h"

using namespace platform;

namespace {

// The mocks write their marks here. It is valid only between the fixture's SetUp and TearDown, and
// the device belongs to the system, not to this pointer.
RecordingDevice* g_device = nullptr;

// Logs its name when drawn. The options make it also record a triangle, change the material or
// throw, each to test one effect on its neighbours.
struct MockDrawable : Drawable {
    explicit MockDrawable(std::string n, bool drawsTriangle = false, bool throws = false)
        : name(std::move(n)), triangle(drawsTriangle), raise(throws) {}
    void Draw(const Matrix4* parent) override {
        EXPECT_EQ(parent, nullptr);
        g_device->Mark(name);
        // Goes straight to the device without touching material or lighting, so the recorded draw
        // shows the state the scene left for it.
        if (triangle) {
            const VertexXyzDiffuse v[3] = {{0, 0, 0, 0}, {1, 0, 0, 0}, {0, 1, 0, 0}};
            Graphics::Device()->SetVertexFormat(Fvf::XyzDiffuse);
            Graphics::Device()->DrawPrimitiveUP(platform::PrimitiveType::TriangleList, 1, v,
                                                sizeof v[0]);
        }
        // Red stays set on the device after this returns, as a careless drawable would leave it.
        if (setsMaterial) {
            GfxMaterial red;
            red.diffuse = {1, 0, 0, 1};
            Graphics::Device()->SetMaterial(red);
        }
        // Thrown after the mark, so the log shows the draw was reached.
        if (raise) throw std::runtime_error("broken effect");
    }
    std::string name;
    bool triangle;
    bool raise;
    bool setsMaterial = false;
};

// Stands in for starfield, dust and flare. It checks that the starfield gets the sky view and the
// dust the scene view, and keeps the vectors it is handed for the tests to read.
struct MockEffects : SceneEffects {
    void CreateStarfield() override { ++created; }
    void DrawStarfield(const Matrix4& skyView) override {
        EXPECT_EQ(skyView, GetScene().SkyViewMatrix());
        g_device->Mark("starfield");
    }
    void UpdateSpaceDust(const Vec3& p, const Vec3&, const Vec3& moved) override {
        lastMoved = moved;
        lastPosition = p;
        g_device->Mark("dust update");
    }
    void DrawSpaceDust(const Matrix4& view) override {
        EXPECT_EQ(view, GetScene().ViewMatrix());
        g_device->Mark("dust");
    }
    void DrawLensFlare() override { g_device->Mark("flare"); }
    void SetSunWorld(const Vec3& p) override { sun = p; }
    void SetSunScreen(const Vec2&) override {}
    int created = 0;
    Vec3 lastMoved, lastPosition, sun;
};

struct SceneFixture : ::testing::Test {
    RecordingSystem system;
    MockEffects effects;
    void SetUp() override {
        Graphics::UseSystem(&system);
        ASSERT_EQ(Graphics::InitD3D(nullptr, 800, 600, 32, true), kGfxOk);
        // The device exists only once InitD3D has succeeded.
        g_device = system.LastDevice();
        GetScene().SetEffects(&effects);
        GetScene().ClearLists();
    }
    void TearDown() override {
        // The skies are unloaded while the device still exists, and the effects are unhooked
        // before the member they point to is destroyed.
        GetScene().LoadBackgroundSky("");
        GetScene().LoadForegroundSky("");
        GetScene().SetEffects(nullptr);
        Graphics::Cleanup();
        Graphics::UseSystem(nullptr);
        g_device = nullptr;
    }
    // The calls a frame's order is judged by.
    std::vector<std::string> Sequence() const {
        std::vector<std::string> out;
        for (const std::string& c : g_device->Calls()) {
            // Keeps marks, depth clears, view changes, material changes, light 1 and indexed
            // draws; the other calls would only blur the order.
            if (c.rfind("Mark ", 0) == 0 || c.rfind("Clear 2", 0) == 0 ||
                c == "SetTransform View" || c == "SetMaterial" ||
                c.rfind("LightEnable 1", 0) == 0 || c.rfind("DrawIndexed", 0) == 0) {
                // Equal indexed draws in a row count as one, since a model may need several. Other
                // repeats stay, because a second clear or material change matters.
                if (!out.empty() && out.back() == c && c.rfind("DrawIndexed", 0) == 0) continue;
                out.push_back(c);
            }
        }
        return out;
    }
    void DrawFrame() {
        Graphics::BeginFrame();
        GetScene().Draw();
        Graphics::EndFrame();
    }
};

}  // namespace

TEST_F(SceneFixture, DrawsEverythingInItsOrder) {
    // Both object lists come out in reverse order of adding: A, B, C are drawn as C, B, A, and T1,
    // T2 as T2, T1.
    MockDrawable a("A"), b("B"), c("C"), t1("T1"), t2("T2"), o1("O1");
    ASSERT_TRUE(GetScene().AddObject(&a, false));
    GetScene().AddObject(&b, false);
    GetScene().AddObject(&c, false);
    GetScene().AddObject(&t1, true);
    GetScene().AddObject(&t2, true);
    GetScene().AddOverlayObject(&o1);
    g_device->ClearCalls();
    Graphics::BeginFrame();
    // Drops what BeginFrame logged, such as its own view transform, so the sequence starts with
    // Draw.
    g_device->ClearCalls();
    GetScene().Draw();
    // The default material is set again ahead of each stage, so none inherits the one before. The
    // second depth clear comes right before the overlay, which therefore can't be hidden by the
    // scene.
    const std::vector<std::string> expected = {"Mark dust update",
                                               "SetTransform View",
                                               "LightEnable 1 0",
                                               "SetMaterial",
                                               "Clear 2 00000000",
                                               "Mark starfield",
                                               "SetTransform View",
                                               "SetMaterial",
                                               "Mark C",
                                               "Mark B",
                                               "Mark A",
                                               "SetMaterial",
                                               "Mark T2",
                                               "Mark T1",
                                               "SetMaterial",
                                               "Mark dust",
                                               "Mark flare",
                                               "Clear 2 00000000",
                                               "SetTransform View",
                                               "Mark O1"};
    EXPECT_EQ(Sequence(), expected);
    // The views set: sky, scene, overlay.
    Graphics::EndFrame();
    EXPECT_TRUE(g_device->Violations().empty());
    EXPECT_EQ(effects.created, 1);
}

TEST_F(SceneFixture, ListsHoldOneFrameAndRepeatSubmissions) {
    MockDrawable a("A");
    GetScene().AddObject(&a, false);
    // Repeats aren't merged: two opaque entries and one transparent entry give three draws. The
    // null submissions below return false and add nothing.
    GetScene().AddObject(&a, false);
    GetScene().AddObject(&a, true);
    EXPECT_FALSE(GetScene().AddObject(nullptr, false));
    EXPECT_FALSE(GetScene().AddObject(nullptr, true));
    EXPECT_FALSE(GetScene().AddOverlayObject(nullptr));
    EXPECT_EQ(GetScene().OpaqueCount(), 2u);
    g_device->ClearCalls();
    DrawFrame();
    EXPECT_EQ(g_device->CallsNamed("Mark A").size(), 3u);
    // The lists are emptied by this call, so the next frame has nothing left to draw.
    GetScene().ClearLists();
    g_device->ClearCalls();
    DrawFrame();
    EXPECT_TRUE(g_device->CallsNamed("Mark A").empty());
}

TEST_F(SceneFixture, ABrokenTransparentDrawableDoesNotEndTheFrame) {
    MockDrawable first("first"), broken("broken", false, true), last("last");
    // Added in reverse, so that the broken one is drawn between the other two. A mark from the
    // last one proves the list went on after the exception.
    GetScene().AddObject(&last, true);
    GetScene().AddObject(&broken, true);
    GetScene().AddObject(&first, true);
    g_device->ClearCalls();
    DrawFrame();
    EXPECT_EQ(g_device->CallsNamed("Mark first").size(), 1u);
    EXPECT_EQ(g_device->CallsNamed("Mark last").size(), 1u);
    EXPECT_TRUE(g_device->Violations().empty());
}

TEST_F(SceneFixture, DefaultMaterialBeforeTheOpaqueList) {
    MockDrawable opaque("opaque", true);
    MockDrawable painter("painter");
    painter.setsMaterial = true;
    // The second pass is the one that counts: the painter ends the first frame with red set, and
    // the opaque triangle must still get the default material.
    for (int frame = 0; frame < 2; ++frame) {
        GetScene().ClearLists();
        GetScene().AddObject(&opaque, false);
        GetScene().AddObject(&painter, true);
        DrawFrame();
        ASSERT_FALSE(g_device->Draws().empty());
        EXPECT_EQ(g_device->Draws().back().state.material, Graphics::DefaultMaterial()) << frame;
        EXPECT_EQ(g_device->Draws().back().state.Get(RenderState::Lighting), 1u);
        // Without this, back() could return a draw from the frame before.
        g_device->ClearDraws();
    }
}

TEST_F(SceneFixture, DialogueLightStaysOnWhileEnabled) {
    GfxLight light;
    light.type = LightType::Directional;
    light.direction = {1, 0, 0};
    GetScene().EnableLight(1, light);
    // Two frames, because the light must survive the scene's own light set-up each time and not
    // just the first.
    DrawFrame();
    DrawFrame();
    EXPECT_TRUE(g_device->State().lightEnabled[1]);
    GetScene().DisableLight(1);
    DrawFrame();
    EXPECT_FALSE(g_device->State().lightEnabled[1]);
    g_device->ClearCalls();
    // Indices 4 and -1 are out of range and must cause no device call at all; the log was cleared
    // just before.
    GetScene().EnableLight(4, light);
    GetScene().DisableLight(-1);
    EXPECT_TRUE(g_device->Calls().empty());
}

TEST_F(SceneFixture, CameraMatricesAndSun) {
    GetScene().SetCameraPosition({10, 0, 0});
    GetScene().SetCameraDirection({0, 0, 1});
    GetScene().SetCameraUp({0, 1, 0});
    Graphics::BeginFrame();
    // The target is position plus direction: (10, 0, 0) + (0, 0, 1) = (10, 0, 1).
    EXPECT_EQ(GetScene().ViewMatrix(), Matrix4::LookAtLH({10, 0, 0}, {10, 0, 1}, {0, 1, 0}));
    // The sky view turns with the camera but ignores its position, so the sky never comes closer.
    EXPECT_EQ(GetScene().SkyViewMatrix(), Matrix4::LookAtLH({0, 0, 0}, {0, 0, 1}, {0, 1, 0}));
    EXPECT_EQ(GetScene().OverlayViewMatrix(),
              Matrix4::LookAtLH({0, 0, -100}, {0, 0, 1000}, {0, 1, 0}));
    // 0.7853982 is a quarter of pi, a 45 degree field of view, and 4/3 is the 800 by 600 window.
    EXPECT_EQ(g_device->State().Get(TransformType::Projection),
              Matrix4::PerspectiveFovLH(0.7853982f, 4.0f / 3.0f, 1.0f, 32000.0f));
    EXPECT_EQ(g_device->State().Get(TransformType::View), GetScene().ViewMatrix());
    // This frame also fixes x = 10 as the previous camera position for the dust check below, where
    // 12 - 10 gives 2.
    GetScene().Draw();
    Graphics::EndFrame();
    GetScene().SetSunOffset({1, 2, 3});
    // The sun is placed relative to the camera: (10, 0, 0) + (1, 2, 3).
    EXPECT_EQ(effects.sun, (Vec3{11, 2, 3}));
    // The dust hears how far the camera moved since the previous frame.
    GetScene().SetCameraPosition({12, 0, 0});
    DrawFrame();
    EXPECT_EQ(effects.lastMoved, (Vec3{2, 0, 0}));
    // The scene is shared, so the camera goes back to the origin for the tests that follow.
    GetScene().SetCameraPosition({0, 0, 0});
}

TEST_F(SceneFixture, SkyLayers) {
    EXPECT_FALSE(GetScene().LoadBackgroundSky(""));
    EXPECT_FALSE(GetScene().LoadBackgroundSky(nullptr));
    EXPECT_FALSE(GetScene().LoadForegroundSky("missing.txt"));
    EXPECT_FALSE(GetScene().LoadForegroundSky("missing.ms3d"));

    // The process id keeps test runs at the same time out of each other's directory.
    const auto dir =
        std::filesystem::temp_directory_path() / ("scene_sky_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir / "MS_Models");
    std::filesystem::copy_file(KORVANE_SHARED_DIR "/fixtures/ms3d/jeep1.ms3d",
                               dir / "MS_Models" / "jeep1.ms3d",
                               std::filesystem::copy_options::overwrite_existing);
    // The model names its texture ".\\jeep1.jpg", beside the model.
    std::filesystem::copy_file(KORVANE_SHARED_DIR "/fixtures/ms3d/jeep1.jpg",
                               dir / "MS_Models" / "jeep1.jpg",
                               std::filesystem::copy_options::overwrite_existing);
    const auto previous = std::filesystem::current_path();
    // Models are looked up in MS_Models below the working directory, so the test has to move
    // there.
    std::filesystem::current_path(dir);
    // An upper-case MS3D ending is still a MilkShape file, looked up without regard to case.
    EXPECT_TRUE(GetScene().LoadBackgroundSky("JEEP1.MS3D"));
    EXPECT_TRUE(GetScene().LoadForegroundSky("jeep1.ms3d"));
    EXPECT_TRUE(GetScene().BackgroundSkyLoaded());
    EXPECT_TRUE(GetScene().ForegroundSkyLoaded());

    Graphics::BeginFrame();
    g_device->ClearCalls();
    GetScene().Draw();
    Graphics::EndFrame();
    // Patches set their own materials: judge the order by draws, clears and marks.
    std::vector<std::string> seq;
    for (const std::string& c : Sequence()) {
        if (c == "SetMaterial" || c == "SetTransform View" || c.rfind("LightEnable", 0) == 0)
            continue;
        // Repeats are dropped once more, because removing the material calls leaves equal draws
        // side by side.
        if (!seq.empty() && seq.back() == c) continue;
        seq.push_back(c);
    }
    // Background sky, depth clear, starfield, clear, foreground sky, clear.
    ASSERT_GE(seq.size(), 7u);
    EXPECT_EQ(seq[0], "Mark dust update");
    // rfind from position 0 that returns 0 means the call starts with this text; the counts after
    // it depend on the model.
    EXPECT_EQ(seq[1].rfind("DrawIndexed", 0), 0u);
    EXPECT_EQ(seq[2], "Clear 2 00000000");
    EXPECT_EQ(seq[3], "Mark starfield");
    EXPECT_EQ(seq[4], "Clear 2 00000000");
    EXPECT_EQ(seq[5].rfind("DrawIndexed", 0), 0u);
    // This clear lets the scene draw over the foreground sky. With no such sky, the order test
    // above has no clear between the starfield and the objects.
    EXPECT_EQ(seq[6], "Clear 2 00000000");
    EXPECT_TRUE(g_device->Violations().empty());

    // A second load replaces the first; an empty name empties the layer.
    EXPECT_TRUE(GetScene().LoadBackgroundSky("jeep1.ms3d"));
    // False here means that no sky is loaded, not that the call did nothing: the layer is emptied.
    EXPECT_FALSE(GetScene().LoadBackgroundSky(""));
    EXPECT_FALSE(GetScene().BackgroundSkyLoaded());
    GetScene().LoadForegroundSky("");
    // Leave the directory before deleting it, and give later tests their old working directory
    // back.
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(dir);
}
