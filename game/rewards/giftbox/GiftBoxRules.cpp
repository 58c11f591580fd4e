/*
 * Pure decisions for the gift box screens, computed from the arguments alone with no state kept
 * between calls.
 */
#include "game/rewards/giftbox/GiftBoxRules.h"

#include <algorithm>

namespace Rewards {

std::vector<GiftBoxRules::Position> GiftBoxRules::Place(const std::vector<int>& counts) {
    const auto present = std::count_if(counts.begin(), counts.end(), [](int c) { return c >= 1; });
    std::vector<Position> order{First, Third, Second};
    // Counts {50, 0, 2, 0} leave {Third, Second}, so the result is {Third, None, Second, None}.
    if (present == 2) order.erase(order.begin());
    std::vector<Position> placed;
    size_t next = 0;
    // A count below 1 stops the test before next++, so an absent gift uses up no position.
    for (int count : counts) placed.push_back(count >= 1 && next < order.size() ? order[next++] : None);
    return placed;
}

GiftBoxRules::Buttons GiftBoxRules::DecideButtons(int completedLevels, int stopLevel, bool delayEnabled, bool colorEnabled,
                                                  bool rewardedAdReady, const std::vector<int>& doubleDisabledLevels) {
    Buttons buttons;
    // The stop level itself still counts as early: with a stop level of 20, 20 follows the two
    // flags, while 21 gets 1 s and alpha 0.
    const bool early = completedLevels <= stopLevel;
    buttons.collectDelaySeconds = early ? (delayEnabled ? 1.0f : 0.0f) : 1.0f;
    buttons.collectButtonAlpha = early && colorEnabled ? 1.0f : 0.0f;
    const bool excluded =
        std::find(doubleDisabledLevels.begin(), doubleDisabledLevels.end(), completedLevels) != doubleDisabledLevels.end();
    buttons.doubleOffered = rewardedAdReady && !excluded;
    // Must come after the delay is chosen, since it overrides it.
    if (!buttons.doubleOffered) buttons.collectDelaySeconds = 0;
    return buttons;
}

}  // namespace Rewards
