/*
 * Turns a polyline into a flat ribbon of triangles appended to a mesh. BuildLineMesh first drops
 * repeated points, then takes each point's share of the total length from LineShares, which drives
 * width, colour and the u coordinate. Each point becomes two vertices, offset to either side along
 * the corner's mitre, and neighbouring pairs are joined into quads.
 */
#include "engine/world2d/LineGeometry.h"

#include <cmath>

namespace Engine {
namespace {

constexpr float kMitreLimit = 2.0f;

Vector2 Normalized(Vector2 v) {
    float len = v.Length();
    return len > 0 ? v / len : Vector2{0, 0};
}

Vector2 LeftNormal(Vector2 dir) { return {-dir.y, dir.x}; }

}  // namespace

std::vector<float> LineShares(const std::vector<Vector3>& points, bool loop) {
    std::vector<float> shares(points.size(), 0.f);
    if (points.size() < 2) return shares;
    std::vector<float> cumulative(points.size(), 0.f);
    for (size_t i = 1; i < points.size(); ++i) {
        cumulative[i] = cumulative[i - 1] + Vector2::Distance(points[i].XY(), points[i - 1].XY());
    }
    float total = cumulative.back();
    // The closing segment counts towards the total, so a unit square gives shares 0, 0.25, 0.5 and
    // 0.75, and 1 is left for the repeated first point.
    if (loop) total += Vector2::Distance(points.back().XY(), points.front().XY());
    size_t steps = loop ? points.size() : points.size() - 1;
    for (size_t i = 0; i < points.size(); ++i) {
        // When all points coincide there is no length to divide by, so the shares are spread
        // evenly by index.
        shares[i] = total > 0 ? cumulative[i] / total : static_cast<float>(i) / static_cast<float>(steps);
    }
    return shares;
}

size_t BuildLineMesh(const std::vector<Vector3>& input, const LineStyle& style, Mesh2D& out) {
    std::vector<Vector3> points;
    points.reserve(input.size());
    for (const auto& p : input) {
        // A repeated point would make a segment without direction. Only x and y are compared, so a
        // point differing just in z is dropped too.
        if (points.empty() || points.back().XY() != p.XY()) points.push_back(p);
    }
    bool loop = style.loop && points.size() > 2;
    if (loop && points.back().XY() == points.front().XY()) points.pop_back();
    if (points.size() < 2) return 0;

    std::vector<float> shares = LineShares(points, loop);
    size_t n = points.size();
    // The mesh may already hold vertices, so the new indices start after them.
    auto base = static_cast<uint32_t>(out.vertices.size());
    auto dirTo = [&](size_t from, size_t to) { return Normalized(points[to].XY() - points[from].XY()); };

    // For a loop the first point is written again at the end, with share 1, to close the ribbon.
    size_t count = loop ? n + 1 : n;
    for (size_t k = 0; k < count; ++k) {
        size_t i = k % n;
        float t = k == n ? 1.f : shares[i];
        bool hasPrev = loop || i > 0;
        bool hasNext = loop || i + 1 < n;
        Vector2 inDir = hasPrev ? dirTo((i + n - 1) % n, i) : Vector2{};
        Vector2 outDir = hasNext ? dirTo(i, (i + 1) % n) : Vector2{};
        Vector2 normal;
        float scale = 1;
        if (!hasPrev) {
            normal = LeftNormal(outDir);
        } else if (!hasNext) {
            normal = LeftNormal(inDir);
        } else {
            Vector2 n0 = LeftNormal(inDir), n1 = LeftNormal(outDir);
            Vector2 mitre = Normalized(n0 + n1);
            if (mitre == Vector2{0, 0}) {
                normal = n0;  // the line turns straight back
            } else {
                float cosHalf = mitre.x * n0.x + mitre.y * n0.y;
                normal = mitre;
                // Stretching by 1 / cosHalf keeps the width even through a corner: a right-angle
                // turn has cosHalf of about 0.707 and scale of about 1.414. From a turn of 120
                // degrees on, the limit of 2 stops the spike growing.
                scale = cosHalf > 1 / kMitreLimit ? 1 / cosHalf : kMitreLimit;
            }
        }
        float half = 0.5f * (style.width ? style.width(t) : 1.f) * scale;
        Color c = style.color ? style.color(t) : Color::White();
        Vector3 offset{normal.x * half, normal.y * half, 0};
        out.vertices.push_back({points[i] + offset, c, {t, 1}});
        out.vertices.push_back({points[i] - offset, c, {t, 0}});
    }
    for (size_t k = 0; k + 1 < count; ++k) {
        auto a = base + static_cast<uint32_t>(2 * k);
        // Even indices lie on the left side and odd ones on the right; both triangles share the
        // edge a + 1 to a + 2 and wind the same way.
        for (uint32_t idx : {a, a + 1, a + 2, a + 1, a + 3, a + 2}) out.indices.push_back(idx);
    }
    return n;
}

}  // namespace Engine
