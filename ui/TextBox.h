#pragma once

#include <cstdint>

#include "render/OverlayItems.h"

// A caption and a text inside a screen rectangle, drawn with the device font: dialogs,
// message boxes and on-screen notices. The box owns copies of both strings. Main thread
// only.
class TextBox : public OverlayTextBox {
public:
    static constexpr std::uint32_t kDefaultFormat = 0x20;  // single line

    TextBox() = default;
    virtual ~TextBox();
    TextBox(const TextBox&) = delete;
    TextBox& operator=(const TextBox&) = delete;

    // Replaces the text with a copy (none when the copy cannot be made).
    virtual void SetText(const char* text);
    void SetCaption(const char* caption);
    // Text and caption gone.
    void Clear();
    void SetRect(int x, int y, int w, int h);
    void SetFormat(std::uint32_t flags) { format_ = flags; }
    // 0xFF000000 + r x 65536 + g x 256 + b; also the caption's colour when asked.
    void SetColour(int r, int g, int b, bool alsoCaption);
    // With a caption: the caption in the upper half, the text in the lower; else the text
    // in the whole rectangle. Nothing without the device font.
    void Draw() override;

    const char* Text() const { return text_; }
    const char* Caption() const { return caption_; }
    int Left() const { return left_; }
    int Top() const { return top_; }
    int Right() const { return right_; }
    int Bottom() const { return bottom_; }
    std::uint32_t Format() const { return format_; }
    std::uint32_t TextColour() const { return textColour_; }
    std::uint32_t CaptionColour() const { return captionColour_; }

protected:
    char* text_ = nullptr;

private:
    char* caption_ = nullptr;
    int left_ = 0;
    int top_ = 0;
    int right_ = 0;
    int bottom_ = 0;
    std::uint32_t format_ = kDefaultFormat;
    std::uint32_t textColour_ = 0xFFFFFFFFu;
    std::uint32_t captionColour_ = 0xFFC0C0FFu;
};

// The box's string storage, through the tracking allocator under the owner's name.
char* TextBoxCopy(const char* owner, const char* text, std::size_t room);
void TextBoxFree(const char* owner, char* text);
