/*
 * Turns waypoints into segments, measures them into a table of distances and moves a value along
 * the result. Build makes the segments first and the table after them, because measuring evaluates
 * the segments through SegmentPoint. PointAt searches that table to turn a share of the length
 * into a segment and a parameter within it. PathTweenCore builds its path in Startup, once the
 * start point can be read, and ApplyAt then looks points up in it.
 */
#include "engine/tween/MotionPath.h"

#include "engine/core/Log.h"
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>

namespace Engine {
namespace {

Vector3 Bezier(const Vector3& p0, const Vector3& p1, const Vector3& p2, const Vector3& p3, float t) {
    float u = 1 - t;
    return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}

}  // namespace

MotionPath MotionPath::Build(Vector3 start, const std::vector<Vector3>& waypoints, PathType type, int resolution) {
    MotionPath path;
    path.start_ = start;
    // With no steps a curved segment would add neither a sample nor any length.
    resolution = std::max(1, resolution);

    if (type == PathType::CubicBezier) {
        if (waypoints.size() % 3 != 0)
            Log::WarningF("Bezier path: {} points is not a whole number of segments (three each); the last {} are "
                          "ignored",
                          waypoints.size(), waypoints.size() % 3);
        Vector3 from = start;
        // Seven waypoints give two segments, from indices 0 to 2 and 3 to 5, and the seventh is
        // left out. Each segment starts at the end of the one before, so the path has no gaps.
        for (size_t i = 0; i + 2 < waypoints.size(); i += 3) {
            path.segments_.push_back({from, waypoints[i], waypoints[i + 1], waypoints[i + 2], false});
            from = waypoints[i + 2];
        }
        // Reached with one or two waypoints. The inner points only fill the struct, since a
        // straight segment reads just p0 and p3.
        if (path.segments_.empty() && !waypoints.empty())
            path.segments_.push_back({start, start, waypoints.back(), waypoints.back(), true});
    } else if (type == PathType::CatmullRom) {
        // Through start, w0, w1, ...; the ends repeat themselves as outer control points.
        std::vector<Vector3> pts;
        pts.push_back(start);
        pts.insert(pts.end(), waypoints.begin(), waypoints.end());
        // With start, w0 and w1, the first segment uses start, start, w0, w1 and the second start,
        // w0, w1, w1. The tangent at a point is half the step between its neighbours and a Bezier
        // control point lies a third of it away, hence the division by 6.
        for (size_t i = 0; i + 1 < pts.size(); ++i) {
            const Vector3& a = pts[i == 0 ? 0 : i - 1];
            const Vector3& b = pts[i];
            const Vector3& c = pts[i + 1];
            const Vector3& d = pts[std::min(i + 2, pts.size() - 1)];
            // The same curve as a cubic Bezier segment.
            path.segments_.push_back({b, b + (c - a) / 6.0f, c - (d - b) / 6.0f, c, false});
        }
    } else {
        Vector3 from = start;
        for (const auto& w : waypoints) {
            path.segments_.push_back({from, from, w, w, true});
            from = w;
        }
    }

    // Measure: cumulative length at evenly spaced parameters of each segment.
    path.samples_.push_back({0, 0, 0});
    float total = 0;
    for (size_t s = 0; s < path.segments_.size(); ++s) {
        // On a straight segment the distance grows evenly with t, so one sample is exact. A curve
        // is measured by its chords, so more steps bring the sum closer to the true length.
        const int steps = path.segments_[s].straight ? 1 : resolution;
        Vector3 previous = path.SegmentPoint(s, 0);
        for (int k = 1; k <= steps; ++k) {
            float t = static_cast<float>(k) / static_cast<float>(steps);
            Vector3 p = path.SegmentPoint(s, t);
            // The total never falls from one sample to the next, which the binary search in
            // PointAt relies on.
            total += Vector3::Distance(previous, p);
            path.samples_.push_back({total, s, t});
            previous = p;
        }
    }
    path.length_ = total;
    return path;
}

Vector3 MotionPath::SegmentPoint(size_t index, float t) const {
    if (index >= segments_.size()) return End();
    const Segment& s = segments_[index];
    if (s.straight) return Vector3::Lerp(s.p0, s.p3, t);
    return Bezier(s.p0, s.p1, s.p2, s.p3, t);
}

// Straight segments 3 and 1 long give samples at 0, 3 and 4. Share 0.875 wants distance 3.5, which
// lies between the last two, so the result is the middle of the second segment. Shares outside
// 0..1 stay at the ends, so an overshooting ease does not leave the path.
Vector3 MotionPath::PointAt(float share) const {
    if (segments_.empty()) return start_;
    if (share <= 0) return start_;
    if (share >= 1) return End();
    if (length_ <= 0) return End();
    const float wanted = share * length_;
    auto it = std::lower_bound(samples_.begin(), samples_.end(), wanted,
                               [](const Sample& s, float d) { return s.distance < d; });
    if (it == samples_.begin()) return start_;
    if (it == samples_.end()) return End();
    const Sample& hi = *it;
    const Sample& lo = *(it - 1);
    // Between two samples, spread the parameter evenly over the distance.
    float span = hi.distance - lo.distance;
    float f = span > 0 ? (wanted - lo.distance) / span : 0;
    // When lo belongs to an earlier segment it marks the joint where hi's segment begins, so the
    // parameter counts from 0 there and not from lo's own t of 1.
    float loT = lo.segment == hi.segment ? lo.t : 0;
    return SegmentPoint(hi.segment, loT + (hi.t - loT) * f);
}

namespace detail {
namespace {

class PathTweenCore final : public TweenCore {
public:
    std::function<Vector3()> getter;
    std::function<void(Vector3)> setter;
    std::function<void(float)> setRotationZ;
    std::vector<Vector3> waypoints;
    PathOptions options;
    MotionPath path;

