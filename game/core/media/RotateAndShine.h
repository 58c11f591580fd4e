#pragma once
// Makes a decorative image sway, breathe and shimmer on its own: it fades in when it becomes
// active, then tilts a few degrees either way, stretches vertically and varies its opacity,
// each cycle re-armed with fresh random values, until it becomes inactive (then it is
// invisible again). The image and the object share one transform.

#include "engine/core/Component.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Math.h"

class RotateAndShine : public Engine::Behaviour {
public:
    float minScale = 0.6f, maxScale = 0.75f;
    float minScaleDuration = 0.6f, maxScaleDuration = 0.75f;
    float minOpacity = 1, maxOpacity = 1;
    // The object's rotation when it was made, each angle in 0..360.
    Engine::Vector3 initRotation{};

    // Ends the three cycles and hides the image.
    void Stop();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override { Stop(); }

private:
    void Sway();
    void Breathe();
    void Shimmer();

    Engine::Image* image_ = nullptr;
    bool running_ = false;
};
