#include "render/DrawList.h"

#include <new>

bool DrawList::PushFront(Drawable* drawable) {
    // A null entry would be called at the next draw: refused like a full list.
    if (drawable == nullptr) return false;
    try {
        drawables_.push_back(drawable);
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}
