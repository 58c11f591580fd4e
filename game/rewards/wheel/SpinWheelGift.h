#pragma once
// The prize wheels' slots and their arithmetic: the slot record, the daily wheel's default
// eight slots, the odds (the rarer the heavier the weight), the draw, the coin scaling by the
// economy, the daily wheel's forced draws and the slot changes after a win, and the stored
// JSON form of a list. All odds are single-precision floats, summed in list order, so draws
// land on the same slots as the stored odds always have.

#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace LexoraSpinWheel {

// Stored as its number; there is no 0.
enum class SpinWheelGiftType : int32_t {
    Coin = 1,
    GoldSpin = 2,
    Star = 3,
    Hammer = 4,
    Bulb = 5,
    Parachute = 6,
};

const char* TypeName(SpinWheelGiftType type);

struct SpinWheelGift {
    int32_t Index = 0;  // 1-based slot position
    SpinWheelGiftType Type = SpinWheelGiftType::Coin;
    int32_t Weight = 0;  // the larger, the rarer
    int32_t Amount = 0;  // coins or boosters; 1 for GoldSpin and Star
    float BaseMultiplier = 0;

    SpinWheelGift() = default;
    SpinWheelGift(int32_t index, SpinWheelGiftType type, int32_t weight, int32_t amount)
        : Index(index), Type(type), Weight(weight), Amount(amount) {}

    // The coins a coin slot shows and pays: Amount, or with the economy on Amount / base hint
    // price x rewarded-video price, rounded half to even (BaseMultiplier keeps the ratio).
    int CalculatedAmount();
    int CalculatedAmountForGoldSpin() { return CalculatedAmount(); }
    // The same rule with the prices given.
    int CalculatedAmountWith(bool useEconomy, int baseHintPrice, int rewardedVideoPrice);

    friend bool operator==(const SpinWheelGift&, const SpinWheelGift&) = default;
};

using GiftList = std::vector<SpinWheelGift>;

class SpinWheelOdds {
public:
    // The wheels' random source; tests seed it.
    static std::mt19937& Random();
    static void Seed(uint32_t seed) { Random().seed(seed); }
    // A uniform float in [low, high], both ends included.
    static float Uniform(float low, float high);

    static GiftList GetDefaultSpinWheelGifts();
    // Percentages proportional to 1 / weight, one per slot, summing to 100.
    static std::vector<float> Probabilities(const GiftList& gifts);
    // The slot a roll in [1, 100] lands on: the first whose running sum exceeds it, else the
    // last slot.
    static size_t PickByRoll(const std::vector<float>& percentages, float roll);
    // Draws a roll and picks; -1 on an empty list.
    static int GetGiftByPercentage(const std::vector<float>& percentages);

    // The daily wheel's forcing on spin `spinsUsed` (1 to 6, counting this one), after a draw
    // at `drawn`: spin 2 goes to the gold slot on a coin toss, spin 3 always; on spins 5 and 6
    // the smallest coin slot, when drawn, gets four times its weight and the draw is made
    // again (odds recomputed in `percentages`). Returns the final slot's position.
    static size_t Force(GiftList& gifts, std::vector<float>& percentages, size_t drawn, int spinsUsed,
                        const std::function<float()>& coinToss, const std::function<float()>& roll);

    // The slot changes of the daily wheel after a win; each recomputes nothing itself.
    static void AfterCoinWin(SpinWheelGift& won);
    // Returns the position of the upgraded coin slot, if any.
    static std::optional<size_t> AfterStarWin(GiftList& gifts);
    static void AfterGoldWheel(GiftList& gifts);

    // The wheel's resting angle for a slot: z = (360 / 2n) - 360 x turns - ((360 / n) x index + jitter),
    // with turns in [2, 5) and jitter in [-j, j), j = (360 / n) / 2.5 cut toward zero.
    static int JitterLimit(int slotCount);
    static int SpinAngle(int slotCount, int index, int turns, int jitter);
    static float SpinSeconds(int turns, int index) { return static_cast<float>(turns) * 0.9f + static_cast<float>(index) * 0.5f; }

    // The developer build's prize picker: every slot as "{Amount} {Type}", then "Random".
    static constexpr const char* kRandomPrize = "Random";
    static std::vector<std::string> PrizeOptions(const GiftList& gifts);

    // The stored form {"Gifts":[{"Index":..,"Type":..,"Weight":..,"Amount":..,"BaseMultiplier":..}]}.
    static std::string ToJson(const GiftList& gifts);
    // A list that parses and makes sense (slots 1..n in order, known types, weights and
    // amounts of at least 1), else nothing with the reason in `error`.
    static std::optional<GiftList> FromJson(std::string_view text, std::string* error = nullptr);
};

}  // namespace LexoraSpinWheel
