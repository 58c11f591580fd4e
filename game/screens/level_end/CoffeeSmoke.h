#pragma once
// A wisp of steam over the break screen's mug: each time it becomes active it waits, then
// fills in, widens, turns opaque and trembles; deactivated it drops back to half fill and no
// width, the state the next rise starts from.

#include "engine/core/Component.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

class CoffeeSmoke : public Engine::Behaviour {
public:
    static constexpr float kShakeSeconds = 2;
    static constexpr float kStartOpacity = 0.4f;

    Engine::Ref<Engine::Image> image;
    float delay = 0;
    float duration = 1;
    float strength = 1;
    int vibrato = 10;
    float randomness = 90;

    // A tremble of `duration`; nothing in the game calls it.
    void AnimateSmoke();
    const Engine::Sequence& Rise() const { return rise_; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Sequence rise_;
};
