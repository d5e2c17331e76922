/*
 * Draws a frame in a fixed order from what was submitted for it. Owners push drawables into three
 * lists, SetupCamera turns the stored camera vectors into matrices, and Draw walks skies, lists
 * and effects, switching the device between the sky, world and overlay views. Draw takes its views
 * from those matrices, so SetupCamera has to run first. Draw does not empty the lists either:
 * without ClearLists before the next round of submissions, old objects are drawn again. A sky
 * layer pairs a model template with an instance, and LoadSky fills both or leaves the layer
 * unloaded.
 */
#include "render/Scene.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "core/DebugTrace.h"
#include "core/NoCase.h"
#include "platform/fs/FileSystem.h"
#include "render/Graphics.h"
#include "render/RenderFlags.h"

using namespace platform;

namespace {

// The cache is built in static storage and never destroyed, so that texture holders torn
// down at program end (pooled model instances, the skies) still find it; their releases
// then reach textures whose device is gone, which makes them harmless.
TexManager& TextureCache() {
    alignas(TexManager) static unsigned char storage[sizeof(TexManager)];
    static TexManager* cache = new (storage) TexManager();
    return *cache;
}

// Compares the last four letters without regard to case and asks for no dot: "sky.ms3d" and
// "SKY.MS3D" both count.
bool EndsWithMs3d(const char* name) {
    const std::size_t n = std::strlen(name);
    return EndsWithNoCase(name, n, "ms3d", 4);
}

}  // namespace

Scene& GetScene() {
    static Scene scene;
    return scene;
}

Scene::Scene() {
    TextureCache();
}

Scene::~Scene() {
    ClearLists();
    EmptySky(foreground_);
    EmptySky(background_);
}

TexManager& Scene::Textures() {
    return TextureCache();
}

bool Scene::AddObject(Drawable* drawable, bool transparent) {
    return (transparent ? transparent_ : opaque_).PushFront(drawable);
}

bool Scene::AddOverlayObject(Drawable* drawable) {
    return overlay_.PushFront(drawable);
}

void Scene::ClearLists() {
    opaque_.Clear();
    transparent_.Clear();
    overlay_.Clear();
}

void Scene::SetupCamera(GfxDevice& device) {
    if (!cameraSetUp_) {
        cameraSetUp_ = true;
        // Asked for on the first call only, so SetEffects has to come earlier. Effects handed over
        // later are drawn, but the scene does not tell them to create the starfield.
        if (effects_) effects_->CreateStarfield();
        device.SetTransform(TransformType::World, Matrix4::Identity());
        // Neither follows the camera: built once.
        overlayView_ = Matrix4::LookAtLH({0, 0, -100}, {0, 0, 1000}, {0, 1, 0});
        // 45 degrees of vertical view, with depth from 1 to 32000. The overlay shares it: from its
        // eye at z = -100, the plane z = 0 shows about 41.4 units above and below the centre (100
        // * tan 22.5 degrees) and about 55.2 to each side at 4:3.
        projection_ = Matrix4::PerspectiveFovLH(0.7853982f, aspectRatio_, 1.0f, 32000.0f);
    }
    // The target is position plus direction, so the direction needs no unit length, but it must be
    // neither zero nor parallel to the up vector.
    view_ = Matrix4::LookAtLH(cameraPosition_, cameraPosition_ + cameraDirection_, cameraUp_);
    device.SetTransform(TransformType::View, view_);
    // The same turn with the eye at the origin: the skies rotate with the camera but never come
    // nearer.
    skyView_ = Matrix4::LookAtLH({0, 0, 0}, cameraDirection_, cameraUp_);
    // A reset device holds its defaults again: the projection goes to it every frame.
    device.SetTransform(TransformType::Projection, projection_);
}

void Scene::SetView(const Matrix4& view) {
    if (GfxDevice* device = Graphics::Device()) device->SetTransform(TransformType::View, view);
}

