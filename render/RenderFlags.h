#pragma once

// The groups of render states a drawable asks for before it draws (Graphics::SetRenderFlags).
namespace RenderFlags {
constexpr int Lighting = 1;   // fixed-function lighting on
constexpr int NoCull = 2;     // no back-face culling (else counter-clockwise culling)
constexpr int SphereMap = 4;  // stage-0 coordinates from camera-space normals
constexpr int AlphaBlend =
    8;  // source-alpha blending and the alpha test, alpha from texture x vertex
constexpr int Additive = 16;  // additive blending without Z writes
}  // namespace RenderFlags
