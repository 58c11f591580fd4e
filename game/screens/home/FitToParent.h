#pragma once
// Shrinks a panel evenly so that it stays whole inside its parent with a margin, on screens
// shorter or wider than the phone the panels were laid out for (a landscape tablet); it never
// grows one. Checked every frame, so a resized window refits.

#include "engine/core/Component.h"

namespace Home {

class FitToParent : public Engine::Behaviour {
public:
    float margin = 40;  // canvas units kept free on each side

    // The scale that fits a panel of `size` into `available` less the margins, at most 1.
    static float FitScale(float width, float height, float availableWidth, float availableHeight, float margin);

protected:
    void LateUpdate() override;
};

// Adds the fitting to `panel`.
void FitInside(Engine::GameObject* panel);

}  // namespace Home
