/*
 * Animates a chain of eight beam quads between two points, curved around a centre. Init must run
 * first, then SetEndpoints restarts the clock, and each Update moves an end of the path, recolours
 * the segments and rebuilds the points between. Draw hands the points to the segments and adds the
 * flicker. A bolt becomes drawable at the first Update after SetEndpoints, and an Update that
 * finds the time used up switches it off.
 */
#include "render/LightningBolt.h"

#include "platform/rand/Random.h"
#include "render/EffectResources.h"
#include "render/Graphics.h"

using namespace platform;

namespace {

constexpr const char* kTextureNames[4] = {"SFX/lightning0.tga", "SFX/lightning1.tga",
                                          "SFX/lightning2.tga", "SFX/lightning3.tga"};

}  // namespace

LightningBolt::~LightningBolt() {
    for (GfxTexture*& t : textures_) ReleaseEffectTexture(t);
}

void LightningBolt::ReleaseDeviceObjects() {
    for (GfxTexture*& t : textures_) ReleaseEffectTexture(t);
    for (BeamQuad& s : segments_) s.ReleaseDeviceObjects();
}

void LightningBolt::Init(const Vec3* centre) {
    centre_ = centre ? *centre : Vec3{};
    for (int i = 0; i < 4; ++i) {
        // Init may run again: the bolt keeps one reference of each texture.
        ReleaseEffectTexture(textures_[i]);
        textures_[i] =
            LoadEffectTexture(kTextureNames[i], true, true, 0xFF000000u, GfxFormat::A8R8G8B8);
    }
    for (BeamQuad& s : segments_) {
        s.SetTexture(kTextureNames[0], true);
        s.SetColour(10, 10, 72);
    }
    active_ = false;
    duration = 1.0f;
}

void LightningBolt::SetEndpoints(const Vec3& from, const Vec3& to) {
    from_ = from;
    to_ = to;
    path_[0] = from;
    path_[kPoints - 1] = to;
    elapsed_ = 0.0f;
    // The distances of both targets from the centre are what BuildPath blends between to bend the
    // path.
    radiusFrom_ = Length(from - centre_);
    radiusTo_ = Length(to - centre_);
    BuildPath();
}

void LightningBolt::BuildPath() {
    // Point 8 stays the end: the last segment spans the remaining two ninths.
    const Vec3 a = path_[0];
    const Vec3 b = path_[kPoints - 1];
    for (int k = 1; k < kPoints - 1; ++k) {
        const float f = static_cast<float>(k) / 9.0f;
        // A point on the straight line is pushed out to the blended distance. With the centre at
        // the origin and ends (10, 0, 0) and (0, 20, 0), k = 3 gives (6.67, 6.67, 0), moved out to
        // a distance of 13.33, about (9.43, 9.43, 0).
        const Vec3 p = a + (b - a) * f;
        const float distance = radiusFrom_ + (radiusTo_ - radiusFrom_) * f;
        path_[k] = centre_ + Normalise(p - centre_) * distance;
    }
}

void LightningBolt::Update(float dt) {
    const float d = duration;
    const float q = d * 0.25f;
    if (elapsed_ > d) {
        active_ = false;
        return;
    }
    active_ = true;
    elapsed_ += dt;
    float e = 1.0f;
    if (elapsed_ < q) {
        e = elapsed_ / q;
        path_[0] = from_;
        // u runs from 1/3 to 1 as e runs from 0 to 1, so the far end starts a third of the way
        // along. At a duration of 1.0 and 0.125 elapsed, e is 0.5 and u is 2/3.
        const float u = (e + 0.5f) * 2.0f / 3.0f;
        path_[kPoints - 1] = centre_ + Normalise(from_ + (to_ - from_) * u - centre_) * radiusTo_;
    } else if (elapsed_ > 0.75f * d) {
        e = (d - elapsed_) / q;
        path_[kPoints - 1] = to_;
        // The growth in reverse: e falls from 1 to 0, and the near end leaves the first target and
        // stops a third of the path short of the second.
        const float u = (e + 0.5f) * 2.0f / 3.0f;
        path_[0] = centre_ + Normalise(to_ + (from_ - to_) * u - centre_) * radiusFrom_;
    } else {
        path_[0] = from_;
        path_[kPoints - 1] = to_;
    }
    for (BeamQuad& s : segments_) {
        // The last update of a bolt may run past its end: its colour then stays black.
        s.SetColour(static_cast<int>(172.0f * e), static_cast<int>(172.0f * e),
                    static_cast<int>(220.0f * e));
        s.SetCell(0, 0, 1, 1);
    }
    // Needed after either end has moved; it also overwrites inner points placed through
    // SetPathPoint.
    BuildPath();
}

void LightningBolt::Draw(const Matrix4* parent) {
    (void)parent;
    if (!active_) return;
    Graphics::ResetRenderStates();
    for (int k = 0; k < kSegments; ++k) {
        BeamQuad& s = segments_[k];
        // Swapping the ends at random turns a segment's texture around while neighbours still meet
        // at the same path points.
        if (Random() & 1) {
            s.start = path_[k];
            s.end = path_[k + 1];
        } else {
            s.start = path_[k + 1];
            s.end = path_[k];
        }
        const int pick = Random() & 15;
        // Four of sixteen values change the texture, so a segment keeps its current one on about
        // three draws in four.
        if (pick < 4) s.SetTexture(kTextureNames[pick], true);
        s.Draw(nullptr);
        s.width = width;
    }
}
