/*
 * Drives a daily task controller through a rig that sets the local clock, the level count and the
 * board's events, then reads back state, progress, saved day and countdown text. Start puts the
 * weekday table and the text listener in place before the first step, so that step already works
 * with them. After it, tests move time or raise events and re-run the controller through
 * CheckAndSetEvent, SetDailyTaskSubTasks or passing seconds. Local time has to be set before
 * Start, since the first step picks the day's list from it.
 */
#include "engine/core/GameObject.h"
#include "game/events/daily_tasks/DailyTaskController.h"
#include "game/events/daily_tasks/DailyTaskEditorData.h"
#include "game/events/daily_tasks/DailyTaskLocalInfoController.h"
#include "game/telemetry/analytics/LevelTimerUtil.h"
#include "tests/game/events/LiveEventRig.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using DailyTask::DailySubTaskConfigSO;
using DailyTask::DailyTaskController;
using DailyTask::DailyTaskLocalInfoController;
using Engine::DateTime;
using LiveEvents::LiveEventState;

class DailyTaskControllerTest : public LiveEventTest::LiveEventRig {
protected:
    // The default table gives Monday all seven slots and each other day one, so the date alone can
    // make a sub-task active or not: slot 0 is listed on Monday and Tuesday, slot 1 on Monday and
    // Wednesday.
    DailyTaskController* Start(int levels, std::vector<std::string> weekly = {"0,1,2,3,4,5,6", "0", "1", "2", "3", "4", "5"}) {
        Levels(levels);
        Engine::GameObject* object = Engine::GameObject::Create("DailyTaskController");
        DailyTask::AddDailyTaskController(object);
        controller = DailyTaskController::instance().Get();
        controller->weeklySubTasks = std::move(weekly);
        controller->TimeCounting().Add([this](const std::string& t) { texts.push_back(t); });
        world.Step();
        return controller;
    }
    std::vector<std::string> Today() const {
        std::vector<std::string> names;
        for (const auto& task : controller->todaysDailySubTasks) names.push_back(task->name);
        return names;
    }
    int Total(DailySubTaskConfigSO* task) const { return task->totalProgress(); }

    // Null until Start has run; the midnight test relies on that to build the controller in its
    // first round alone.
    DailyTaskController* controller = nullptr;
    std::vector<std::string> texts;
};

TEST_F(DailyTaskControllerTest, LevelsDecideHiddenLockedOrRunning) {
    SetLocalTime(DateTime(2026, 3, 2, 10, 0));
    Start(0);
    const std::pair<int, LiveEventState> cases[] = {
        {0, LiveEventState::DontShow}, {3, LiveEventState::DontShow}, {4, LiveEventState::Locked},
        {8, LiveEventState::Locked},   {9, LiveEventState::Playing},  {200, LiveEventState::Playing},
    };
    for (const auto& [levels, state] : cases) {
        Levels(levels);
        controller->CheckAndSetEvent();
        EXPECT_EQ(controller->state, state) << levels;
        // Both getters answer whether something is still to be shown, not whether it has been.
        // They are true in Playing as long as nothing has been marked, and false in the hidden and
        // locked states.
        EXPECT_EQ(DailyTaskLocalInfoController::GetTutorialOpened(), state == LiveEventState::Playing) << levels;
        EXPECT_EQ(DailyTaskLocalInfoController::GetFirstTimeJoinPopupLevel(), state == LiveEventState::Playing) << levels;
    }
    DailyTaskLocalInfoController::SetTutorialOpened();
    EXPECT_FALSE(DailyTaskLocalInfoController::GetTutorialOpened());
}

