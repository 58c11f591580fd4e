#pragma once
// The daily tasks' flags that outlive a day: the local day of the year whose tasks are
// stored, whether the daily-task tutorial was closed and whether the daily-task screen was
// queued for the player's first time. Every write saves the store at once.

namespace DailyTask {

class DailyTaskLocalInfoController {
public:
    static constexpr const char* DAILY_TASK_SAVED_DAY_OF_YEAR_KEY = "DailyTaskSavedDayOfYearsadfas4598";
    static constexpr const char* TUTORIAL_POPUP_LEVEL = "DailyTaskLocalInfoController___TutorialPopupLevelsalkfalskf";
    static constexpr const char* FIRST_TIME_JOIN_POPUP_LEVEL = "DailyTaskLocalInfoControllerFirstTimeJoinPopupLevelsdsfdss";

    static void SetDailyTaskSavedDayOfYear(int dayOfYear);
    // -1 when none is stored.
    static int GetDailyTaskSavedDayOfYear();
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
