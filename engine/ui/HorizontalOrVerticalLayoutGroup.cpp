/*
 * Measures a line of children and then places them, one axis per call. CalcAlongAxis turns the
 * children's sizes into group totals and stores them; SetChildrenAlongAxis reads those totals back
 * with the group's real size to decide how far children shrink, grow or shift. Totals for an axis
 * must therefore be current before children are placed on it. Both passes take child sizes from
 * GetChildSizes, so measuring and placing agree.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include "engine/ui/LayoutUtility.h"

#include <algorithm>

namespace Engine {

// Covers the spacing and all seven flags of this class. A new setting that changes the layout has
// to be mixed in here too, or changing it leaves the signature as it was.
size_t HorizontalOrVerticalLayoutGroup::SettingsSignature() const {
    size_t h = HashFloat(0, spacing);
    for (bool b : {childForceExpandWidth, childForceExpandHeight, childControlWidth, childControlHeight,
                   childScaleWidth, childScaleHeight, reverseArrangement}) {
        h = HashMix(h, b ? 1 : 2);
    }
    return h;
}

void HorizontalOrVerticalLayoutGroup::GetChildSizes(RectTransform* child, int axis, bool controlSize,
                                                    bool forceExpand, float& min, float& preferred,
                                                    float& flexible) const {
    // An uncontrolled child counts with its current size as both min and preferred, so it never
    // shrinks and its slot grows only through force-expand.
    if (!controlSize) {
        min = axis == 0 ? child->SizeDelta().x : child->SizeDelta().y;
        preferred = min;
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    if (forceExpand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    float combinedPadding = axis == 0 ? padding.Horizontal() : padding.Vertical();
    bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    bool useScale = axis == 0 ? childScaleWidth : childScaleHeight;
    bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float totalMin = combinedPadding, totalPreferred = combinedPadding, totalFlexible = 0;
    // True when the axis runs across the line: axis 1 of a horizontal group or axis 0 of a
    // vertical one. Across, the largest child decides; along, sizes add up.
    bool alongOtherAxis = isVertical ^ (axis == 1);
    for (RectTransform* child : rectChildren_) {
        float min, preferred, flexible;
        GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        // Totals are kept in the group's units, so a child 100 wide at scale 0.5 contributes 50.
        if (useScale) {
            float s = axis == 0 ? child->localScale.x : child->localScale.y;
            min *= s;
            preferred *= s;
            flexible *= s;
        }
        if (alongOtherAxis) {
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing;
            totalPreferred += preferred + spacing;
            totalFlexible += flexible;
        }
    }
    // The loop adds spacing after every child, one too many: three children at spacing 10 add 30,
    // and this leaves 20. An empty group skips it and reports just its padding.
    if (!alongOtherAxis && !rectChildren_.empty()) {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    // Keeps preferred from falling below min, so the min-to-preferred range used for placing is
    // never negative.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    float size = axis == 0 ? rt->rect().width : rt->rect().height;
    bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    bool useScale = axis == 0 ? childScaleWidth : childScaleHeight;
    bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float alignmentOnAxis = GetAlignmentOnAxis(axis);
    bool alongOtherAxis = isVertical ^ (axis == 1);
    auto scaleOf = [&](RectTransform* c) {
        return useScale ? (axis == 0 ? c->localScale.x : c->localScale.y) : 1.0f;
    };
    // Reverses a copy, since rectChildren_ is shared with the measuring pass and has to keep its
    // order.
    std::vector<RectTransform*> children = rectChildren_;
    if (reverseArrangement) std::reverse(children.begin(), children.end());

    if (alongOtherAxis) {
        float innerSize = size - (axis == 0 ? padding.Horizontal() : padding.Vertical());
        for (RectTransform* child : children) {
            float min, preferred, flexible;
            GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
            float scale = scaleOf(child);
            // The inner max keeps the upper bound from dropping below min, which std::clamp
            // requires. A flexible child may fill the inner size; an inflexible one stops at its
            // preferred size.
            float required = std::clamp(innerSize, min, std::max(min, flexible > 0 ? size : preferred));
            float start = GetStartOffset(axis, required * scale);
            if (controlSize) {
                SetChildAlongAxisWithSize(child, axis, start, required, scale);
            } else {
                float own = axis == 0 ? child->SizeDelta().x : child->SizeDelta().y;
                float offsetInCell = (required - own) * alignmentOnAxis;
                SetChildAlongAxis(child, axis, start + offsetInCell, scale);
            }
        }
        return;
    }

    float pos = axis == 0 ? padding.left : padding.top;
    float itemFlexibleMultiplier = 0;
    float combinedPadding = axis == 0 ? padding.Horizontal() : padding.Vertical();
    // Space beyond the preferred total goes to flexible children if there are any; otherwise the
    // whole block is shifted by the alignment. With size 300, two children of 100, spacing 20 and
    // flexibility 1 each, surplus is 80 and the multiplier 40, so each slot is 140 and the second
    // starts at 160.
    float surplus = size - GetTotalPreferredSize(axis);
    if (surplus > 0) {
        if (GetTotalFlexibleSize(axis) == 0) pos = GetStartOffset(axis, GetTotalPreferredSize(axis) - combinedPadding);
        else if (GetTotalFlexibleSize(axis) > 0) itemFlexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
    }
    float minMaxLerp = 0;
    // With too little room every child moves the same fraction from min to preferred: totals 100
    // and 200 in a size of 150 give 0.5. The test avoids dividing by zero when both totals match.
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis)) {
        minMaxLerp = Clamp01((size - GetTotalMinSize(axis)) / (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));
    }
    for (RectTransform* child : children) {
        float min, preferred, flexible;
        GetChildSizes(child, axis, controlSize, forceExpand, min, preferred, flexible);
        float scale = scaleOf(child);
        float childSize = Lerp(min, preferred, minMaxLerp) + flexible * itemFlexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxisWithSize(child, axis, pos, childSize, scale);
        } else {
            float own = axis == 0 ? child->SizeDelta().x : child->SizeDelta().y;
            // An uncontrolled child keeps its size and is aligned inside its slot, which may be
            // wider than the child.
            float offsetInCell = (childSize - own) * alignmentOnAxis;
            SetChildAlongAxis(child, axis, pos + offsetInCell, scale);
        }
        pos += childSize * scale + spacing;
    }
}

}  // namespace Engine
