#pragma once

#include "models/ModelInstance.h"
#include "models/ModelTemplate.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/math/Matrix4.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"
#include "render/DrawList.h"
#include "render/SceneEffects.h"
#include "render/TexManager.h"

class Drawable;

// The one 3D scene: the camera state the Camera publishes, the view, sky, overlay and
// projection matrices built from it, two sky layers, the texture cache and three
// per-frame lists of drawables (opaque, transparent, overlay). Owners submit their
// objects again every frame; nothing is sorted and each list is drawn in the reverse order
// of submission. Main thread only.
class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // False for a null drawable or when no node could be allocated: the object is not drawn
    // this frame.
    bool AddObject(Drawable* drawable, bool transparent);
    bool AddOverlayObject(Drawable* drawable);
    void ClearLists();

    // Builds the view, sky, overlay and projection matrices from the camera and sets VIEW and
    // PROJECTION on the device.
    void SetupCamera(platform::GfxDevice& device);
    // Draws the frame's 3D content: skies, starfield, opaque, transparent, space dust, lens
    // flare, then (over a cleared depth buffer) the overlay list.
    void Draw();

    // Lights 0..3 (other indices do nothing). Light 1 is the dialogue light: while it is
    // enabled here the frame leaves it on.
    void EnableLight(int index, const platform::GfxLight& light);
    void DisableLight(int index);

    // Sky layers from a MilkShape file ("...ms3d", read from "MS_Models/") or a text model
    // script (read by its name); false leaves the layer empty.
    bool LoadBackgroundSky(const char* name);
    bool LoadForegroundSky(const char* name);

    // Empties both sky layers (their device objects go with the device at cleanup).
    void UnloadSkies();
    void SetSunOffset(const platform::Vec3& offset);
    void SetSunScreen(const platform::Vec2& position);
    void SetEffects(SceneEffects* effects) { effects_ = effects; }

    void SetCameraPosition(const platform::Vec3& p) { cameraPosition_ = p; }
    void SetCameraDirection(const platform::Vec3& d) { cameraDirection_ = d; }
    void SetCameraUp(const platform::Vec3& u) { cameraUp_ = u; }
    const platform::Vec3& CameraPosition() const { return cameraPosition_; }
    const platform::Vec3& CameraDirection() const { return cameraDirection_; }
    const platform::Vec3& CameraUp() const { return cameraUp_; }
    float AspectRatio() const { return aspectRatio_; }

    const platform::Matrix4& ViewMatrix() const { return view_; }
    const platform::Matrix4& SkyViewMatrix() const { return skyView_; }
    const platform::Matrix4& OverlayViewMatrix() const { return overlayView_; }
    const platform::Matrix4& ProjectionMatrix() const { return projection_; }

    // The texture cache. It lives until the program ends, after every texture holder.
    TexManager& Textures();

    std::size_t OpaqueCount() const { return opaque_.Size(); }
    std::size_t TransparentCount() const { return transparent_.Size(); }
    std::size_t OverlayCount() const { return overlay_.Size(); }
    bool BackgroundSkyLoaded() const { return background_.loaded; }
    bool ForegroundSkyLoaded() const { return foreground_.loaded; }

private:
    struct SkyLayer {
        ModelTemplate model;
        ModelInstance instance;
        ModelTemplate::TextureNames names = {};
        bool loaded = false;
    };

    bool LoadSky(SkyLayer& layer, const char* name, bool foreground);
    void EmptySky(SkyLayer& layer);
    void SetView(const platform::Matrix4& view);

    SkyLayer background_;
    SkyLayer foreground_;
    DrawList opaque_;
    DrawList transparent_;
    DrawList overlay_;
    SceneEffects* effects_ = nullptr;

    platform::Vec3 cameraPosition_;
    platform::Vec3 cameraDirection_{0, 0, 1};
    platform::Vec3 cameraUp_{0, 1, 0};
    platform::Vec3 previousCameraPosition_;
    float aspectRatio_ = 4.0f / 3.0f;
    platform::Matrix4 view_;
    platform::Matrix4 skyView_;
    platform::Matrix4 overlayView_;
    platform::Matrix4 projection_;
    bool cameraSetUp_ = false;
    bool dialogueLightOn_ = false;
    int transparentHigh_ = 50;
};

// The program's one scene.
Scene& GetScene();
