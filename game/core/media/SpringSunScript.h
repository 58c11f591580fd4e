#pragma once
// A sun that stands at a point of the camera's view (by default its top right corner) and
// sways and fades for as long as it lives. Its durations and easings are set before the
// object is made active (CreateSpringSun gives the scene's values).

#include "engine/core/Component.h"
#include "engine/core/EngineFwd.h"
#include "engine/tween/Ease.h"

class SpringSunScript : public Engine::Behaviour {
public:
    static constexpr float kSwayDegrees = 10;
    static constexpr float kSwayRandomness = 90;
    static constexpr float kFadedAlpha = 0.5f;

    // Viewport units, (1, 1) the top right corner.
    float sunPosX = 1, SunPosY = 1;
    float rotationDuration = 6;
    Engine::Ease rotationEase = Engine::Ease::InOutSine;
    float fadeDuration = 3;
    Engine::Ease fadeEase = Engine::Ease::InOutSine;

    // The endless sway: a rotation shake about z, incremental loops.
    void StartRotation();
    // The endless fade between full and half opacity.
    void StartFade();

protected:
    void Awake() override;
};

// Makes a sun with its sprite and the scene's durations, at the top right of the view.
Engine::GameObject* CreateSpringSun(const char* sprite, Engine::GameObject* parent = nullptr);
