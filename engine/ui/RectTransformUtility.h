#pragma once
// Conversions between screen pixels (bottom-left origin) and rect transforms. Interface
// canvases are laid out in screen pixels in world space, so no camera is involved; world
// objects convert through the 2D camera instead.

#include "engine/ui/RectTransform.h"

namespace Engine {

class RectTransformUtility {
public:
    // The screen point in the rectangle's local space; false when the rectangle is scaled flat.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint, Vector2& localPoint);
    // The screen point on the rectangle's plane in world space.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint, Vector3& worldPoint);
    static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint);
    // For an overlay canvas world and screen coincide.
    static Vector2 WorldToScreenPoint(Vector3 worldPoint) { return worldPoint.XY(); }
};

}  // namespace Engine
