#pragma once

#include <cstdint>

#include "platform/math/Vec3.h"
#include "render/CameraKey.h"

// The game's camera: each frame the game picks a mode and a target ship, calls Update with
// the target's position, forward and up, then Apply, which runs a scripted path when one is
// on and publishes position, forward and up to the Scene and to the sound listener.
class Camera {
public:
    enum Mode : int32_t {
        Still = 0,
        Cockpit = 1,
        Chase = 2,
        Follow = 3,
        CloseFollow = 4,
        LookAt = 5,
        ScriptedPath = 6,
        DialogueOrbit = 7,
    };

    // The target ship's cockpit point turned into world axes by the ship's world matrix
    // (without its translation); the cockpit mode adds it to the ship's position.
    using CockpitPointFn = platform::Vec3 (*)(int32_t ship);
    // Receives the published camera: listener "at" (forward), up and position.
    using ListenerFn = void (*)(const platform::Vec3& at, const platform::Vec3& up,
                                const platform::Vec3& position);
    static void SetCockpitPointSource(CockpitPointFn fn);
    static void SetListener(ListenerFn fn);

    void SetTarget(int32_t ship, bool detached);
    void SetMode(int32_t mode) { mode_ = mode; }
    void SetOffset(const platform::Vec3& offset) { offset_ = offset; }
    // Path time 0 at the first key, mode ScriptedPath; the keys must live until the last is
    // reached. A null path does nothing.
    void StartPath(const CameraKey* first);
    // The two turning angles of the dialogue orbit, advanced by the campaign dialogue.
    void SetOrbitAngles(float a, float b);

    // Places the camera for the current mode from the ship's position s, forward fs and up
    // us; Still and unknown modes do nothing.
    void Update(const platform::Vec3& s, const platform::Vec3& fs, const platform::Vec3& us);
    // up := (0, 1, 0) when |up|^2 < 0.1; then up := normalise(up - forward (up . forward)).
    void Orthogonalise();
    // Advances a running path, then publishes the camera.
    void Apply();

    const platform::Vec3& Position() const { return position_; }
    const platform::Vec3& Offset() const { return offset_; }
    const platform::Vec3& Forward() const { return forward_; }
    const platform::Vec3& Up() const { return up_; }
    int32_t Target() const { return target_; }
    bool Detached() const { return detached_; }
    int32_t GetMode() const { return mode_; }
    float PathTime() const { return pathTime_; }
    const CameraKey* CurrentKey() const { return currentKey_; }

    // Direct placement (match set-up, tests).
    void SetPosition(const platform::Vec3& p) { position_ = p; }
    void SetForward(const platform::Vec3& f) { forward_ = f; }
    void SetUp(const platform::Vec3& u) { up_ = u; }

private:
    platform::Vec3 position_{0, 0, 0};
    platform::Vec3 offset_{0, 15, -40};
    platform::Vec3 forward_{0, 0, -1};
    platform::Vec3 up_{0, 1, 0};
    int32_t target_ = 0;
    bool detached_ = false;
    int32_t mode_ = Still;
    float pathTime_ = 0.0f;
    const CameraKey* currentKey_ = nullptr;
    float orbitA_ = 0.0f;
    float orbitB_ = 0.0f;
};
