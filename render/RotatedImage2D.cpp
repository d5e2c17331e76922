#include "render/RotatedImage2D.h"

#include "platform/gfx/GfxVertex.h"
#include "platform/math/MathConstants.h"
#include "platform/math/Matrix4.h"
#include "platform/math/Vec2.h"

using platform::Vec2;
using platform::VertexRhwDiffuseTex1;

void RotatedImage2D::Draw() {
    if (!vertexBuffer) return;
    void* data = nullptr;
    if (platform::GfxFailed(vertexBuffer->Lock(&data)) || !data) return;
    auto* v = static_cast<VertexRhwDiffuseTex1*>(data);
    const platform::Matrix4 turn = platform::Matrix4::RotationZ(angle - platform::kPi / 2.0f);
    const float hw = static_cast<float>(width) / 2.0f;
    const float hh = static_cast<float>(height) / 2.0f;
    // Top-left, top-right, bottom-left, bottom-right (y up before the flip to screen y):
    // the same clockwise strip as an upright image, so culling keeps it.
    const Vec2 corners[4] = {{-hw, hh}, {hw, hh}, {-hw, -hh}, {hw, -hh}};
    const float tu[4] = {u0, u0 + du, u0, u0 + du};
    const float tv[4] = {v0, v0, v0 + dv, v0 + dv};
    for (int i = 0; i < 4; ++i) {
        const Vec2 c = platform::TransformCoord(corners[i], turn);
        v[i] = {static_cast<float>(x) + c.x,
                static_cast<float>(y) - c.y,
                -2.0f,
                1.0f,
                colour,
                tu[i],
                tv[i]};
    }
    vertexBuffer->Unlock();
    DrawStrip();
}
