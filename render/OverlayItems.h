#pragma once

// What the overlay draws of the layers above the renderer: the widgets, menu, chat box,
// score list and mouse cursor implement these, and the overlay calls them in its fixed
// order. The overlay never owns or deletes through them.

// A push button: its image in the image pass, its label in the text pass.
class OverlayButton {
public:
    virtual void DrawImage() = 0;
    virtual void DrawLabel() = 0;

protected:
    ~OverlayButton() = default;
};

// A box of device-font text, drawn inside the text bracket.
class OverlayTextBox {
public:
    virtual void Draw() = 0;

protected:
    ~OverlayTextBox() = default;
};

// The menu: images first, text second.
class OverlayMenu {
public:
    virtual void Draw() = 0;
    virtual void DrawText() = 0;

protected:
    ~OverlayMenu() = default;
};

// The on-screen message box, owned outside the overlay.
class OverlayChatBox {
public:
    virtual void Place(int x, int y, int width, int height) = 0;
    virtual void DrawBackground() = 0;
    virtual void DrawLines() = 0;
    // Frees every line; the box itself stays with its owner.
    virtual void Clear() = 0;

protected:
    ~OverlayChatBox() = default;
};

// The match's score table.
class OverlayScoreList {
public:
    virtual void Draw() = 0;

protected:
    ~OverlayScoreList() = default;
};

// The mouse cursor sprite, drawn over everything else.
class OverlayCursor {
public:
    virtual void DrawCursor() = 0;

protected:
    ~OverlayCursor() = default;
};
