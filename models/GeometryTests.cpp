/*
 * Derives a triangle's stored values from its corners and provides the distance and intersection
 * tests that the tree searches run on single triangles. The sphere test builds on the other two
 * triangle helpers and reuses the normal and edge lengths computed once in Make. Several tests
 * report through a reference parameter that is also an input, so callers must set it beforehand
 * and read it as a result only after a hit.
 */
#include "models/GeometryTests.h"

#include <cmath>

using platform::Vec3;

CollisionTriangle CollisionTriangle::Make(const Vec3& a, const Vec3& b, const Vec3& c) {
    CollisionTriangle t;
    t.a = a;
    t.b = b;
    t.c = c;
    t.normal = platform::Normalise(
        platform::Cross(platform::Normalise(b - a), platform::Normalise(c - b)));
    t.lengthAB = platform::Length(b - a);
    t.lengthBC = platform::Length(c - b);
    t.lengthCA = platform::Length(a - c);
    t.boxMin = {std::fmin(a.x, std::fmin(b.x, c.x)), std::fmin(a.y, std::fmin(b.y, c.y)),
                std::fmin(a.z, std::fmin(b.z, c.z))};
    t.boxMax = {std::fmax(a.x, std::fmax(b.x, c.x)), std::fmax(a.y, std::fmax(b.y, c.y)),
                std::fmax(a.z, std::fmax(b.z, c.z))};
    return t;
}

bool SegmentHitsSphere(const Vec3& s, Vec3& e, const Vec3& centre, float radius) {
    const float r2 = radius * radius;
    // Either end inside counts as a hit at s, even when only e is inside and s is not.
    if (platform::LengthSq(centre - s) <= r2 || platform::LengthSq(centre - e) <= r2) {
        e = s;
        return true;
    }
    const Vec3 d = platform::Normalise(e - s);
    const float t0 = platform::Dot(centre - s, d);
    // The start is outside here, so a centre behind it means the segment leads away from the
    // sphere.
    if (t0 < 0.0f) {
        return false;
    }
    const float h2 = platform::LengthSq(centre - s) - t0 * t0;
    if (h2 > r2) {
        return false;
    }
    // Steps back from the point nearest the centre to the entry point. For s at x 0, e at x 20, a
    // centre at x 10 and radius 2, t0 is 10 and h2 is 0, so t is 8 and e moves to x 8.
    const float t = t0 - std::sqrt(r2 - h2);
    if (platform::LengthSq(e - s) < t * t) {
        return false;
    }
    e = s + d * t;
    return true;
}

float PointSegmentDistanceSq(const Vec3& a, const Vec3& b, const Vec3& p, float length) {
    // Also prevents the division by zero below. For a at the origin, b = (10,0,0) and p = (3,4,0),
    // t is 3 and the result is 16.
    if (!(length > 0.0f)) {
        return platform::LengthSq(p - a);
    }
    const Vec3 d = (b - a) / length;
    const float t = platform::Dot(p - a, d);
    if (t < 0.0f) {
        return platform::LengthSq(p - a);
    }
    if (t > length) {
        return platform::LengthSq(p - b);
    }
    return platform::LengthSq(a + d * t - p);
}

bool RayHitsTriangle(const Vec3& o, const Vec3& u, const CollisionTriangle& tri, float& limit) {
    const Vec3 e1 = tri.b - tri.a;
    const Vec3 e2 = tri.c - tri.a;
    const Vec3 p = platform::Cross(u, e2);
    const float det = platform::Dot(e1, p);
    // A zero determinant means the ray is parallel to the plane or the triangle has no area.
    // Either sign is accepted otherwise, which makes the test two-sided.
    if (det == 0.0f) {
        return false;
    }
    const Vec3 w = o - tri.a;
    // b1 and b2 are the weights of corners b and c at the crossing point; it lies inside when
    // neither is negative and their sum is at most 1.
    const float b1 = platform::Dot(w, p) / det;
    if (b1 < 0.0f || b1 > 1.0f) {
        return false;
    }
    const Vec3 q = platform::Cross(w, e1);
    const float b2 = platform::Dot(u, q) / det;
    if (b2 < 0.0f || b1 + b2 > 1.0f) {
        return false;
    }
    const float t = platform::Dot(e2, q) / det;
    if (t > limit || t < 0.0f) {
        return false;
    }
    limit = t;
    return true;
}

bool SphereHitsTriangle(const Vec3& c, float r, const CollisionTriangle& tri, float& distanceSq) {
    // Signed distance of the centre from the triangle's plane. When the plane is out of reach, so
    // is the triangle.
    const float h = platform::Dot(tri.normal, c) - platform::Dot(tri.normal, tri.a);
    if (h > r || h < -r) {
        return false;
    }
    float limit = r;
    if (RayHitsTriangle(c, tri.normal, tri, limit)) {
        distanceSq = limit * limit;
        return true;
    }
    float q = PointSegmentDistanceSq(tri.a, tri.b, c, tri.lengthAB);
    const float qbc = PointSegmentDistanceSq(tri.b, tri.c, c, tri.lengthBC);
    const float qac = PointSegmentDistanceSq(tri.a, tri.c, c, tri.lengthCA);
    if (qbc < q) {
        q = qbc;
    }
    if (qac < q) {
        q = qac;
    }
    if (r * r >= q) {
        distanceSq = q;
        return true;
    }
    return false;
}
