#pragma once

#include "ui/Button.h"

// Up to 32 buttons with a short press delay: a press (by the mouse or the keyboard) is
// shown for 0.075 s of frame time before PollPressed hands it to the caller. The base of
// the menu. Main thread only.
class ButtonPanel {
public:
    static constexpr int kMaxButtons = 32;
    static constexpr float kPressDelay = 0.075f;

    ButtonPanel() = default;
    ButtonPanel(const ButtonPanel&) = delete;
    ButtonPanel& operator=(const ButtonPanel&) = delete;

    // No buttons, no poll yet, no press pending.
    void Reset();
    // A used button centred at (ScreenWidth x fx, ScreenHeight x fy).
    void PlaceButton(int i, float fx, float fy);
    // The mouse poll, once a frame: the cursor position and whether button 0 was clicked.
    void Update(int mouseX, int mouseY, bool clicked);
    // The keyboard press of a used button while no press is pending (also a disabled one).
    void Press(int i);
    // -1 while a press is still being shown; else the pending press is taken and its
    // button, back to normal, answered (-1 when there was none).
    int PollPressed();
    void DrawImages();
    void DrawLabels();

    Button buttons[kMaxButtons];
    int usedCount = 0;
    float lastPollTime = -20.0f;
    int pendingIndex = -1;
    float pressDelay = 0.0f;

private:
    bool IsUsed(int i) const { return i >= 0 && i < usedCount && i < kMaxButtons; }
};
