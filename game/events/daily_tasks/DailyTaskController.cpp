/*
 * Runs the daily goals as a loop of check, event and countdown. Start calls CheckAndSetEvent,
 * which decides the state and raises EventStarted; the controller's own handler then resets
 * progress on a changed day, picks the day's sub-tasks and starts a countdown that ends in
 * CheckAndSetEvent again at local midnight. Gameplay handlers feed AddProgress, while play time
 * takes its own path. OnEnable has to run before Start, or the first raise finds no handler here.
 * The state and todaysDailySubTasks are shared by all these paths and gate what counts.
 */
#include "game/events/daily_tasks/DailyTaskController.h"

#include "engine/async/Tasks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/WorldLocal.h"
#include "game/core/config/FirebaseRemoteConfigController.h"
#include "game/core/navigation/LayoutScreenManager.h"
#include "game/core/util/Helpers.h"
#include "game/events/common/LiveEventCalendar.h"
#include "game/events/common/LiveEventClock.h"
#include "game/events/common/LiveEventCountdown.h"
#include "game/events/common/LiveEventRules.h"
#include "game/events/common/LiveEventServices.h"
#include "game/events/daily_tasks/DailyTaskEditorData.h"
#include "game/events/daily_tasks/DailyTaskLocalInfoController.h"
#include "game/telemetry/analytics/LevelTimerUtil.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <exception>

