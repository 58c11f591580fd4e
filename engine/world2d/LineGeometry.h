#pragma once
// Turns a polyline into a ribbon of triangles: two vertices per point, one on each side, at
// half the width there. Width and colour are taken at the point's share of the line's length
// (0 at the first point, 1 at the last). Corners are mitred, the mitre capped at twice the
// half width so sharp turns do not spike.

#include "engine/world2d/Mesh2D.h"

#include <functional>
#include <vector>

namespace Engine {

struct LineStyle {
    std::function<float(float t)> width;
    std::function<Color(float t)> color;
    bool loop = false;  // join the last point back to the first
};

// Appends the ribbon to `out`. Repeated points are merged; fewer than two distinct points
// draw nothing. Returns the number of points used.
size_t BuildLineMesh(const std::vector<Vector3>& points, const LineStyle& style, Mesh2D& out);

// The position along the line of each point as a share of its length (0..1); equal shares
// when the line has no length.
std::vector<float> LineShares(const std::vector<Vector3>& points, bool loop);

}  // namespace Engine
