/*
 * Expresses the screen's safe area as anchors in the parent's world rectangle, then zeroes size
 * delta and position so the rectangle covers just that region. LateUpdate refits when the screen
 * version differs from the one Refresh recorded.
 */
#include "engine/ui/SafeArea.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"

namespace Engine {

void SafeArea::Refresh() {
    appliedVersion_ = Screen::Version();
    auto* rt = RectTransformOf(transform());
    if (!rt) return;
    Rect parent{0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
    if (RectTransform* p = rt->ParentRectTransform()) parent = p->WorldRect();
    if (parent.width <= 0 || parent.height <= 0) return;
    Rect safe = Screen::SafeArea();
    // For a parent 1000 wide at x 0, a safe area from 50 to 950 gives anchors 0.05 and 0.95.
    Vector2 min{(safe.xMin() - parent.x) / parent.width, (safe.yMin() - parent.y) / parent.height};
    Vector2 max{(safe.xMax() - parent.x) / parent.width, (safe.yMax() - parent.y) / parent.height};
    rt->SetAnchors(min, max);
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition({0, 0});
}

void SafeArea::OnEnable() { Refresh(); }

void SafeArea::LateUpdate() {
    if (followChanges && appliedVersion_ != Screen::Version()) Refresh();
}

}  // namespace Engine