TEST_F(DailyTaskControllerTest, TheWeekdayTablePicksTheDaysSubTasks) {
    // Monday 2 March 2026 to Sunday 8 March.
    SetLocalTime(DateTime(2026, 3, 2, 10, 0));
    // Text order is kept, and the expected names give the slots: 0 finish levels, 1 find words, 2
    // play minutes, 3 watch videos, 4 find extra words. In the Wednesday text x is dropped, the
    // padded 4 is accepted, 99 and -1 are skipped with a warning, and 3 is still reached.
    Start(10, {"0,2,2", "1", "x, 4 ,99,-1,3", "", "5", "6", "0,1"});
    EXPECT_EQ(Today(), (std::vector<std::string>{"FinishLevelsSubtask", "PlayMinutesSubtask", "PlayMinutesSubtask"}));
    EXPECT_TRUE(controller->IsPlayMinuteTaskActive());
    EXPECT_FALSE(controller->IsFindWordTaskActive());

    SetLocalTime(DateTime(2026, 3, 4, 10, 0));
    controller->SetDailyTaskSubTasks();
    EXPECT_EQ(Today(), (std::vector<std::string>{"FindExtraWordsSubtask", "WatchVideosSubtask"}));
    EXPECT_TRUE(log.Contains("Geçersiz index: 99.", Engine::LogLevel::Warning));
    EXPECT_TRUE(log.Contains("Geçersiz index: -1.", Engine::LogLevel::Warning));

    // An empty text is a valid day without sub-tasks and clears the list. That differs from a
    // missing text, tried at the end, which leaves the list as it was.
    SetLocalTime(DateTime(2026, 3, 5, 10, 0));
    controller->SetDailyTaskSubTasks();
    EXPECT_TRUE(Today().empty());

    SetLocalTime(DateTime(2026, 3, 8, 10, 0));
    controller->SetDailyTaskSubTasks();
    EXPECT_EQ(Today(), (std::vector<std::string>{"FinishLevelsSubtask", "FindWordsSubtask"})) << "Sunday takes the seventh text";

    // With six texts Sunday has none: the previous list stays.
    controller->weeklySubTasks.pop_back();
    controller->SetDailyTaskSubTasks();
    EXPECT_EQ(Today(), (std::vector<std::string>{"FinishLevelsSubtask", "FindWordsSubtask"}));
    EXPECT_TRUE(log.Contains(DailyTaskController::kShortListWarning, Engine::LogLevel::Warning));
}

TEST_F(DailyTaskControllerTest, EachHookAdvancesItsSubTaskOnlyWhileRunningAndActive) {
    SetLocalTime(DateTime(2026, 3, 2, 10, 0));  // Monday: every slot is in the day's list
    Start(10);
    const PuzzleWord word{};
    struct Case {
        const char* name;
        std::function<void()> raise;
        DailySubTaskConfigSO* task;
    };
    const std::vector<Case> cases = {
        {"finished level", [&] { board.levelCompleted.Invoke(30, PuzzleType::RegularPuzzle); }, controller->FinishLevelTask()},
        {"swiped word", [&] { board.wordFound.Invoke(word); }, controller->FindWordTask()},
        {"booster word", [&] { board.gridWordFound.Invoke(word); }, controller->FindWordTask()},
        {"extra word", [&] { board.extraWordFound.Invoke("ab"); }, controller->FindExtraWordTask()},
        {"daily puzzle", [&] { board.levelCompleted.Invoke(30, PuzzleType::DailyPuzzle); }, controller->PlayDailyPuzzleTask()},
        {"purchase", [&] { board.purchaseConfirmed.Invoke(); }, controller->MakePurchaseTask()},
        {"rewarded ad that paid", [&] { board.rewardedAdWatched.Invoke(true); }, controller->WatchVideoTask()},
    };
    for (const Case& c : cases) {
        // Read afresh for each row because two rows share FindWordTask: the swiped word takes it
        // from 0 to 1 and the booster word from 1 to 2.
        const int before = Total(c.task);
        c.raise();
        EXPECT_EQ(Total(c.task), before + 1) << c.name;
    }
    // A rewarded ad that did not pay counts nothing.
    board.rewardedAdWatched.Invoke(false);
    EXPECT_EQ(Total(controller->WatchVideoTask()), 1);

    // Not in the day's list (Tuesday holds only slot 0), or not running: nothing moves.
    SetLocalTime(DateTime(2026, 3, 3, 10, 0));
    // Rebuilding the list changes which sub-tasks are active but keeps their totals, so the word
    // count still reads 2 below.
    controller->SetDailyTaskSubTasks();
    board.wordFound.Invoke(word);
    EXPECT_EQ(Total(controller->FindWordTask()), 2);
    // Slot 0 is on Tuesday's list, so this level counts: 1 from the table plus 1. The daily puzzle
    // in the table added nothing here, or the total would be 3.
    board.levelCompleted.Invoke(30, PuzzleType::RegularPuzzle);
    EXPECT_EQ(Total(controller->FinishLevelTask()), 2);
    // Writing the field directly changes the state and nothing else, so the last check shows that
    // even a listed sub-task stands still outside Playing.
    controller->state = LiveEventState::Locked;
    board.levelCompleted.Invoke(30, PuzzleType::RegularPuzzle);
    EXPECT_EQ(Total(controller->FinishLevelTask()), 2);
}

