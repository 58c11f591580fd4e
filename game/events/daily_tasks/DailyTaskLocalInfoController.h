#pragma once
// The daily tasks' flags that outlive a day: the local day of the year whose tasks are
// stored (with its full date, the day part of the tasks' grant ids), whether the daily-task
// tutorial was closed and whether the daily-task screen was queued for the player's first
// time. Every write saves the store at once.

#include "engine/system/DateTime.h"

#include <string>

namespace DailyTask {

class DailyTaskLocalInfoController {
public:
    static constexpr const char* DAILY_TASK_SAVED_DAY_OF_YEAR_KEY = "DailyTaskSavedDayOfYearsadfas4598";
    static constexpr const char* TUTORIAL_POPUP_LEVEL = "DailyTaskLocalInfoController___TutorialPopupLevelsalkfalskf";
    static constexpr const char* FIRST_TIME_JOIN_POPUP_LEVEL = "DailyTaskLocalInfoControllerFirstTimeJoinPopupLevelsdsfdss";

    // The stored task day's date ("yyyymmdd"), written with its day of the year.
    static constexpr const char* kTaskDayKey = "lexora.daily_tasks.day";

    // Stores the local day whose tasks now run.
    static void SetDailyTaskSavedDay(Engine::DateTime localDay);
    static void SetDailyTaskSavedDayOfYear(int dayOfYear);
    // -1 when none is stored.
    static int GetDailyTaskSavedDayOfYear();
    // The stored task day as a grant id's day part: its date, or for a day stored without one
    // (an older install) the latest date with its day of the year; today when none.
    static std::string GetDailyTaskSavedDayId();
    static void DeleteDailyTaskSavedDayOfYear();
    static void SetTutorialOpened();
    // True when the tutorial is due: never closed, and the daily tasks are running.
    static bool GetTutorialOpened();
    static void SetFirstTimeJoinPopupLevel();
    // True when the first-time screen is due: never queued, and the daily tasks are running.
    static bool GetFirstTimeJoinPopupLevel();
    // Deletes only the first-time flag.
    static void Delete();
};

}  // namespace DailyTask
