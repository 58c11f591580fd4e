#pragma once
// What a graphic hands the renderer: triangles in world space (screen pixels for an overlay
// canvas) with a colour and texture coordinate per vertex, and the sprite (resource path)
// they are textured with. An empty sprite means plain colour.

#include "engine/core/Math.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace Engine {

struct UIVertex {
    Vector3 position;
    Color color;
    Vector2 uv;
};

struct UIMesh {
    std::string sprite;
    std::vector<UIVertex> vertices;
    std::vector<uint32_t> indices;  // three per triangle

    void Clear() {
        sprite.clear();
        vertices.clear();
        indices.clear();
    }
    bool Empty() const { return indices.empty(); }

    // Corners in the engine's order: bottom-left, top-left, top-right, bottom-right.
    void AddQuad(const std::array<Vector3, 4>& corners, const std::array<Vector2, 4>& uvs, Color color) {
        auto base = static_cast<uint32_t>(vertices.size());
        for (size_t i = 0; i < 4; ++i) vertices.push_back({corners[i], color, uvs[i]});
        for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
    }
    void AddTriangle(UIVertex a, UIVertex b, UIVertex c) {
        auto base = static_cast<uint32_t>(vertices.size());
        vertices.push_back(a);
        vertices.push_back(b);
        vertices.push_back(c);
        for (uint32_t i : {0u, 1u, 2u}) indices.push_back(base + i);
    }

    // The texture coordinates of a whole sprite in corner order (v grows upwards).
    static constexpr std::array<Vector2, 4> kFullUVs{Vector2{0, 0}, Vector2{0, 1}, Vector2{1, 1}, Vector2{1, 0}};
};

}  // namespace Engine
