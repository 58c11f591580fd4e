/*
 * Flaps a tile's butterfly by running one endless coroutine that starts scale tweens on the wings
 * and shadow. Each public mode change goes through Init, which stops the coroutine, kills the
 * tweens and puts back the rest pose, so two flaps never run side by side. Each part may be
 * missing and is then skipped.
 */
#include "game/board/extras/WeeklyEventTileButterflyAnimator.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"
#include "engine/world2d/SpriteRenderer.h"

#include <cmath>
#include <numbers>

namespace WeeklyEvent {
namespace {

void SetShown(const Engine::Ref<Engine::SpriteRenderer>& part, bool shown) {
    if (Engine::SpriteRenderer* s = part.Get()) s->SetEnabled(shown);
}

float Cos(float degrees) { return std::cos(degrees * std::numbers::pi_v<float> / 180.0f); }

}  // namespace

// Both Between and the stroke count draw from random_, so one seed fixes the whole sequence of
// waits and bursts.
float WeeklyEventTileButterflyAnimator::Between(float low, float high) {
    return std::uniform_real_distribution<float>(low, high)(random_);
}

// The tweens are killed before the reset, because a running one would write its own scale over the
// rest pose.
void WeeklyEventTileButterflyAnimator::StopWings() {
    for (const auto* part : {&LeftWing, &RightWing}) {
        if (Engine::SpriteRenderer* wing = part->Get()) {
            Engine::TweenManager::Kill(wing->transform());
            wing->transform()->localScale = {1, 1, 1};
            wing->transform()->localRotationZ = 0;
        }
    }
    if (Engine::SpriteRenderer* s = shadow.Get()) {
        Engine::TweenManager::Kill(s->transform());
        s->transform()->localScale = {1, 1, 1};
    }
}

void WeeklyEventTileButterflyAnimator::Init() {
    SetShown(shadow, true);
    SetShown(LeftWing, true);
    SetShown(RightWing, true);
    SetShown(body, true);
    SetShown(wholeButterfly, false);
    if (flap_) StopCoroutine(flap_);
    flap_ = {};
    StopWings();
}

// Init does not restore the opacity, so a dimmed butterfly stays dimmed until this is called again
// with 1. The whole picture is left out.
void WeeklyEventTileButterflyAnimator::SetAlpha(float alpha) {
    for (const auto* part : {&LeftWing, &RightWing, &shadow, &body}) {
        if (Engine::SpriteRenderer* s = part->Get()) s->color.a = alpha;
    }
}

void WeeklyEventTileButterflyAnimator::Animate() {
    Init();
    flap_ = StartCoroutine(Flap());
}

void WeeklyEventTileButterflyAnimator::SetForCollect() {
    Init();
    SetShown(shadow, false);
    SetShown(LeftWing, false);
    SetShown(RightWing, false);
    SetShown(body, false);
    SetShown(wholeButterfly, true);
}

Engine::Routine WeeklyEventTileButterflyAnimator::Flap() {
    co_await Engine::WaitForSeconds{Between(0.2f, 0.5f)};
    while (true) {
        // Gives 6 or 8. An even count matters with Yoyo loops: each pair of strokes folds and
        // unfolds, so the burst ends at the scale it began with.
        const int strokes = 2 * std::uniform_int_distribution<int>(3, 4)(random_);
        co_await Engine::WaitForSeconds{Between(0.5f, 1.0f)};
        // With the default duration of 0.05, 6 strokes give 0.3 s and 8 give 0.4 s. With the pause
        // of 4 s and the next random wait, bursts start about 4.8 to 5.4 s apart.
        const float stroke = duration * static_cast<float>(strokes);
        const Engine::Vector3 folded{Cos(kWingYaw), Cos(kWingPitch), 1};
        for (const auto* part : {&LeftWing, &RightWing}) {
            if (Engine::SpriteRenderer* wing = part->Get()) {
                Engine::TweenScale(wing->transform(), folded, stroke).SetEase(ease).SetLoops(strokes, Engine::LoopType::Yoyo).SetLink(this);
            }
        }
        if (Engine::SpriteRenderer* s = shadow.Get()) {
            Engine::TweenScale(s->transform(), kShadowScale, stroke).SetEase(ease).SetLoops(strokes, Engine::LoopType::Yoyo).SetLink(this);
        }
        ++bursts_;
        co_await Engine::WaitForSeconds{stroke};
        co_await Engine::WaitForSeconds{kBurstPause};
    }
}

}  // namespace WeeklyEvent
