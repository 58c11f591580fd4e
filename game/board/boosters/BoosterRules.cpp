/*
 * Works out booster charges, prices, event names and gift times from the arguments alone, with no
 * stored state, so the caller must apply each result itself.
 */
#include "game/board/boosters/BoosterRules.h"

#include <cmath>
#include <cstdio>

namespace Booster {

namespace {
constexpr const char* kGiftTimeFormat = "yyyy-MM-ddTHH:mm:ss";
constexpr int kLastNumberedLevelIndex = 999;
}  // namespace

bool BoosterRules::MustOpenShop(int freeCount, int coinCredit, int cost) { return freeCount < 1 && coinCredit < cost; }

// With 2 free uses the result is {1, 0}; with none, 50 coins and a cost of 30 it is {0, 30}.
BoosterRules::Charge BoosterRules::ChargeOneUse(int freeCount, int coinCredit, int cost) {
    if (freeCount >= 1) return {freeCount - 1, 0};
    if (coinCredit >= cost) return {freeCount, cost};
    return {freeCount, 0};
}

// A multiplier of 2.5 gives 2 for a hint price of 1 (from 2.5) and 8 for 3 (from 7.5).
int BoosterRules::HammerPrice(float multiplier, int hintPrice) {
    const float product = multiplier * static_cast<float>(hintPrice);
    // The default rounding mode rounds halves to the even neighbour.
    return static_cast<int>(std::nearbyint(product));
}

// A count of 41 ends the name in "_0042", 999 gives "_1000", and 1000 gives nothing.
std::optional<std::string> BoosterRules::LevelEventName(std::string_view name, int highestPuzzleIndex) {
    if (highestPuzzleIndex > kLastNumberedLevelIndex) return std::nullopt;
    char digits[16];
    std::snprintf(digits, sizeof digits, "%04d", highestPuzzleIndex + 1);
    return std::string(name) + "_" + digits;
}

std::string BoosterRules::FormatGiftEndTime(Engine::DateTime endTime) { return endTime.ToString(kGiftTimeFormat); }

std::optional<Engine::DateTime> BoosterRules::ParseGiftEndTime(std::string_view text) {
    if (text.empty()) return std::nullopt;
    if (auto iso = Engine::DateTime::ParseExact(text, kGiftTimeFormat, Engine::DateTimeKind::Local)) return iso;
    // Older versions wrote the culture's general date and long time.
    return Engine::DateTime::TryParse(text);
}

}  // namespace Booster
