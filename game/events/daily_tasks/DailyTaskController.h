#pragma once
// The daily tasks: a handful of small goals for the current local day, picked from a weekday
// table. The controller decides from the player's level whether they are hidden, locked or
// running, counts sub-task progress from gameplay, purchases, rewarded ads and level play
// time, resets all progress when a new local day begins and counts down to the next local
// midnight for the daily-task button and screen. Everything runs on the device; no analytics.
//
// The seven sub-tasks stand in fixed slots of `dailySubTasks`; `weeklySubTasks` holds one
// text of comma-separated slot numbers per weekday, index 0 = Monday to 6 = Sunday. Dates
// come from the live events' clock in local time.

#include "engine/core/EngineFwd.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "game/core/startup/SingletonBehaviour.h"
#include "game/events/common/LiveEventState.h"
#include "game/events/daily_tasks/DailyMainTaskConfigSO.h"
#include "game/events/daily_tasks/DailySubTaskConfigSO.h"
#include "game/puzzle/model/PuzzleType.h"
#include "game/puzzle/model/PuzzleWord.h"

#include <memory>
#include <string>
#include <vector>

namespace DailyTask {

using LiveEvents::LiveEventState;

class DailyTaskController : public SingletonBehaviour<DailyTaskController> {
public:
    enum Slot : int {
        FinishLevelSlot = 0,
        FindWordSlot = 1,
        PlayMinuteSlot = 2,
        WatchVideoSlot = 3,
        FindExtraWordSlot = 4,
        PlayDailyPuzzleSlot = 5,
        MakePurchaseSlot = 6,
    };

    static constexpr const char* kDayOfWeekLog = "currentDayOfWeek: {0} dayofweekutc {1} dayofweek: {2} int: {3}";
    static constexpr const char* kShortListWarning = "Weekly subtask listesi mevcut gün için yeterli uzunlukta değil.";
    static constexpr const char* kBadIndexWarning = "Geçersiz index: {0}. dailySubTasks listesinde bu index yok.";
    static constexpr const char* kCheckPointLog =
        "DailyTaskController: OnLevelCompleted IsCurrentLevelCheckPointForForStatus {0} Status {1} StartLevel {2} ShowLevel {3}";
    static constexpr const char* kDurationLog = "DailyTaskController: OnLevelDurationCalculated {0} {1}";
    static constexpr const char* kDurationTotalsLog =
        "DailyTaskController: OnLevelDurationCalculated totalProgress:{0} lastSeenProgress:{1} totalProgressInSeconds:{2}";
    static constexpr const char* kRemainingTimeError = "GetRemainingTime() {0}";

    // Editor data.
    std::vector<std::shared_ptr<DailySubTaskConfigSO>> dailySubTasks;
    std::shared_ptr<DailyMainTaskConfigSO> mainTaskConfigSo;
    std::vector<std::string> weeklySubTasks;

    // The day's sub-tasks; the same asset may stand in it more than once.
    std::vector<std::shared_ptr<DailySubTaskConfigSO>> todaysDailySubTasks;
    LiveEventState state = LiveEventState::None;

    // Raised at the end of every check.
    static Engine::Event<>& EventStarted();
    // The countdown text at every countdown step (empty unless running).
    static Engine::Event<const std::string&>& TimeCounting();

    DailySubTaskConfigSO* FinishLevelTask() const { return SlotTask(FinishLevelSlot); }
    DailySubTaskConfigSO* FindWordTask() const { return SlotTask(FindWordSlot); }
    PlayMinuteSubTaskConfigSO* PlayMinuteTask() const;
    DailySubTaskConfigSO* WatchVideoTask() const { return SlotTask(WatchVideoSlot); }
    DailySubTaskConfigSO* FindExtraWordTask() const { return SlotTask(FindExtraWordSlot); }
    DailySubTaskConfigSO* PlayDailyPuzzleTask() const { return SlotTask(PlayDailyPuzzleSlot); }
    DailySubTaskConfigSO* MakePurchaseTask() const { return SlotTask(MakePurchaseSlot); }

    bool IsFinishLevelTaskActive() const { return IsActive(FinishLevelTask()); }
    bool IsFindWordTaskActive() const { return IsActive(FindWordTask()); }
    bool IsPlayMinuteTaskActive() const { return IsActive(PlayMinuteTask()); }
    bool IsWatchVideoTaskActive() const { return IsActive(WatchVideoTask()); }
    bool IsFindExtraWordTaskActive() const { return IsActive(FindExtraWordTask()); }
    bool IsPlayDailyPuzzleTaskActive() const { return IsActive(PlayDailyPuzzleTask()); }
    bool IsMakePurchaseTaskActive() const { return IsActive(MakePurchaseTask()); }

    void CheckAndSetEvent();
    // Day check, the day's sub-tasks, countdown.
    void OnEventStarted();
    // All seven sub-tasks and the main task back to 0.
    void ResetEventInfo();
    void SetDailyTaskSubTasks();
    void StartTimer();
    void TimesUp() { CheckAndSetEvent(); }
    std::string GetRemainingTime() const;

    int GetDailyMainTaskLastSeenProgress() const;
    int GetDailyMainTaskTotalProgress() const;
    int GetDailyMainTaskNewProgress() const;
    // The main task is complete and its gift not granted yet today.
    bool ProgressEnoughForGift() const;
    void OpenDailyTaskScreen();

    bool IsCurrentLevelCheckPointForForStatus(int levelNo) const;
    void OnLevelCompleted(int levelNo, PuzzleType puzzleType);
    void OnWordFound(const PuzzleWord& puzzleWord);
    void OnExtraWordFound(const std::string& extraWord);
    void OnProductPurchased();
    void OnLevelDurationCalculated(int levelNo, float levelUserDuration);
    // A rewarded ad's result: one that paid, while the tasks run, counts one video.
    void OnRewardedAdWatched(bool rewarded);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;

private:
    DailySubTaskConfigSO* SlotTask(int slot) const;
    bool IsActive(const DailySubTaskConfigSO* task) const;
    // +1 on a sub-task that is in the day's list, while the tasks run.
    void AddProgress(DailySubTaskConfigSO* task, bool active);
    void StopTimer();

    Engine::Coroutine timerCoroutine;
    std::vector<Engine::EventToken> subscriptions_;
};

// Adds the controller to its object with the game's sub-tasks, weekday table and main task.
void AddDailyTaskController(Engine::GameObject* object);

}  // namespace DailyTask
