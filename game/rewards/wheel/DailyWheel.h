#pragma once
// The daily prize wheel's rules, apart from its screen: the day's slot list (stored with the
// date it belongs to), the odds, the spin (draw, forcing, count, lock after the last spin)
// and what a win pays and changes. NormalSpinWheelController drives it and shows it.
//
// A spin is decided and granted in one step before anything turns (SpinAndGrant): the spin's
// use, the lock after the last, the won coins, the slot changes and a pending record of the
// won slot are one grant keyed by the day and the spin's number. The turn and the flight only
// show the record; a restart shows it again and never pays it twice.

#include "game/rewards/wheel/SpinWheelGift.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace LexoraSpinWheel {

class DailyWheel {
public:
    static constexpr const char* SPINWHEEL_CURRENT_PRIZE_LIST = "spinwheel_current_prize_list";
    static constexpr const char* SPINWHEEL_USED_TIME_PREFKEY = "spinwheel_used_time_222";
    // The full date of the stored list ("yyyy-MM-dd"): a list from the same day of another
    // year is not today's.
    static constexpr const char* kListDateKey = "spinwheel_used_date";
    static constexpr const char* kBadListLog = "spin wheel list cannot be read: {}";

    GiftList spinWheelGifts;
    std::vector<float> spinWheelGiftPercentages;
    // A slot position that replaces every draw (the developer build's prize picker); -1: random.
    int forcedPrize = -1;

    // The list for today: the stored one when it is today's, else the default list with the
    // count reset.
    static GiftList GetCurrentSpinWheelGifts();
    void SetCurrentSpinWheelGifts() const;
    static void ClearCurrentSpinWheelGifts();
    void SetNewProbabilities() { spinWheelGiftPercentages = SpinWheelOdds::Probabilities(spinWheelGifts); }

    // At every opening: locked shows the default list with all spins used; else today's list.
    void Init();
    bool IsLocked() const;

    // One spin (after the ad when it needs one): counts it, locks after the last, draws with
    // the forcing and returns the won slot's position.
    size_t Spin();
    struct Reward {
        SpinWheelGiftType type = SpinWheelGiftType::Coin;
        int coins = 0;                   // paid now (coin slots)
        std::optional<size_t> upgraded;  // the coin slot a star upgraded
        bool toGoldWheel = false;
    };
    // Pays and changes the slots for the won position; stores the list while spins are left.
    // Coins are paid through `payCoins` when given (the slot's coin item), else credited here.
    Reward RewardUser(size_t position, const std::function<void(int)>& payCoins = {});

    // The pending-prize slot of a spin decided and granted but not shown to its end yet.
    static constexpr const char* kPendingPrizeSlot = "daily_wheel";
    static constexpr const char* kSpinGrant = "daily_spin";
    struct Spun {
        size_t position = 0;
        Reward reward;
    };
    // One spin, decided and granted at once (see above).
    Spun SpinAndGrant();
    // The won slot and coins a pending record names ("<position>:<coins>").
    std::optional<Spun> PendingPrize() const;
    // Back from the gold wheel, bought or not: slot 1 becomes a 50-coin slot.
    void OnBackFromGoldSpinWheel();

private:
    // The draw for the spin numbered `used`, with the forcing.
    size_t Draw(int used);
    // The win's changes to the slots, in memory.
    Reward Apply(size_t position);
};

}  // namespace LexoraSpinWheel
