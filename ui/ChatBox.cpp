/*
 * Keeps the latest messages in a ring of text copies and draws them from the bottom up over a
 * darkened box. AddLine fills the slot at write_ and starts the flash, DrawBackground runs the
 * flash down and recolours the frame, and DrawLines walks back from view_. AddLine leaves view_
 * alone, so a new line moves to the bottom only after ScrollToNewest.
 */
#include "ui/ChatBox.h"

#include <algorithm>

#include "core/FrameTime.h"
#include "platform/gfx/GfxDevice.h"
#include "platform/gfx/GfxFont.h"
#include "platform/gfx/RenderState.h"
#include "platform/text/TextFormat.h"
#include "render/Graphics.h"
#include "ui/TextBox.h"

namespace {

constexpr const char* kOwner = "chatbox";

}  // namespace

ChatBox::ChatBox() {
    background_.colour = 0xA0828250u;  // (130, 130, 80), alpha 0xA0
    std::fill(std::begin(colours_), std::end(colours_), 0xFFFFFFFFu);
    frame_.Init(4);
    UpdateFrame();
}

ChatBox::~ChatBox() {
    Clear();
    frame_.Free();
}

void ChatBox::Place(int x, int y, int width, int height) {
    x_ = x;
    y_ = y;
    width_ = width;
    height_ = height;
    // The box is made before the device; its untextured quad comes with the first placing.
    if (!background_.vertexBuffer) background_.Load(nullptr, false, 0);
    background_.x = x;
    background_.y = y;
    background_.width = width;
    background_.height = height;
    visible_ = true;
    UpdateFrame();
}

void ChatBox::AddLine(std::uint32_t colour, const char* text) {
    TextBoxFree(kOwner, lines_[write_]);
    // The slot is emptied before the copy is tried, so a failed copy leaves no pointer to freed
    // text for DrawLines or Clear.
    lines_[write_] = nullptr;
    char* copy = TextBoxCopy(kOwner, text ? text : "", 0);
    if (!copy) return;
    lines_[write_] = copy;
    colours_[write_] = colour;
    if (count_ < kLines) ++count_;
    // Points at the next slot to fill, which holds the oldest line once the ring is full; 31 wraps
    // to 0.
    write_ = (write_ + 1) % kLines;
    fade_ = kFlashSeconds;
}

void ChatBox::ScrollToNewest() {
    // The newest line sits one slot behind write_, so write_ 0 means slot 31.
    view_ = write_ - 1 < 0 ? kLines - 1 : write_ - 1;
}

void ChatBox::Clear() {
    for (char*& line : lines_) {
        TextBoxFree(kOwner, line);
        line = nullptr;
    }
    count_ = write_ = view_ = 0;
    fade_ = 0.0f;
}

const char* ChatBox::Line(int index) const {
    return index >= 0 && index < kLines ? lines_[index] : nullptr;
}

std::uint32_t ChatBox::LineColour(int index) const {
    return index >= 0 && index < kLines ? colours_[index] : 0xFFFFFFFFu;
}

void ChatBox::UpdateFrame() {
    // Full brightness lasts no longer than the first instant: fade_ 0.5 gives white, 0.25 gives
    // (137, 137, 167), and 0 gives the resting (20, 20, 80). The clamp also covers the last step,
    // which can take fade_ below zero.
    const float e = std::clamp(2.0f * fade_, 0.0f, 1.0f);
    const int rg = 20 + static_cast<int>(235.0f * e);
    const int b = 80 + static_cast<int>(175.0f * e);
    const float l = static_cast<float>(x_), t = static_cast<float>(y_);
    const float r = static_cast<float>(x_ + width_), bottom = static_cast<float>(y_ + height_);
    frame_.SetLine(0, {l, t, 0}, {r, t, 0}, rg, rg, b);
    frame_.SetLine(1, {r, t, 0}, {r, bottom, 0}, rg, rg, b);
    frame_.SetLine(2, {r, bottom, 0}, {l, bottom, 0}, rg, rg, b);
    frame_.SetLine(3, {l, bottom, 0}, {l, t, 0}, rg, rg, b);
}

void ChatBox::DrawBackground() {
    if (!visible_) return;
    if (fade_ > 0.0f) {
        fade_ -= FrameTime;
        UpdateFrame();
    }
    platform::GfxDevice* device = Graphics::Device();
    if (!device) return;
    // Destination x (1 - source colour): the scene behind the box is darkened.
    device->SetRenderState(platform::RenderState::AlphaBlendEnable, 1);
    device->SetRenderState(platform::RenderState::SrcBlend, platform::Blend::Zero);
    // The colour (130, 130, 80) leaves about 49% of the red and green behind the box and 69% of
    // the blue.
    device->SetRenderState(platform::RenderState::DestBlend, platform::Blend::InvSrcColor);
    background_.Draw();
    // Blending goes off again before the frame is drawn, so its lines are not mixed with the
    // scene.
    device->SetRenderState(platform::RenderState::AlphaBlendEnable, 0);
    device->SetRenderState(platform::RenderState::SrcBlend, platform::Blend::One);
    device->SetRenderState(platform::RenderState::DestBlend, platform::Blend::Zero);
    frame_.Draw();
}

void ChatBox::DrawLines() {
    platform::GfxFont* font = Graphics::TextFont();
    if (!font) return;
    constexpr std::uint32_t kFormat = platform::TextFormat::WordBreak;
    // Top of the lowest row, measured from y_. A height of 100 starts at 85 and, with unwrapped
    // lines, gives six rows down to 10.
    int cursor = height_ - kLineHeight;
    int index = view_;
    while (cursor >= 0) {
        // The line's bottom stays at the cursor's line; a wrapped line grows upwards, so it
        // covers neither the newer line below it nor the space under the box.
        const int bottom = y_ + cursor + kLineHeight;
        int lineHeight = kLineHeight;
        if (const char* text = lines_[index]) {
            platform::GfxRect rect{x_, y_ + cursor, x_ + width_, bottom};
            // CalcRect only measures: it fits rect to the wrapped text and draws nothing. Text 45
            // high is then drawn from bottom - 45, and the cursor moves up by 45.
            font->DrawText(text, -1, rect, kFormat | platform::TextFormat::CalcRect,
                           colours_[index]);
            lineHeight = std::max(kLineHeight, rect.bottom - rect.top);
            platform::GfxRect at{x_, bottom - lineHeight, x_ + width_, bottom};
            font->DrawText(text, -1, at, kFormat, colours_[index]);
        }
        // An empty slot still takes one row of 15, so the cursor falls on each pass and the loop
        // ends.
        cursor -= lineHeight;
        index = index == 0 ? kLines - 1 : index - 1;
    }
}
