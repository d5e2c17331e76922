/*
 * Holds allocated copies of a text and a caption and draws them in a rectangle with the shared
 * font. A setter frees the old copy before it makes the new one, and the destructor frees both. A
 * derived class that fills text_ itself must use TextBoxCopy, because the string is given back
 * through TextBoxFree.
 */
#include "ui/TextBox.h"

#include <cstring>

#include "core/TrackingAllocator.h"
#include "platform/gfx/GfxFont.h"
#include "render/Graphics.h"

// The room is a minimum in bytes, raised when the text and its terminator need more: "abc" takes 4
// bytes with room 0 and 64 with room 64. Null when the allocation fails; text must not be null.
char* TextBoxCopy(const char* owner, const char* text, std::size_t room) {
    const std::size_t length = std::strlen(text);
    if (room < length + 1) room = length + 1;
    auto* copy =
        static_cast<char*>(TrackAllocate(owner, __LINE__, "TextBoxCopy", AllocMalloc, room));
    if (copy) std::memcpy(copy, text, length + 1);
    return copy;
}

void TextBoxFree(const char* owner, char* text) {
    if (text) TrackFree(owner, __LINE__, "TextBoxFree", AllocFree, text);
}

namespace {

void Replace(char*& slot, const char* text) {
    TextBoxFree("textbox", slot);
    slot = text ? TextBoxCopy("textbox", text, 0) : nullptr;
}

// Measures the string in its rectangle, then draws it in the measured one.
void DrawIn(platform::GfxFont& font, const char* text, platform::GfxRect rect, std::uint32_t format,
            std::uint32_t colour) {
    // Measuring changes only this function's own copy of the rectangle, so the box keeps the one
    // it was set to.
    font.DrawText(text, -1, rect, format | platform::TextFormat::CalcRect, colour);
    font.DrawText(text, -1, rect, format, colour);
}

}  // namespace

TextBox::~TextBox() {
    Clear();
}

void TextBox::SetText(const char* text) {
    Replace(text_, text);
}

void TextBox::SetCaption(const char* caption) {
    Replace(caption_, caption);
}

void TextBox::Clear() {
    TextBoxFree("textbox", text_);
    TextBoxFree("textbox", caption_);
    // Nulled because the destructor or a later setter frees these pointers again.
    text_ = nullptr;
    caption_ = nullptr;
}

void TextBox::SetRect(int x, int y, int w, int h) {
    left_ = x;
    top_ = y;
    right_ = x + w;
    bottom_ = y + h;
}

void TextBox::SetColour(int r, int g, int b, bool alsoCaption) {
    // Each part must lie in 0..255, as nothing is masked: a blue of 256 would carry into green.
    // (255, 128, 0) gives 0xFFFF8000.
    textColour_ = 0xFF000000u + static_cast<std::uint32_t>(r) * 65536u +
                  static_cast<std::uint32_t>(g) * 256u + static_cast<std::uint32_t>(b);
    if (alsoCaption) captionColour_ = textColour_;
}

void TextBox::Draw() {
    platform::GfxFont* font = Graphics::TextFont();
    if (!font) return;
    if (caption_) {
        // With top 100 and bottom 200 the caption gets 100 to 149 and the text 151 to 200.
        const int mid = (top_ + bottom_) / 2;
        DrawIn(*font, caption_, {left_, top_, right_, mid - 1}, format_, captionColour_);
        if (text_) DrawIn(*font, text_, {left_, mid + 1, right_, bottom_}, format_, textColour_);
    } else if (text_) {
        DrawIn(*font, text_, {left_, top_, right_, bottom_}, format_, textColour_);
    }
}
