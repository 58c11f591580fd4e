/*
 * Keeps the number of daily spins used, the day they belong to and the lock that follows the last
 * one. The count is loaded from the preferences on first use and then kept in memory, and each
 * change is saved with the current date. CanSpin is the call that notices a new day, so it should
 * run before the count or the lock is relied on. All dates come from Now, so the count and the
 * lock follow one clock.
 */
#include "game/rewards/wheel/SpinCounterController.h"

#include "engine/core/Log.h"
#include "engine/core/WorldLocal.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/config/FirebaseRemoteConfigController.h"
#include "game/core/time/NtpDateTime.h"

#include <algorithm>

namespace LexoraSpinWheel {
namespace {

// -1 until first loaded, then 0 to 6: one value for the whole run.
struct UsedCount {
    int value = -1;
};
Engine::WorldLocal<UsedCount> s_used;
Engine::WorldLocal<std::function<Engine::DateTime()>> s_clock;

std::string Today() { return SpinCounterController::Now().ToString(SpinCounterController::kDateFormat); }

}  // namespace

std::function<Engine::DateTime()>& SpinCounterController::Clock() { return *s_clock; }

Engine::DateTime SpinCounterController::Now() {
    // A clock set through Clock() wins over network time, and the device's time is the last
    // resort.
    if (const auto& clock = Clock()) return clock();
    if (NtpDateTime* ntp = NtpDateTime::instance().Get()) return ntp->Now();
    return Engine::DateTime::Now();
}

void SpinCounterController::StartNewDayIfDue() {
    const Engine::DateTime lock = GetActivationTime();
    // The minimum time means no lock, so it must not count as one that has passed.
    const bool lockPassed = lock != Engine::DateTime::MinValue() && lock <= Now();
    const std::string countedOn = Engine::PlayerPrefs::GetString(kSpinCountDateKey, "");
    const bool otherDay = !countedOn.empty() && countedOn != Today();
    // After a reset there is no lock and the count carries today's date, so a second call on the
    // same day stops here.
    if (!lockPassed && !otherDay) return;
    // The day's list is another day's too, so the wheel starts from the default list.
    ResetAndInit();
}

bool SpinCounterController::CanSpin() {
    // Loading comes first: the unloaded -1 would pass the comparison below as if spins were left.
    if (s_used->value < 0) SetUsedSpinCount();
    StartNewDayIfDue();
    if (GetActivationTime() > Now()) return false;
    return s_used->value < totalSpinCount;
}

bool SpinCounterController::IsSpinFree() {
    return Lexora::FirebaseRemoteConfigController::spin_wheel_first_spin_free_enabled().Value() && UsedSpinCount() == 0;
}

// Does not look for a new day; without a CanSpin call before it, the count in memory may still be
// yesterday's.
int SpinCounterController::UsedSpinCount() {
    if (s_used->value < 0) SetUsedSpinCount();
    return s_used->value;
}

void SpinCounterController::SetUsedSpinCount(int count) {
    // Raising a full count leaves it at the total.
    s_used->value = std::clamp(count, 0, totalSpinCount);
    Engine::PlayerPrefs::SetInt(SPINWHEEL_DAILY_SPIN_COUNT_PREFKEY, s_used->value);
    Engine::PlayerPrefs::SetString(kSpinCountDateKey, Today());
    Engine::PlayerPrefs::Save();
}

// Only reads: a count from another day becomes 0 in memory, while the stored one stays until the
// next save.
void SpinCounterController::SetUsedSpinCount() {
    const std::string countedOn = Engine::PlayerPrefs::GetString(kSpinCountDateKey, "");
    const int stored = Engine::PlayerPrefs::GetInt(SPINWHEEL_DAILY_SPIN_COUNT_PREFKEY, 0);
    // A count without its day (an older install) is taken as today's.
    s_used->value = (!countedOn.empty() && countedOn != Today()) ? 0 : std::clamp(stored, 0, totalSpinCount);
}

void SpinCounterController::IncreaseUsedSpinCount() { SetUsedSpinCount(UsedSpinCount() + 1); }

// Gives the day stored with the count, not the clock's, so a spin's grant id still matches its
// count if midnight passes in between.
std::string SpinCounterController::CountDay() {
    const std::string countedOn = Engine::PlayerPrefs::GetString(kSpinCountDateKey, "");
    return countedOn.empty() ? Today() : countedOn;
}

Engine::DateTime SpinCounterController::GetActivationTime() {
    const std::string text = Engine::PlayerPrefs::GetString(SPINWHEEL_ACTIVATION_TIME_PREFKEY, "");
    if (text.empty()) return Engine::DateTime::MinValue();
    const std::optional<Engine::DateTime> parsed = Engine::DateTime::TryParse(text);
    // An unreadable lock is logged and treated as no lock, so it cannot keep the wheel shut.
    if (!parsed) {
        Engine::Log::ErrorF(kBadLockLog, text);
        return Engine::DateTime::MinValue();
    }
    return *parsed;
}

void SpinCounterController::SetActivationTime(Engine::DateTime until) {
    // The time of day is dropped, so the lock ends at midnight: set on 10 March at 18:40, it runs
    // out as 11 March begins.
    Engine::PlayerPrefs::SetString(SPINWHEEL_ACTIVATION_TIME_PREFKEY, until.Date().ToString(kLockFormat));
    Engine::PlayerPrefs::Save();
}

void SpinCounterController::DeleteActivationTime() {
    // Empty text reads the same as a missing key in GetActivationTime.
    Engine::PlayerPrefs::SetString(SPINWHEEL_ACTIVATION_TIME_PREFKEY, "");
    Engine::PlayerPrefs::Save();
}

// Both steps are needed: a lock left in place would keep CanSpin false even with a count of 0.
void SpinCounterController::ResetAndInit() {
    DeleteActivationTime();
    SetUsedSpinCount(0);
}

void SpinCounterController::LockUntilTomorrow() { SetActivationTime(Now().AddDays(1)); }

}  // namespace LexoraSpinWheel
