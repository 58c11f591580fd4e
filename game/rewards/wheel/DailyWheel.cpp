/*
 * Runs the daily wheel: picks the day's slots, draws one, applies the win to the list in memory
 * and stores the result. Init must come first, since Draw and Apply work on the list and odds it
 * fills. A spin goes through SpinAndGrant, or through Spin and then RewardUser; both ways use Draw
 * and Apply but differ in when the count, coins and list are stored. SpinCounterController holds
 * the count and the lock and decides when a new day starts. A gold-wheel win leaves the slots
 * alone until OnBackFromGoldSpinWheel.
 */
#include "game/rewards/wheel/DailyWheel.h"

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/rewards/common/GiftRules.h"
#include "game/rewards/wheel/SpinCounterController.h"

#include <fmt/format.h>

#include <climits>

namespace LexoraSpinWheel {

GiftList DailyWheel::GetCurrentSpinWheelGifts() {
    const std::string text = Engine::PlayerPrefs::GetString(SPINWHEEL_CURRENT_PRIZE_LIST, "");
    const Engine::DateTime now = SpinCounterController::Now();
    if (!text.empty()) {
        const std::string storedDate = Engine::PlayerPrefs::GetString(kListDateKey, "");
        // A list stored without a full date is judged by its day of the year; the default of -1
        // matches no real day, so a list with neither mark is not taken as today's.
        const bool today = storedDate.empty() ? Engine::PlayerPrefs::GetInt(SPINWHEEL_USED_TIME_PREFKEY, -1) == now.DayOfYear()
                                              : storedDate == now.ToString(SpinCounterController::kDateFormat);
        if (today) {
            std::string error;
            // An unreadable list is logged and then treated like a missing one.
            if (std::optional<GiftList> stored = SpinWheelOdds::FromJson(text, &error)) return *stored;
            Engine::Log::ErrorF(kBadListLog, error);
        }
    }
    // The count keeps its own day (a spin that changed no slot stores no new list): only a
    // count without one, from an older install, starts over with the default list.
    if (Engine::PlayerPrefs::GetString(SpinCounterController::kSpinCountDateKey, "").empty()) SpinCounterController::ResetAndInit();
    return SpinWheelOdds::GetDefaultSpinWheelGifts();
}

// Both day marks are written with the list, or GetCurrentSpinWheelGifts would judge the new list
// by an older day.
void DailyWheel::SetCurrentSpinWheelGifts() const {
    const Engine::DateTime now = SpinCounterController::Now();
    Engine::PlayerPrefs::SetString(SPINWHEEL_CURRENT_PRIZE_LIST, SpinWheelOdds::ToJson(spinWheelGifts));
    Engine::PlayerPrefs::SetInt(SPINWHEEL_USED_TIME_PREFKEY, now.DayOfYear());
    Engine::PlayerPrefs::SetString(kListDateKey, now.ToString(SpinCounterController::kDateFormat));
    Engine::PlayerPrefs::Save();
}

// The list in memory and the spin count stay as they are.
void DailyWheel::ClearCurrentSpinWheelGifts() {
    Engine::PlayerPrefs::DeleteKey(SPINWHEEL_CURRENT_PRIZE_LIST);
    Engine::PlayerPrefs::DeleteKey(SPINWHEEL_USED_TIME_PREFKEY);
    Engine::PlayerPrefs::DeleteKey(kListDateKey);
    Engine::PlayerPrefs::Save();
}

// Without a lock the activation time is DateTime's minimum, so this is false.
bool DailyWheel::IsLocked() const { return SpinCounterController::GetActivationTime() > SpinCounterController::Now(); }

void DailyWheel::Init() {
    // A lock that has passed starts the new day here too.
    (void)SpinCounterController::CanSpin();
    if (IsLocked()) {
        // While locked, the count is set to the full total whatever was stored, so count and lock
        // agree. The stored list is neither read nor changed.
        spinWheelGifts = SpinWheelOdds::GetDefaultSpinWheelGifts();
        SpinCounterController::SetUsedSpinCount(SpinCounterController::totalSpinCount);
    } else {
        spinWheelGifts = GetCurrentSpinWheelGifts();
    }
    SetNewProbabilities();
}

// Three stages, each able to replace the one before: the draw by odds, Force with the spin's
// number, then forcedPrize. The spin being made is included in `used`, so the day's first spin
// passes 1.
size_t DailyWheel::Draw(int used) {
    const int drawn = SpinWheelOdds::GetGiftByPercentage(spinWheelGiftPercentages);
    // A negative draw becomes slot 0 before the cast, which would otherwise turn it into a huge
    // index.
    size_t result = SpinWheelOdds::Force(
        spinWheelGifts, spinWheelGiftPercentages, drawn < 0 ? 0 : static_cast<size_t>(drawn), used,
        [] { return SpinWheelOdds::Uniform(0, 1); }, [] { return SpinWheelOdds::Uniform(1, 100); });
    if (forcedPrize >= 0 && static_cast<size_t>(forcedPrize) < spinWheelGifts.size()) result = static_cast<size_t>(forcedPrize);
    return result;
}

// The count rises before the draw, so CanSpin is already false on the last spin and the lock is
// set here. Paying the win is left to RewardUser.
size_t DailyWheel::Spin() {
    SpinCounterController::IncreaseUsedSpinCount();
    const int used = SpinCounterController::UsedSpinCount();
    if (!SpinCounterController::CanSpin()) SpinCounterController::LockUntilTomorrow();
    return Draw(used);
}

DailyWheel::Reward DailyWheel::Apply(size_t position) {
    Reward reward;
    // A position outside the list changes nothing and gives a reward of zero coins.
    if (position >= spinWheelGifts.size()) return reward;
    SpinWheelGift& won = spinWheelGifts[position];
    reward.type = won.Type;
    switch (won.Type) {
        case SpinWheelGiftType::Coin:
            // Read before AfterCoinWin gets the slot, so the coins are those of the slot as it was
            // won.
            reward.coins = won.CalculatedAmount();
            SpinWheelOdds::AfterCoinWin(won);
            break;
        case SpinWheelGiftType::Star: reward.upgraded = SpinWheelOdds::AfterStarWin(spinWheelGifts); break;
        case SpinWheelGiftType::GoldSpin:
            // Nothing changes until the player is back from the gold wheel.
            reward.toGoldWheel = true;
            return reward;
        default: break;
    }
    SetNewProbabilities();
    return reward;
}

DailyWheel::Reward DailyWheel::RewardUser(size_t position, const std::function<void(int)>& payCoins) {
    Reward reward = Apply(position);
    if (reward.coins > 0) {
        if (payCoins) payCoins(reward.coins);
        else Rewards::GiftRules::Credit(Rewards::GiftKind::Coin, reward.coins);
    }
    // A gold-wheel win is stored later, by OnBackFromGoldSpinWheel. After the last spin nothing is
    // stored, as Init shows the default list while locked.
    if (!reward.toGoldWheel && SpinCounterController::CanSpin()) SetCurrentSpinWheelGifts();
    return reward;
}

DailyWheel::Spun DailyWheel::SpinAndGrant() {
    Spun spun;
    // A day that has ended starts here, so the id below names the day the count belongs to.
    (void)SpinCounterController::CanSpin();
    // The count rises only inside the grant, so this spin's number is worked out ahead: with 2
    // spins used it is 3.
    const int used = SpinCounterController::UsedSpinCount() + 1;
    const std::string day = SpinCounterController::CountDay();
    spun.position = Draw(used);
    // Runs before the grant is given, so the list stored with the grant already holds this win's
    // changes.
    spun.reward = Apply(spun.position);
    Lexora::Grant grant(Lexora::Grants::Id(kSpinGrant, day, used));
    grant.Coins(spun.reward.coins);
    // The count and the day's list go with every spin's grant, a win of no coins included (the
    // gold slot leaves the list as it was until the way back from the gold wheel).
    grant.Also([this] {
        // CanSpin has to see the raised count, or the last spin would store a list instead of
        // setting the lock.
        SpinCounterController::IncreaseUsedSpinCount();
        if (!SpinCounterController::CanSpin()) SpinCounterController::LockUntilTomorrow();
        else SetCurrentSpinWheelGifts();
    });
    // Only coin wins leave a record: slot 2 with 50 coins becomes "2:50".
    if (spun.reward.coins > 0) grant.ShowLater(kPendingPrizeSlot, fmt::format("{}:{}", spun.position, spun.reward.coins));
    Lexora::Grants::Give(grant);
    return spun;
}

std::optional<DailyWheel::Spun> DailyWheel::PendingPrize() const {
    const std::optional<std::string> record = Lexora::Grants::Pending(kPendingPrizeSlot);
    if (!record) return std::nullopt;
    const size_t colon = record->find(':');
    const std::optional<long long> position = Engine::Strings::ParseLong(std::string_view(*record).substr(0, colon));
    // A record without a colon is read as a position with zero coins.
    const std::optional<long long> coins =
        colon == std::string::npos ? std::optional<long long>(0) : Engine::Strings::ParseLong(std::string_view(*record).substr(colon + 1));
    // The limits come before the casts below, so neither value can change in them; a record
    // outside them counts as no prize.
    if (!position || !coins || *position < 0 || *position > 64 || *coins < 0 || *coins > INT_MAX) return std::nullopt;
    Spun spun;
    spun.position = static_cast<size_t>(*position);
    spun.reward.coins = static_cast<int>(*coins);
    return spun;
}

void DailyWheel::OnBackFromGoldSpinWheel() {
    SpinWheelOdds::AfterGoldWheel(spinWheelGifts);
    SetNewProbabilities();
    if (SpinCounterController::CanSpin()) SetCurrentSpinWheelGifts();
}

}  // namespace LexoraSpinWheel
