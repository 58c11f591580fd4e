/*
 * Turns a sprite's pixel size, pivot and flips into four world corners and matching texture
 * corners, which BuildMesh hands over as one quad. DrawSize feeds both the drawing and the hit
 * test, so a picture is hit where it is drawn. The hit test works the other way round: it brings
 * the point into local space instead of moving the corners out.
 */
#include "engine/world2d/SpriteRenderer.h"

#include "engine/core/Transform.h"

namespace Engine {

std::array<Vector3, 4> WorldQuadCorners(const Transform& transform, Vector2 size, Vector2 pivot, bool flipX,
                                        bool flipY) {
    float x0 = -pivot.x * size.x, x1 = (1 - pivot.x) * size.x;
    float y0 = -pivot.y * size.y, y1 = (1 - pivot.y) * size.y;
    // Mirroring reflects the picture about the object's origin, as a negative scale would.
    if (flipX) {
        // Swapping and negating keeps x0 the left edge: with pivot.x 0.25 and width 4 the span
        // -1..3 becomes -3..1. UVs() must flip too, or the picture would move without being
        // mirrored.
        std::swap(x0, x1);
        x0 = -x0;
        x1 = -x1;
    }
    if (flipY) {
        std::swap(y0, y1);
        y0 = -y0;
        y1 = -y1;
    }
    return {transform.TransformPoint({x0, y0, 0}), transform.TransformPoint({x0, y1, 0}),
            transform.TransformPoint({x1, y1, 0}), transform.TransformPoint({x1, y0, 0})};
}

Vector2 SpriteRenderer::DrawSize() const {
    if (size) return *size;
    if (sprite.empty()) return {0, 0};
    float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : SpriteMetrics::kDefaultPixelsPerUnit;
    if (auto px = SpriteMetrics::PixelSize(sprite)) return *px / ppu;
    return {1, 1};
}

std::array<Vector3, 4> SpriteRenderer::WorldCorners() const {
    return WorldQuadCorners(*transform(), DrawSize(), pivot, flipX, flipY);
}

std::array<Vector2, 4> SpriteRenderer::UVs() const {
    float u0 = flipX ? 1.f : 0.f, u1 = 1 - u0;
    float v0 = flipY ? 1.f : 0.f, v1 = 1 - v0;
    return {Vector2{u0, v0}, Vector2{u0, v1}, Vector2{u1, v1}, Vector2{u1, v0}};
}

bool SpriteRenderer::ContainsWorldPoint(Vector2 point) const {
    Vector2 s = DrawSize();
    if (s.x == 0 || s.y == 0) return false;
    Vector3 local = transform()->InverseTransformPoint(point);
    // Undoes the mirroring on the point, so the unflipped rectangle can be tested.
    if (flipX) local.x = -local.x;
    if (flipY) local.y = -local.y;
    float x0 = -pivot.x * s.x, y0 = -pivot.y * s.y;
    float lx = local.x - x0, ly = local.y - y0;
    // A negative size runs from 0 down to the extent, so the comparisons turn round: for extent
    // -2, v = -1 is inside.
    auto inside = [](float v, float extent) { return extent > 0 ? v >= 0 && v <= extent : v <= 0 && v >= extent; };
    return inside(lx, s.x) && inside(ly, s.y);
}

void SpriteRenderer::BuildMesh(Mesh2D& out) const {
    if (sprite.empty()) return;
    out.sprite = sprite;
    out.AddQuad(WorldCorners(), UVs(), color);
}

}  // namespace Engine
