/*
 * Builds a font from the built-in bitmap glyphs and draws text with it as textured triangles in
 * pixel coordinates. Create copies the glyph atlas into a managed texture, which the font then
 * owns until its last Release. DrawText lays the text out, turns each visible glyph into six
 * vertices and submits them in one draw call. Begin and End wrap a batch so that the device states
 * are saved and restored once; outside a batch, DrawText does this itself when it has something to
 * draw. Both routes share one slot of saved states, so saves must not nest.
 */
#include "platform/gfx/DeviceFont.h"

#include "platform/gfx/DeviceCore.h"
#include "platform/gfx/GfxVertex.h"
#include "platform/text/BitmapFont.h"
#include "platform/text/TextLayout.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace platform {

namespace {

// The states text drawing changes, put back by End.
constexpr RenderState kRs[8] = {RenderState::AlphaBlendEnable, RenderState::SrcBlend,
                                RenderState::DestBlend,        RenderState::ZEnable,
                                RenderState::AlphaTestEnable,  RenderState::CullMode,
                                RenderState::ZWriteEnable,     RenderState::Lighting};
// Entry i is the value for kRs[i], so the two tables must keep the same order. Their length of 8
// also matches SavedStates::rs and the loops in SaveAndSetStates and RestoreStates.
constexpr std::uint32_t kRsValues[8] = {1, Blend::SrcAlpha, Blend::InvSrcAlpha, 0, 0, Cull::None, 0,
                                        0};
constexpr TextureStageState kTss[9] = {
    TextureStageState::ColorOp,   TextureStageState::ColorArg1, TextureStageState::ColorArg2,
    TextureStageState::AlphaOp,   TextureStageState::AlphaArg1, TextureStageState::AlphaArg2,
    TextureStageState::MinFilter, TextureStageState::MagFilter, TextureStageState::TexCoordIndex};
// Paired by index with kTss. Modulate on both colour and alpha tints the glyph with the vertex
// colour and lets that colour's alpha fade it: a half-opaque texel under a half-opaque colour
// blends at about a quarter.
constexpr std::uint32_t kTssValues[9] = {TexOp::Modulate,  TexArg::Texture,  TexArg::Diffuse,
                                         TexOp::Modulate,  TexArg::Texture,  TexArg::Diffuse,
                                         TexFilter::Point, TexFilter::Point, 0};

}  // namespace

GfxResult DeviceFont::Create(DeviceCore& device, int height, GfxFont** out) {
    const BitmapFont& font = BitmapFont::Builtin();
    GfxTexture* atlas = nullptr;
    // The managed pool keeps the atlas through a device reset, which is why OnLostDevice and
    // OnResetDevice have nothing to do.
    GfxResult r = device.CreateTexture(font.AtlasWidth(), font.AtlasHeight(), 1, 0,
                                       GfxFormat::A8R8G8B8, GfxPool::Managed, &atlas);
    if (GfxFailed(r)) {
        return r;
    }
    GfxLockedRect rect;
    r = atlas->LockRect(rect);
    if (GfxFailed(r)) {
        atlas->Release();
        return r;
    }
    // Rows are copied one at a time because the texture's pitch may be wider than a row, while the
    // source rows are packed at AtlasWidth 4-byte pixels.
    for (std::uint32_t y = 0; y < font.AtlasHeight(); ++y) {
        std::memcpy(
            static_cast<std::uint8_t*>(rect.bits) + static_cast<std::size_t>(y) * rect.pitch,
            font.Atlas().data() + static_cast<std::size_t>(y) * font.AtlasWidth(),
            font.AtlasWidth() * 4);
    }
    atlas->UnlockRect();
    // Rounds to the nearest whole multiple of 8 pixels, ignoring the sign, and never goes below 1:
    // 11 gives 15 / 8 = 1, 12 gives 16 / 8 = 2, and 0 gives 1.
    const int scale = std::max(1, (std::abs(height) + 4) / 8);
    *out = new DeviceFont(device, scale, atlas);
    return kGfxOk;
}

DeviceFont::DeviceFont(DeviceCore& device, int scale, GfxTexture* atlas)
    : device_(&device), scale_(scale), atlas_(atlas) {}

DeviceFont::~DeviceFont() {
    if (atlas_) {
        atlas_->Release();
    }
}

std::uint32_t DeviceFont::Release() {
    if (refs_ == 0) {
        return 0;
    }
    if (--refs_ > 0) {
        return refs_;
    }
    delete this;
    return 0;
}

void DeviceFont::SaveAndSetStates() {
    SavedStates& s = saved_;
    // All reads come before the first write below; otherwise the text's own values would be saved
    // as the caller's.
    for (int i = 0; i < 8; ++i) device_->GetRenderState(kRs[i], s.rs[i]);
    for (int i = 0; i < 9; ++i) device_->GetTextureStageState(0, kTss[i], s.tss[i]);
    device_->GetTextureStageState(1, TextureStageState::ColorOp, s.stage1ColorOp);
    // The device interface has no getter for the vertex format or the bound texture, so both are
    // read from the state shadow. The texture is kept without adding a reference and must outlive
    // the bracket.
    s.fvf = device_->State().fvf;
    s.texture0 = device_->State().textures[0];
    haveSaved_ = true;
    for (int i = 0; i < 8; ++i) device_->SetRenderState(kRs[i], kRsValues[i]);
    for (int i = 0; i < 9; ++i) device_->SetTextureStageState(0, kTss[i], kTssValues[i]);
    device_->SetTextureStageState(1, TextureStageState::ColorOp, TexOp::Disable);
}

