#pragma once
// Shrinks a panel evenly so that it stays whole inside its parent with a margin, on screens
// shorter or wider than the phone the panels were laid out for (a landscape tablet); it never
// grows one. Checked every frame, so a resized window refits.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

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

// Keeps a background picture of the given shape covering its parent whole, without stretching
// it: on a screen wider than the picture its top and bottom are cut off, on a taller one its
// sides, and the middle stays in view. `landscapeAlign` says which part stays in view on a
// screen wider than tall (0 the bottom, 0.5 the middle, 1 the top). Checked every frame, so a
// resized window refits.
class CoverParent : public Engine::Behaviour {
public:
    float aspect = 1080.0f / 1920.0f;  // the picture's width over its height
    float landscapeAlign = 0.5f;

    // The smallest size of the picture's shape that covers `available`.
    static Engine::Vector2 CoverSize(float aspect, Engine::Vector2 available);

protected:
    void LateUpdate() override;
};

}  // namespace Home
