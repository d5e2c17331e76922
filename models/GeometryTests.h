#pragma once

#include "models/CollisionTriangle.h"
#include "platform/math/Vec3.h"

// Free geometric tests used by the collision tree and directly by weapons.

// Segment s..e against the sphere (centre, radius). On a hit e becomes the point where the
// segment enters the sphere (or s when an end already lies inside).
bool SegmentHitsSphere(const platform::Vec3& s, platform::Vec3& e, const platform::Vec3& centre,
                       float radius);

// Squared distance of p from the segment a..b whose length is length. A segment of length 0
// is the point a.
float PointSegmentDistanceSq(const platform::Vec3& a, const platform::Vec3& b,
                             const platform::Vec3& p, float length);

// Two-sided ray test (origin, unit direction) against the triangle; a hit at a distance up
// to limit lowers limit to that distance.
bool RayHitsTriangle(const platform::Vec3& origin, const platform::Vec3& direction,
                     const CollisionTriangle& triangle, float& limit);

// Sphere against triangle: through the face along the normal, else through the nearest
// edge. On a hit distanceSq is the squared distance found.
bool SphereHitsTriangle(const platform::Vec3& centre, float radius,
                        const CollisionTriangle& triangle, float& distanceSq);
