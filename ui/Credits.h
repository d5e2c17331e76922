#pragma once

class Overlay;
class TextString;

// The credits screen's text: fifteen fixed lines laid out once for the screen size and
// handed to the overlay every frame the screen is open.
namespace Credits {

constexpr int kSlots = 32;
constexpr int kLineCount = 15;

// The line texts, in order.
const char* Line(int i);
// Line i at x 16, y (i·s + 1)·32 with s = ScreenHeight / 768, scale s, wrapped in the screen
// width less 32.
void Layout();
// Every laid-out line, in white.
void Draw(Overlay& overlay);
// Gives the lines' device objects back (before the device goes).
void Release();
// The label of line i, as laid out.
const TextString& Label(int i);

}  // namespace Credits
