#pragma once
// Base of the layout groups: places the object's active children (those not ignoring layout)
// inside its rectangle less the padding, aligned by childAlignment, and reports the sizes the
// arrangement needs so an outer group or a content size fitter can size this object. Child
// positions use the top-left corner of the rectangle as origin; children are anchored there.

#include "engine/core/Component.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

#include <vector>

namespace Engine {

struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float Horizontal() const { return left + right; }
    float Vertical() const { return top + bottom; }
    bool operator==(const RectOffset&) const = default;
};

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

class LayoutGroup : public Behaviour, public ILayoutElement, public ILayoutGroup, public ILayoutWatched {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    RectTransform* rectTransform() const;
    // The children this group places, in sibling order.
    std::vector<RectTransform*> CollectRectChildren() const;

    void CalculateLayoutInputHorizontal() override;
    float MinWidth() const override { return totalMin_[0]; }
    float PreferredWidth() const override { return totalPreferred_[0]; }
    float FlexibleWidth() const override { return totalFlexible_[0]; }
    float MinHeight() const override { return totalMin_[1]; }
    float PreferredHeight() const override { return totalPreferred_[1]; }
    float FlexibleHeight() const override { return totalFlexible_[1]; }

    size_t LayoutSignature() const override;
    RectTransform* LayoutRect() const override { return rectTransform(); }
    // Asks for a rebuild of this group's layout.
    void SetDirty();

protected:
    void OnEnable() override;
    void OnDisable() override;

    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    float GetTotalMinSize(int axis) const { return totalMin_[axis]; }
    float GetTotalPreferredSize(int axis) const { return totalPreferred_[axis]; }
    float GetTotalFlexibleSize(int axis) const { return totalFlexible_[axis]; }
    // Where content of this size starts along the axis, from the top-left, given padding and
    // alignment.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    // 0, 0.5 or 1 along the axis (0 is left, or top).
    float GetAlignmentOnAxis(int axis) const;
    // Places a child `pos` from the top-left along the axis, sizing it when a size is given.
    void SetChildAlongAxis(RectTransform* child, int axis, float pos, float scaleFactor = 1) const;
    void SetChildAlongAxisWithSize(RectTransform* child, int axis, float pos, float size, float scaleFactor = 1) const;
    // The signature of the subclass's own settings.
    virtual size_t SettingsSignature() const { return 0; }
    // Whether the group sizes its children on the axis (their layout sizes then matter).
    virtual bool ControlsChildSize(int axis) const {
        (void)axis;
        return false;
    }

    std::vector<RectTransform*> rectChildren_;

private:
    float totalMin_[2] = {0, 0};
    float totalPreferred_[2] = {0, 0};
    float totalFlexible_[2] = {0, 0};
};

// Mixes values into a running hash for layout signatures.
inline size_t HashMix(size_t seed, size_t value) { return seed ^ (value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2)); }
size_t HashFloat(size_t seed, float value);

}  // namespace Engine
