/*
 * Both components run in late update, feed their own and their parent's size through a static
 * function that keeps no state, and write to the rect only when the result differs.
 */
#include "game/screens/home/FitToParent.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Home {

float FitToParent::FitScale(float width, float height, float availableWidth, float availableHeight, float margin) {
    // An unsized panel keeps scale 1, which also avoids dividing by zero.
    if (width <= 0 || height <= 0) return 1;
    const float w = std::max(0.f, availableWidth - 2 * margin);
    const float h = std::max(0.f, availableHeight - 2 * margin);
    // A 1000x800 panel in 1080x700 with margin 40 gets min(1000/1000, 620/800) = 0.775; margins
    // that use up the parent give 0.
    return std::clamp(std::min(w / width, h / height), 0.f, 1.f);
}

void FitToParent::LateUpdate() {
    auto* rect = dynamic_cast<Engine::RectTransform*>(transform());
    if (!rect) return;
    const Engine::Vector2 size = rect->Size();
    const Engine::Vector2 available = rect->ParentRect().Size();
    const float scale = FitScale(size.x, size.y, available.x, available.y, margin);
    if (rect->localScale.x != scale) rect->localScale = {scale, scale, 1};
}

void FitInside(Engine::GameObject* panel) { panel->AddComponent<FitToParent>(); }

Engine::Vector2 CoverParent::CoverSize(float aspect, Engine::Vector2 available) {
    if (aspect <= 0 || available.x <= 0 || available.y <= 0) return available;
    // Aspect 0.5 in 1000x1600 gives max(1000, 800) = 1000 wide and 2000 tall.
    const float width = std::max(available.x, available.y * aspect);
    return {width, width / aspect};
}

void CoverParent::LateUpdate() {
    auto* rect = dynamic_cast<Engine::RectTransform*>(transform());
    if (!rect) return;
    const Engine::Vector2 available = rect->ParentRect().Size();
    const Engine::Vector2 size = CoverSize(aspect, available);
    const Engine::Vector2 anchor{0.5f, available.x > available.y ? landscapeAlign : 0.5f};
    // Anchor and pivot share one point at zero offset, so an alignment of 0.2 leaves a fifth of
    // the excess height below the parent and the rest above.
    if (rect->AnchorMin() != anchor || rect->AnchorMax() != anchor || rect->Pivot() != anchor) {
        rect->SetAnchors(anchor, anchor);
        rect->SetPivot(anchor);
        rect->SetAnchoredPosition({0, 0});
    }
    if (rect->SizeDelta() != size) rect->SetSizeDelta(size);
}

}  // namespace Home
