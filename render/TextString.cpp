/*
 * Turns a string into glyph quads once and then draws them from the vertex buffer. Set counts the
 * glyphs, creates a buffer of that size and lays the text out; MoveTo and SetColour edit the
 * finished vertices without a new layout. Submit recolours the text and hands it to the overlay,
 * and Draw issues the quads. The glyph count, the stored corner and the stored colour describe
 * what the buffer holds, so they change only together with it.
 */
#include "render/TextString.h"

#include <cctype>

#include "core/DebugTrace.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/GfxVertex.h"
#include "render/BitmapFont.h"
#include "render/Graphics.h"
#include "render/Overlay.h"

using platform::GfxResult;
using platform::VertexRhwDiffuseTex1;

namespace {

constexpr int kVerticesPerGlyph = 4;
constexpr std::uint32_t kGlyphBytes = kVerticesPerGlyph * sizeof(VertexRhwDiffuseTex1);

// Uses the same glyph test as the layout loop in Set, so the buffer sized from this count has room
// for every quad written there.
int CountGlyphs(const char* text) {
    int n = 0;
    for (const char* p = text; *p; ++p) {
        if (BitmapFont::GlyphOf(*p)) ++n;
    }
    return n;
}

// Locks the whole buffer as vertices.
GfxResult LockVertices(platform::GfxVertexBuffer* buffer, VertexRhwDiffuseTex1** out) {
    void* data = nullptr;
    const GfxResult r = buffer->Lock(&data);
    if (platform::GfxFailed(r)) return r;
    if (!data) {
        // The lock itself succeeded, so it is undone before failure is reported: callers unlock
        // only after success.
        buffer->Unlock();
        return platform::kGfxFail;
    }
    *out = static_cast<VertexRhwDiffuseTex1*>(data);
    return platform::kGfxOk;
}

}  // namespace

TextString::~TextString() {
    Release();
}

void TextString::Release() {
    if (buffer_) {
        buffer_->Release();
        buffer_ = nullptr;
    }
}

GfxResult TextString::Set(const char* text, float x, float y, float scale, float boxWidth,
                          float boxHeight) {
    Release();
    // Nothing to show: no stale glyphs may be drawn later.
    ready_ = false;
    glyphCount_ = 0;
    if (!text) return platform::kGfxOk;
    const int total = CountGlyphs(text);
    if (total == 0) return platform::kGfxOk;

    // The font texture is fetched here and kept, so it must exist before Set and outlive the
    // text's draws.
    texture_ = BitmapFont::Texture();
    const float lineHeight = BitmapFont::kGlyphHeight * scale;
    platform::GfxDevice* device = Graphics::Device();
    GfxResult r = device ? device->CreateVertexBuffer(
                               static_cast<std::uint32_t>(total) * kGlyphBytes, 0,
                               platform::Fvf::RhwDiffuseTex1, platform::GfxPool::Managed, &buffer_)
                         : platform::kGfxInvalidCall;
    if (platform::GfxFailed(r)) {
        DebugTrace("QFONT: Error allocating Vertex Buffer\n");
        buffer_ = nullptr;
        return r;
    }
    x_ = x;
    y_ = y;
    boxWidth_ = boxWidth;
    boxHeight_ = boxHeight;
    VertexRhwDiffuseTex1* v = nullptr;
    r = LockVertices(buffer_, &v);
    if (platform::GfxFailed(r)) {
        Release();
        return r;
    }

    float penX = x;
    float penY = y;
    int written = 0;
    int breakGlyph = 0;  // glyphs written before the break point
    for (const char* p = text; *p; ++p) {
        const char c = *p;
        // Characters without a glyph write no quad. Of these only the blank moves the pen.
        if (const BitmapFont::Glyph* g = BitmapFont::GlyphOf(c)) {
            const float gw = scale * static_cast<float>(g->width);
            const float gh = scale * static_cast<float>(g->height);
            // Wrapping is decided before the glyph is written, by its right edge. With x = 10 and
            // a box width of 100, a glyph that would reach 110 goes to the next line.
            if (boxWidth >= 1.0f && penX + gw >= x + boxWidth) {
                // When the next line would start at or below the box's bottom edge, the rest of
                // the text is dropped. The glyphs written so far stay.
                if (penY + lineHeight >= y + boxHeight) break;
                penY += lineHeight;
                VertexRhwDiffuseTex1* word = v + breakGlyph * kVerticesPerGlyph;
                const bool nothingSinceBreak = written == breakGlyph;
                // With x = 0 and a box width of 100, a word that began at 20 is split where it
                // stands, while one that began at 60 is shifted left by 60. The first test must
                // come first: with nothing written since the break, word points at a quad not yet
                // filled.
                if (nothingSinceBreak || word[0].x <= x + boxWidth * 0.25f) {
                    // A word longer than three quarters of the box breaks here.
                    penX = x;
                } else {
                    // The word so far moves whole to the start of the next line.
                    const float shift = word[0].x - x;
                    VertexRhwDiffuseTex1* end = v + written * kVerticesPerGlyph;
                    for (VertexRhwDiffuseTex1* q = word; q < end; ++q) {
                        q->x -= shift;
                        q->y += lineHeight;
                    }
                    // The last vertex is the bottom right corner of the last glyph. Adding the
                    // two-unit gap puts the pen where the normal advance would have left it.
                    penX = (end - 1)->x + 2.0f * scale;
                }
            }
            // The edges are drawn in by a fraction of a texel so that filtering does not pick up
            // neighbouring glyphs. A glyph at 10 with width 8 spans 10.5 / 256 to 17.75 / 256.
            const float u0 = (static_cast<float>(g->x) + 0.5f) / 256.0f;
            const float u1 = (static_cast<float>(g->x + g->width) - 0.25f) / 256.0f;
            const float v0 = (static_cast<float>(g->y) + 0.5f) / 256.0f;
            const float v1 = (static_cast<float>(g->y + g->height) - 0.5f) / 256.0f;
            VertexRhwDiffuseTex1* q = v + written * kVerticesPerGlyph;
            // Top left, top right, bottom left, bottom right: the order a two-triangle strip
            // needs, and the one the wrapping code relies on for the first and last vertex of a
            // word.
            q[0] = {penX, penY, -2.0f, 1.0f, colour_, u0, v0};
            q[1] = {penX + gw, penY, -2.0f, 1.0f, colour_, u1, v0};
            q[2] = {penX, penY + gh, -2.0f, 1.0f, colour_, u0, v1};
            q[3] = {penX + gw, penY + gh, -2.0f, 1.0f, colour_, u1, v1};
            ++written;
            penX += scale * static_cast<float>(g->width + 2);
        } else if (c == ' ') {
            penX += scale * static_cast<float>(BitmapFont::kBlankWidth);
        }
        // Any character that is not a letter or digit ends a word. A hyphen's own quad is already
        // counted, so it stays on its line and the break falls after it.
        if (!std::isalnum(static_cast<unsigned char>(c))) breakGlyph = written;
    }
    // This may be less than the count the buffer was sized for, when the box was full.
    glyphCount_ = written;
    buffer_->Unlock();
    ready_ = true;
    return platform::kGfxOk;
}

