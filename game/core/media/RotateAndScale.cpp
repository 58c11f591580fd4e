/*
 * Runs one looping tween sequence on the object's transform, from enable to disable.
 */
#include "game/core/media/RotateAndScale.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenManager.h"

namespace {
// An even count ends the yoyo where it began: 1 to 1.25 and back, twice, which takes 2 s at the
// default duration.
constexpr int kHalfSwings = 4;
}

void RotateAndScale::StartAnimation() {
    sequence_.Kill();
    Engine::Transform* t = transform();
    // Tweens start from the current values, so a restart in mid-swing must first return to scale 1
    // and angle 0.
    t->localScale = {1, 1, 1};
    t->localRotationZ = 0;
    sequence_ = Engine::Sequence::Create();
    sequence_
        .Append(Engine::TweenScale(t, toScale, duration)
                    .SetEase(Engine::Ease::InOutSine)
                    .SetLoops(kHalfSwings, Engine::LoopType::Yoyo))
        .Join(Engine::TweenLocalRotate(t, toRotation.z, duration)
                  .SetEase(Engine::Ease::InOutSine)
                  .SetLoops(kHalfSwings, Engine::LoopType::Yoyo))
        .AppendInterval(interval)
        .SetLoops(-1, Engine::LoopType::Restart)
        .SetLink(this);
}

void RotateAndScale::StopAnimation() {
    Engine::TweenManager::Kill(transform());
    sequence_.Kill();
    sequence_ = Engine::Sequence();
}
