#pragma once

#include "platform/math/Vec3.h"
#include "render/BeamQuad.h"
#include "render/ParticleEmitter.h"

// The lightning cage and red glow that plays for 2 s around a ship as it materialises or
// vanishes. Eight effects exist for the whole program; a start when all eight are busy is
// dropped. While an effect of the appearing kind has less than 0.25 s to go, its ship's
// spawn-effect flag is set (the respawn paths start the other kind).
class SpawnLightning {
public:
    static constexpr int kInstances = 8;
    static constexpr int kSegments = 16;
    static constexpr float kDuration = 2.0f;
    static constexpr float kCageRadius = 8.0f;

    SpawnLightning() = default;
    SpawnLightning(const SpawnLightning&) = delete;
    SpawnLightning& operator=(const SpawnLightning&) = delete;

    // Start on the first idle effect; nothing when all eight run.
    static void StartFree(int ship, bool appearing);
    // Update of every running effect; once a frame.
    static void UpdateAll();
    // Every effect idle, time left -1 (a match's set-up).
    static void ClearAll();
    // Gives the glows' and the segments' textures and the glows' buffers back (the
    // Game's shutdown, while the device is still there).
    static void ReleaseAll();
    // Effect i of the eight (0..7), or null.
    static SpawnLightning* Instance(int i);

    // Starts on a ship (0..39; any other index is refused).
    void Start(int ship, bool appearing);
    void Update();

    // 0..255: the glow's red and the segments' grey this frame.
    int Brightness() const { return brightness_; }
    const BeamQuad& Segment(int k) const { return segments_[k]; }
    const ParticleEmitter& Glow() const { return glow_; }

    int shipIndex = -1;
    float timeLeft = -1.0f;
    float duration = kDuration;
    bool appearing = false;
    bool active = false;

private:
    // The ship's position, or the origin when there is no such ship.
    platform::Vec3 ShipPosition() const;

    ParticleEmitter glow_;
    BeamQuad segments_[kSegments];
    int brightness_ = 0;
};
