#pragma once

#include "platform/gfx/GfxVertex.h"
#include "platform/math/Vec3.h"

// A list of coloured screen-space line segments (HUD frames, target markers, the chat
// box frame), drawn in one line-list call. The owner sets its capacity once and rewrites
// the lines every frame. Main thread only.
class HudLine {
public:
    struct Segment {
        platform::VertexRhwDiffuse from;
        platform::VertexRhwDiffuse to;
    };

    HudLine() = default;
    ~HudLine();
    HudLine(const HudLine&) = delete;
    HudLine& operator=(const HudLine&) = delete;

    // Storage for capacity lines, zeroed (kept when large enough); count 0.
    void Init(int capacity);
    // Line index from p to q in (r, g, b); traced and ignored outside the storage.
    void SetLine(int index, const platform::Vec3& p, const platform::Vec3& q, int r, int g, int b);
    void Draw();
    void Free();

    int Count() const { return count_; }
    int Capacity() const { return capacity_; }
    const Segment* Lines() const { return storage_; }

private:
    int count_ = 0;
    int capacity_ = 0;
    Segment* storage_ = nullptr;
};
