/*
 * Stores a line's points and turns them into a ribbon on request. BuildMesh takes the points in
 * world space, wraps the width and colour lookups as callbacks and leaves the triangles to
 * BuildLineMesh.
 */
#include "engine/world2d/LineRenderer.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/world2d/LineGeometry.h"

namespace Engine {

void LineRenderer::SetPositionCount(int count) {
    // The cast below would turn -1 into an enormous size, so a negative count empties the line
    // instead.
    if (count < 0) count = 0;
    positions_.resize(static_cast<size_t>(count), Vector3{});
}

void LineRenderer::SetPosition(int index, Vector3 position) {
    if (index < 0 || index >= positionCount()) {
        Log::ErrorF("LineRenderer '{}': position index {} out of range (count {})", Name(), index, positionCount());
        return;
    }
    positions_[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) return {};
    return positions_[static_cast<size_t>(index)];
}

std::vector<Vector3> LineRenderer::WorldPositions() const {
    // Points already in world space, or with no transform to convert them, go out as stored.
    if (useWorldSpace || !transform()) return positions_;
    std::vector<Vector3> out;
    out.reserve(positions_.size());
    for (const auto& p : positions_) out.push_back(transform()->TransformPoint(p));
    return out;
}

void LineRenderer::BuildMesh(Mesh2D& out) const {
    LineStyle style;
    style.width = [this](float t) { return WidthAt(t); };
    style.color = [this](float t) { return ColorAt(t); };
    style.loop = loop;
    out.sprite = sprite;
    BuildLineMesh(WorldPositions(), style, out);
}

}  // namespace Engine