void Scene::Draw() {
    GfxDevice* device = Graphics::Device();
    if (device == nullptr) return;

    // Movement is measured from the position stored by the last frame that was drawn. A frame that
    // returns above for want of a device leaves that position alone, so the next movement covers
    // the gap.
    if (effects_) {
        effects_->UpdateSpaceDust(cameraPosition_, cameraDirection_,
                                  cameraPosition_ - previousCameraPosition_);
    }
    Graphics::SetRenderFlags(RenderFlags::NoCull);
    SetView(skyView_);
    Graphics::SetZWriteDisabled(false);
    // The dialogue light stays on for as long as the dialogue keeps it enabled.
    if (!dialogueLightOn_) Graphics::DisableLight(1);
    // The skies and the opaque list draw with the default material, whatever the previous
    // frame's last drawable left behind.
    Graphics::ApplyDefaultMaterial();

    // Depth is cleared after each sky so that no world object can end up behind one, whatever its
    // distance. The stars come between the two: over the background, under the foreground.
    if (background_.loaded) background_.instance.Draw(nullptr);
    Graphics::ClearDepth();
    if (effects_) effects_->DrawStarfield(skyView_);
    if (foreground_.loaded) {
        Graphics::ClearDepth();
        foreground_.instance.Draw(nullptr);
        Graphics::ClearDepth();
    }

    Graphics::SetZWriteDisabled(false);
    SetView(view_);
    Graphics::SetRenderFlags(RenderFlags::Lighting);
    Graphics::ApplyDefaultMaterial();
    opaque_.ForEach([](Drawable* d) { d->Draw(nullptr); });

    // An opaque drawable may leave a second texture stage set, which would then be mixed into the
    // transparent ones.
    Graphics::ApplyDefaultMaterial();
    device->SetTexture(1, nullptr);
    device->SetTextureStageState(1, TextureStageState::ColorOp, TexOp::Disable);

    int count = 0;
    // Only this list is guarded; an exception from an opaque or overlay drawable leaves Draw. One
    // that throws here is still counted.
    transparent_.ForEach([&count](Drawable* d) {
        try {
            d->Draw(nullptr);
        } catch (...) {
            // One broken effect must not end the frame.
        }
        ++count;
    });
    // The mark starts at 50 and only rises: 51 objects are traced once, and then it takes 52 to
    // trace again.
    if (count > transparentHigh_) {
        DebugTrace("SCENE: Transparent Object Count = %d (new high)\n", count);
        transparentHigh_ = count;
    }

    Graphics::ApplyDefaultMaterial();
    device->SetTexture(1, nullptr);
    device->SetTextureStageState(1, TextureStageState::ColorOp, TexOp::Disable);
    if (effects_) effects_->DrawSpaceDust(view_);
    previousCameraPosition_ = cameraPosition_;
    if (effects_) effects_->DrawLensFlare();

    // The overlay has a fixed camera of its own, so depths left by the world mean nothing to it
    // and would cut holes in it.
    Graphics::ClearDepth();
    SetView(overlayView_);
    overlay_.ForEach([](Drawable* d) { d->Draw(nullptr); });
}

void Scene::EnableLight(int index, const GfxLight& light) {
    if (index < 0 || index > 3) return;
    // Draw reads this flag; with it unset, light 1 is switched off at the start of the next frame.
    if (index == 1) dialogueLightOn_ = true;
    Graphics::SetLight(static_cast<std::uint32_t>(index), light);
}

void Scene::DisableLight(int index) {
    if (index < 0 || index > 3) return;
    if (index == 1) dialogueLightOn_ = false;
    Graphics::DisableLight(static_cast<std::uint32_t>(index));
}

void Scene::SetSunOffset(const Vec3& offset) {
    // The offset becomes a world position here, using the camera as it stands now, so set the
    // camera position first.
    if (effects_) effects_->SetSunWorld(cameraPosition_ + offset);
}

void Scene::SetSunScreen(const Vec2& position) {
    if (effects_) effects_->SetSunScreen(position);
}

void Scene::UnloadSkies() {
    EmptySky(foreground_);
    EmptySky(background_);
}

void Scene::EmptySky(SkyLayer& layer) {
    // The instance gives its buffers and textures back before its template goes.
    layer.instance.ReleaseDeviceObjects();
    layer.model.Release();
    layer.loaded = false;
}

bool Scene::LoadBackgroundSky(const char* name) {
    return LoadSky(background_, name, false);
}
bool Scene::LoadForegroundSky(const char* name) {
    return LoadSky(foreground_, name, true);
}

bool Scene::LoadSky(SkyLayer& layer, const char* name, bool foreground) {
    // Emptying comes before the name check, so a null or empty name unloads the layer and returns
    // false.
    if (layer.loaded) EmptySky(layer);
    if (name == nullptr || name[0] == '\0') return false;

    std::memset(layer.names, 0, sizeof layer.names);
    bool ok = false;
    if (EndsWithMs3d(name)) {
        const std::string path = std::string("MS_Models/") + name;
        FILE* file = OpenFile(path, "rb");
        if (file == nullptr) {
            DebugTrace("Couldn't find model file!\n");
            return false;
        }
        ok = layer.model.LoadMilkshape(file, &layer.names, name, foreground);
        std::fclose(file);
    } else {
        FILE* file = OpenFile(name, "r");
        if (file == nullptr) {
            DebugTrace("Couldn't find model file!\n");
            return false;
        }
        DebugTrace("Loading QMX Text Model for sky '%s'", name);
        // LoadScript is not given the name table, so a script sky gets these three textures
        // whatever its file is called.
        std::snprintf(layer.names[0], sizeof layer.names[0], "%s", "ms3d\\saturn2.bmp");
        std::snprintf(layer.names[1], sizeof layer.names[1], "%s", "ms3d\\neb1.bmp");
        std::snprintf(layer.names[2], sizeof layer.names[2], "%s", "ms3d\\lghost.bmp");
        ok = layer.model.LoadScript(file);
        std::fclose(file);
    }
    if (!ok) {
        DebugTrace("Error while reading sky model '%s'\n", name);
        EmptySky(layer);
        return false;
    }
    if (!layer.instance.SetTemplate(&layer.model, &layer.names)) {
        DebugTrace("Failed to create base model from template.\n");
        EmptySky(layer);
        return false;
    }
    // A foreground MilkShape sky is unlit and additive: it brightens the background and stars
    // already drawn, and its black parts leave them unchanged. Script skies keep the patch
    // settings LoadScript gave them.
    if (foreground && EndsWithMs3d(name)) {
        for (int patch = 0; patch < layer.model.patchCount; ++patch) {
            layer.model.SetPatchLit(patch, false);
            layer.model.SetPatchAdditive(patch, true);
        }
    }
    layer.loaded = true;
    return true;
}
