#pragma once

#include "platform/gfx/GfxDevice.h"

// The render-state groups a drawable asks for (the renderer's RenderFlags bits).
namespace ModelRenderFlags {
constexpr int Lighting = 1;
constexpr int NoCull = 2;
constexpr int SphereMap = 4;
constexpr int AlphaBlend = 8;
constexpr int Additive = 16;
}  // namespace ModelRenderFlags

// The texture cache as model instances use it: shared textures by file name. The
// renderer's TexManager implements it; models never see the cache itself.
class ModelTextureSource {
public:
    // One more reference to the texture of that file, loaded in the given format on first
    // use; null when it cannot be loaded.
    virtual platform::GfxTexture* LoadModelTexture(const char* name,
                                                   platform::GfxFormat format) = 0;
    // Gives back one reference taken with LoadModelTexture.
    virtual void ReleaseModelTexture(platform::GfxTexture* texture) = 0;

protected:
    ~ModelTextureSource() = default;
};

// What model instances draw with: the game's device, the texture cache and the renderer's
// switch of render-state groups (ModelRenderFlags). The renderer sets it once the device
// exists and clears it (all null) when the device goes; instances then create nothing.
struct ModelGraphics {
    platform::GfxDevice* device = nullptr;
    ModelTextureSource* textures = nullptr;
    void (*setRenderFlags)(int flags) = nullptr;
};

void SetModelGraphics(const ModelGraphics& graphics);
const ModelGraphics& GetModelGraphics();
