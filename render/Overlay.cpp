/*
 * Collects pointers to the 2D elements of one frame and draws them in a fixed order, back to
 * front. Owners add their elements before each Draw, which empties the lists at its end, so
 * anything that should stay on screen must be added again. The overlay stores the pointers without
 * taking ownership, and an element has to live until that Draw. Depth testing is off, so the order
 * of the calls alone decides what covers what.
 */
#include "render/Overlay.h"

#include "platform/gfx/GfxDevice.h"
#include "render/BitmapFont.h"
#include "render/Graphics.h"
#include "render/HudLine.h"
#include "render/Image2D.h"
#include "render/RenderFlags.h"
#include "render/TextString.h"

using platform::RenderState;
using platform::TextureStageState;

int Overlay::AddImage(Image2D* image) {
    if (!image) return -1;
    // The returned index counts within the chosen layer, so an underlay image and an ordinary one
    // can both get 0.
    Image2D** layer = image->underlay ? first_ : second_;
    int& count = image->underlay ? firstCount_ : secondCount_;
    if (count >= kMaxImages) return -1;
    layer[count] = image;
    return count++;
}

void Overlay::AddButton(OverlayButton* button) {
    // A null or surplus button is dropped silently; the caller gets no sign of it.
    if (button && buttonCount_ < kMaxButtons) buttons_[buttonCount_++] = button;
}

void Overlay::AddHudLines(HudLine* lines) {
    if (lines && hudLineCount_ < kMaxHudLines) hudLines_[hudLineCount_++] = lines;
}

void Overlay::AddTextBox(OverlayTextBox* box) {
    if (box && textBoxCount_ < kMaxTextBoxes) textBoxes_[textBoxCount_++] = box;
}

int Overlay::AddText(TextString* text) {
    if (!text || textCount_ >= kMaxTexts) return -1;
    texts_[textCount_] = text;
    return textCount_++;
}

void Overlay::PlaceChatBox() {
    if (chatPlaced_) return;
    // At 800 x 600 the arguments are 200, 0, 200 and 150. The flag below makes later calls do
    // nothing, even if the screen size has changed.
    if (chatBox_) chatBox_->Place(ScreenWidth / 4, 0, ScreenWidth / 4, ScreenHeight / 4);
    chatPlaced_ = true;
}

// Uses the device without a null check; Draw has already made sure there is one.
void Overlay::Apply2DState() {
    platform::GfxDevice* d = Graphics::Device();
    d->SetRenderState(RenderState::ZEnable, 0);
    d->SetRenderState(RenderState::ZWriteEnable, 0);
    d->SetRenderState(RenderState::AlphaTestEnable, 1);
    d->SetRenderState(RenderState::AlphaRef, 0);
    // With a reference of 0 this discards pixels whose alpha is zero, which gives images their
    // cut-out shape without blending.
    d->SetRenderState(RenderState::AlphaFunc, platform::Cmp::Greater);
    d->SetTextureStageState(0, TextureStageState::AlphaArg1, platform::TexArg::Texture);
    d->SetTextureStageState(0, TextureStageState::AlphaOp, platform::TexOp::Modulate);
    d->SetTextureStageState(0, TextureStageState::ColorOp, platform::TexOp::Modulate);
    d->SetTextureStageState(0, TextureStageState::ColorArg1, platform::TexArg::Texture);
    d->SetTextureStageState(0, TextureStageState::ColorArg2, platform::TexArg::Diffuse);
    Graphics::ApplyDefaultMaterial();
    d->SetTexture(1, nullptr);
    d->SetTextureStageState(1, TextureStageState::ColorOp, platform::TexOp::Disable);
}

void Overlay::Draw() {
    platform::GfxDevice* d = Graphics::Device();
    if (!d) return;
    // Must come before Apply2DState, because it turns Z writes on and the 2D state needs them off.
    Graphics::ResetRenderStates();
    Apply2DState();
    for (int i = 0; i < firstCount_; ++i) first_[i]->Draw();
    for (int i = 0; i < secondCount_; ++i) second_[i]->Draw();
    if (scoreListVisible_ && scoreList_) {
        scoreList_->Draw();
        // The score list may leave other states behind, so the 2D state is set again for the
        // buttons and the menu.
        Apply2DState();
    }
    for (int i = 0; i < buttonCount_; ++i) buttons_[i]->DrawImage();
    if (menu_) menu_->Draw();
    for (int i = 0; i < hudLineCount_; ++i) hudLines_[i]->Draw();
    if (chatVisible_ && chatBox_) chatBox_->DrawBackground();
    if (textCount_ > 0) {
        // Replaces the default material set by Apply2DState. The blend flag stays on through the
        // device-font text and the cursor, until the final reset.
        d->SetMaterial(BitmapFont::GetMaterial());
        Graphics::SetRenderFlags(RenderFlags::AlphaBlend);
        for (int i = 0; i < textCount_; ++i) texts_[i]->Draw();
    }
    // Labels, text boxes, chat lines and menu text share one font bracket, so they lie above all
    // images, including the menu's own.
    Graphics::BeginText();
    for (int i = 0; i < buttonCount_; ++i) buttons_[i]->DrawLabel();
    for (int i = 0; i < textBoxCount_; ++i) textBoxes_[i]->Draw();
    if (chatVisible_ && chatBox_) chatBox_->DrawLines();
    if (menu_) menu_->DrawText();
    Graphics::EndText();
    // Drawn last so that nothing covers the cursor.
    if (cursor_) cursor_->DrawCursor();
    // These were set directly on the device, so they are undone the same way; the reset below
    // handles the flag groups.
    d->SetRenderState(RenderState::AlphaFunc, platform::Cmp::Always);
    d->SetRenderState(RenderState::AlphaTestEnable, 0);
    d->SetRenderState(RenderState::ZWriteEnable, 1);
    d->SetRenderState(RenderState::ZEnable, 1);
    firstCount_ = secondCount_ = buttonCount_ = textBoxCount_ = textCount_ = hudLineCount_ = 0;
    Graphics::ResetRenderStates();
}

void Overlay::Shutdown() {
    // Forgets the queued pointers without deleting anything, so none is used after its owner is
    // gone.
    firstCount_ = secondCount_ = buttonCount_ = textBoxCount_ = textCount_ = hudLineCount_ = 0;
    if (chatBox_) chatBox_->Clear();
}
