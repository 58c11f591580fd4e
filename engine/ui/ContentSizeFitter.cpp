/*
 * Resizes an object's own rectangle to the min or preferred size LayoutUtility reports for it,
 * each axis by its own mode, and has LayoutRebuilder watch it from enable to disable.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutUtility.h"

namespace Engine {

RectTransform* ContentSizeFitter::LayoutRect() const {
    return gameObject() ? RectTransformOf(gameObject()->transform()) : nullptr;
}

void ContentSizeFitter::Fit(int axis) {
    RectTransform* rt = LayoutRect();
    FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    // An unconstrained axis is never written, so its size stays as the anchors or other code left
    // it.
    if (!rt || mode == FitMode::Unconstrained) return;
    float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rt, axis) : LayoutUtility::GetPreferredSize(rt, axis);
    rt->SetSizeWithCurrentAnchors(axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

size_t ContentSizeFitter::LayoutSignature() const {
    size_t h = HashMix(static_cast<size_t>(horizontalFit), static_cast<size_t>(verticalFit));
    if (RectTransform* rt = LayoutRect()) {
        for (int axis = 0; axis < 2; ++axis) {
            h = HashFloat(h, LayoutUtility::GetMinSize(rt, axis));
            h = HashFloat(h, LayoutUtility::GetPreferredSize(rt, axis));
        }
        // The current size counts too, so resizing the rectangle changes the signature even when
        // modes and content sizes stay the same.
        h = HashFloat(HashFloat(h, rt->rect().width), rt->rect().height);
    }
    return h;
}

void ContentSizeFitter::OnEnable() {
    LayoutRebuilder::Watch(this);
    SetDirty();
}

void ContentSizeFitter::OnDisable() { LayoutRebuilder::Unwatch(this); }

}  // namespace Engine
