#pragma once

#include <cstdint>

#include "render/HudLine.h"
#include "render/Image2D.h"
#include "render/OverlayItems.h"

// The on-screen message box: a ring of the last 32 lines, each with its own ARGB colour,
// drawn bottom-up with the device font over a darkened rectangle inside a thin frame that
// flashes bright when a line arrives. The entry function owns it and hands it to the
// overlay, which places it once and draws it in its two passes. The box owns copies of its
// lines (tracking allocator, "chatbox"). Main thread only.
class ChatBox : public OverlayChatBox {
public:
    static constexpr int kLines = 32;
    static constexpr int kLineHeight = 15;
    static constexpr float kFlashSeconds = 0.5f;

    ChatBox();
    ~ChatBox();
    ChatBox(const ChatBox&) = delete;
    ChatBox& operator=(const ChatBox&) = delete;

    // The rectangle, the background sized to it, visible, the frame rebuilt.
    void Place(int x, int y, int width, int height) override;
    // A copy of the text in the colour at the write position (the old text there freed);
    // when no copy can be made the slot stays empty and nothing else changes. The frame
    // starts its flash.
    void AddLine(std::uint32_t colour, const char* text);
    // The newest line at the bottom of the box.
    void ScrollToNewest();
    void Clear() override;
    void DrawBackground() override;
    void DrawLines() override;

    int LineCount() const { return count_; }
    int WritePosition() const { return write_; }
    int ViewPosition() const { return view_; }
    float FadeTime() const { return fade_; }
    bool Visible() const { return visible_; }
    const char* Line(int index) const;
    std::uint32_t LineColour(int index) const;
    int X() const { return x_; }
    int Y() const { return y_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    const Image2D& Background() const { return background_; }
    const HudLine& Frame() const { return frame_; }

private:
    void UpdateFrame();

    Image2D background_;
    int width_ = 0;
    int height_ = 0;
    int x_ = 0;
    int y_ = 0;
    int count_ = 0;
    int write_ = 0;
    int view_ = 0;
    char* lines_[kLines] = {};
    std::uint32_t colours_[kLines];
    bool visible_ = true;
    HudLine frame_;
    float fade_ = 0.0f;
};
