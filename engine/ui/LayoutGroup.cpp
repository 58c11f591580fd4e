#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutUtility.h"

#include <bit>
#include <cstdint>
#include <functional>

namespace Engine {

size_t HashFloat(size_t seed, float value) {
    return HashMix(seed, std::hash<uint32_t>{}(std::bit_cast<uint32_t>(value)));
}

RectTransform* LayoutGroup::rectTransform() const {
    return gameObject() ? RectTransformOf(gameObject()->transform()) : nullptr;
}

std::vector<RectTransform*> LayoutGroup::CollectRectChildren() const {
    std::vector<RectTransform*> out;
    if (!gameObject()) return out;
    for (const auto& child : gameObject()->Children()) {
        if (!child->ActiveInHierarchy() || child->IsDestroyPending()) continue;
        auto* rt = RectTransformOf(child->transform());
        if (!rt) continue;
        bool ignored = false;
        for (LayoutElement* e : child->GetComponents<LayoutElement>()) ignored = ignored || (e->Enabled() && e->ignoreLayout);
        if (!ignored) out.push_back(rt);
    }
    return out;
}

void LayoutGroup::CalculateLayoutInputHorizontal() { rectChildren_ = CollectRectChildren(); }

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    totalMin_[axis] = totalMin;
    totalPreferred_[axis] = totalPreferred;
    totalFlexible_[axis] = totalFlexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    int a = static_cast<int>(childAlignment);
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float required = requiredSpaceWithoutPadding + (axis == 0 ? padding.Horizontal() : padding.Vertical());
    RectTransform* rt = rectTransform();
    float available = rt ? (axis == 0 ? rt->rect().width : rt->rect().height) : 0;
    float surplus = available - required;
    return (axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float scaleFactor) const {
    if (!child) return;
    float size = axis == 0 ? child->SizeDelta().x : child->SizeDelta().y;
    SetChildAlongAxisWithSize(child, axis, pos, size, scaleFactor);
}

void LayoutGroup::SetChildAlongAxisWithSize(RectTransform* child, int axis, float pos, float size,
                                            float scaleFactor) const {
    if (!child) return;
    child->SetAnchors({0, 1}, {0, 1});
    Vector2 delta = child->SizeDelta();
    (axis == 0 ? delta.x : delta.y) = size;
    child->SetSizeDelta(delta);
    Vector2 position = child->AnchoredPosition();
    Vector2 pivot = child->Pivot();
    if (axis == 0) position.x = pos + size * pivot.x * scaleFactor;
    else position.y = -pos - size * (1 - pivot.y) * scaleFactor;
    child->SetAnchoredPosition(position);
}

size_t LayoutGroup::LayoutSignature() const {
    size_t h = SettingsSignature();
    h = HashFloat(h, padding.left);
    h = HashFloat(h, padding.right);
    h = HashFloat(h, padding.top);
    h = HashFloat(h, padding.bottom);
    h = HashMix(h, static_cast<size_t>(childAlignment));
    if (RectTransform* rt = rectTransform()) {
        Rect r = rt->rect();
        h = HashFloat(HashFloat(h, r.width), r.height);
    }
    for (RectTransform* c : CollectRectChildren()) {
        h = HashMix(h, std::hash<const void*>{}(c));
        h = HashFloat(HashFloat(h, c->Pivot().x), c->Pivot().y);
        h = HashFloat(HashFloat(h, c->localScale.x), c->localScale.y);
        for (int axis = 0; axis < 2; ++axis) {
            if (ControlsChildSize(axis)) {
                h = HashFloat(h, LayoutUtility::GetMinSize(c, axis));
                h = HashFloat(h, LayoutUtility::GetPreferredSize(c, axis));
                h = HashFloat(h, LayoutUtility::GetFlexibleSize(c, axis));
            } else {
                h = HashFloat(h, axis == 0 ? c->SizeDelta().x : c->SizeDelta().y);
            }
        }
    }
    return h;
}

void LayoutGroup::SetDirty() { LayoutRebuilder::MarkLayoutForRebuild(rectTransform()); }

void LayoutGroup::OnEnable() {
    LayoutRebuilder::Watch(this);
    SetDirty();
}

void LayoutGroup::OnDisable() {
    LayoutRebuilder::Unwatch(this);
    // The parent's layout may have counted on this group's sizes.
    SetDirty();
}

}  // namespace Engine
