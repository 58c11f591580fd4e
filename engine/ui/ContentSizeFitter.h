#pragma once
// Sizes its own rectangle to what its content asks for (the layout group or label on the
// same object): its min or preferred size, per axis.

#include "engine/core/Component.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

class ContentSizeFitter : public Behaviour, public ILayoutSelfController, public ILayoutWatched {
public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayoutHorizontal() override { Fit(0); }
    void SetLayoutVertical() override { Fit(1); }

    size_t LayoutSignature() const override;
    RectTransform* LayoutRect() const override;
    void SetDirty() { LayoutRebuilder::MarkLayoutForRebuild(LayoutRect()); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Fit(int axis);
};

}  // namespace Engine
