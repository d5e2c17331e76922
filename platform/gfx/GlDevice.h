#pragma once

#include "platform/gfx/DeviceCore.h"

#include <array>
#include <cstdint>

namespace platform {

class MemoryTexture;

// The device over OpenGL 2.1 fixed function. Every call only updates the state shadow
// (DeviceCore); each draw compares the shadow with what GL last received and sends only
// the differences. GL starts at the device defaults, not at its own.
class GlDevice final : public DeviceCore {
public:
    // Takes over a current GL context made on window (an SDL_Window*).
    static GfxResult Create(const PresentParameters& params, void* window, void* context,
                            GfxDevice** out);

protected:
    GfxResult DoReset(const PresentParameters& params) override;
    GfxResult DoPresent() override;
    GfxResult DoClear(std::uint32_t flags, std::uint32_t colour, float z,
                      std::uint32_t stencil) override;
    GfxResult DoDraw(const DrawCall& call) override;
    GfxResult DoReadBackBuffer(std::vector<std::uint32_t>& argb) override;
    void DoFreeBackendObject(MemoryResource& resource) override;
    void DoShutdown() override;

private:
    GlDevice(const PresentParameters& params, void* window, void* context);

    // What one texture unit was last told.
    struct UnitSetup {
        bool enabled = false;
        std::uint32_t texture = 0;      // GL name bound
        std::uint32_t colour[10] = {};  // combine mode, scale, three sources, three operands
        std::uint32_t alpha[9] = {};
        std::uint32_t envColour = 0;
        bool texGen = false;
        bool texMatrix = false;
        Matrix4 matrix;
        bool operator==(const UnitSetup& o) const;
    };

    void ApplyWindow(const PresentParameters& params);
    void ApplyAll();
    void ApplyRenderStates(bool pretransformed);
    void ApplyMatrices(bool pretransformed);
    void ApplyLights();
    void ApplyMaterial();
    void ApplyTextures(std::uint32_t& activeUnits);
    void ApplyViewport();
    // Sends the viewport when GL holds another one.
    void SyncViewport();
    std::uint32_t TextureName(MemoryTexture& texture, std::uint32_t stage);
    void SetupArrays(const DrawCall& call, std::uint32_t activeUnits);
    void BindArrayBuffer(std::uint32_t name);
    void BindElementBuffer(std::uint32_t name);
    // Makes the buffer's GL object on first use, binds it (as the element buffer, or as
    // the array buffer) and uploads the contents when GL's copy is older.
    void SyncBuffer(MemoryResource& buffer, bool elements, const void* contents,
                    std::uint32_t length, GfxPool pool);

    void* window_;
    void* context_;
    std::uint32_t whiteTexture_ = 0;

    DeviceState applied_;
    bool valid_ = false;  // applied_ matches GL
    bool lighting_ = false;
    bool colourMaterial_ = false;
    int matrixMode_ = 0;  // 0 none, 1 3D, 2 pre-transformed
    Matrix4 lightView_;
    bool lightsValid_ = false;
    std::array<UnitSetup, kGfxMaxTextureStages> units_{};
    std::uint32_t clientActiveUnit_ = 0;
    std::uint32_t activeUnit_ = 0;
    std::uint32_t arrayBuffer_ = 0;
    std::uint32_t elementBuffer_ = 0;
    std::uint32_t enabledTexArrays_ = 0;  // bit per unit
    bool normalArray_ = false;
    bool colourArray_ = false;
};

}  // namespace platform
