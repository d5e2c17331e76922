/*
 * Keeps debug lines in a fixed array until Flush draws them and sets the count to zero. A Line
 * pointer is therefore good only until the next Flush, after which its slot is handed out again.
 */
#include "render/ScreenText.h"

#include <cstdarg>
#include <cstdio>

#include "render/Graphics.h"

namespace ScreenText {
namespace {

struct Queue {
    Line lines[kMaxLines];
    int count = 0;
};

Queue& Q() {
    static Queue q;
    return q;
}

}  // namespace

Line* AllocLine() {
    Queue& q = Q();
    if (q.count >= kMaxLines) return nullptr;
    Line* line = &q.lines[q.count++];
    line->text[0] = '\0';
    line->x = line->y = 0;
    // Black until the caller sets a colour.
    line->r = line->g = line->b = 0;
    return line;
}

void Printf(Line* line, int x, int y, const char* format, ...) {
    // Lets a caller pass on AllocLine's null from a full queue unchecked.
    if (!line) return;
    va_list args;
    va_start(args, format);
    std::vsnprintf(line->text, sizeof line->text, format, args);
    va_end(args);
    line->x = x;
    line->y = y;
}

void Flush() {
    Queue& q = Q();
    for (int i = 0; i < q.count; ++i) {
        const Line& line = q.lines[i];
        Graphics::SetDebugTextColour(line.r, line.g, line.b);
        Graphics::DebugTextAt(line.x, line.y, line.text);
    }
    q.count = 0;
}

int QueuedCount() {
    return Q().count;
}

}  // namespace ScreenText
