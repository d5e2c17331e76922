#pragma once

#include <cstddef>
#include <vector>

#include "models/Drawable.h"

// One frame's list of drawables: submissions go to the front, so a walk from the front
// meets them in the reverse order of submission. The list never owns the drawables; its
// storage outlives Clear, so a frame's submissions allocate nothing once the list has
// grown to the usual size.
class DrawList {
public:
    DrawList() = default;
    DrawList(const DrawList&) = delete;
    DrawList& operator=(const DrawList&) = delete;

    // False for a null drawable or when no room could be allocated (the drawable is then
    // not in the list).
    bool PushFront(Drawable* drawable);
    void Clear() { drawables_.clear(); }
    std::size_t Size() const { return drawables_.size(); }

    // Calls f(Drawable*) from the front. A drawable submitted during the walk is not met.
    template <typename F>
    void ForEach(F&& f) const {
        for (std::size_t i = drawables_.size(); i > 0; --i) f(drawables_[i - 1]);
    }

private:
    // In submission order: the front of the list is the back of the vector.
    std::vector<Drawable*> drawables_;
};
