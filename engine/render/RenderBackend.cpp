/*
 * Builds the drawing helpers that backends share on top of their own virtual calls. Quads and
 * polygons become indexed triangles for DrawTriangles, and saving takes its picture from
 * ReadPixels.
 */
#include "engine/render/RenderBackend.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <vector>

namespace Engine {

ScreenRect ScreenRect::Intersect(const ScreenRect& o) const {
    float nx = std::max(x, o.x), ny = std::max(y, o.y);
    float nx1 = std::min(xMax(), o.xMax()), ny1 = std::min(yMax(), o.yMax());
    // Rectangles that do not meet get size zero, not a negative one: spans 0..10 and 20..30 give
    // 10 - 20 = -10, clamped to 0.
    return {nx, ny, std::max(0.0f, nx1 - nx), std::max(0.0f, ny1 - ny)};
}

void RenderBackend::DrawQuad(const std::array<Vector2, 4>& corners, const std::array<Vector2, 4>& uvs, Color color,
                             const Texture* texture, const std::optional<ScreenRect>& clip) {
    std::array<RenderVertex, 4> v;
    for (size_t i = 0; i < 4; ++i) v[i] = {corners[i], color, uvs[i]};
    // Both triangles share the diagonal from corner 0 to corner 2, so the corners must follow the
    // outline in order.
    static constexpr std::array<uint32_t, 6> kIndices{0, 1, 2, 0, 2, 3};
    DrawTriangles(texture, v, kIndices, clip);
}

void RenderBackend::DrawPolygon(std::span<const Vector2> points, std::span<const Vector2> uvs, Color color,
                                const Texture* texture, const std::optional<ScreenRect>& clip) {
    if (points.size() < 3) return;
    std::vector<RenderVertex> v(points.size());
    for (size_t i = 0; i < points.size(); ++i) v[i] = {points[i], color, i < uvs.size() ? uvs[i] : Vector2{}};
    std::vector<uint32_t> indices;
    indices.reserve((points.size() - 2) * 3);
    // Five points give (0,1,2), (0,2,3) and (0,3,4).
    for (uint32_t i = 1; i + 1 < points.size(); ++i) {
        indices.push_back(0);
        indices.push_back(i);
        indices.push_back(i + 1);
    }
    // Without uvs every vertex would sample the same texel, so the texture is dropped.
    DrawTriangles(uvs.empty() ? nullptr : texture, v, indices, clip);
}

bool RenderBackend::SaveFrame(const std::string& path) {
    PixelBuffer pixels = ReadPixels();
    std::string error;
    if (pixels.empty()) error = "no frame has been drawn";
    else if (Png::Save(pixels, path, &error, PngCompression::Fast)) return true;
    Log::ErrorF("Cannot save the frame to {}: {}", path, error);
    return false;
}

}  // namespace Engine
