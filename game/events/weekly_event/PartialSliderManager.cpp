/*
 * Turns the week's collectable total into fills, for the segments of the bar and for the ring of
 * the event button. Both go through the static three-argument GetSliderValue, so they agree for
 * the same total. Init has to run before an animation, because it hands every segment the bounds
 * that its later fill values are computed from. IncreaseAndAnimateSliders then starts the sound
 * and the counting number at once, while FillSegments walks the segments and waits for each tween
 * before it starts the next.
 */
#include "game/events/weekly_event/PartialSliderManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenAwait.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/Text.h"
#include "game/core/media/SoundManager.h"
#include "game/events/weekly_event/WeeklyEventController.h"
#include "game/events/weekly_event/WeeklyEventLocalInfoController.h"

#include <fmt/format.h>

namespace WeeklyEvent {

// --- one segment ---

float PartialSliderController::GetSliderValue(int total, int start, int end) {
    // The order of the two checks protects the division: past them start <= total < end holds, so
    // the divisor is at least 1. A total of 90 in the segment 60-120 gives 30 / 60 = 0.5.
    if (total < start) return 0.0f;
    if (total >= end) return 1.0f;
    return static_cast<float>(total - start) / static_cast<float>(end - start);
}

void PartialSliderController::Awake() {
    for (size_t i = 0; i < transform()->ChildCount(); ++i) {
        Engine::Transform* child = transform()->GetChild(i);
        if (child->gameObject()->Name() != kFillAreaName) continue;
        sliderImage = child->gameObject()->GetComponent<Engine::Image>();
        break;
    }
}

float PartialSliderController::GetSliderValue(int totalCollectableCount) const {
    return GetSliderValue(totalCollectableCount, sliderStartCount, sliderEndCount);
}

void PartialSliderController::Init(int startCount, int endCount, int index) {
    sliderStartCount = startCount;
    sliderEndCount = endCount;
    sliderIndex = index;
    const int shown = WeeklyEventLocalInfoController::GetCollectableCountWhenOpened();
    SliderValue = GetSliderValue(shown);
    Engine::Log::Info(fmt::format(fmt::runtime(kInitLog), gameObject()->Name(), shown, SliderValue));
    Draw();
}

void PartialSliderController::Draw() {
    if (Engine::Image* fill = sliderImage.Get()) fill->fillAmount = SliderValue;
}

// Not a pure query: it also sets SliderValue to the fill of `from`, which AnimateSlider then draws
// as the starting point. Comparing floats exactly works because both sides come from the same
// arithmetic, and totals outside the segment give exactly 0 or 1.
bool PartialSliderController::IsSliderAnimated(int from, int to) {
    SliderValue = GetSliderValue(from);
    return GetSliderValue(to) != SliderValue;
}

std::optional<Engine::Tween> PartialSliderController::AnimateSlider(int from, int to) {
    if (!IsSliderAnimated(from, to)) return std::nullopt;
    const float end = GetSliderValue(to);
    Engine::Image* fill = sliderImage.Get();
    // Without an image there is nothing to tween, but the stored value still moves to the end so
    // that it matches the new total.
    if (!fill) {
        SliderValue = end;
        return std::nullopt;
    }
    fill->fillAmount = SliderValue;
    // The tween may outlive the segment, so its callback holds a Ref and looks the segment up
    // again instead of capturing `this`.
    Engine::Ref<PartialSliderController> self(this);
    return Engine::TweenFillAmount(fill, end, kFillSeconds).OnComplete([self, end] {
        if (PartialSliderController* segment = self.Get()) segment->SliderValue = end;
    });
}

// --- the bar ---

const std::vector<int>& PartialSliderManager::giftCounts() {
    // Built once, on the first call. The leading 0 gives segment i the bounds counts[i] and
    // counts[i + 1], so the list {0, 60, 120, 240, 480} makes four segments.
    static const std::vector<int> counts = [] {
        std::vector<int> list{0};
        list.insert(list.end(), WeeklyEventController::kGiftCounts.begin(), WeeklyEventController::kGiftCounts.end());
        return list;
    }();
    return counts;
}

float PartialSliderManager::GetWeeklyEventButtonSliderValue() {
    WeeklyEventController* controller = WeeklyEventController::instance().Get();
    // The ring can be asked for while no controller exists; the stored total then takes the place
    // of the one in memory.
    const int total = controller ? controller->TotalCollectableCount : WeeklyEventLocalInfoController::GetCollectableCount();
    const int next = WeeklyEventLocalInfoController::GetLastClaimedGiftIndex() + 1;
    // Once the last gift is claimed `next` equals SegmentCount(), and reading giftCounts()[next +
    // 1] for the log would run past the list.
    if (next < SegmentCount())
        Engine::Log::Info(fmt::format(fmt::runtime(kRingLog), next, giftCounts()[next], giftCounts()[next + 1], total));
    return GetWeeklyEventButtonSliderValue(total);
}

float PartialSliderManager::GetWeeklyEventButtonSliderValue(int totalCollectableCount) {
    const int next = WeeklyEventLocalInfoController::GetLastClaimedGiftIndex() + 1;
    // With gift 1 claimed last, `next` is 2; a total of 150 then gives (150 - 120) / 120 = 0.25.
    if (next < 0 || next >= SegmentCount()) return 0.0f;
    return GetSliderValue(next, totalCollectableCount);
}

float PartialSliderManager::GetSliderValue(int sliderIndex, int totalCollectable) {
    if (sliderIndex < 0 || sliderIndex >= SegmentCount()) return 0.0f;
    const auto& counts = giftCounts();
    return PartialSliderController::GetSliderValue(totalCollectable, counts[sliderIndex], counts[sliderIndex + 1]);
}

int PartialSliderManager::GetAnimatedSliderCount(int from, int to) {
    int moving = 0;
    for (int i = 0; i < SegmentCount(); ++i)
        if (GetSliderValue(i, from) != GetSliderValue(i, to)) ++moving;
    return moving;
}

void PartialSliderManager::Init() {
    Engine::Log::Info(kInitLog);
    const auto& counts = giftCounts();
    // Bounded by both lists, since the number of attached controllers need not match the number of
    // segments.
    for (int i = 0; i < static_cast<int>(partialSliderControllers.size()) && i < SegmentCount(); ++i) {
        if (PartialSliderController* segment = partialSliderControllers[static_cast<size_t>(i)].Get())
            segment->Init(counts[static_cast<size_t>(i)], counts[static_cast<size_t>(i) + 1], i);
    }
    SetTotalCollectableCountText();
}

void PartialSliderManager::SetTotalCollectableCountText() {
    if (Engine::Text* text = totalCollectableCountText.Get())
        text->SetText(std::to_string(WeeklyEventLocalInfoController::GetCollectableCountWhenOpened()));
}

void PartialSliderManager::AnimateTotalCollectableCountText(int from, int to) {
    Engine::Text* text = totalCollectableCountText.Get();
    if (!text) return;
    // Going from 50 to 130 moves segments 0, 1 and 2, so the number counts for three seconds, as
    // long as the fills take one after another. The counter is not awaited and runs beside them.
    const float seconds = PartialSliderController::kFillSeconds * static_cast<float>(GetAnimatedSliderCount(from, to));
    (void)Engine::TweenCounter(text, from, to, seconds);
}

// An ordinary function, not a coroutine: the sound and the counter start during the call itself,
// whenever the returned task is awaited.
Engine::Task<void> PartialSliderManager::IncreaseAndAnimateSliders(int from, int to) {
    if (SoundManager* sound = SoundManager::instance().Get()) sound->PlaySoundFx(sliderClip);
    AnimateTotalCollectableCountText(from, to);
    return FillSegments(Engine::Ref<PartialSliderManager>(this), from, to);
}

Engine::Task<void> PartialSliderManager::FillSegments(Engine::Ref<PartialSliderManager> self, int from, int to) {
    // `self` is tested again on every turn because the bar can be destroyed while a tween is
    // awaited. Being static and taking the Ref by value, the coroutine never touches a stale
    // `this`.
    for (size_t i = 0; self && i < self->partialSliderControllers.size(); ++i) {
        PartialSliderController* segment = self->partialSliderControllers[i].Get();
        if (!segment) continue;
        std::optional<Engine::Tween> fill = segment->AnimateSlider(from, to);
        // Segments that do not move return no tween and are passed without a wait.
        if (fill) co_await Engine::AwaitCompletion(*fill);
    }
}

}  // namespace WeeklyEvent
