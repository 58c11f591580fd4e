/*
 * Fills a controller with the fixed task definitions, their icons, the weekday table and the main
 * task. Position ties the data together: the weekday texts, the icon array and the controller's
 * Slot constants all refer to tasks by their place in dailySubTasks, so a change of order there
 * has to be made in all of them.
 */
#include "game/events/daily_tasks/DailyTaskEditorData.h"

#include "game/events/daily_tasks/DailyTaskController.h"

#include <memory>

namespace DailyTask {

// Builds new task objects on each call. A day's list picked earlier would still hold the old
// objects, and IsActive compares addresses, so SetDailyTaskSubTasks has to run afterwards.
void DailyTaskEditorData::Fill(DailyTaskController& controller) {
    using P = SubTaskType;
    // The third entry must stay a PlayMinuteSubTaskConfigSO, or PlayMinuteTask returns null and
    // play time is no longer counted.
    controller.dailySubTasks = {
        std::make_shared<DailySubTaskConfigSO>("FinishLevelsSubtask", "daily_subtask_finish_levels", std::vector<int>{3, 5, 10},
                                               std::vector<int>{20, 30, 50}, P::Progressive),
        std::make_shared<DailySubTaskConfigSO>("FindWordsSubtask", "daily_subtask_find_words", std::vector<int>{20, 40, 60},
                                               std::vector<int>{20, 30, 40}, P::Progressive),
        std::make_shared<PlayMinuteSubTaskConfigSO>("PlayMinutesSubtask", "daily_subtask_play_minutes", std::vector<int>{5, 10, 15},
                                                    std::vector<int>{20, 30, 40}, P::Progressive),
        std::make_shared<DailySubTaskConfigSO>("WatchVideosSubtask", "daily_subtask_watch_videos", std::vector<int>{1, 2, 3},
                                               std::vector<int>{20, 30, 40}, P::Progressive),
        std::make_shared<DailySubTaskConfigSO>("FindExtraWordsSubtask", "daily_subtask_find_extra_words", std::vector<int>{3, 5, 10},
                                               std::vector<int>{20, 30, 40}, P::Progressive),
        std::make_shared<DailySubTaskConfigSO>("PlayDailyPuzzleSubtask", "daily_subtask_play_daily_puzzle", std::vector<int>{1},
                                               std::vector<int>{30}, P::Fixed),
        std::make_shared<DailySubTaskConfigSO>("MakePurchaseSubtask", "daily_subtask_make_purchase", std::vector<int>{1},
                                               std::vector<int>{50}, P::Fixed),
    };
    // Matched to the tasks by index, and the loop runs to the number of tasks: an eighth task
    // without an eighth icon would read past the end of this array.
    const char* icons[] = {"DailyTasks/level.svg", "DailyTasks/words.svg", "DailyTasks/stopwatch.svg", "Gifts/Video.svg",
                           "DailyTasks/extra.svg", "Home/calendar.svg", "DailyTasks/cart.svg"};
    for (size_t i = 0; i < controller.dailySubTasks.size(); ++i) {
        controller.dailySubTasks[i]->Icon = icons[i];
        controller.dailySubTasks[i]->IconSize = {120, 120};
    }
    // Monday to Sunday: four goals a day, the daily puzzle on most days, a purchase on the
    // weekend.
    controller.weeklySubTasks = {"0,1,2,5", "0,3,4,5", "1,2,3,5", "0,1,4,5", "0,2,3,5", "0,1,3,6", "1,2,4,6"};
    controller.mainTaskConfigSo = std::make_shared<DailyMainTaskConfigSO>(kMainTaskGuid, "daily_main_task", kMainTaskStepCount);
}

}  // namespace DailyTask
