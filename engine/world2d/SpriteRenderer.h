#pragma once
// A picture in the 2D world: a sprite by resource path, tinted by a colour (its alpha fades
// it), mirrored on either axis, drawn at its natural size (pixels / pixels-per-unit) or at a
// size set in local units, around a pivot, scaled and turned by its transform.

#include "engine/world2d/Renderer.h"
#include "engine/world2d/SpriteMetrics.h"

#include <array>
#include <optional>

namespace Engine {

class SpriteRenderer : public Renderer {
public:
    std::string sprite;  // resource path; empty draws nothing
    Color color = Color::White();
    bool flipX = false;
    bool flipY = false;
    float pixelsPerUnit = SpriteMetrics::kDefaultPixelsPerUnit;
    Vector2 pivot{0.5f, 0.5f};  // 0..1 across the picture, (0.5, 0.5) the centre
    // Local size of the picture; unset: the sprite's natural size.
    std::optional<Vector2> size;

    // The size drawn in local units: `size`, else pixels / pixelsPerUnit, else one unit for a
    // sprite whose pixels are unknown.
    Vector2 DrawSize() const;
    // The picture's corners in world space: bottom-left, top-left, top-right, bottom-right of
    // the unmirrored picture (mirroring swaps which texture corner lands where).
    std::array<Vector3, 4> WorldCorners() const;
    std::array<Vector2, 4> UVs() const;
    // Whether a world point lies on the picture (its quad).
    bool ContainsWorldPoint(Vector2 point) const;

    void BuildMesh(Mesh2D& out) const override;

protected:
    bool HasContent() const override { return !sprite.empty(); }
};

// The four world corners of a rectangle of `size` around `pivot` in a transform's space,
// mirrored about the transform's origin on request.
std::array<Vector3, 4> WorldQuadCorners(const Transform& transform, Vector2 size, Vector2 pivot, bool flipX,
                                        bool flipY);

}  // namespace Engine
