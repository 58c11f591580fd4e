/*
 * Pure calculations for the offer: apart from the caller's firstShowed, which TimeForPopup moves,
 * the results depend only on the arguments.
 */
#include "game/shop/piggy/PiggyBankRules.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace ShopOffer::PiggyBank {

PiggyBankRules::Amounts PiggyBankRules::AmountsFor(int hintPrice, int maxMultiplier, int startMultiplier) {
    // Multiplied as long long because two large ints could overflow. Price 100 with multipliers 10
    // and 3 gives 1000 and 300; if either product is out of range, both fall back together.
    const long long max = static_cast<long long>(hintPrice) * maxMultiplier;
    const long long start = static_cast<long long>(hintPrice) * startMultiplier;
    if (max <= 0 || max > INT32_MAX || start < 0 || start > INT32_MAX) return {};
    return {static_cast<int>(max), static_cast<int>(start)};
}

float PiggyBankRules::SliderValue(int total, int max, int added) {
    if (max <= 0) return 1.0f;
    const float value = (static_cast<float>(added) + static_cast<float>(total)) / static_cast<float>(max);
    return std::clamp(value, 0.0f, 1.0f);
}

PiggyBankRules::Window PiggyBankRules::Decide(Engine::DateTime nowUtc, std::optional<Engine::DateTime> endUtc, bool purchased,
                                              int intervalDays) {
    // The end is exclusive, and the purchase counts only before it. With an interval of 3, 2.5
    // days after the end gives Wait and 3.0 gives Start.
    if (endUtc && nowUtc < *endUtc) return purchased ? Window::PurchasedInWindow : Window::Resume;
    if (!endUtc) return Window::Start;
    const double passedDays = (nowUtc - *endUtc).TotalDays();
    return passedDays >= static_cast<double>(intervalDays) ? Window::Start : Window::Wait;
}

bool PiggyBankRules::TimeForPopup(bool active, bool full, int highestPuzzleIndex, int& firstShowed, int frequency) {
    if (!active || !full) return false;
    if (highestPuzzleIndex == firstShowed) return false;
    if (frequency == 0) frequency = kDefaultOfferFrequency;
    const int d = std::abs(highestPuzzleIndex - firstShowed);
    // -1 means nothing shown yet, so the first call passes. Shown at 20 with frequency 7, the next
    // is 27.
    if (firstShowed != -1 && d % frequency != 0) return false;
    firstShowed = highestPuzzleIndex;
    return true;
}

}  // namespace ShopOffer::PiggyBank
