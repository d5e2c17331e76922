#pragma once

// The queue of debug text lines drawn with the device font at the end of the frame: a
// caller takes a line, fills it and sets its colour; Graphics::EndFrame flushes the queue
// in order. Module state; main thread only.
namespace ScreenText {

constexpr int kMaxLines = 31;
constexpr int kTextLength = 256;

struct Line {
    char text[kTextLength];
    int x, y;
    int r, g, b;
};

// The next line of the queue; null when 31 are queued.
Line* AllocLine();
// Formats into the line's text (at most 255 characters) and stores the position.
void Printf(Line* line, int x, int y, const char* format, ...)
    __attribute__((format(printf, 4, 5)));
// Draws every queued line in order and empties the queue.
void Flush();
// Lines queued now.
int QueuedCount();

}  // namespace ScreenText
