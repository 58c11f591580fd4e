#pragma once
// The piggy bank's rules that need no scene: the amounts a window starts with and fills up to
// (from the hint price), when the bank is full, the button's fill, whether a window runs,
// starts or waits, and which level counts get the popup in a run.

#include "engine/system/DateTime.h"

#include <optional>

namespace ShopOffer::PiggyBank {

struct PiggyBankRules {
    // The amounts before the first check, and what a hint price or multiplier that is not
    // positive (a remote value) falls back to.
    static constexpr int kDefaultMax = 1000;
    static constexpr int kDefaultStart = 300;
    static constexpr int kDefaultMaxMultiplier = 10;
    static constexpr int kDefaultStartMultiplier = 3;
    // The spacing of TimeForPopup when the remote value is 0 (it divides).
    static constexpr int kDefaultOfferFrequency = 7;

    struct Amounts {
        int max = kDefaultMax;
        int start = kDefaultStart;
    };
    // max = hint price x maxMultiplier, start = hint price x startMultiplier; a maximum that
    // would not be positive gives the defaults, so the fill never divides by 0.
    static Amounts AmountsFor(int hintPrice, int maxMultiplier, int startMultiplier);
    static bool IsFull(int total, int max) { return total >= max; }
    // (added + total) / max, clamped to 0..1; a maximum that is not positive reads as full.
    static float SliderValue(int total, int max, int added = 0);

    enum class Window {
        Resume,             // a window runs: go on with it
        PurchasedInWindow,  // a window runs but the bank was bought in it: stay inactive
        Start,              // no window runs and the interval since the last one has passed
        Wait,               // no window runs and the interval has not passed
    };
    // end: the stored end of the current or last window (none when absent or unreadable).
    static Window Decide(Engine::DateTime nowUtc, std::optional<Engine::DateTime> endUtc, bool purchased, int intervalDays);

    // The showing rule of the popup by completed-level count within one run: true (and
    // firstShowed moved to the count) at the first showing and every `frequency` levels from
    // it; a frequency of 0 gives kDefaultOfferFrequency.
    static bool TimeForPopup(bool active, bool full, int highestPuzzleIndex, int& firstShowed, int frequency);
};

}  // namespace ShopOffer::PiggyBank
