#include "platform/text/TextLayout.h"

#include "platform/text/TextFormat.h"

#include <algorithm>

namespace platform {

namespace {

int Width(const BitmapFont& font, int scale, std::string_view s) {
    return font.TextWidth(s) * scale;
}

// Splits one paragraph (no line feeds) at blanks so that lines fit maxWidth; a word that
// alone is wider stays whole on its own line. Blanks at a break are dropped.
void BreakParagraph(const BitmapFont& font, int scale, std::string_view text, std::size_t offset,
                    std::size_t length, int maxWidth, std::vector<TextLayout::Line>& lines) {
    std::size_t pos = offset;
    const std::size_t end = offset + length;
    if (length == 0) {
        lines.push_back({offset, 0, 0, 0, 0});
        return;
    }
    while (pos < end) {
        std::size_t lineEnd = pos;  // end of the last word that fits
        std::size_t scan = pos;
        while (scan < end) {
            std::size_t wordEnd = scan;
            while (wordEnd < end && text[wordEnd] == ' ') ++wordEnd;
            while (wordEnd < end && text[wordEnd] != ' ') ++wordEnd;
            const int w = Width(font, scale, text.substr(pos, wordEnd - pos));
            if (w > maxWidth && lineEnd > pos) {
                break;
            }
            lineEnd = wordEnd;
            scan = wordEnd;
            if (w > maxWidth) {
                break;  // a lone word wider than the box
            }
        }
        std::size_t trimmed = lineEnd;
        while (trimmed > pos && text[trimmed - 1] == ' ') --trimmed;
        lines.push_back({pos, trimmed - pos, 0, 0, 0});
        pos = lineEnd;
        while (pos < end && text[pos] == ' ') ++pos;
    }
}

}  // namespace

int TextLayout::Layout(const BitmapFont& font, int scale, std::string_view text, Box& box,
                       std::uint32_t flags, std::vector<Line>& lines) {
    lines.clear();
    scale = std::max(scale, 1);
    const int lineHeight = font.LineHeight() * scale;
    const int boxWidth = box.right - box.left;

    if (flags & TextFormat::SingleLine) {
        lines.push_back({0, text.size(), 0, 0, 0});
    } else {
        std::size_t start = 0;
        while (start <= text.size()) {
            std::size_t lf = text.find('\n', start);
            if (lf == std::string_view::npos) lf = text.size();
            std::size_t len = lf - start;
            if (len > 0 && text[start + len - 1] == '\r') --len;
            if (flags & TextFormat::WordBreak) {
                BreakParagraph(font, scale, text, start, len, boxWidth, lines);
            } else {
                lines.push_back({start, len, 0, 0, 0});
            }
            if (lf == text.size()) break;
            start = lf + 1;
        }
    }
    if (text.empty()) {
        lines.clear();
    }

    int maxWidth = 0;
    for (Line& l : lines) {
        l.width = Width(font, scale, text.substr(l.start, l.length));
        maxWidth = std::max(maxWidth, l.width);
    }
    const int height = static_cast<int>(lines.size()) * lineHeight;

    if (flags & TextFormat::CalcRect) {
        if (!(flags & TextFormat::WordBreak)) {
            box.right = box.left + maxWidth;
        }
        box.bottom = box.top + height;
    }

    int y = box.top;
    if (flags & TextFormat::SingleLine) {
        if (flags & TextFormat::VCenter) {
            y = box.top + (box.bottom - box.top - lineHeight) / 2;
        } else if (flags & TextFormat::Bottom) {
            y = box.bottom - lineHeight;
        }
    }
    for (Line& l : lines) {
        if (flags & TextFormat::Center) {
            l.x = box.left + (boxWidth - l.width) / 2;
        } else if (flags & TextFormat::Right) {
            l.x = box.right - l.width;
        } else {
            l.x = box.left;
        }
        l.y = y;
        y += lineHeight;
    }
    return height;
}

}  // namespace platform
