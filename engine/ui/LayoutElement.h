#pragma once
// Overrides the sizes layout groups read for this object (values below zero leave the
// object's own answer, such as a label's text size, in place), or takes the object out of
// its parent's layout altogether.

#include "engine/core/Component.h"
#include "engine/ui/ILayoutElement.h"

namespace Engine {

class LayoutElement : public Behaviour, public ILayoutElement {
public:
    bool ignoreLayout = false;
    float minWidth = -1;
    float minHeight = -1;
    float preferredWidth = -1;
    float preferredHeight = -1;
    float flexibleWidth = -1;
    float flexibleHeight = -1;
    int layoutPriority = 1;

    float MinWidth() const override { return minWidth; }
    float MinHeight() const override { return minHeight; }
    float PreferredWidth() const override { return preferredWidth; }
    float PreferredHeight() const override { return preferredHeight; }
    float FlexibleWidth() const override { return flexibleWidth; }
    float FlexibleHeight() const override { return flexibleHeight; }
    int LayoutPriority() const override { return layoutPriority; }
};

}  // namespace Engine
