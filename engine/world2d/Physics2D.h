#pragma once
// Point queries against the world's colliders. The top-most collider is the one drawn in
// front: its object's sorting (layer, then order), then the nearer depth, then the later in
// hierarchy order, as the renderer draws them.

#include "engine/core/Math.h"

#include <vector>

namespace Engine {

class Collider2D;

class Physics2D {
public:
    // The top-most hittable collider containing the point, or null.
    static Collider2D* OverlapPoint(Vector2 worldPoint);
    // Every hittable collider containing the point, top-most first.
    static std::vector<Collider2D*> OverlapPointAll(Vector2 worldPoint);
};

}  // namespace Engine
