#pragma once
// Lines children up along one axis with spacing between them. On each axis the group may
// size its children (from their min / preferred / flexible sizes: between min and preferred
// as space allows, with leftover space shared by flexibility) or leave their sizes alone;
// force-expand gives every child at least a flexibility of 1, so children fill the group.
// Across the line each child fills the inner size (when sized) or is aligned in it.

#include "engine/ui/LayoutGroup.h"

namespace Engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childScaleWidth = false;
    bool childScaleHeight = false;
    bool reverseArrangement = false;

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);
    size_t SettingsSignature() const override;
    bool ControlsChildSize(int axis) const override { return axis == 0 ? childControlWidth : childControlHeight; }

private:
    void GetChildSizes(RectTransform* child, int axis, bool controlSize, bool forceExpand, float& min,
                       float& preferred, float& flexible) const;
};

}  // namespace Engine
