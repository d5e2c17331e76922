/*
 * Turns a fixed table of lines into screen labels: Layout builds them from the current screen
 * size, Draw submits them and Release lets them go. Draw relies on Layout having run, and a
 * changed screen size needs another Layout.
 */
#include "ui/Credits.h"

#include "render/Graphics.h"
#include "render/Overlay.h"
#include "render/TextString.h"

namespace {

constexpr const char* kLines[Credits::kLineCount] = {
    "Credits:",
    "Korvane, a game of starship duels",
    "Made by the Korvane project team",
    "Design: Mira Castellan, Tomas Reyvik",
    "Programming: Ilse Varga, Joren Pell, Anika Sorel",
    "Ship models: Dario Quell",
    "Textures and art: Nadia Fenwick, Oskar Lind",
    "Sound effects: Petra Holm",
    "Music: Lucan Averly",
    "Campaign story: Selma Draycott",
    "Testing: Ruben Kask, Yara Mends",
    "Launcher and tools: Emil Starke",
    "",
    "Thank you for flying with us.",
    "Keep your shields up, pilot.",
};

TextString g_labels[Credits::kSlots];

}  // namespace

namespace Credits {

const char* Line(int i) {
    return i >= 0 && i < kLineCount ? kLines[i] : nullptr;
}

void Layout() {
    const float s = static_cast<float>(ScreenHeight) / 768.0f;
    const float width = static_cast<float>(ScreenWidth - 32);
    for (int i = 0; i < kLineCount; ++i)
        g_labels[i].Set(kLines[i], 16.0f, (static_cast<float>(i) * s + 1.0f) * 32.0f, s, width,
                        static_cast<float>(ScreenHeight));
}

void Draw(Overlay& overlay) {
    for (int i = 0; i < kLineCount; ++i) g_labels[i].Submit(overlay, 0xffffffffu);
}

// An index outside the slots falls back to label 0, so the reference is valid for any i.
const TextString& Label(int i) {
    return g_labels[i >= 0 && i < kSlots ? i : 0];
}

void Release() {
    for (TextString& label : g_labels) label.Release();
}

}  // namespace Credits
