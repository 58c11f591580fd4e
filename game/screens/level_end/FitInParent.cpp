/*
 * Works out the scale again on enable and in every LateUpdate, so the column follows a parent that
 * changes size.
 */
#include "game/screens/level_end/FitInParent.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace ScreenManager {

float FitInParent::ScaleFor(Engine::Vector2 design, Engine::Vector2 parent) {
    if (design.x <= 0 || design.y <= 0 || parent.x <= 0 || parent.y <= 0) return 1;
    // The tighter side decides: 1080 x 1500 in a 1620 x 1200 parent gives min(1, 1.5, 0.8) = 0.8.
    return std::min({1.0f, parent.x / design.x, parent.y / design.y});
}

void FitInParent::Fit() {
    auto* rect = dynamic_cast<Engine::RectTransform*>(transform());
    Engine::RectTransform* parent = rect ? rect->ParentRectTransform() : nullptr;
    if (!parent) return;
    const float s = ScaleFor(designSize, parent->Size());
    if (rect->localScale.x != s || rect->localScale.y != s) rect->localScale = {s, s, 1};
}

}  // namespace ScreenManager
