#pragma once

#include "platform/text/BitmapFont.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace platform {

// Where DrawText puts text: lines broken by line feeds and (with word breaking) at
// blanks, aligned inside a rectangle. The flags are the TextFormat bits
// (platform/text/TextFormat.h) that the device font's DrawText takes.
class TextLayout {
public:
    struct Line {
        std::size_t start = 0;  // into the text
        std::size_t length = 0;
        int x = 0;  // pen position of the line's first character
        int y = 0;  // top of the line
        int width = 0;
    };

    struct Box {
        int left = 0, top = 0, right = 0, bottom = 0;
    };

    // Lays text out in box; scale multiplies the font's pixels. Answers the text height.
    // VCenter and Bottom apply only with SingleLine; a word wider than the box is not
    // split. With CalcRect, box keeps left/top and gets right/bottom of the text's extent
    // (with WordBreak the width stays and only the bottom changes).
    static int Layout(const BitmapFont& font, int scale, std::string_view text, Box& box,
                      std::uint32_t flags, std::vector<Line>& lines);
};

}  // namespace platform
