#pragma once
// The gift box screens' arithmetic: where the gifts go when they pop out, and which buttons
// the player is offered.

#include <array>
#include <vector>

namespace Rewards {

class GiftBoxRules {
public:
    // Move positions: first, second, third.
    enum Position : int { None = -1, First = 0, Second = 1, Third = 2 };

    // Positions of the gifts in the order given (coin, hammer, bulb, parachute): handed out
    // first, third, second, the first skipped when exactly two counts are 1 or more; a gift
    // whose count is below 1 gets none. One gift: first; two: third and second; three:
    // first, third, second. A fourth positive count gets none.
    static std::vector<Position> Place(const std::vector<int>& counts);

    struct Buttons {
        bool doubleOffered = false;
        float collectDelaySeconds = 0;
        float collectButtonAlpha = 0;
        friend bool operator==(const Buttons&, const Buttons&) = default;
    };
    // The generic screen's buttons for a player with `completedLevels`: a double button when
    // an ad is ready and the level is not excluded; a collect delay of 1 s past the stop level
    // (or with the delay flag), none without a double button; an opaque collect button only
    // up to the stop level with the colour flag.
    static Buttons DecideButtons(int completedLevels, int stopLevel, bool delayEnabled, bool colorEnabled,
                                 bool rewardedAdReady, const std::vector<int>& doubleDisabledLevels);
};

}  // namespace Rewards
