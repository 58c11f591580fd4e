/*
 * Turns a product id or a pack number into Contents. RowOf finds the grant row of an id, Of passes
 * that row to the function of its kind, and the amounts come from the fixed arrays or from remote
 * config read during the call. AddTo then writes them into a grant. Ids and numbers that are not
 * known give no row or empty contents, not an error.
 */
#include "game/shop/ShopAmounts.h"

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "game/core/config/FirebaseRemoteConfigController.h"
#include "game/shop/IapCatalog.h"

#include <array>
#include <charconv>
#include <string>
#include <vector>

namespace Shop {
namespace {

using Lexora::FirebaseRemoteConfigController;

// Indexed by pack number minus one, so the order matters: pack 3 holds 2940. CoinPack answers pack
// 10 from remote config before it looks here, so the last entry is not read.
constexpr std::array<int, 10> kCoinPacks = {480, 1340, 2940, 6240, 13440, 2680, 4020, 18720, 40320, 0};
constexpr std::array<int, 3> kDiamondPacks = {12, 60, 300};
constexpr std::array<int, 4> kParachutePacks = {40, 260, 600, 1200};
// Field order is coins, hammers, bulbs, parachutes, diamonds, removeAds: 1000 coins, 5 hammers, 5
// bulbs, 10 parachutes.
const Contents kHolidayFallback{1000, 5, 5, 10, 0, false};

int ReadEntry(std::string_view list, std::string_view entry) {
    int value = 0;
    const auto [end, error] = std::from_chars(entry.data(), entry.data() + entry.size(), value);
    // The whole entry has to parse: "12" gives 12, but "12x" stops early and gives 1, as does a
    // number too large for int.
    if (error != std::errc() || end != entry.data() + entry.size()) return 1;
    if (value < 0) {
        // A gift never takes anything away.
        Engine::Log::WarningF(ShopAmounts::kNegativeEntryLog, list, value);
        return 0;
    }
    return value;
}

struct Row {
    const char* code;
    GrantRow row;
};
// Bundles 3 to 7 and coin packs 6 to 10 have no row, so RowOf never yields them. The number of a
// NoAds row is not used.
constexpr Row kRows[] = {
    {"superbundle", {PackKind::Bundle, 1}},        {"ultimatebundle", {PackKind::Bundle, 2}},
    {"480gold", {PackKind::CoinPack, 1}},          {"1340gold", {PackKind::CoinPack, 2}},
    {"2940gold", {PackKind::CoinPack, 3}},         {"6240gold", {PackKind::CoinPack, 4}},
    {"13440gold", {PackKind::CoinPack, 5}},        {"12gem", {PackKind::Diamond, 1}},
    {"60gem", {PackKind::Diamond, 2}},             {"300gem", {PackKind::Diamond, 3}},
    {"40parachutes", {PackKind::Parachute, 1}},    {"260parachutes", {PackKind::Parachute, 2}},
    {"600parachutes", {PackKind::Parachute, 3}},   {"1200parachutes", {PackKind::Parachute, 4}},
    {"noads", {PackKind::NoAds, 0}},               {"noadssale", {PackKind::NoAds, 0}},
};

}  // namespace

void Contents::AddTo(Lexora::Grant& grant) const {
    grant.Coins(coins).Diamonds(diamonds);
    if (bulbs) grant.Boosters(Lexora::BoosterKind::Bulb, bulbs);
    if (hammers) grant.Boosters(Lexora::BoosterKind::Hammer, hammers);
    if (parachutes) grant.Boosters(Lexora::BoosterKind::Parachute, parachutes);
    if (removeAds) grant.RemoveAds();
}

// The list order differs from the field order: "100,2,3,4" gives 100 coins, 2 parachutes, 3
// hammers and 4 bulbs. Because empty entries are dropped, the ones after them move left. Entries
// past the fourth are parsed but not used.
Contents ShopAmounts::ReadList(std::string_view text) {
    std::vector<int> values;
    for (std::string_view entry : Engine::Strings::SplitDroppingEmpty(text, ","))
        values.push_back(ReadEntry(text, Engine::Strings::Trim(entry)));
    if (values.size() < 4) Engine::Log::WarningF(kShortListLog, text, values.size());
    // Padding comes before the indexing below, which would otherwise read past the end of a short
    // list.
    values.resize(std::max<size_t>(values.size(), 4), 0);
    return Contents{values[0], values[2], values[3], values[1], 0, false};
}

Contents ShopAmounts::HolidayBundle(std::string_view text, int holidayOfferEnabled) {
    const std::vector<std::string_view> parts = Engine::Strings::SplitDroppingEmpty(text, "#");
    // Only 2 picks the second variant; other values pick the first. A list without "#" therefore
    // serves the first and falls back for 2.
    const size_t index = holidayOfferEnabled == 2 ? 1 : 0;
    if (index >= parts.size()) {
        Engine::Log::ErrorF(kHolidayListLog, "the holiday gift list has no variant " + std::to_string(index + 1));
        return kHolidayFallback;
    }
    return ReadList(parts[index]);
}

Contents ShopAmounts::Bundle(int bundleNo) {
    switch (bundleNo) {
        case 1: return {400, 5, 5, 20, 0, false};
        case 2: return {3500, 45, 45, 220, 0, false};
        case 3: return {1200, 15, 15, 60, 0, false};
        case 4: return ReadList(FirebaseRemoteConfigController::FirstPurchaseOfferGiftAmounts().Value());
        // Both numbers give the same contents; the remote switch chooses the variant, not the
        // bundle number.
        case 5:
        case 6:
            return HolidayBundle(FirebaseRemoteConfigController::HolidayOfferGiftAmounts().Value(),
                                 FirebaseRemoteConfigController::HolidayOfferEnabled().Value());
        case 7: return ReadList(FirebaseRemoteConfigController::WomensDayOfferGiftAmounts().Value());
        default: return {};
    }
}

Contents ShopAmounts::CoinPack(int packNo) {
    // The remote amount is doubled: a value of 500 gives 1000 coins.
    if (packNo == 10) return {2 * FirebaseRemoteConfigController::ValentinesDayGiftAmount().Value(), 0, 0, 0, 0, false};
    if (packNo < 1 || packNo > 9) return {};
    return {kCoinPacks[packNo - 1], 0, 0, 0, 0, false};
}

Contents ShopAmounts::Diamond(int packNo) {
    if (packNo < 1 || packNo > static_cast<int>(kDiamondPacks.size())) return {};
    return {0, 0, 0, 0, kDiamondPacks[packNo - 1], false};
}

Contents ShopAmounts::Parachute(int packNo) {
    if (packNo < 1 || packNo > static_cast<int>(kParachutePacks.size())) return {};
    return {0, 0, 0, kParachutePacks[packNo - 1], 0, false};
}

Contents ShopAmounts::NoAds() { return {0, 0, 0, 0, 0, true}; }

Contents ShopAmounts::Of(const GrantRow& row) {
    switch (row.kind) {
        case PackKind::Bundle: return Bundle(row.number);
        case PackKind::CoinPack: return CoinPack(row.number);
        case PackKind::Diamond: return Diamond(row.number);
        case PackKind::Parachute: return Parachute(row.number);
        case PackKind::NoAds: return NoAds();
    }
    return {};
}

std::optional<GrantRow> ShopAmounts::RowOf(std::string_view productId) {
    // An id without the shop's prefix gets no row, whatever its code.
    if (!productId.starts_with(kProductPrefix)) return std::nullopt;
    const std::string_view code = ProductCode(productId);
    for (const Row& row : kRows)
        if (code == row.code) return row.row;
    return std::nullopt;
}

}  // namespace Shop
