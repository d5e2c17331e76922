/*
 * Computes the camera's position, forward and up, then hands them to the scene and the listener.
 * Update places the camera relative to the ship and Apply publishes, so Update comes first in a
 * frame. On a scripted path Apply replaces what Update worked out with values interpolated between
 * keys. The cockpit source and the listener are shared by all cameras and may be unset.
 */
#include "render/Camera.h"

#include <algorithm>

#include "core/FrameTime.h"
#include "platform/math/Matrix4.h"
#include "render/Scene.h"

using namespace platform;

namespace {

Camera::CockpitPointFn g_cockpitPoint = nullptr;
Camera::ListenerFn g_listener = nullptr;

constexpr int32_t kLastKey = -2;

}  // namespace

void Camera::SetCockpitPointSource(CockpitPointFn fn) {
    g_cockpitPoint = fn;
}
void Camera::SetListener(ListenerFn fn) {
    g_listener = fn;
}

void Camera::SetTarget(int32_t ship, bool detached) {
    target_ = ship;
    detached_ = detached;
}

void Camera::StartPath(const CameraKey* first) {
    if (first == nullptr) return;
    pathTime_ = 0.0f;
    currentKey_ = first;
    mode_ = ScriptedPath;
}

void Camera::SetOrbitAngles(float a, float b) {
    orbitA_ = a;
    orbitB_ = b;
}

void Camera::Orthogonalise() {
    // Blending two opposite up vectors can cancel them to almost nothing, which could not be
    // normalised. The projection below relies on forward_ having unit length.
    if (LengthSq(up_) < 0.1f) up_ = {0, 1, 0};
    up_ = Normalise(up_ - forward_ * Dot(up_, forward_));
}

void Camera::Update(const Vec3& s, const Vec3& fs, const Vec3& us) {
    const float dt = FrameTime;
    // The ship's rotation: local +z to forward, +y to up.
    const Matrix4 r = Matrix4::Transpose(Matrix4::LookAtLH({0, 0, 0}, fs, us));
    // The offset is in the ship's axes: the default (0, 15, -40) lies 15 above and 40 behind the
    // ship, however it is turned.
    const Vec3 w = s + TransformCoord(offset_, r);
    switch (mode_) {
        case Cockpit:
            position_ = detached_ ? s : s + (g_cockpitPoint ? g_cockpitPoint(target_) : Vec3{});
            forward_ = fs;
            up_ = us;
            break;
        case Chase: {
            position_ = w;
            forward_ = Normalise((s + fs * 75.0f) - w);
            // The cap keeps the blend weight 4k within 0..1, so a long frame lands on the ship's
            // up instead of overshooting. At dt = 0.02 the weight is 0.08.
            const float k = std::clamp(dt, 0.0f, 0.25f);
            up_ = up_ * (1.0f - 4.0f * k) + us * (4.0f * k);
            Orthogonalise();
            break;
        }
        case Follow: {
            // The share of the remaining gap closed this frame: 2% at dt = 0.02, and at most all
            // of it.
            const float f = std::clamp(dt, 0.0f, 1.0f);
            position_ = position_ + (w - position_) * f;
            forward_ = Normalise(s - position_);
            Orthogonalise();
            break;
        }
        case CloseFollow:
            position_ = position_ + (w - position_) * 0.25f;
            forward_ = Normalise(s - position_ + us * 10.0f);
            up_ = us;
            break;
        case LookAt:
        // The position is left alone: the camera turns on the spot to keep the ship in view.
        case ScriptedPath:
            forward_ = Normalise(s - position_);
            Orthogonalise();
            break;
        case DialogueOrbit: {
            const Matrix4 q = Matrix4::RotationYawPitchRoll(0.0f, 0.05f * orbitA_, 0.05f * orbitB_);
            position_ = s + TransformCoord(offset_, r * q);
            forward_ = Normalise(s - position_);
            up_ = us;
            Orthogonalise();
            break;
        }
        default:
            break;
    }
}

void Camera::Apply() {
    if (mode_ == ScriptedPath) {
        // ScriptedPath can be chosen through SetMode without a path having been started.
        if (currentKey_ == nullptr) {
            mode_ = Still;
        } else {
            pathTime_ += FrameTime;
            // A long frame may pass several keys: step past every one already reached.
            while (currentKey_->target != kLastKey && pathTime_ >= currentKey_[1].time) {
                ++currentKey_;
                target_ = currentKey_->target;
            }
            const CameraKey& a = *currentKey_;
            // The final key is taken exactly, without interpolation, and Still then holds the
            // camera there.
            if (a.target == kLastKey) {
                position_ = a.position;
                forward_ = a.forward;
                up_ = a.up;
                mode_ = Still;
            } else {
                const CameraKey& b = currentKey_[1];
                float interval = b.time - a.time;
                if (interval <= 0.0f) interval = 0.001f;
                // Keys at 2 and 4 with a path time of 3 give 0.5; before this key's time the clamp
                // holds its own placement.
                const float f = std::clamp((pathTime_ - a.time) / interval, 0.0f, 1.0f);
                position_ = Lerp(a.position, b.position, f);
                forward_ = Lerp(a.forward, b.forward, f);
                up_ = Lerp(a.up, b.up, f);
                target_ = a.target;
            }
        }
    }
    Scene& scene = GetScene();
    scene.SetCameraDirection(forward_);
    scene.SetCameraUp(up_);
    scene.SetCameraPosition(position_);
    if (g_listener) g_listener(forward_, up_, position_);
}