GfxResult TextString::MoveTo(float x, float y) {
    if (!buffer_ || glyphCount_ == 0) return platform::kGfxOk;
    VertexRhwDiffuseTex1* v = nullptr;
    const GfxResult r = LockVertices(buffer_, &v);
    if (platform::GfxFailed(r)) return r;
    // Vertices are shifted by the difference from the stored corner, which is updated only after
    // success. After a failed lock the next call therefore still computes the right shift.
    const float dx = x - x_;
    const float dy = y - y_;
    for (int i = 0; i < glyphCount_ * kVerticesPerGlyph; ++i) {
        v[i].x += dx;
        v[i].y += dy;
    }
    buffer_->Unlock();
    x_ = x;
    y_ = y;
    return platform::kGfxOk;
}

GfxResult TextString::SetColour(std::uint32_t argb) {
    if (argb == colour_) return platform::kGfxOk;
    if (buffer_ && glyphCount_ > 0) {
        VertexRhwDiffuseTex1* v = nullptr;
        const GfxResult r = LockVertices(buffer_, &v);
        if (platform::GfxFailed(r)) return r;
        for (int i = 0; i < glyphCount_ * kVerticesPerGlyph; ++i) v[i].diffuse = argb;
        buffer_->Unlock();
    }
    // Stored last, so that after a failed lock the same colour is not taken as already applied.
    // Without a buffer it is simply kept for the next Set.
    colour_ = argb;
    return platform::kGfxOk;
}

int TextString::Submit(Overlay& overlay, std::uint32_t argb) {
    ready_ = true;
    SetColour(argb);
    const int index = overlay.AddText(this);
    submitted_ = true;
    return index;
}

void TextString::Draw() {
    if (!ready_ || !buffer_) return;
    platform::GfxDevice* device = Graphics::Device();
    if (!device) return;
    device->SetStreamSource(0, buffer_, sizeof(VertexRhwDiffuseTex1));
    device->SetVertexFormat(platform::Fvf::RhwDiffuseTex1);
    // Without the font texture the stage is unbound, never left at an earlier draw's.
    device->SetTexture(0, texture_);
    // Each glyph is a strip of its own, as one long strip would join neighbouring quads with extra
    // triangles. Glyph 3 starts at vertex 12.
    for (int i = 0; i < glyphCount_; ++i) {
        device->DrawPrimitive(platform::PrimitiveType::TriangleStrip,
                              static_cast<std::uint32_t>(kVerticesPerGlyph * i), 2);
    }
}
