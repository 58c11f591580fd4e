#include "game/events/weekly_event/PartialSliderManager.h"

#include "engine/core/Log.h"
#include "game/events/weekly_event/WeeklyEventController.h"
#include "game/events/weekly_event/WeeklyEventLocalInfoController.h"

#include <fmt/format.h>

namespace WeeklyEvent {

float PartialSliderController::GetSliderValue(int total, int start, int end) {
    if (total < start) return 0.0f;
    if (total >= end) return 1.0f;
    return static_cast<float>(total - start) / static_cast<float>(end - start);
}

const std::vector<int>& PartialSliderManager::giftCounts() {
    static const std::vector<int> counts = [] {
        std::vector<int> list{0};
        list.insert(list.end(), WeeklyEventController::kGiftCounts.begin(), WeeklyEventController::kGiftCounts.end());
        return list;
    }();
    return counts;
}

float PartialSliderManager::GetWeeklyEventButtonSliderValue() {
    WeeklyEventController* controller = WeeklyEventController::instance().Get();
    const int total = controller ? controller->TotalCollectableCount : WeeklyEventLocalInfoController::GetCollectableCount();
    const int next = WeeklyEventLocalInfoController::GetLastClaimedGiftIndex() + 1;
    if (next < SegmentCount())
        Engine::Log::Info(fmt::format(fmt::runtime(kRingLog), next, giftCounts()[next], giftCounts()[next + 1], total));
    return GetWeeklyEventButtonSliderValue(total);
}

float PartialSliderManager::GetWeeklyEventButtonSliderValue(int totalCollectableCount) {
    const int next = WeeklyEventLocalInfoController::GetLastClaimedGiftIndex() + 1;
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

}  // namespace WeeklyEvent
