#pragma once
// The state of a gift box at the end of a progress-slider segment: the daily puzzle's frame
// gifts and the live events' slider gifts share it.

namespace DailyPuzzle {

enum class SliderGiftBoxState : int {
    NotReached = 0,
    ReadyToClaim = 1,
    Claimed = 2,
};

}  // namespace DailyPuzzle
