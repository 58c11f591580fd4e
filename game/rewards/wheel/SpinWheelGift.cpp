/*
 * Holds the arithmetic behind the prize wheels as functions over a gift list that the caller owns.
 * Probabilities turns weights into percentages, PickByRoll maps a roll onto them, and Force may
 * then replace the drawn slot and change the list. The After functions edit weights and amounts in
 * place, so percentages computed earlier are stale until Probabilities runs again. ToJson and
 * FromJson carry the list through storage, and FromJson refuses values that the arithmetic cannot
 * take. The only state kept here is the random engine, one per thread.
 */
#include "game/rewards/wheel/SpinWheelGift.h"

#include "game/core/data/EconomyController.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

namespace LexoraSpinWheel {
namespace {

// Saturates instead of overflowing: 1073741823 still doubles to 2147483646, and anything larger
// gives INT_MAX. Meant for amounts and weights, which are positive.
int Doubled(int value) { return value > INT_MAX / 2 ? INT_MAX : value * 2; }

// The bounds repeat the first and last values of SpinWheelGiftType. A type added to the enum must
// widen them too, or FromJson rejects lists that use it.
bool KnownType(int value) { return value >= 1 && value <= 6; }

}  // namespace

const char* TypeName(SpinWheelGiftType type) {
    switch (type) {
        case SpinWheelGiftType::Coin: return "Coin";
        case SpinWheelGiftType::GoldSpin: return "GoldSpin";
        case SpinWheelGiftType::Star: return "Star";
        case SpinWheelGiftType::Hammer: return "Hammer";
        case SpinWheelGiftType::Bulb: return "Bulb";
        case SpinWheelGiftType::Parachute: return "Parachute";
    }
    // Reached only by a value outside the enum, such as a number cast without the KnownType check.
    return "Unknown";
}

std::vector<std::string> SpinWheelOdds::PrizeOptions(const GiftList& gifts) {
    std::vector<std::string> options;
    for (const SpinWheelGift& gift : gifts) options.push_back(std::to_string(gift.Amount) + " " + TypeName(gift.Type));
    // Added after the slots, so an option's position equals its slot's position and the last
    // option is the random one.
    options.emplace_back(kRandomPrize);
    return options;
}

// Not a pure read: with the economy on it stores the ratio in BaseMultiplier, which ToJson writes
// and operator== compares. Amount 50, hint price 100 and video price 25 give 0.5 and 12.5, which
// rounds to 12; a video price of 27 gives 13.5 and so 14. The early return also keeps a zero hint
// price out of the division and leaves BaseMultiplier as it was.
int SpinWheelGift::CalculatedAmountWith(bool useEconomy, int baseHintPrice, int rewardedVideoPrice) {
    if (!useEconomy || baseHintPrice == 0) return Amount;
    const float m = static_cast<float>(Amount) / static_cast<float>(baseHintPrice);
    BaseMultiplier = m;
    const float p = m * static_cast<float>(rewardedVideoPrice);
    return static_cast<int>(std::nearbyint(p));  // the default rounding mode: halves to even
}

int SpinWheelGift::CalculatedAmount() {
    Lexora::Economy::EconomyController* economy = Lexora::Economy::EconomyController::instance().Get();
    if (!economy) return Amount;
    return CalculatedAmountWith(economy->UseEconomy(), economy->BaseHintPrice, economy->RewardedVideoPrice());
}

// Each thread has its own engine, seeded at its first use there, so Seed affects draws on the
// calling thread only.
std::mt19937& SpinWheelOdds::Random() {
    static thread_local std::mt19937 random{std::random_device{}()};
    return random;
}

// The standard distribution excludes its upper bound, so the bound is moved one float up to make
// `high` reachable. The min then catches a result that rounds up to the moved bound.
float SpinWheelOdds::Uniform(float low, float high) {
    std::uniform_real_distribution<float> pick(low, std::nextafter(high, std::numeric_limits<float>::infinity()));
    return std::min(pick(Random()), high);
}

// Fields run index, type, weight, amount. Coin slots start with weight equal to amount, so large
// prizes are rare. The gold slot stands first, the position that AfterGoldWheel overwrites.
GiftList SpinWheelOdds::GetDefaultSpinWheelGifts() {
    using T = SpinWheelGiftType;
    return {{1, T::GoldSpin, 15, 1}, {2, T::Coin, 10, 10}, {3, T::Coin, 100, 100}, {4, T::Coin, 50, 50},
            {5, T::Star, 15, 1},     {6, T::Coin, 20, 20}, {7, T::Coin, 250, 250}, {8, T::Coin, 25, 25}};
}

// The factor k cancels out in exact arithmetic but takes part in the float rounding, so removing
// it can shift the results slightly. For the default list the inverse weights add up to about
// 0.3573, which gives the 10-coin slot 0.1 / 0.3573, about 28 percent, and the 250-coin slot about
// 1.1. Weights must be positive; an empty list gives an empty result.
std::vector<float> SpinWheelOdds::Probabilities(const GiftList& gifts) {
    // Wide enough that several weights capped at INT_MAX do not overflow the sum.
    long long total = 0;
    for (const SpinWheelGift& gift : gifts) total += gift.Weight;
    const float k = 100.0f / static_cast<float>(total);
    std::vector<float> raw;
    float sum = 0;
    for (const SpinWheelGift& gift : gifts) {
        raw.push_back(1.0f / (k * static_cast<float>(gift.Weight)));
        sum += raw.back();
    }
    std::vector<float> percentages;
    for (float r : raw) percentages.push_back(((1.0f / sum) * r) * 100.0f);
    return percentages;
}

// With the default odds the running sums start at about 18.7, 46.6, 49.4 and 55.0, so a roll of 50
// gives position 3. The comparison is strict, and rounding can leave the total at or just under
// 100, so a roll of 100 may pass every slot and take the last one.
size_t SpinWheelOdds::PickByRoll(const std::vector<float>& percentages, float roll) {
    float sum = 0;
    for (size_t i = 0; i < percentages.size(); ++i) {
        sum += percentages[i];
        if (roll < sum) return i;
    }
    return percentages.empty() ? 0 : percentages.size() - 1;
}

int SpinWheelOdds::GetGiftByPercentage(const std::vector<float>& percentages) {
    // PickByRoll answers 0 for an empty list, which would look like the first slot.
    if (percentages.empty()) return -1;
    return static_cast<int>(PickByRoll(percentages, Uniform(1, 100)));
}

size_t SpinWheelOdds::Force(GiftList& gifts, std::vector<float>& percentages, size_t drawn, int spinsUsed,
                            const std::function<float()>& coinToss, const std::function<float()>& roll) {
    size_t result = drawn;
    const auto gold = std::find_if(gifts.begin(), gifts.end(), [](const SpinWheelGift& g) { return g.Type == SpinWheelGiftType::GoldSpin; });
    if (gold != gifts.end()) {
        // The toss is made only on spin 2 and only while a gold slot exists, so other spins use up
        // no random number for it.
        if ((spinsUsed == 2 && coinToss() < 0.5f) || spinsUsed == 3) result = static_cast<size_t>(gold - gifts.begin());
    }
    int smallest = INT_MAX;
    for (const SpinWheelGift& g : gifts)
        if (g.Type == SpinWheelGiftType::Coin) smallest = std::min(smallest, g.Amount);
    // Compares amounts, not positions, so any coin slot tied for the smallest amount counts. The
    // size check also guards against a `drawn` beyond the list.
    if (result < gifts.size() && gifts[result].Type == SpinWheelGiftType::Coin && gifts[result].Amount == smallest &&
        (spinsUsed == 5 || spinsUsed == 6)) {
        // The new weight stays in the caller's list after this spin. For the default 10-coin slot,
        // 10 becomes 40 and its share falls from about 28 to about 9 percent. The second draw may
        // still land on it, and that result stands.
        gifts[result].Weight = gifts[result].Weight > INT_MAX / 4 ? INT_MAX : gifts[result].Weight * 4;
        percentages = Probabilities(gifts);
        result = PickByRoll(percentages, roll());
    }
    return result;
}

// Setting the weight from the new amount also drops any fourfold weight left by Force: a 10-coin
// slot at weight 40 becomes 20 coins at weight 20.
void SpinWheelOdds::AfterCoinWin(SpinWheelGift& won) {
    won.Amount = Doubled(won.Amount);
    won.Weight = won.Amount;
}

// Only the first coin slot with the smallest amount is upgraded, to at least 50 coins: 10 goes
// straight to 50, while 30 becomes 60 with its weight doubled. Without a coin slot the result is
// empty.
std::optional<size_t> SpinWheelOdds::AfterStarWin(GiftList& gifts) {
    int smallest = INT_MAX;
    for (const SpinWheelGift& g : gifts)
        if (g.Type == SpinWheelGiftType::Coin) smallest = std::min(smallest, g.Amount);
    std::optional<size_t> upgraded;
    for (size_t i = 0; i < gifts.size(); ++i) {
        SpinWheelGift& g = gifts[i];
        if (g.Type != SpinWheelGiftType::Coin || g.Amount != smallest) continue;
        if (Doubled(g.Amount) >= 50) {
            g.Weight = Doubled(g.Weight);
            g.Amount = Doubled(g.Amount);
        } else {
            g.Weight = 50;
            g.Amount = 50;
        }
        upgraded = i;
        break;
    }
    // Runs after the upgrade so that the new coin weight counts. The first star slot takes the
    // heaviest weight among the others, 250 in the default list instead of 15, which makes another
    // star much rarer.
    int heaviest = 0;
    for (const SpinWheelGift& g : gifts)
        if (g.Type != SpinWheelGiftType::Star) heaviest = std::max(heaviest, g.Weight);
    for (SpinWheelGift& g : gifts) {
        if (g.Type != SpinWheelGiftType::Star) continue;
        g.Weight = heaviest;
        break;
    }
    return upgraded;
}

// Once the gold slot at position 0 is replaced, Force finds no gold slot and no longer steers
// spins 2 and 3, unless the list holds another.
void SpinWheelOdds::AfterGoldWheel(GiftList& gifts) {
    if (gifts.empty()) return;
    gifts[0] = SpinWheelGift(1, SpinWheelGiftType::Coin, 50, 50);
}

// Eight slots are 45 degrees wide, so the limit is 18, less than the half slot of 22 that
// SpinAngle starts from.
int SpinWheelOdds::JitterLimit(int slotCount) {
    if (slotCount < 1) return 0;
    return static_cast<int>(static_cast<float>(360 / slotCount) / 2.5f);
}

// All in whole degrees. Eight slots, index 2, 3 turns and jitter 5 give 22 - 1080 - (90 + 5) =
// -1153.
int SpinWheelOdds::SpinAngle(int slotCount, int index, int turns, int jitter) {
    if (slotCount < 1) return 0;
    return (360 / (2 * slotCount)) - 360 * turns - ((360 / slotCount) * index + jitter);
}

std::string SpinWheelOdds::ToJson(const GiftList& gifts) {
    nlohmann::json list = nlohmann::json::array();
    for (const SpinWheelGift& g : gifts)
        list.push_back({{"Index", g.Index}, {"Type", static_cast<int>(g.Type)}, {"Weight", g.Weight}, {"Amount", g.Amount},
                        {"BaseMultiplier", g.BaseMultiplier}});
    return nlohmann::json{{"Gifts", list}}.dump();
}

std::optional<GiftList> SpinWheelOdds::FromJson(std::string_view text, std::string* error) {
    auto fail = [error](std::string reason) -> std::optional<GiftList> {
        if (error) *error = std::move(reason);
        return std::nullopt;
    };
    // With exceptions turned off, bad text yields a discarded value, which the next line checks.
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded()) return fail("the text is not JSON");
    if (!root.is_object() || !root.contains("Gifts") || !root["Gifts"].is_array()) return fail("no Gifts array");
    GiftList gifts;
    for (const nlohmann::json& item : root["Gifts"]) {
        if (!item.is_object()) return fail("a gift is not an object");
        auto integer = [&item](const char* name) -> std::optional<int> {
            // A number written as 1.0 is refused, as the parser stores it as a float.
            if (!item.contains(name) || !item[name].is_number_integer()) return std::nullopt;
            const auto value = item[name].get<int64_t>();
            // Checked before narrowing: 4294967297 would otherwise turn into 1.
            if (value < INT_MIN || value > INT_MAX) return std::nullopt;
            return static_cast<int>(value);
        };
        const auto index = integer("Index"), type = integer("Type"), weight = integer("Weight"), amount = integer("Amount");
        if (!index || !type || !weight || !amount) return fail("a gift lacks a whole Index, Type, Weight or Amount");
        if (!KnownType(*type)) return fail("unknown gift type " + std::to_string(*type));
        // Refuses gaps, duplicates and reordered slots, so that Index is the vector position plus
        // one.
        if (*index != static_cast<int>(gifts.size()) + 1) return fail("the slots are not 1, 2, 3 ... in order");
        // Keeps Probabilities from dividing by a zero weight.
        if (*weight < 1 || *amount < 1) return fail("a weight or amount below 1");
        SpinWheelGift gift(*index, static_cast<SpinWheelGiftType>(*type), *weight, *amount);
        // Optional; without it the multiplier stays 0.
        if (item.contains("BaseMultiplier") && item["BaseMultiplier"].is_number()) gift.BaseMultiplier = item["BaseMultiplier"].get<float>();
        gifts.push_back(gift);
    }
    if (gifts.empty()) return fail("no gifts");
    return gifts;
}

}  // namespace LexoraSpinWheel
