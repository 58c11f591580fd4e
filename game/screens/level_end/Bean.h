#pragma once
// A coffee bean of the break screen: each time it becomes active it waits, hops up and falls
// back to where it rested when it was made, wobbling as it lands.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

class Bean : public Engine::Behaviour {
public:
    Engine::Vector3 initialLocalPosition;
    Engine::Ease easeUp = Engine::Ease::OutQuad;
    Engine::Ease easeDown = Engine::Ease::InQuad;
    float durationUp = 0.3f;
    float durationDown = 0.25f;
    float durationPunc = 0.2f;
    float moveYpos = 40;
    float delay = 0;

    // The hop last started (empty before the first activation).
    const Engine::Sequence& Hop() const { return hop_; }

protected:
    void Awake() override;
    void OnEnable() override;

private:
    Engine::Sequence hop_;
};
