/*
 * Brings the canvases up to date, then turns the area's four corners one by one from screen points
 * into world points, keeping their order.
 */
#include "game/board/AreaCorners.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/world2d/Camera.h"

namespace Board {

std::array<Engine::Vector2, 4> AreaWorldCorners(const Engine::RectTransform& area) {
    Engine::Canvas::ForceUpdateCanvases();
    const auto screen = area.GetWorldCorners();
    const Engine::Camera* camera = Engine::Camera::main();
    std::array<Engine::Vector2, 4> corners{};
    for (size_t i = 0; i < 4; ++i) {
        const Engine::Vector3 w = camera ? camera->ScreenToWorldPoint(screen[i]) : screen[i];
        // Depth is dropped, as callers measure on the flat board.
        corners[i] = {w.x, w.y};
    }
    return corners;
}

}  // namespace Board
