/*
 * Builds the tween sequences that carry a pooled icon from a reward to its counter and back to
 * rest. Awake records the resting place and hides the icon; each flight then moves it to the start
 * at once, queues its steps and ends with the shared return to rest, which makes the icon ready
 * for another flight. The sequence is returned to the caller, and the steps for size and fade are
 * left out when the icon has no RectTransform or Image.
 */
#include "game/rewards/flights/MovingCoinController.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Haptics.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/util/Helpers.h"

#include <random>

namespace {

// A whole offset from -range up to, but not including, range.
float Offset(int range) {
    static thread_local std::mt19937 random{std::random_device{}()};
    // The distribution includes both bounds, so the upper one is range - 1: Offset(200) gives -200
    // to 199. `range` must be at least 1.
    return static_cast<float>(std::uniform_int_distribution<int>(-range, range - 1)(random));
}

}  // namespace

void MovingRewardIcon::Awake() {
    if (!image) image = Engine::Ref<Engine::Image>(gameObject()->GetComponent<Engine::Image>());
    // Taken once, before any flight, so the icon must already stand at its resting place when it
    // wakes.
    firstPos = transform()->Position();
    transform()->localScale = Engine::Vector3{0, 0, 0};
    if (Engine::Image* picture = image.Get()) picture->color.a = 0;
}

// Shrinks the icon to nothing first, so the move home and the resizing aren't seen.
void MovingRewardIcon::AppendBackToRest(Engine::Sequence& burst) {
    Engine::Transform* t = transform();
    auto* rect = dynamic_cast<Engine::RectTransform*>(t);
    Engine::Image* picture = image.Get();
    burst.Append(Engine::TweenScale(t, 0.0f, 0.1f));
    burst.Append(Engine::TweenMove(t, firstPos, 0.1f));
    if (rect) burst.Append(Engine::TweenSizeDelta(rect, kRestSize, 0.1f));
    if (picture) burst.Append(Engine::TweenFade(picture, 0, 0.1f));
    burst.SetLink(this);
}

Engine::Sequence MovingRewardIcon::AnimateForBox(float delay, bool first, Engine::Vector2 coinPos, Engine::Vector3 target,
                                                 Engine::Vector2 targetSize, std::function<void()> onCounter) {
    Engine::Transform* t = transform();
    auto* rect = dynamic_cast<Engine::RectTransform*>(t);
    Engine::Image* picture = image.Get();
    const Engine::Vector3 start{coinPos.x, coinPos.y, 0};
    // The random points are drawn while the sequence is built, so icons of one burst scatter
    // differently but each keeps its path.
    const Engine::Vector3 spring{coinPos.x + Offset(200), coinPos.y + Offset(200), 0};
    const Engine::Vector3 back{coinPos.x + Offset(50), coinPos.y + Offset(50), 0};
    t->SetPosition(start);

    Engine::Sequence burst = Engine::Sequence::Create();
    // Join runs a step alongside the one appended before it, so the steps take 0.25 + 0.2 + 0.35 +
    // 0.4 = 1.2 s plus the delay.
    burst.Append(Engine::TweenScale(t, 1.0f, 0.25f));
    if (picture) burst.Join(Engine::TweenFade(picture, 1, 0.25f));
    burst.Join(Util::Helpers::DoPathBezier(t, spring, 0.25f));
    burst.AppendInterval(delay);
    burst.Append(Engine::TweenMove(t, back, 0.2f));
    burst.Append(Util::Helpers::DoPathBezier(t, target, 0.35f));
    if (rect) burst.Join(Engine::TweenSizeDelta(rect, targetSize, 0.35f));
    burst.AppendCallback([first, onCounter] {
        if (first && onCounter) onCounter();
        Engine::Haptics::PlayPreset(Engine::HapticPreset::LightImpact);
    });
    AppendBackToRest(burst);
    return burst;
}

Engine::Sequence MovingCrownPointController::Animate(float delay, bool first, Engine::Vector2 from, Engine::Vector3 target,
                                                     Engine::Vector2 targetSize, std::function<void()> onCounter) {
    Engine::Transform* t = transform();
    auto* rect = dynamic_cast<Engine::RectTransform*>(t);
    Engine::Image* picture = image.Get();
    const Engine::Vector3 spring{from.x + Offset(200), from.y + Offset(200), 0};
    const Engine::Vector3 back{from.x + Offset(50), from.y + Offset(50), 0};
    t->SetPosition({from.x, from.y, 0});

    Engine::Sequence burst = Engine::Sequence::Create();
    burst.Append(Engine::TweenScale(t, 1.0f, 0.5f));
    if (picture) burst.Join(Engine::TweenFade(picture, 1, 0.5f));
    burst.Join(Util::Helpers::DoPathBezier(t, spring, 0.5f));
    burst.AppendInterval(delay);
    burst.Append(Engine::TweenMove(t, back, 0.2f));
    // Placed before the last flight, so the counter's effect begins 0.7 s plus the delay into the
    // sequence, half a second ahead of the landing and its haptic. The whole flight takes 0.5 +
    // 0.2 + 0.5 + 0.4 = 1.6 s plus the delay, longer than kBurstSeconds.
    burst.AppendCallback([first, onCounter] {
        if (first && onCounter) onCounter();
    });
    burst.Append(Util::Helpers::DoPathBezier(t, target, 0.5f));
    if (rect) burst.Join(Engine::TweenSizeDelta(rect, targetSize, 0.5f));
    burst.AppendCallback([] { Engine::Haptics::PlayPreset(Engine::HapticPreset::LightImpact); });
    AppendBackToRest(burst);
    return burst;
}
