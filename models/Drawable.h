#pragma once

#include <cstdint>

#include "platform/math/Matrix4.h"

// Everything drawn in 3D: the scene's draw lists hold Drawable pointers and call Draw
// (always with null) once per frame; owners call ReleaseDeviceObjects before they
// re-initialise or drop an object that holds device resources. It lives beside the models
// because model instances are drawables and the models sit below the renderer; the
// renderer's scene and effects use this same interface. The lists never delete through
// it, so it has no virtual destructor.
class Drawable {
public:
    // Draws the object; a non-null parent world matrix acts before the object's own.
    virtual void Draw(const platform::Matrix4* parent) { (void)parent; }
    // Nothing calls this; it answers true.
    virtual bool AlwaysTrue(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) { return true; }
    virtual void ReleaseDeviceObjects() {}
    // Nothing calls this; it does nothing.
    virtual void TakeMatrix(platform::Matrix4 matrix) { (void)matrix; }
    // Nothing calls this; it does nothing.
    virtual void Spare() {}

protected:
    Drawable() = default;
    Drawable(const Drawable&) = default;
    Drawable& operator=(const Drawable&) = default;
    ~Drawable() = default;
};
