/*
 * Drives a clock's minute hand with tweens on its local rotation: ResetMinuteHand ends the running
 * ones, and TickMinuteHand starts a new loop without doing so itself.
 */
#include "game/events/common/MinuteHand.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"

namespace LiveEvents {
namespace {

constexpr float kHandTurn = -90.0f;
constexpr float kHandTurnSeconds = 0.3f;
constexpr float kHandRest = 1.0f;

}  // namespace

void ResetMinuteHand(Engine::Transform* hand) {
    if (!hand) return;
    Engine::TweenManager::Kill(hand);
    hand->localRotationZ = 0;
}

Engine::Sequence TickMinuteHand(Engine::Transform* hand, const Engine::Object* owner) {
    if (!hand) return {};
    Engine::Sequence tick = Engine::Sequence::Create();
    tick.Append(Engine::TweenLocalRotate(hand, kHandTurn, kHandTurnSeconds).SetEase(Engine::Ease::OutBack));
    tick.AppendInterval(kHandRest);
    // Incremental makes each round start where the last one ended, at 0, -90, -180 degrees,
    // instead of jumping back upright.
    tick.SetLoops(-1, Engine::LoopType::Incremental);
    tick.SetLink(owner);
    return tick;
}

}  // namespace LiveEvents
