/*
 * Runs a row of buttons with one pending press at a time. Update or Press records the index and
 * starts the delay, later Update calls count it down, and PollPressed then hands the index over
 * and frees the panel for the next press.
 */
#include "ui/ButtonPanel.h"

#include "core/Timer.h"
#include "render/Graphics.h"

void ButtonPanel::Reset() {
    usedCount = 0;
    lastPollTime = -20.0f;
    // A press still being shown belongs to the buttons just dropped.
    pendingIndex = -1;
    pressDelay = 0.0f;
}

void ButtonPanel::PlaceButton(int i, float fx, float fy) {
    if (!IsUsed(i)) return;
    // Alignment 1 centres across only: on a screen 800 wide, fx 0.5 puts a button of width 200 at
    // left 300, while fy gives its top edge.
    buttons[i].Place(static_cast<int>(static_cast<float>(ScreenWidth) * fx),
                     static_cast<int>(static_cast<float>(ScreenHeight) * fy), 1);
}

void ButtonPanel::Update(int mouseX, int mouseY, bool clicked) {
    const float now = Timer(TimerCommand::AbsoluteTime);
    float dt = 0.0f;
    // A negative lastPollTime means no poll yet, so the first step is 0, as it is when the clock
    // runs backwards.
    if (lastPollTime >= 0.0f && now - lastPollTime >= 0.0f) dt = now - lastPollTime;
    lastPollTime = now;
    if (pressDelay > 0.0f) {
        pressDelay -= dt;
        return;
    }
    if (pendingIndex != -1) return;
    for (int i = 0; i < usedCount && i < kMaxButtons; ++i) {
        Button& b = buttons[i];
        if (b.state != ButtonPressed) b.HitTest(mouseX, mouseY, clicked);
        if (b.state == ButtonPressed) {
            pendingIndex = i;
            pressDelay = kPressDelay;
        }
    }
}

void ButtonPanel::Press(int i) {
    if (!IsUsed(i) || pendingIndex != -1) return;
    buttons[i].state = ButtonPressed;
    pendingIndex = i;
    pressDelay = kPressDelay;
}

int ButtonPanel::PollPressed() {
    if (pressDelay > 0.0f) return -1;
    const int index = pendingIndex;
    // Cleared before the check, so an index no longer in use cannot block later presses.
    pendingIndex = -1;
    if (!IsUsed(index)) return -1;
    buttons[index].state = ButtonNormal;
    return index;
}

void ButtonPanel::DrawImages() {
    for (int i = 0; i < usedCount && i < kMaxButtons; ++i) buttons[i].DrawImage();
}

void ButtonPanel::DrawLabels() {
    for (int i = 0; i < usedCount && i < kMaxButtons; ++i) buttons[i].DrawLabel();
}
