#pragma once

#include "render/OverlayItems.h"

class HudLine;
class Image2D;
class TextString;

// The per-frame 2D draw lists: during the game's frame update every screen-space item to
// be shown is added here, and Draw draws them all in one fixed order with fixed render
// states after the 3D scene, then forgets them. The lists hold pointers; the items belong
// to their owners. Full lists drop further items for that frame. Main thread only.
class Overlay {
public:
    static constexpr int kMaxImages = 64;  // per layer
    static constexpr int kMaxButtons = 32;
    static constexpr int kMaxTextBoxes = 32;
    static constexpr int kMaxTexts = 32;
    static constexpr int kMaxHudLines = 128;

    Overlay() = default;
    Overlay(const Overlay&) = delete;
    Overlay& operator=(const Overlay&) = delete;

    // Into the first layer when its underlay flag is set, else the second; the index
    // used, or -1 when that layer is full.
    int AddImage(Image2D* image);
    void AddButton(OverlayButton* button);
    void AddHudLines(HudLine* lines);
    void AddTextBox(OverlayTextBox* box);
    // The index used, or -1 when full.
    int AddText(TextString* text);
    void AddUnused(const void* item) { (void)item; }

    // The menu drawn this frame (null: none); kept across frames.
    void SetMenu(OverlayMenu* menu) { menu_ = menu; }
    // The message box the overlay places and draws; it stays its owner's.
    void SetChatBox(OverlayChatBox* chatBox) { chatBox_ = chatBox; }
    void SetChatVisible(bool visible) { chatVisible_ = visible; }
    void SetScoreList(OverlayScoreList* scoreList) { scoreList_ = scoreList; }
    void SetScoreListVisible(bool visible) { scoreListVisible_ = visible; }
    void SetCursor(OverlayCursor* cursor) { cursor_ = cursor; }

    // On the first call only: the chat box goes to (W/4, 0), W/4 wide and H/4 high.
    void PlaceChatBox();
    void Draw();
    // Every list empty and the chat box's lines freed (the box stays with its owner).
    void Shutdown();

    int FirstLayerCount() const { return firstCount_; }
    int SecondLayerCount() const { return secondCount_; }
    int ButtonCount() const { return buttonCount_; }
    int TextBoxCount() const { return textBoxCount_; }
    int TextCount() const { return textCount_; }
    int HudLineCount() const { return hudLineCount_; }
    OverlayMenu* Menu() const { return menu_; }
    bool ChatVisible() const { return chatVisible_; }
    bool ChatPlaced() const { return chatPlaced_; }
    bool ScoreListVisible() const { return scoreListVisible_; }

private:
    void Apply2DState();

    Image2D* second_[kMaxImages] = {};
    int secondCount_ = 0;
    Image2D* first_[kMaxImages] = {};
    int firstCount_ = 0;
    OverlayButton* buttons_[kMaxButtons] = {};
    int buttonCount_ = 0;
    OverlayTextBox* textBoxes_[kMaxTextBoxes] = {};
    int textBoxCount_ = 0;
    TextString* texts_[kMaxTexts] = {};
    int textCount_ = 0;
    HudLine* hudLines_[kMaxHudLines] = {};
    int hudLineCount_ = 0;
    OverlayMenu* menu_ = nullptr;
    OverlayChatBox* chatBox_ = nullptr;
    OverlayScoreList* scoreList_ = nullptr;
    OverlayCursor* cursor_ = nullptr;
    bool chatVisible_ = false;
    bool chatPlaced_ = false;
    bool scoreListVisible_ = false;
};
