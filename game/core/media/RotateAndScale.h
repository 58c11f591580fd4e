#pragma once
// Pulses and tilts a decorative element on its own: four half-swings up to toScale (and the
// tilt of toRotation) and back, then a rest of `interval`, for as long as it is active.
// Only the z angle of toRotation turns the element: the 2D world turns about z alone.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

class RotateAndScale : public Engine::Behaviour {
public:
    Engine::Vector3 toRotation{};
    float toScale = 1.25f;
    float duration = 0.5f;  // one half-swing
    float interval = 2;     // rest after every four half-swings

    void StartAnimation();
    void StopAnimation();

protected:
    void OnEnable() override { StartAnimation(); }
    void OnDisable() override { StopAnimation(); }

private:
    Engine::Sequence sequence_;
};
