#pragma once

#include "models/Drawable.h"
#include "platform/gfx/GfxTexture.h"
#include "platform/math/Vec3.h"
#include "render/BeamQuad.h"

// Eight beam quads along a jagged path between two targets that bows away from a centre:
// over its duration the bolt grows from the first target (first quarter), holds, and
// withdraws into the second (last quarter), flickering between four textures.
class LightningBolt : public Drawable {
public:
    static constexpr int kSegments = 8;
    static constexpr int kPoints = kSegments + 1;

    LightningBolt() = default;
    // Gives the four textures kept from Init back.
    ~LightningBolt();
    LightningBolt(const LightningBolt&) = delete;
    LightningBolt& operator=(const LightningBolt&) = delete;

    // Centre (null: the origin); loads the four bolt textures, textures and colours the
    // segments; not active; duration 1.0.
    void Init(const platform::Vec3* centre);
    // Starts the bolt between the two targets and builds its path.
    void SetEndpoints(const platform::Vec3& from, const platform::Vec3& to);
    void Update(float dt);
    void Draw(const platform::Matrix4* parent) override;
    // Gives the four textures and every segment's texture and buffer back; Init loads them
    // again.
    void ReleaseDeviceObjects() override;

    bool Active() const { return active_; }
    // For owners that lay the path out themselves (the vampire beam): drawn or not, path
    // point i (0..8; ignored outside) and segment k to colour and texture.
    void SetActive(bool on) { active_ = on; }
    void SetPathPoint(int i, const platform::Vec3& p) {
        if (i >= 0 && i < kPoints) path_[i] = p;
    }
    BeamQuad& SegmentAt(int k) { return segments_[k]; }
    float Elapsed() const { return elapsed_; }
    const platform::Vec3& PathPoint(int i) const { return path_[i]; }
    const BeamQuad& Segment(int k) const { return segments_[k]; }

    float duration = 1.0f;
    float width = 32.0f;

private:
    void BuildPath();

    platform::Vec3 centre_;
    platform::Vec3 path_[kPoints];
    BeamQuad segments_[kSegments];
    bool active_ = false;
    platform::Vec3 from_;
    platform::Vec3 to_;
    // Past any duration until SetEndpoints: a bolt never set up stays idle.
    float elapsed_ = 3.0e38f;
    float radiusFrom_ = 0.0f;
    float radiusTo_ = 0.0f;
    platform::GfxTexture* textures_[4] = {};
};