// Each duration is cut to whole seconds before it is added: 59.9 gives 59, which is 0 full
// minutes, and 61 more gives 120, which is 2. Summing first would leave 120.9, so the final
// seconds check tells the two apart. A negative duration takes nothing back.
TEST_F(DailyTaskControllerTest, PlayTimeCountsTruncatedSecondsIntoMinutes) {
    SetLocalTime(DateTime(2026, 3, 2, 10, 0));
    Start(10);
    auto* minutes = controller->PlayMinuteTask();
    ASSERT_NE(minutes, nullptr);
    LevelTimerUtil::LevelDurationCalculated().Invoke(11, 59.9f);
    EXPECT_EQ(minutes->totalProgressInSeconds(), 59.0f);
    EXPECT_EQ(minutes->totalProgress(), 0);
    LevelTimerUtil::LevelDurationCalculated().Invoke(12, 61.0f);
    EXPECT_EQ(minutes->totalProgress(), 2);
    LevelTimerUtil::LevelDurationCalculated().Invoke(13, -500.0f);
    EXPECT_EQ(minutes->totalProgressInSeconds(), 120.0f);
}

// A fixed sub-task stops at 1, so three purchases leave one gained step and one entry in the
// progress walk. Gained steps are measured from the last seen progress: once that is 1 as well, a
// further purchase opens no new gap.
TEST_F(DailyTaskControllerTest, AFixedSubTaskCountsAndPaysOnce) {
    SetLocalTime(DateTime(2026, 3, 2, 10, 0));
    Start(10);
    DailySubTaskConfigSO* purchase = controller->MakePurchaseTask();
    ASSERT_EQ(purchase->Type, DailyTask::SubTaskType::Fixed);
    board.purchaseConfirmed.Invoke();
    board.purchaseConfirmed.Invoke();
    board.purchaseConfirmed.Invoke();
    EXPECT_EQ(purchase->totalProgress(), 1);
    EXPECT_EQ(purchase->GetNewGainedSteps(), 1);
    EXPECT_EQ(purchase->PlanProgressWalk().size(), 1u);
    purchase->SetLastSeenProgress(purchase->totalProgress());
    board.purchaseConfirmed.Invoke();
    EXPECT_EQ(purchase->GetNewGainedSteps(), 0);
    EXPECT_TRUE(purchase->PlanProgressWalk().empty());
}

// Progress is counted in steps reached, not in events. Three levels reach the first finish-levels
// step, which slot 0, listed twice, turns into 2; the daily puzzle adds 1, making 3. Five more
// levels reach a second step: 2 x 2 + 1 = 5.
TEST_F(DailyTaskControllerTest, MainTaskSumsTheDaysStepsAndIsDueOnlyUntilGranted) {
    SetLocalTime(DateTime(2026, 3, 2, 10, 0));
    Start(10, {"0,0,5", "", "", "", "", "", ""});
    for (int i = 0; i < 3; ++i) board.levelCompleted.Invoke(30, PuzzleType::RegularPuzzle);  // finish-levels step 0 is 3
    board.levelCompleted.Invoke(30, PuzzleType::DailyPuzzle);
    EXPECT_EQ(controller->GetDailyMainTaskTotalProgress(), 3) << "the sub-task listed twice counts twice";
    EXPECT_EQ(controller->GetDailyMainTaskNewProgress(), 3);
    EXPECT_EQ(controller->GetDailyMainTaskLastSeenProgress(), 0);
    EXPECT_FALSE(controller->ProgressEnoughForGift());
    for (int i = 0; i < 5; ++i) board.levelCompleted.Invoke(30, PuzzleType::RegularPuzzle);
    EXPECT_EQ(controller->GetDailyMainTaskTotalProgress(), 5);
    EXPECT_TRUE(controller->ProgressEnoughForGift());
    // With an argument the call sets the flag, without one it reads it. Progress is still 5, so
    // the flag alone turns the answer to false.
    controller->mainTaskConfigSo->IsGiftGranted(true);
    EXPECT_FALSE(controller->ProgressEnoughForGift());
}