void DeviceFont::RestoreStates() {
    if (!haveSaved_) {
        return;
    }
    const SavedStates& s = saved_;
    for (int i = 0; i < 8; ++i) device_->SetRenderState(kRs[i], s.rs[i]);
    for (int i = 0; i < 9; ++i) device_->SetTextureStageState(0, kTss[i], s.tss[i]);
    device_->SetTextureStageState(1, TextureStageState::ColorOp, s.stage1ColorOp);
    device_->SetTexture(0, s.texture0);
    // The saved format can still be the initial 0 if none was ever set, so it is checked before
    // being set again.
    if (FvfSupported(s.fvf)) {
        device_->SetVertexFormat(s.fvf);
    }
    haveSaved_ = false;
}

GfxResult DeviceFont::Begin() {
    // A repeated Begin must not save again, as that would overwrite the caller's states with the
    // text states.
    if (begun_) {
        return kGfxOk;
    }
    SaveAndSetStates();
    begun_ = true;
    return kGfxOk;
}

GfxResult DeviceFont::End() {
    if (!begun_) {
        return kGfxOk;
    }
    RestoreStates();
    begun_ = false;
    return kGfxOk;
}

int DeviceFont::DrawText(const char* text, int count, GfxRect& rect, std::uint32_t format,
                         std::uint32_t colour) {
    if (text == nullptr) {
        return 0;
    }
    // The length is measured up to the terminator even when count is given, so text must be
    // null-terminated. A negative count, or one past the end, takes the whole string.
    std::string_view s(text);
    if (count >= 0 && static_cast<std::size_t>(count) < s.size()) {
        s = s.substr(0, static_cast<std::size_t>(count));
    }
    const BitmapFont& font = BitmapFont::Builtin();
    // Layout works on a copy, so without CalcRect the caller's rect stays unchanged and serves as
    // the clip rectangle below.
    TextLayout::Box box{rect.left, rect.top, rect.right, rect.bottom};
    const int height = TextLayout::Layout(font, scale_, s, box, format, lines_);
    if (format & TextFormat::CalcRect) {
        rect = {box.left, box.top, box.right, box.bottom};
        return height;
    }
    const bool clip = (format & TextFormat::NoClip) == 0;
    const float aw = static_cast<float>(font.AtlasWidth());
    const float ah = static_cast<float>(font.AtlasHeight());
    std::vector<VertexRhwDiffuseTex1>& quads = quads_;
    quads.clear();
    quads.reserve(s.size() * 6);
    for (const TextLayout::Line& line : lines_) {
        int x = line.x;
        for (std::size_t i = 0; i < line.length; ++i) {
            const BitmapFont::Glyph& g = font.GlyphFor(s[line.start + i]);
            float x0 = static_cast<float>(x), y0 = static_cast<float>(line.y);
            float x1 = x0 + static_cast<float>(g.width * scale_);
            float y1 = y0 + static_cast<float>(g.height * scale_);
            float u0 = g.x / aw, v0 = g.y / ah;
            float u1 = (g.x + g.width) / aw, v1 = (g.y + g.height) / ah;
            // The pen advances before the clip test, so a skipped glyph still takes up its space
            // in the line.
            x += g.advance * scale_;
            if (clip) {
                const float cl = static_cast<float>(rect.left), cr = static_cast<float>(rect.right);
                const float ct = static_cast<float>(rect.top), cb = static_cast<float>(rect.bottom);
                if (x1 <= cl || x0 >= cr || y1 <= ct || y0 >= cb) continue;
                // Texture distance per pixel, taken before any edge moves. For a glyph from x 10
                // to 18 covering u 0 to 0.125, du is 0.015625; clipping at 12 moves u0 to 0.03125,
                // so the glyph is cut rather than squeezed.
                const float du = (u1 - u0) / (x1 - x0), dv = (v1 - v0) / (y1 - y0);
                if (x0 < cl) {
                    u0 += (cl - x0) * du;
                    x0 = cl;
                }
                if (x1 > cr) {
                    u1 -= (x1 - cr) * du;
                    x1 = cr;
                }
                if (y0 < ct) {
                    v0 += (ct - y0) * dv;
                    y0 = ct;
                }
                if (y1 > cb) {
                    v1 -= (y1 - cb) * dv;
                    y1 = cb;
                }
            }
            const VertexRhwDiffuseTex1 a{x0, y0, 0, 1, colour, u0, v0};
            const VertexRhwDiffuseTex1 b{x1, y0, 0, 1, colour, u1, v0};
            const VertexRhwDiffuseTex1 c{x1, y1, 0, 1, colour, u1, v1};
            const VertexRhwDiffuseTex1 d{x0, y1, 0, 1, colour, u0, v1};
            // Two triangles share the diagonal from top left to bottom right.
            quads.insert(quads.end(), {a, b, c, a, c, d});
        }
    }
    if (!quads.empty()) {
        // Within a batch the states are already set and saved_ holds the caller's, so saving again
        // here would lose them.
        const bool bracket = !begun_;
        if (bracket) SaveAndSetStates();
        device_->SetTexture(0, atlas_);
        device_->SetVertexFormat(Fvf::RhwDiffuseTex1);
        device_->DrawPrimitiveUP(PrimitiveType::TriangleList,
                                 static_cast<std::uint32_t>(quads.size() / 3), quads.data(),
                                 sizeof(VertexRhwDiffuseTex1));
        if (bracket) RestoreStates();
    }
    return height;
}

}  // namespace platform
