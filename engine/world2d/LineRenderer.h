#pragma once
// A line through two or more points (world space, or the object's space), drawn as a ribbon
// whose width and colour run from the start values at the first point to the end values at
// the last. The swipe's letter-to-letter segments and the line to the finger are these.

#include "engine/world2d/Renderer.h"

#include <vector>

namespace Engine {

class LineRenderer : public Renderer {
public:
    bool useWorldSpace = true;
    bool loop = false;
    float startWidth = 1;
    float endWidth = 1;
    Color startColor = Color::White();
    Color endColor = Color::White();
    std::string sprite;  // texture stretched along the line; empty: plain colour

    int positionCount() const { return static_cast<int>(positions_.size()); }
    // Grows with points at the origin or cuts from the end.
    void SetPositionCount(int count);
    // Out-of-range indices are ignored with a logged error.
    void SetPosition(int index, Vector3 position);
    Vector3 GetPosition(int index) const;
    void SetPositions(std::vector<Vector3> positions) { positions_ = std::move(positions); }
    const std::vector<Vector3>& GetPositions() const { return positions_; }
    void SetWidth(float width) { startWidth = endWidth = width; }
    void SetColors(Color start, Color end) {
        startColor = start;
        endColor = end;
    }

    // The points in world space.
    std::vector<Vector3> WorldPositions() const;
    // Width and colour at a share t (0..1) of the line's length.
    float WidthAt(float t) const { return Lerp(startWidth, endWidth, Clamp01(t)); }
    Color ColorAt(float t) const { return Color::Lerp(startColor, endColor, Clamp01(t)); }

    void BuildMesh(Mesh2D& out) const override;

protected:
    bool HasContent() const override { return positions_.size() >= 2; }

private:
    std::vector<Vector3> positions_;
};

}  // namespace Engine
