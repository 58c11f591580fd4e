/*
 * Converts screen points for interface rectangles by taking screen pixels as world coordinates. A
 * rect that is null or has no game object gives false and leaves the output argument as it was.
 */
#include "engine/ui/RectTransformUtility.h"

namespace Engine {

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              Vector2& localPoint) {
    if (!rect || !rect->gameObject()) return false;
    Vector3 scale = rect->LossyScale();
    // With no extent on an axis, many local points would share one screen point, so there is no
    // single answer.
    if (scale.x == 0 || scale.y == 0) return false;
    localPoint = rect->InverseTransformPoint(Vector3{screenPoint}).XY();
    return true;
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              Vector3& worldPoint) {
    if (!rect || !rect->gameObject()) return false;
    worldPoint = {screenPoint.x, screenPoint.y, rect->Position().z};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint) {
    return rect && rect->gameObject() && rect->ContainsWorldPoint(screenPoint);
}

}  // namespace Engine
