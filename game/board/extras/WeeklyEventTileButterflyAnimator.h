#pragma once
// The butterfly on a weekly-event tile: two wings that flap in short bursts at random
// intervals, a shadow that breathes with them, and one whole picture shown instead of the parts
// at the moment of collection.
//
// The board is flat, so a wing's turn to the local angles (15, 40, 0) is drawn as what an
// orthographic view shows of it: the wing squashed to cos 40 across and cos 15 along.

#include "engine/core/Component.h"
#include "engine/core/EngineFwd.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/tween/Ease.h"

#include <cstdint>
#include <random>

namespace WeeklyEvent {

class WeeklyEventTileButterflyAnimator : public Engine::Behaviour {
public:
    static constexpr float kWingPitch = 15.0f;  // degrees about x
    static constexpr float kWingYaw = 40.0f;    // degrees about y
    static constexpr float kShadowScale = 0.75f;
    static constexpr float kBurstPause = 4.0f;

    Engine::Ref<Engine::SpriteRenderer> LeftWing;
    Engine::Ref<Engine::SpriteRenderer> RightWing;
    Engine::Ref<Engine::SpriteRenderer> shadow;
    Engine::Ref<Engine::SpriteRenderer> body;
    Engine::Ref<Engine::SpriteRenderer> wholeButterfly;
    Engine::Ease ease = Engine::Ease::InOutSine;
    float duration = 0.05f;

    // Parts shown, the whole picture hidden, the flapping stopped and the wings at rest.
    void Init();
    // Init, then the flapping starts (again, when it ran).
    void Animate();
    // Init, then only the whole picture shows.
    void SetForCollect();
    // The parts' opacity (a tutorial's highlight dims the tile's butterfly).
    void SetAlpha(float alpha);

    bool IsFlapping() const { return static_cast<bool>(flap_); }
    int Bursts() const { return bursts_; }
    // Makes the random waits repeatable (tests).
    void Seed(std::uint32_t seed) { random_.seed(seed); }

private:
    Engine::Routine Flap();
    float Between(float low, float high);
    void StopWings();

    Engine::Coroutine flap_;
    std::mt19937 random_{std::random_device{}()};
    int bursts_ = 0;
};

}  // namespace WeeklyEvent
