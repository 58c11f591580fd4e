#pragma once
// Paths for tweens to follow: through waypoints in straight lines or a smooth Catmull-Rom
// curve, or along cubic Bezier segments. A path starts where its tween starts (the target's
// position then) and is walked at an even speed: each segment is sampled `resolution` times
// to measure it, so a share of the tween is the same share of the length.
//
// Cubic Bezier waypoints come in threes, one segment each: the control point that leaves the
// previous point, the control point that comes into the segment's end, and the end.

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

#include <functional>
#include <vector>

namespace Engine {

enum class PathType { Linear, CatmullRom, CubicBezier };

struct PathOptions {
    PathType type = PathType::Linear;
    int resolution = 10;        // samples per segment for measuring
    bool orientToPath = false;  // turn the target (about z) to face along the path
    float lookAhead = 0.01f;    // how far ahead (share of the path) orientation looks
};

class MotionPath {
public:
    MotionPath() = default;
    // Bad input (a Bezier list that is not in threes) is logged and the whole segments used;
    // without any, the path runs straight to the last point given.
    static MotionPath Build(Vector3 start, const std::vector<Vector3>& waypoints, PathType type, int resolution = 10);

    // The point at a share (0..1) of the path's length.
    Vector3 PointAt(float share) const;
    // The point at parameter t (0..1 within) of segment `index`, unmeasured.
    Vector3 SegmentPoint(size_t index, float t) const;
    float Length() const { return length_; }
    size_t SegmentCount() const { return segments_.size(); }
    Vector3 Start() const { return start_; }
    Vector3 End() const { return segments_.empty() ? start_ : segments_.back().p3; }
    bool IsEmpty() const { return segments_.empty(); }

private:
    struct Segment {
        // Linear uses p0 and p3; Bezier and Catmull-Rom (converted) use all four.
        Vector3 p0, p1, p2, p3;
        bool straight = false;
    };
    struct Sample {
        float distance;  // from the path's start
        size_t segment;
        float t;
    };

    Vector3 start_{};
    std::vector<Segment> segments_;
    std::vector<Sample> samples_;
    float length_ = 0;
};

// A tween along a path from the current value of a point, setting it every frame and, when
// orientToPath, giving `setRotationZ` the heading in degrees.
Tween PathTween(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                std::function<void(float)> setRotationZ, std::vector<Vector3> waypoints, float duration,
                PathOptions options = {});

}  // namespace Engine
