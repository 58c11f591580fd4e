#include "game/screens/home/FitToParent.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>

namespace Home {

float FitToParent::FitScale(float width, float height, float availableWidth, float availableHeight, float margin) {
    if (width <= 0 || height <= 0) return 1;
    const float w = std::max(0.f, availableWidth - 2 * margin);
    const float h = std::max(0.f, availableHeight - 2 * margin);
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

}  // namespace Home
