#pragma once
// Keeps a screen's laid-out column inside its parent on any screen shape: the column is laid
// out for a tall phone (its design size) and shrinks evenly, never grows, when the parent is
// shorter or narrower (a tablet held sideways).

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace ScreenManager {

class FitInParent : public Engine::Behaviour {
public:
    Engine::Vector2 designSize{1080, 1500};
    // The scale that fits a design of this size into a parent of that size.
    static float ScaleFor(Engine::Vector2 design, Engine::Vector2 parent);

protected:
    void OnEnable() override { Fit(); }
    void LateUpdate() override { Fit(); }

private:
    void Fit();
};

}  // namespace ScreenManager
