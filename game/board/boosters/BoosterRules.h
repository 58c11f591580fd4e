#pragma once
// The rules the booster buttons share, kept apart from the buttons so they can be checked on
// their own: charging a use (a free use first, else coins), the hammer's price, the analytics
// name with the level number, and the stored end time of the timed parachute gift.

#include "engine/system/DateTime.h"

#include <optional>
#include <string>
#include <string_view>

namespace Booster {

struct BoosterRules {
    // A tap without free uses and without enough coins opens the shop instead.
    static bool MustOpenShop(int freeCount, int coinCredit, int cost);

    // What one use costs: a free use when there is one, else `cost` coins when the credit
    // covers them, else nothing (the use is not taken back).
    struct Charge {
        int freeCount = 0;   // the free count afterwards
        int coinsSpent = 0;  // coins to spend through the currency bar
    };
    static Charge ChargeOneUse(int freeCount, int coinCredit, int cost);

    // The hammer's price: multiplier x hint price in single precision, rounded to the nearest
    // integer with halves to the even neighbour.
    static int HammerPrice(float multiplier, int hintPrice);

    // The booster event with the level: `name` + "_" + the level number (the completed-level
    // count + 1) in four digits, sent only while the count is at most 999.
    static std::optional<std::string> LevelEventName(std::string_view name, int highestPuzzleIndex);

    // The timed gift's end time as stored: ISO 8601 local time ("yyyy-MM-ddTHH:mm:ss"), the same
    // in every culture.
    static std::string FormatGiftEndTime(Engine::DateTime endTime);
    // Reads a stored end time: ISO 8601 first, then the culture-formatted text of older
    // versions; nothing for empty or unreadable text.
    static std::optional<Engine::DateTime> ParseGiftEndTime(std::string_view text);
};

}  // namespace Booster
