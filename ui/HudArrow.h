#pragma once

#include <cstdint>

#include "models/Drawable.h"
#include "platform/gfx/GfxVertexBuffer.h"
#include "platform/math/Matrix4.h"
#include "platform/math/Vec3.h"

// A 3D arrow of the HUD, drawn in the scene's overlay list: a cone of two triangle fans
// (tip and an eight-sided ring) pointing along a direction in ship space, its length growing
// with a magnitude and its tips blinking faster the larger it is. The HUD has two: the
// velocity arrow below the centre and the target arrow above it. Main thread only.
class HudArrow : public Drawable {
public:
    static constexpr int kVertexCount = 20;

    HudArrow() = default;
    ~HudArrow();
    HudArrow(const HudArrow&) = delete;
    HudArrow& operator=(const HudArrow&) = delete;

    void Draw(const platform::Matrix4* parent) override;
    void ReleaseDeviceObjects() override;

    // The direction normalised (a negative magnitude turns it round); magnitude 0 hides the
    // arrow and keeps its length; else a = min(1, magnitude / maximum), the blink period
    // 1.15 - a and the length a x base radius x 5.
    void SetVector(const platform::Vec3& direction, float magnitude);
    // Copies the matrix, rebuilds the vertices (the buffer made on first use) and runs the
    // blink clock.
    void Update(const platform::Matrix4& matrix);
    // Creates the vertex buffer; false without a device or when it cannot be made.
    bool Init();

    // The vertices as the next Update writes them (position and colour).
    struct Vertex {
        float x, y, z;
        std::uint32_t colour;
    };
    const Vertex* Vertices() const { return vertices_; }
    bool Created() const { return buffer_ != nullptr; }
    // The world transform the draw sets: rotation by yaw and pitch toward the direction.
    platform::Matrix4 WorldTransform() const;
    // The view transform the draw sets.
    platform::Matrix4 ViewTransform() const;

    float length = 0.0f;
    float baseRadius = 16.0f;
    platform::Matrix4 matrix;
    platform::Vec3 direction{0, 0, 1};
    bool visible = false;
    float maxMagnitude = 50.0f;
    float blinkPeriod = 1.0f;
    float blinkTimer = 0.0f;
    bool blink = false;
    std::uint32_t firstRing = 0xff002060u;
    std::uint32_t secondRing = 0xffff0000u;
    std::uint32_t firstTipBlink = 0xff805000u;
    std::uint32_t secondTipBlink = 0xffffffffu;
    std::uint32_t secondTip = 0xffff8080u;
    std::uint32_t firstTip = 0xffff9000u;
    float offset = 0.0f;

private:
    void WriteBuffer();

    platform::GfxVertexBuffer* buffer_ = nullptr;
    Vertex vertices_[kVertexCount] = {};
};
