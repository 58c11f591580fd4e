#include "game/events/weekly_event/PartialGiftManager.h"

#include "game/events/weekly_event/WeeklyEventController.h"
#include "game/events/weekly_event/WeeklyEventLocalInfoController.h"

namespace WeeklyEvent {
namespace {

int CurrentTotal() {
    WeeklyEventController* controller = WeeklyEventController::instance().Get();
    return controller ? controller->TotalCollectableCount : WeeklyEventLocalInfoController::GetCollectableCount();
}

}  // namespace

DailyPuzzle::SliderGiftBoxState PartialGiftManager::GetState(int giftIndex) { return GetState(giftIndex, CurrentTotal()); }

DailyPuzzle::SliderGiftBoxState PartialGiftManager::GetState(int giftIndex, int totalCollectableCount) {
    using DailyPuzzle::SliderGiftBoxState;
    const auto& thresholds = WeeklyEventController::kGiftCounts;
    if (giftIndex < 0 || giftIndex >= kGiftCount || totalCollectableCount < thresholds[static_cast<size_t>(giftIndex)])
        return SliderGiftBoxState::NotReached;
    if (WeeklyEventLocalInfoController::IsGiftClaimed(giftIndex)) return SliderGiftBoxState::Claimed;
    return SliderGiftBoxState::ReadyToClaim;
}

int PartialGiftManager::GetUnClaimedGiftCount() { return GetUnClaimedGiftCount(CurrentTotal()); }

int PartialGiftManager::GetUnClaimedGiftCount(int totalCollectableCount) {
    int ready = 0;
    for (int i = 0; i < kGiftCount; ++i)
        if (GetState(i, totalCollectableCount) == DailyPuzzle::SliderGiftBoxState::ReadyToClaim) ++ready;
    return ready;
}

}  // namespace WeeklyEvent
