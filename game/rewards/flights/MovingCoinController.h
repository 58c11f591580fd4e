#pragma once
// The small reward icons that fly from where a reward was shown to the counter that receives
// it: coins to the coin button, diamonds to the diamond button. They are pooled (RewardFlights
// keeps the pools) and credit nothing: the reward is stored before they set off.
//
// At rest an icon sits at the place it was made (firstPos), at scale 0 and transparent. A
// burst flight springs out to a random point near the start, waits its delay, springs back
// near the start, flies to the counter taking the counter's size, then goes back to rest;
// it lasts 1.2 s plus the delay.

#include "engine/core/Component.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

#include <functional>

class MovingRewardIcon : public Engine::Behaviour {
public:
    static constexpr float kBurstSeconds = 1.2f;
    static constexpr Engine::Vector2 kRestSize{80, 80};

    Engine::Ref<Engine::Image> image;
    Engine::Vector3 firstPos{};

    // `first` is the one icon of a burst whose arrival plays the counter's own effect
    // (`onCounter`); every icon plays the light haptic on arrival.
    Engine::Sequence AnimateForBox(float delay, bool first, Engine::Vector2 coinPos, Engine::Vector3 target,
                                   Engine::Vector2 targetSize, std::function<void()> onCounter = {});

protected:
    void Awake() override;
    // Four steps of 0.1 s: scale to 0, back to firstPos, size to 80 x 80, transparent.
    void AppendBackToRest(Engine::Sequence& burst);
};

class MovingCoinController : public MovingRewardIcon {};
class MovingDiamondController : public MovingRewardIcon {};

// A tournament crown icon: pops out for 0.5 s, waits its delay, jiggles for 0.2 s and flies
// for 0.5 s to its counter; the first icon plays the counter's effect as it sets off.
class MovingCrownPointController : public MovingRewardIcon {
public:
    Engine::Sequence Animate(float delay, bool first, Engine::Vector2 from, Engine::Vector3 target, Engine::Vector2 targetSize,
                             std::function<void()> onCounter = {});
};
