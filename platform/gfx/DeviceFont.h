#pragma once

#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/GfxFont.h"
#include "platform/gfx/GfxVertex.h"
#include "platform/text/TextLayout.h"

#include <vector>

namespace platform {

class DeviceCore;

// The device font on any backend: the built-in bitmap font (platform/text) in a managed
// texture, drawn as pre-transformed textured quads. Begin sets the states text needs
// (blending, point filtering, no depth test) and End puts back what was there; DrawText
// outside Begin/End brackets itself.
class DeviceFont final : public GfxFont {
public:
    static GfxResult Create(DeviceCore& device, int height, GfxFont** out);

    std::uint32_t AddRef() override { return ++refs_; }
    std::uint32_t Release() override;
    GfxResult Begin() override;
    GfxResult End() override;
    int DrawText(const char* text, int count, GfxRect& rect, std::uint32_t format,
                 std::uint32_t colour) override;
    GfxResult OnLostDevice() override { return kGfxOk; }
    GfxResult OnResetDevice() override { return kGfxOk; }

private:
    DeviceFont(DeviceCore& device, int scale, GfxTexture* atlas);
    ~DeviceFont() override;

    void SaveAndSetStates();
    void RestoreStates();

    struct SavedStates {
        std::uint32_t rs[8];
        std::uint32_t tss[9];
        std::uint32_t stage1ColorOp;
        std::uint32_t fvf;
        GfxTexture* texture0;
    };

    DeviceCore* device_;
    int scale_;
    GfxTexture* atlas_;
    std::uint32_t refs_ = 1;
    bool begun_ = false;
    SavedStates saved_{};
    bool haveSaved_ = false;
    // DrawText's working storage, kept between calls so that the text of every frame
    // reuses it.
    std::vector<TextLayout::Line> lines_;
    std::vector<VertexRhwDiffuseTex1> quads_;
};

}  // namespace platform
