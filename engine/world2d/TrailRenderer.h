#pragma once
// A ribbon left behind a moving object: while emitting it drops a point whenever the object
// has moved `minVertexDistance` from the last one, and each point lives `time` seconds (scaled
// game time). Width and colour run from the start values at the object (the head) to the end
// values at the oldest point. The how-to-play hand and the flying collectables carry one.

#include "engine/world2d/Renderer.h"

#include <deque>
#include <vector>

namespace Engine {

class TrailRenderer : public Renderer {
public:
    float time = 5;
    float minVertexDistance = 0.1f;
    bool emitting = true;
    float startWidth = 1;
    float endWidth = 1;
    Color startColor = Color::White();
    Color endColor = Color::White();
    std::string sprite;

    // Removes every point; the trail starts again from where the object is.
    void Clear();
    // Adds a point at a world position now (as if the object had passed there).
    void AddPosition(Vector3 position);
    int positionCount() const { return static_cast<int>(points_.size()); }
    // Oldest first.
    std::vector<Vector3> GetPositions() const;

    float WidthAt(float t) const { return Lerp(startWidth, endWidth, Clamp01(t)); }
    Color ColorAt(float t) const { return Color::Lerp(startColor, endColor, Clamp01(t)); }

    void BuildMesh(Mesh2D& out) const override;

protected:
    void OnEnable() override;
    void LateUpdate() override;
    bool HasContent() const override { return !points_.empty(); }

private:
    struct Point {
        Vector3 position;
        double born;
    };
    void Expire(double now);
    std::deque<Point> points_;
};

}  // namespace Engine
