#pragma once
// The daily wheel's spin count: six spins a day, then a lock until the next midnight of the
// game clock. CanSpin is what the rest of the game asks (the home screen's start queue, the
// spin button's badge). The count and the lock live in the preferences store and are written
// at once.
//
// The count carries the date it was counted on, and a lock that has passed clears itself, so
// CanSpin is right on a new day without the wheel being opened first.

#include "engine/system/DateTime.h"

#include <functional>
#include <string>

namespace LexoraSpinWheel {

class SpinCounterController {
public:
    static constexpr const char* SPINWHEEL_DAILY_SPIN_COUNT_PREFKEY = "spinwheel_daily_spin_count";
    static constexpr const char* SPINWHEEL_ACTIVATION_TIME_PREFKEY = "spinwheel_activation_time";
    // The day the count was counted on ("yyyy-MM-dd").
    static constexpr const char* kSpinCountDateKey = "spinwheel_daily_spin_date";
    static constexpr const char* kLockFormat = "yyyy-MM-dd HH:mm:ss";
    static constexpr const char* kDateFormat = "yyyy-MM-dd";
    static constexpr const char* kBadLockLog = "spin wheel lock \"{}\" cannot be read; no lock";
    static constexpr int totalSpinCount = 6;

    // The game clock (NtpDateTime's local now); tests install their own.
    static std::function<Engine::DateTime()>& Clock();
    static Engine::DateTime Now();

    static bool CanSpin();
    // The day's first spin needs no ad while the remote switch allows it.
    static bool IsSpinFree();
    static int UsedSpinCount();
    static void SetUsedSpinCount(int count);
    // Loads the count from the store (0 when absent or counted on another day).
    static void SetUsedSpinCount();
    static void IncreaseUsedSpinCount();
    // The day the stored count was counted on ("yyyy-MM-dd"); today when none is stored.
    static std::string CountDay();

    // The end of the lock; the minimum date-time when there is none or it cannot be read.
    static Engine::DateTime GetActivationTime();
    // Locks until the date part of `until` (its midnight).
    static void SetActivationTime(Engine::DateTime until);
    static void DeleteActivationTime();
    // Clears the lock and the count.
    static void ResetAndInit();
    // After the day's last spin: locked until the next midnight.
    static void LockUntilTomorrow();

private:
    static void StartNewDayIfDue();
};

}  // namespace LexoraSpinWheel
