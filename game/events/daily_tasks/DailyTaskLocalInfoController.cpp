/*
 * Keeps the saved task day and two one-time flags in PlayerPrefs. The two flag getters answer
 * whether something is due now, so they join the stored flag with the live state of the controller
 * instead of returning the flag itself.
 */
#include "game/events/daily_tasks/DailyTaskLocalInfoController.h"

#include "engine/prefs/PlayerPrefs.h"
#include "game/events/common/LiveEventCalendar.h"
#include "game/events/common/LiveEventClock.h"
#include "game/events/daily_tasks/DailyTaskController.h"

namespace DailyTask {
namespace {

using Engine::PlayerPrefs;

void SetAndSave(const char* key, int value) {
    PlayerPrefs::SetInt(key, value);
    PlayerPrefs::Save();
}

// Without a controller the tasks count as not running, so neither pop-up is due.
bool TasksRunning() {
    DailyTaskController* controller = DailyTaskController::instance().Get();
    return controller && controller->state == LiveEvents::LiveEventState::Playing;
}

}  // namespace

void DailyTaskLocalInfoController::SetDailyTaskSavedDay(Engine::DateTime localDay) {
    // Written first because the save inside SetAndSave then stores the date and the day number
    // together.
    PlayerPrefs::SetString(kTaskDayKey, LiveEvents::LiveEventCalendar::DayId(localDay));
    SetAndSave(DAILY_TASK_SAVED_DAY_OF_YEAR_KEY, localDay.DayOfYear());
}

void DailyTaskLocalInfoController::SetDailyTaskSavedDayOfYear(int dayOfYear) {
    // A bare day number comes without a date, so the old date is removed rather than left beside a
    // number it may not belong to.
    PlayerPrefs::DeleteKey(kTaskDayKey);
    SetAndSave(DAILY_TASK_SAVED_DAY_OF_YEAR_KEY, dayOfYear);
}

int DailyTaskLocalInfoController::GetDailyTaskSavedDayOfYear() { return PlayerPrefs::GetInt(DAILY_TASK_SAVED_DAY_OF_YEAR_KEY, -1); }

std::string DailyTaskLocalInfoController::GetDailyTaskSavedDayId() {
    return LiveEvents::LiveEventCalendar::StoredDayId(GetDailyTaskSavedDayOfYear(), PlayerPrefs::GetString(kTaskDayKey, ""),
                                                      LiveEvents::LiveEventClock::LocalNow());
}

// The day then reads as -1, so the controller's next day check resets all progress.
void DailyTaskLocalInfoController::DeleteDailyTaskSavedDayOfYear() {
    PlayerPrefs::DeleteKey(DAILY_TASK_SAVED_DAY_OF_YEAR_KEY);
    PlayerPrefs::DeleteKey(kTaskDayKey);
    PlayerPrefs::Save();
}

void DailyTaskLocalInfoController::SetTutorialOpened() { SetAndSave(TUTORIAL_POPUP_LEVEL, 1); }

// A missing key reads as 0 and therefore counts as not yet closed.
bool DailyTaskLocalInfoController::GetTutorialOpened() { return PlayerPrefs::GetInt(TUTORIAL_POPUP_LEVEL, 0) != 1 && TasksRunning(); }

void DailyTaskLocalInfoController::SetFirstTimeJoinPopupLevel() { SetAndSave(FIRST_TIME_JOIN_POPUP_LEVEL, 1); }

bool DailyTaskLocalInfoController::GetFirstTimeJoinPopupLevel() {
    return PlayerPrefs::GetInt(FIRST_TIME_JOIN_POPUP_LEVEL, 0) != 1 && TasksRunning();
}

void DailyTaskLocalInfoController::Delete() {
    PlayerPrefs::DeleteKey(FIRST_TIME_JOIN_POPUP_LEVEL);
    PlayerPrefs::Save();
}

}  // namespace DailyTask
