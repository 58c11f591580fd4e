#include "engine/ui/LayoutUtility.h"

#include "engine/core/GameObject.h"
#include "engine/ui/ILayoutElement.h"

#include <algorithm>

namespace Engine {
namespace {
template <typename Read>
float Combine(const RectTransform* rect, float fallback, Read read) {
    if (!rect || !rect->gameObject()) return fallback;
    float best = fallback;
    int bestPriority = -1 << 30;
    bool found = false;
    for (ILayoutElement* e : rect->gameObject()->GetComponents<ILayoutElement>()) {
        if (auto* b = dynamic_cast<Behaviour*>(e); b && !b->IsActiveAndEnabled()) continue;
        float v = read(*e);
        if (!(v >= 0)) continue;
        int p = e->LayoutPriority();
        if (!found || p > bestPriority || (p == bestPriority && v > best)) {
            best = v;
            bestPriority = p;
            found = true;
        }
    }
    return best;
}
}  // namespace

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
    return axis == 0 ? Combine(rect, 0, [](const ILayoutElement& e) { return e.MinWidth(); })
                     : Combine(rect, 0, [](const ILayoutElement& e) { return e.MinHeight(); });
}

float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
    float preferred = axis == 0 ? Combine(rect, 0, [](const ILayoutElement& e) { return e.PreferredWidth(); })
                                : Combine(rect, 0, [](const ILayoutElement& e) { return e.PreferredHeight(); });
    return std::max(preferred, GetMinSize(rect, axis));
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
    return axis == 0 ? Combine(rect, 0, [](const ILayoutElement& e) { return e.FlexibleWidth(); })
                     : Combine(rect, 0, [](const ILayoutElement& e) { return e.FlexibleHeight(); });
}

}  // namespace Engine