    void Startup() override {
        Vector3 start = getter ? getter() : Vector3{};
        // Relative waypoints are all offsets from the start, not from one another.
        if (relative) {
            for (auto& w : waypoints) w += start;
        }
        path = MotionPath::Build(start, waypoints, options.type, options.resolution);
        // Until now duration held a speed in units per second: a path of length 10 at speed 5
        // takes 2 seconds. This has to follow Build, which measures the length.
        if (speedBased) {
            float speed = duration;
            duration = speed > 0 ? path.Length() / speed : 0;
        }
    }

    void ApplyAt(double t, int loopIndex, bool) override {
        if (!setter) return;
        float share = EasedShare(t, loopIndex);
        // Each increment moves the whole path on by the step from its start to its end. The
        // heading below needs no offset, as it depends only on differences.
        Vector3 offset = (path.End() - path.Start()) * static_cast<float>(IncrementsFor(loopIndex));
        setter(path.PointAt(share) + offset);
        if (options.orientToPath && setRotationZ) {
            float ahead = std::max(options.lookAhead, 0.0001f);
            Vector3 from = path.PointAt(share);
            Vector3 to = path.PointAt(share + ahead);
            // Past the end PointAt would hold still, so the heading looks back instead: share
            // 0.995 with 0.01 ahead compares 0.985 with 0.995.
            if (share + ahead > 1) {
                from = path.PointAt(share - ahead);
                to = path.PointAt(share);
            }
            Vector3 d = to - from;
            // Two points that coincide in x and y give no direction, so the last rotation is kept.
            if (d.x * d.x + d.y * d.y > 1e-12f) setRotationZ(std::atan2(d.y, d.x) / kDeg2Rad);
        }
    }

    void Release() override {
        TweenCore::Release();
        getter = nullptr;
        setter = nullptr;
        setRotationZ = nullptr;
    }
};

}  // namespace
}  // namespace detail

Tween PathTween(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                std::function<void(float)> setRotationZ, std::vector<Vector3> waypoints, float duration,
                PathOptions options) {
    auto core = detail::MakeTween<detail::PathTweenCore>(duration);
    core->getter = std::move(getter);
    core->setter = std::move(setter);
    core->setRotationZ = std::move(setRotationZ);
    core->waypoints = std::move(waypoints);
    core->options = options;
    return Tween(core);
}

}  // namespace Engine