namespace DailyTask {
namespace {

using Config = Lexora::FirebaseRemoteConfigController;
using LiveEvents::LiveEventCalendar;
using LiveEvents::LiveEventClock;
using LiveEvents::LiveEventRules;
using LiveEvents::LiveEventServices;
using LiveEvents::SubscribeThrough;

// Both static accessors hand out members of one shared holder, so whoever subscribes and whoever
// raises meet on the same two events.
struct Broadcasts {
    Engine::Event<> eventStarted;
    Engine::Event<const std::string&> timeCounting;
};
Engine::WorldLocal<Broadcasts> s_broadcasts;

int ShowLevel() { return Config::daily_task_show_level().Value(); }
int StartLevel() { return Config::daily_task_start_level().Value(); }

}  // namespace

Engine::Event<>& DailyTaskController::EventStarted() { return s_broadcasts->eventStarted; }
Engine::Event<const std::string&>& DailyTaskController::TimeCounting() { return s_broadcasts->timeCounting; }

// A slot past the end gives null, so an unfilled list yields no task instead of a bad read. The
// slot must not be negative; callers pass the Slot constants, 0 to 6.
DailySubTaskConfigSO* DailyTaskController::SlotTask(int slot) const {
    return slot < static_cast<int>(dailySubTasks.size()) ? dailySubTasks[static_cast<size_t>(slot)].get() : nullptr;
}

// Null when the slot is empty or holds a task of another type, so callers have to check it or go
// through IsActive first.
PlayMinuteSubTaskConfigSO* DailyTaskController::PlayMinuteTask() const {
    return dynamic_cast<PlayMinuteSubTaskConfigSO*>(SlotTask(PlayMinuteSlot));
}

// Compares addresses, not names or contents: a task counts as active only if the day's list holds
// the very same object. Null gives false, which AddProgress and OnLevelDurationCalculated rely on.
bool DailyTaskController::IsActive(const DailySubTaskConfigSO* task) const {
    return task && std::any_of(todaysDailySubTasks.begin(), todaysDailySubTasks.end(),
                               [task](const auto& today) { return today.get() == task; });
}

void DailyTaskController::OnEnable() {
    const LiveEventServices& hooks = LiveEventServices::Services();
    subscriptions_.push_back(SubscribeThrough(hooks.subscribeLevelCompleted,
                                              [this](int levelNo, PuzzleType type) { OnLevelCompleted(levelNo, type); }));
    // Ordinary words and grid words share one handler, so either kind moves the same find-word
    // task.
    auto wordFound = [this](const PuzzleWord& word) { OnWordFound(word); };
    subscriptions_.push_back(SubscribeThrough(hooks.subscribeWordFound, wordFound));
    subscriptions_.push_back(SubscribeThrough(hooks.subscribeGridWordFound, wordFound));
    subscriptions_.push_back(SubscribeThrough(hooks.subscribeExtraWordFound, [this](const std::string& word) { OnExtraWordFound(word); }));
    subscriptions_.push_back(SubscribeThrough(hooks.subscribePurchaseConfirmed, [this] { OnProductPurchased(); }));
    subscriptions_.push_back(LevelTimerUtil::LevelDurationCalculated().Subscribe(
        [this](int levelNo, float seconds) { OnLevelDurationCalculated(levelNo, seconds); }));
    subscriptions_.push_back(SubscribeThrough(hooks.subscribeRewardedAdWatched, [this](bool rewarded) { OnRewardedAdWatched(rewarded); }));
    // The controller listens to its own event, so any raise of EventStarted, not just the one in
    // CheckAndSetEvent, reruns the day check and the countdown.
    subscriptions_.push_back(EventStarted().Subscribe([this] { OnEventStarted(); }));
}

// The handlers capture this, so their tokens must not outlive the enabled controller. Emptying the
// list also keeps a later OnEnable from adding a second set that would count each word twice.
void DailyTaskController::OnDisable() { subscriptions_.clear(); }

void DailyTaskController::Start() { CheckAndSetEvent(); }

void DailyTaskController::OnApplicationPause(bool paused) {
    if (paused) {
        StopTimer();
    } else if (state == LiveEventState::Playing) {
        // A fresh countdown measures from the clock again, so time spent in the background is
        // taken off the remaining time.
        StartTimer();
    }
}

void DailyTaskController::CheckAndSetEvent() {
    // The state has to be set before the event is raised, because listeners and the countdown text
    // read it.
    state = LiveEventRules::Decide(LiveEventRules::CompletedLevelCount(), ShowLevel(), StartLevel(), LiveEventState::Playing);
    EventStarted().Invoke();
}

void DailyTaskController::OnEventStarted() {
    const Engine::DateTime now = LiveEventClock::LocalNow();
    // A stored value of -1 (nothing saved) never equals a day of the year, so a first run resets
    // and saves the day. Later checks on the same day skip this block and keep the progress.
    if (now.DayOfYear() != DailyTaskLocalInfoController::GetDailyTaskSavedDayOfYear()) {
        ResetEventInfo();
        DailyTaskLocalInfoController::SetDailyTaskSavedDay(now);
    }
    SetDailyTaskSubTasks();
    StartTimer();
}

void DailyTaskController::ResetEventInfo() {
    // Walks all slots, not just the day's list, so a task that returns on a later weekday doesn't
    // bring old progress with it.
    for (const auto& task : dailySubTasks)
        if (task) task->Reset();
    if (mainTaskConfigSo) mainTaskConfigSo->Reset();
}

void DailyTaskController::SetDailyTaskSubTasks() {
    const Engine::DateTime utc = LiveEventClock::UtcNow();
    const Engine::DateTime local = LiveEventClock::ToLocal(utc);
    const int weekday = LiveEventCalendar::WeekdayIndex(local);
    // Turns a week that starts with Sunday as 0 into the table's Monday-first order: Sunday 0
    // becomes 6, Monday 1 becomes 0 and Wednesday 3 becomes 2, the text "1,2,3,5".
    const int index = weekday == 0 ? 6 : weekday - 1;
    Engine::Log::Info(fmt::format(fmt::runtime(kDayOfWeekLog), index, LiveEventCalendar::WeekdayIndex(utc), weekday, weekday));
    // With a table too short for the weekday the method leaves before the clear, so
    // todaysDailySubTasks stays as it was.
    if (index >= static_cast<int>(weeklySubTasks.size())) {
        Engine::Log::Warning(kShortListWarning);
        return;
    }
    const std::vector<int> slots = Util::Helpers::ParseIndices(weeklySubTasks[static_cast<size_t>(index)]);
    // Each check comes through here, so without the clear the tasks would pile up and the progress
    // sums would grow with every check.
    todaysDailySubTasks.clear();
    for (int slot : slots) {
        // A bad slot number is dropped on its own; the other numbers of the day still take effect.
        if (slot < 0 || slot >= static_cast<int>(dailySubTasks.size())) {
            Engine::Log::Warning(fmt::format(fmt::runtime(kBadIndexWarning), slot));
            continue;
        }
        // Shares the slot's object instead of copying the task, so progress added through the slot
        // shows up in the day's sums.
        todaysDailySubTasks.push_back(dailySubTasks[static_cast<size_t>(slot)]);
    }
}

void DailyTaskController::StopTimer() {
    if (timerCoroutine) StopCoroutine(timerCoroutine);
    timerCoroutine = {};
}

void DailyTaskController::StartTimer() {
    // Keeps at most one countdown alive; otherwise every check would add another one, each raising
    // TimeCounting.
    StopTimer();
    const Engine::DateTime now = LiveEventClock::LocalNow();
    auto step = [this](Engine::TimeSpan left) {
        // The state is read at every step, so the text turns empty as soon as the tasks stop
        // running, without a restart of the timer.
        TimeCounting().Invoke(state == LiveEventState::Playing ? LiveEventCalendar::ReadableText(left) : std::string());
    };
    // At 21:30 local time the countdown starts with two and a half hours left. Its end runs the
    // whole check again, which picks the new day's tasks and starts the next countdown.
    timerCoroutine = StartCoroutine(
        LiveEvents::LiveEventCountdown::Run(LiveEventCalendar::Until(LiveEventCalendar::NextMidnight(now)), step, [this] { CheckAndSetEvent(); }));
}

std::string DailyTaskController::GetRemainingTime() const {
    // A standard exception from the clock or calendar is logged and the caller gets an empty
    // string.
    try {
        const Engine::DateTime now = LiveEventClock::LocalNow();
        return LiveEventCalendar::ReadableText(LiveEventCalendar::Until(LiveEventCalendar::NextMidnight(now)));
    } catch (const std::exception& e) {
        Engine::Log::Error(fmt::format(fmt::runtime(kRemainingTimeError), e.what()));
    }
    return {};
}

int DailyTaskController::GetDailyMainTaskLastSeenProgress() const {
    int sum = 0;
    for (const auto& task : todaysDailySubTasks) sum += task->GetSeenGainedSteps();
    return sum;
}

// A task that stands in the day's list twice adds its steps twice. An empty list gives 0.
int DailyTaskController::GetDailyMainTaskTotalProgress() const {
    int sum = 0;
    for (const auto& task : todaysDailySubTasks) sum += task->GetTotalGainedSteps();
    return sum;
}

int DailyTaskController::GetDailyMainTaskNewProgress() const {
    int sum = 0;
    for (const auto& task : todaysDailySubTasks) sum += task->GetNewGainedSteps();
    return sum;
}

bool DailyTaskController::ProgressEnoughForGift() const {
    // With a stepCount of 5, tasks at 2, 1, 1 and 1 steps are enough, while a total of 4 is not.
    // Without a main task the answer is false.
    return mainTaskConfigSo && GetDailyMainTaskTotalProgress() >= mainTaskConfigSo->stepCount && !mainTaskConfigSo->IsGiftGranted();
}

void DailyTaskController::OpenDailyTaskScreen() {
    if (LayoutScreenManager* screens = LayoutScreenManager::instance().Get())
        Engine::Tasks::Forget(screens->OpenScreen(Manager::MenuType::DailyTaskScreen));
}

bool DailyTaskController::IsCurrentLevelCheckPointForForStatus(int levelNo) const {
    Engine::Log::Info(fmt::format(fmt::runtime(kCheckPointLog), levelNo, LiveEvents::ToString(state), StartLevel(), ShowLevel()));
    return LiveEventRules::IsCheckPoint(state, levelNo, ShowLevel(), StartLevel());
}

void DailyTaskController::AddProgress(DailySubTaskConfigSO* task, bool active) {
    // This test must come before any use of the task: active is false for a null task, so the
    // lines below can call through the pointer.
    if (state != LiveEventState::Playing || !active) return;
    // A fixed sub-task counts its one step once.
    if (task->IsFixedAndComplete()) return;
    task->SetTotalProgress(task->totalProgress() + 1);
}

void DailyTaskController::OnLevelCompleted(int levelNo, PuzzleType puzzleType) {
    // A daily puzzle leaves here even when its task is not active, so it neither reaches the
    // checkpoint test nor counts as a finished level.
    if (puzzleType == PuzzleType::DailyPuzzle) {
        AddProgress(PlayDailyPuzzleTask(), IsPlayDailyPuzzleTaskActive());
        return;
    }
    // A checkpoint level triggers a new check and is not itself counted towards the finish-level
    // task.
    if (IsCurrentLevelCheckPointForForStatus(levelNo)) {
        CheckAndSetEvent();
        return;
    }
    AddProgress(FinishLevelTask(), IsFinishLevelTaskActive());
}

void DailyTaskController::OnWordFound(const PuzzleWord&) { AddProgress(FindWordTask(), IsFindWordTaskActive()); }

void DailyTaskController::OnExtraWordFound(const std::string&) { AddProgress(FindExtraWordTask(), IsFindExtraWordTaskActive()); }

void DailyTaskController::OnProductPurchased() { AddProgress(MakePurchaseTask(), IsMakePurchaseTaskActive()); }

void DailyTaskController::OnRewardedAdWatched(bool rewarded) {
    if (rewarded) AddProgress(WatchVideoTask(), IsWatchVideoTaskActive());
}

void DailyTaskController::OnLevelDurationCalculated(int levelNo, float levelUserDuration) {
    PlayMinuteSubTaskConfigSO* task = PlayMinuteTask();
    // The order matters: IsActive rejects a null task before IsFixedAndComplete is called on it.
    if (state != LiveEventState::Playing || !IsActive(task) || task->IsFixedAndComplete()) return;
    Engine::Log::Info(fmt::format(fmt::runtime(kDurationLog), levelNo, levelUserDuration));
    // A negative or unreadable duration adds nothing.
    const float seconds = std::isfinite(levelUserDuration) ? std::clamp(levelUserDuration, 0.0f, 86400.0f) : 0.0f;
    // The cast drops fractions of a second: 75.9 adds 75, -3 adds 0 and 100000 is held to 86400,
    // one day. Non-finite values were replaced by 0 because converting them to int is undefined.
    task->totalProgress(static_cast<int>(seconds));
    Engine::Log::Info(fmt::format(fmt::runtime(kDurationTotalsLog), task->totalProgress(), task->lastSeenProgress(),
                                  task->totalProgressInSeconds()));
}

void AddDailyTaskController(Engine::GameObject* object) {
    DailyTaskController* controller = object->AddComponent<DailyTaskController>();
    // The tables must be filled before the first check; with an empty weekday table
    // SetDailyTaskSubTasks merely warns and picks nothing.
    DailyTaskEditorData::Fill(*controller);
}

}  // namespace DailyTask
