/*
 * Reads and writes the daily event's progress straight in the preferences, with no copy in memory,
 * so each call sees the last write. The day of the year decides whether the progress belongs to
 * today, while the full date serves only GetSavedDayId. The two keys belong together: code that
 * changes the day also has to write or delete the date.
 */
#include "game/events/daily_event/DailyEventLocalInfoController.h"

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/events/common/LiveEventCalendar.h"
#include "game/events/common/LiveEventClock.h"

#include <fmt/format.h>

namespace DailyEvent {

using Engine::PlayerPrefs;

int DailyEventLocalInfoController::CurrentDayOfYear() { return GetDayOfYear(LiveEvents::LiveEventClock::LocalNow()); }

// Days of the year start at 1, so the default 0 of an empty store never counts as today.
bool DailyEventLocalInfoController::IsDailyEventSameAsSaved() { return CurrentDayOfYear() == GetSavedDayOfYear(); }

void DailyEventLocalInfoController::SetDailyEventDayOfYear() {
    // One clock reading serves both keys; with two, a midnight in between could store a day and a
    // date that disagree.
    const Engine::DateTime today = LiveEvents::LiveEventClock::LocalNow();
    PlayerPrefs::SetInt(DAILY_EVENT_DAY_OF_YEAR, GetDayOfYear(today));
    PlayerPrefs::SetString(kEventDayKey, LiveEvents::LiveEventCalendar::DayId(today));
}

int DailyEventLocalInfoController::GetSavedDayOfYear() { return PlayerPrefs::GetInt(DAILY_EVENT_DAY_OF_YEAR, 0); }

std::string DailyEventLocalInfoController::GetSavedDayId() {
    return LiveEvents::LiveEventCalendar::StoredDayId(GetSavedDayOfYear(), PlayerPrefs::GetString(kEventDayKey, ""),
                                                      LiveEvents::LiveEventClock::LocalNow());
}

void DailyEventLocalInfoController::ResetDailyEventYearOfWeek() {
    PlayerPrefs::SetInt(DAILY_EVENT_DAY_OF_YEAR, 0);
    // A date left behind would no longer belong to the cleared day.
    PlayerPrefs::DeleteKey(kEventDayKey);
}

bool DailyEventLocalInfoController::HasSavedPlayedEvent() {
    const int saved = GetSavedDayOfYear();
    const int today = CurrentDayOfYear();
    Engine::Log::Info(fmt::format(fmt::runtime(kSavedDayLog), saved, today));
    // 0 stands for no stored day and must not pass as an earlier event.
    return saved != 0 && saved != today;
}

void DailyEventLocalInfoController::SetSavedDayOfYearTest(int day) {
    PlayerPrefs::SetInt(DAILY_EVENT_DAY_OF_YEAR, day);
    // Without the date, GetSavedDayId has to work from the day number given here and not from the
    // day stored before.
    PlayerPrefs::DeleteKey(kEventDayKey);
}

int DailyEventLocalInfoController::GetCollectableCount() { return PlayerPrefs::GetInt(Daily_EVENT_COLLECTABLE_COUNT, 0); }

void DailyEventLocalInfoController::SetCollectableCount(int count) { PlayerPrefs::SetInt(Daily_EVENT_COLLECTABLE_COUNT, count); }

int DailyEventLocalInfoController::GetCollectableCountWhenOpened() {
    return PlayerPrefs::GetInt(Daily_EVENT_WHEN_POPUP_OPENED_COLLECTABLE_COUNT, 0);
}

void DailyEventLocalInfoController::SetCollectableCountWhenOpened(int count) {
    PlayerPrefs::SetInt(Daily_EVENT_WHEN_POPUP_OPENED_COLLECTABLE_COUNT, count);
}

int DailyEventLocalInfoController::GetGiftCountThreshold() { return PlayerPrefs::GetInt(DAILY_EVENT_GIFT_COUNT_THRESHOLD, 0); }

void DailyEventLocalInfoController::SetGiftCountThreshold(int count) { PlayerPrefs::SetInt(DAILY_EVENT_GIFT_COUNT_THRESHOLD, count); }

}  // namespace DailyEvent