// The saved day is the day of the year without its year: 31 + 28 + 2 = 61 for 2 March in both 2026
// and 2027. A check resets when that number differs, so the jump of a whole year keeps the
// progress and 3 March, day 62, clears it.
TEST_F(DailyTaskControllerTest, ANewLocalDayResetsEverythingButTheFlags) {
    SetLocalTime(DateTime(2026, 3, 2, 10, 0));
    Start(10);
    EXPECT_EQ(DailyTaskLocalInfoController::GetDailyTaskSavedDayOfYear(), 61);
    board.levelCompleted.Invoke(30, PuzzleType::RegularPuzzle);
    controller->mainTaskConfigSo->IsGiftGranted(true);
    DailyTaskLocalInfoController::SetTutorialOpened();

    controller->CheckAndSetEvent();  // same day
    EXPECT_EQ(controller->FinishLevelTask()->totalProgress(), 1);

    SetLocalTime(DateTime(2027, 3, 2, 10, 0));  // a year later, same day of the year
    controller->CheckAndSetEvent();
    EXPECT_EQ(controller->FinishLevelTask()->totalProgress(), 1);

    SetLocalTime(DateTime(2027, 3, 3, 10, 0));
    controller->CheckAndSetEvent();
    EXPECT_EQ(controller->FinishLevelTask()->totalProgress(), 0);
    EXPECT_FALSE(controller->mainTaskConfigSo->IsGiftGranted());
    EXPECT_EQ(DailyTaskLocalInfoController::GetDailyTaskSavedDayOfYear(), 62);
    // The stored value is read directly because GetTutorialOpened also depends on the state, and a
    // false from it would not prove that the mark survived the reset.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(DailyTaskLocalInfoController::TUTORIAL_POPUP_LEVEL, 0), 1);
}

TEST_F(DailyTaskControllerTest, LocalMidnightStartsANewDayInThreeZones) {
    for (const char* zoneId : {"Asia/Tokyo", "Europe/London", "America/Los_Angeles"}) {
        // The previous round ends with day 62 saved while this one goes back to 2 March, so the
        // store is emptied to give each zone the same start.
        Engine::PlayerPrefs::DeleteAll();
        SetLocalTime(DateTime(2026, 3, 2, 23, 59, 58), zoneId);
        if (!controller) Start(10);
        else controller->CheckAndSetEvent();
        board.extraWordFound.Invoke("ab");
        ASSERT_EQ(controller->FindExtraWordTask()->totalProgress(), 1) << zoneId;
        EXPECT_EQ(texts.back(), "00:02") << zoneId;
        Pass(1);
        EXPECT_EQ(controller->FindExtraWordTask()->totalProgress(), 1) << zoneId;
        Pass(1);
        EXPECT_EQ(controller->FindExtraWordTask()->totalProgress(), 0) << zoneId << ": reset at local midnight";
        EXPECT_EQ(DailyTaskLocalInfoController::GetDailyTaskSavedDayOfYear(), 62) << zoneId;
        EXPECT_EQ(texts.back(), "1d 0h") << zoneId;
        EXPECT_EQ(Today(), std::vector<std::string>{"FinishLevelsSubtask"}) << zoneId << ": Tuesday's list";
    }
}

TEST_F(DailyTaskControllerTest, CountdownStepsAndStaysSilentWhileGated) {
    SetLocalTime(DateTime(2026, 3, 2, 22, 0));
    Start(10);
    EXPECT_EQ(texts.back(), "2h 0m");
    Pass(60);
    EXPECT_EQ(texts.back(), "1h 59m");
    EXPECT_EQ(controller->GetRemainingTime(), "1h 59m");
    Levels(5);
    controller->CheckAndSetEvent();
    EXPECT_EQ(controller->state, LiveEventState::Locked);
    EXPECT_EQ(texts.back(), "") << "a gated countdown still steps, with an empty text";
    world.SendApplicationPause(true);
    world.SendApplicationPause(false);
    // Taken after the resume, so the comparison covers just the two minutes that follow.
    const size_t count = texts.size();
    Pass(120);
    EXPECT_EQ(texts.size(), count) << "no countdown restarts on resume while gated";
}

TEST_F(DailyTaskControllerTest, CheckPointLevels) {
    SetLocalTime(DateTime(2026, 3, 2, 10, 0));
    Start(3);
    ASSERT_EQ(controller->state, LiveEventState::DontShow);
    // The level count has to be raised before the event is sent, since the state is worked out
    // from it. A daily puzzle finished at 4 levels triggers no check; the regular level does.
    Levels(4);
    board.levelCompleted.Invoke(4, PuzzleType::DailyPuzzle);
    EXPECT_EQ(controller->state, LiveEventState::DontShow);
    board.levelCompleted.Invoke(4, PuzzleType::RegularPuzzle);
    EXPECT_EQ(controller->state, LiveEventState::Locked);
    Levels(9);
    board.levelCompleted.Invoke(9, PuzzleType::RegularPuzzle);
    EXPECT_EQ(controller->state, LiveEventState::Playing);
    EXPECT_EQ(controller->FinishLevelTask()->totalProgress(), 0) << "a check-point level counts nothing";
}

}  // namespace
