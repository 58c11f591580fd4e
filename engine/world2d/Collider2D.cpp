/*
 * Answers whether a world point lies in a box or circle, and gives the upright world rectangle
 * around each shape. The box test brings the point into local space, so rotation needs no special
 * handling, while the circle test works in world space with a scaled radius.
 */
#include "engine/world2d/Collider2D.h"

#include "engine/core/Transform.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace Engine {

bool BoxCollider2D::OverlapPoint(Vector2 worldPoint) const {
    Vector3 s = transform()->LossyScale();
    // An object flattened on either axis has no area to hit, and its scale could not be inverted.
    if (s.x == 0 || s.y == 0) return false;
    Vector3 local = transform()->InverseTransformPoint(worldPoint);
    // The absolute value lets a negative size cover the same area as a positive one.
    float hx = std::fabs(size.x) * 0.5f, hy = std::fabs(size.y) * 0.5f;
    return std::fabs(local.x - offset.x) <= hx && std::fabs(local.y - offset.y) <= hy;
}

std::array<Vector2, 4> BoxCollider2D::WorldCorners() const {
    float hx = size.x * 0.5f, hy = size.y * 0.5f;
    auto at = [&](float x, float y) { return transform()->TransformPoint({offset.x + x, offset.y + y, 0}).XY(); };
    return {at(-hx, -hy), at(-hx, hy), at(hx, hy), at(hx, -hy)};
}

Rect BoundsOf(const Vector2* points, size_t count) {
    // The first point is read before the loop, so count must be at least 1.
    Vector2 lo = points[0], hi = points[0];
    for (size_t i = 1; i < count; ++i) {
        lo = {std::min(lo.x, points[i].x), std::min(lo.y, points[i].y)};
        hi = {std::max(hi.x, points[i].x), std::max(hi.y, points[i].y)};
    }
    return Rect::MinMax(lo, hi);
}

Rect BoxCollider2D::bounds() const {
    auto c = WorldCorners();
    return BoundsOf(c.data(), c.size());
}

Vector2 CircleCollider2D::WorldCenter() const { return transform()->TransformPoint(offset).XY(); }

float CircleCollider2D::WorldRadius() const {
    Vector3 s = transform()->LossyScale();
    // A radius of 0.5 under scale (-2, 1) gives 1.
    return std::fabs(radius) * std::max(std::fabs(s.x), std::fabs(s.y));
}

bool CircleCollider2D::OverlapPoint(Vector2 worldPoint) const {
    float r = WorldRadius();
    Vector2 d = worldPoint - WorldCenter();
    return d.x * d.x + d.y * d.y <= r * r;
}

Rect CircleCollider2D::bounds() const {
    Vector2 c = WorldCenter();
    float r = WorldRadius();
    return {c.x - r, c.y - r, 2 * r, 2 * r};
}

}  // namespace Engine
