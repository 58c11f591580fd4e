#pragma once
// The world corners of a screen area of the interface, seen through the main camera: the
// grid and the plate measure the areas they are given this way.

#include "engine/core/EngineFwd.h"
#include "engine/core/Math.h"

#include <array>

namespace Board {

// Bottom-left, top-left, top-right, bottom-right, in world units (screen pixels without a
// camera). Lays the interface out first, so the area is current.
std::array<Engine::Vector2, 4> AreaWorldCorners(const Engine::RectTransform& area);

}  // namespace Board
