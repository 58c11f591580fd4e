#include "engine/world2d/TrailRenderer.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/world2d/LineGeometry.h"

namespace Engine {

void TrailRenderer::Clear() { points_.clear(); }

void TrailRenderer::AddPosition(Vector3 position) { points_.push_back({position, Time::time()}); }

std::vector<Vector3> TrailRenderer::GetPositions() const {
    std::vector<Vector3> out;
    out.reserve(points_.size());
    for (const auto& p : points_) out.push_back(p.position);
    return out;
}

void TrailRenderer::OnEnable() {
    // A trail re-enabled somewhere else must not draw a streak from where it was turned off.
    Clear();
}

void TrailRenderer::Expire(double now) {
    while (!points_.empty() && now - points_.front().born >= time) points_.pop_front();
}

void TrailRenderer::LateUpdate() {
    double now = Time::time();
    Expire(now);
    if (!emitting) return;
    Vector3 here = transform()->Position();
    if (points_.empty() || Vector3::Distance(points_.back().position, here) >= minVertexDistance) {
        points_.push_back({here, now});
    }
}

void TrailRenderer::BuildMesh(Mesh2D& out) const {
    // Head first: the object's current position, then the dropped points newest to oldest.
    std::vector<Vector3> line;
    line.reserve(points_.size() + 1);
    if (emitting && transform()) line.push_back(transform()->Position());
    for (auto it = points_.rbegin(); it != points_.rend(); ++it) line.push_back(it->position);
    LineStyle style;
    style.width = [this](float t) { return WidthAt(t); };
    style.color = [this](float t) { return ColorAt(t); };
    out.sprite = sprite;
    BuildLineMesh(line, style, out);
}

}  // namespace Engine
