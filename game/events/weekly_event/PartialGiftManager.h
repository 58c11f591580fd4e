#pragma once
// The weekly event's four gift boxes, as far as their states go: a gift is not reached below
// its total, claimed once the stored claims reach it, else ready to claim. The pop-up's boxes
// and the event button's badge count read them.

#include "game/progression/daily_puzzle/SliderGiftBoxState.h"

namespace WeeklyEvent {

class PartialGiftManager {
public:
    static constexpr int kGiftCount = 4;

    // By the controller's total (the stored total while no controller exists).
    static DailyPuzzle::SliderGiftBoxState GetState(int giftIndex);
    static DailyPuzzle::SliderGiftBoxState GetState(int giftIndex, int totalCollectableCount);
    // How many of the four gifts are ready to claim.
    static int GetUnClaimedGiftCount();
    static int GetUnClaimedGiftCount(int totalCollectableCount);
};

}  // namespace WeeklyEvent
