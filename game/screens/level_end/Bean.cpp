/*
 * Stores the resting position once in Awake and builds every hop around it, so an interrupted hop
 * cannot shift the height the next one returns to.
 */
#include "game/screens/level_end/Bean.h"

#include "engine/core/Transform.h"
#include "engine/tween/TransformTweens.h"

void Bean::Awake() { initialLocalPosition = transform()->localPosition; }

void Bean::OnEnable() {
    hop_.Kill();
    Engine::Transform* t = transform();
    const float rest = initialLocalPosition.y;
    // With the default times the hop ends at 0.3 + 0.25 = 0.55 s and the wobble starts at 0.35 s.
    hop_ = Engine::Sequence::Create();
    hop_.AppendInterval(delay);
    hop_.Append(Engine::TweenLocalMoveY(t, rest + moveYpos, durationUp).SetEase(easeUp));
    hop_.Append(Engine::TweenLocalMoveY(t, rest, durationDown).SetEase(easeDown));
    // The wobble ends with the fall.
    hop_.Insert(delay + durationUp + durationDown - durationPunc,
                Engine::PunchRotation(t, 10, durationPunc, {10, 1}).SetEase(easeDown));
    hop_.SetLink(this);
}
