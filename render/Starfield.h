#pragma once

#include "platform/gfx/GfxVertexBuffer.h"
#include "platform/math/Matrix4.h"
#include "platform/math/Vec3.h"
#include "render/BillboardSet.h"

// A fixed sphere of 1000 point stars and 32 star sprites just inside the far plane, drawn
// with the camera's rotation only, so that it never moves with the ship.
class Starfield {
public:
    static constexpr int kStars = 1000;
    static constexpr int kFlares = 32;
    static constexpr float kDistance = 31998.0f;

    Starfield() = default;
    // Destroy.
    ~Starfield();
    Starfield(const Starfield&) = delete;
    Starfield& operator=(const Starfield&) = delete;

    // Places the stars and flares and fills the point buffer; a second call starts over.
    void Create();
    // The points and the flares; the caller has set the sky view.
    void Draw(const platform::Matrix4& skyView);
    // Frees the flare set and releases the point buffer.
    void Destroy();

    const platform::Vec3& Star(int i) const { return stars_[i]; }
    BillboardSet* Flares() const { return flares_; }
    platform::GfxVertexBuffer* Buffer() const { return buffer_; }

private:
    platform::Vec3 stars_[kStars];
    platform::GfxVertexBuffer* buffer_ = nullptr;
    BillboardSet* flares_ = nullptr;
};
