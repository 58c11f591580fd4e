/*
 * Checks the arithmetic that turns a sub-task's progress into steps, rewards and the segments of a
 * progress walk, and the keys that keep its state in PlayerPrefs. A sub-task holds two counts, the
 * progress last seen and the total; what is new lies between them. A progressive task goes on past
 * its list by repeating the last step size and reward, while a fixed one ends after its first
 * step. Most tests build a task with both counts set and compare its answers with values worked
 * out by hand.
 */
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/events/daily_tasks/DailyMainTaskConfigSO.h"
#include "game/events/daily_tasks/DailySubTaskConfigSO.h"

#include <gtest/gtest.h>

#include <regex>
#include <utility>
#include <vector>

namespace {

using DailyTask::DailyMainTaskConfigSO;
using DailyTask::DailySubTaskConfigSO;
using DailyTask::PlayMinuteSubTaskConfigSO;
using DailyTask::SubTaskType;
using DailyTask::SubTaskWalkSegment;

class DailySubTaskConfigTest : public ::testing::Test {
protected:
    // Counts are stored under keys made from names, and tasks of the same name share them, so the
    // store is emptied before and after each test.
    void SetUp() override { Engine::PlayerPrefs::DeleteAll(); }
    void TearDown() override { Engine::PlayerPrefs::DeleteAll(); }

    // Every task made here has the same name and key. Both counts are written each time, so none
    // is left over from the task before.
    static DailySubTaskConfigSO Task(std::vector<int> steps, std::vector<int> gifts, SubTaskType type, int seen, int total) {
        DailySubTaskConfigSO task("TestSubtask", "test_subtask", std::move(steps), std::move(gifts), type);
        task.SetLastSeenProgress(seen);
        task.SetTotalProgress(total);
        return task;
    }

    Engine::World world;
};

TEST_F(DailySubTaskConfigTest, StepPositionsWalkTheListThenRepeatTheLastSize) {
    const DailySubTaskConfigSO task("A", "k", {3, 5, 10}, {20}, SubTaskType::Progressive);
    // Pairs are the progress within the step, then the step's index. Steps of 3, 5 and 10 end at
    // 3, 8 and 18, then every 10. So 17 is 9 into index 2, and 18 already opens index 3 at 0.
    const std::pair<int, std::pair<int, int>> cases[] = {
        {0, {0, 0}}, {2, {2, 0}}, {3, {0, 1}}, {7, {4, 1}}, {8, {0, 2}},
        {17, {9, 2}}, {18, {0, 3}}, {25, {7, 3}}, {28, {0, 4}},
    };
    for (const auto& [progress, expected] : cases) EXPECT_EQ(task.CalculateCurrentStepAndProgressIndex(progress), expected) << progress;
    const DailySubTaskConfigSO row("B", "k", {5, 10}, {20, 30}, SubTaskType::Progressive);
    EXPECT_EQ(row.CalculateCurrentStepAndProgressIndex(3), std::make_pair(3, 0));
    EXPECT_EQ(row.CalculateCurrentStepAndProgressIndex(5), std::make_pair(0, 1));
    EXPECT_EQ(row.CalculateCurrentStepAndProgressIndex(14), std::make_pair(9, 1));
    EXPECT_EQ(row.CalculateCurrentStepAndProgressIndex(27), std::make_pair(2, 3));
    // Past the end of the list, the last reward and the last step size apply.
    EXPECT_EQ(row.GetReward(7), 30);
    EXPECT_EQ(row.GetCurrentStep(9), 10);
}

TEST_F(DailySubTaskConfigTest, KeysCarryTheAssetNameAndTheNameKey) {
    const DailySubTaskConfigSO task("FinishLevelsSubtask", "daily_subtask_finish_levels", {3}, {20}, SubTaskType::Progressive);
    // Asset name and name key are joined with no separator. Progress is found only under this
    // exact text, so a change to either name or to the format loses what players have stored.
    EXPECT_EQ(task.lastSeenKey, "DailySubtask_FinishLevelsSubtaskdaily_subtask_finish_levels_ProgressWhenOpened");
    EXPECT_EQ(task.totalProgressKey, "DailySubtask_FinishLevelsSubtaskdaily_subtask_finish_levels_ProgressTotal");
}

TEST_F(DailySubTaskConfigTest, GainedStepsAndNewSteps) {
    struct Case {
        SubTaskType type;
        std::vector<int> steps;
        int seen;
        int total;
        int seenSteps;
        int totalSteps;
        int newSteps;
    };
    // From 2 to 9 a progressive task passes the ends at 3 and 8, two new steps; a fixed one counts
    // only the first. A total below the seen count would give 1 - 2 = -1 and is reported as 0.
    const Case cases[] = {
        {SubTaskType::Progressive, {3, 5, 10}, 2, 9, 0, 2, 2},
        {SubTaskType::Fixed, {3, 5, 10}, 2, 9, 0, 1, 1},
        {SubTaskType::Progressive, {3, 5, 10}, 9, 4, 2, 1, 0},  // total below seen
        {SubTaskType::Progressive, {3, 5, 10}, 18, 28, 3, 4, 1},
        // A fixed sub-task shown complete reports nothing more, however far its total goes.
        {SubTaskType::Fixed, {1}, 1, 5, 1, 1, 0},
        {SubTaskType::Fixed, {1}, 0, 1, 0, 1, 1},
        {SubTaskType::Fixed, {2}, 0, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const DailySubTaskConfigSO task = Task(c.steps, {10}, c.type, c.seen, c.total);
        EXPECT_EQ(task.GetSeenGainedSteps(), c.seenSteps) << c.seen << "->" << c.total;
        EXPECT_EQ(task.GetTotalGainedSteps(), c.totalSteps) << c.seen << "->" << c.total;
        EXPECT_EQ(task.GetNewGainedSteps(), c.newSteps) << c.seen << "->" << c.total;
    }
}

TEST_F(DailySubTaskConfigTest, WalksPayEachCompletedStepAndAFixedStepOnce) {
    using W = SubTaskWalkSegment;
    // Going from 3 to 27 finishes the 5, then two tens, and leaves 2 of a third. Each segment
    // carries its reward, but only those marked complete are earned: 20 + 30 + 30 = 80.
    const DailySubTaskConfigSO progressive = Task({5, 10}, {20, 30}, SubTaskType::Progressive, 3, 27);
    EXPECT_EQ(progressive.PlanProgressWalk(),
              (std::vector<W>{{0, 5, 3, 5, true, 20}, {1, 10, 0, 10, true, 30}, {2, 10, 0, 10, true, 30}, {3, 10, 0, 2, false, 30}}));
    EXPECT_TRUE(Task({5, 10}, {20, 30}, SubTaskType::Progressive, 27, 27).PlanProgressWalk().empty());
    EXPECT_TRUE(Task({5, 10}, {20, 30}, SubTaskType::Progressive, 9, 4).PlanProgressWalk().empty());

    EXPECT_EQ(Task({1}, {50, 70}, SubTaskType::Fixed, 0, 1).PlanProgressWalk(), (std::vector<W>{{0, 1, 0, 1, true, 50}}));
    // A total of 4 is cut to the step's size of 1, so the walk and its single reward match those
    // of a total of 1.
    EXPECT_EQ(Task({1}, {50, 70}, SubTaskType::Fixed, 0, 4).PlanProgressWalk(), (std::vector<W>{{0, 1, 0, 1, true, 50}}));
    EXPECT_TRUE(Task({1}, {50, 70}, SubTaskType::Fixed, 1, 4).PlanProgressWalk().empty());
    EXPECT_EQ(Task({3}, {50}, SubTaskType::Fixed, 0, 2).PlanProgressWalk(), (std::vector<W>{{0, 3, 0, 2, false, 50}}));
}

// A walk uses up progress by step sizes, so a size of zero or less would never bring it to an end.
// An empty list becomes one step of 1, and sizes of 0 and -2 count as 1 each, giving two steps for
// a total of 2.
TEST_F(DailySubTaskConfigTest, BrokenEditorListsStillEndEveryWalk) {
    const DailySubTaskConfigSO task = Task({}, {}, SubTaskType::Progressive, 0, 3);
    EXPECT_EQ(task.Steps, std::vector<int>{1});
    EXPECT_EQ(task.GetReward(0), 0);
    EXPECT_EQ(task.PlanProgressWalk().size(), 3u);
    const DailySubTaskConfigSO zero = Task({0, -2}, {5}, SubTaskType::Progressive, 0, 2);
    EXPECT_EQ(zero.GetTotalGainedSteps(), 2);
}

TEST_F(DailySubTaskConfigTest, PlayMinutesAddSecondsAndStoreWholeMinutes) {
    PlayMinuteSubTaskConfigSO minutes("PlayMinutesSubtask", "daily_subtask_play_minutes", {5}, {20}, SubTaskType::Progressive);
    // Here the setter adds seconds instead of replacing the total: 59 is no full minute yet, and 1
    // more makes 60.
    minutes.SetTotalProgress(59);
    EXPECT_EQ(minutes.totalProgress(), 0);
    minutes.SetTotalProgress(1);
    EXPECT_EQ(minutes.totalProgress(), 1);
    minutes.totalProgressInSeconds(119.5f);
    // Adding 0 only works out the minutes again: 119.5 s is cut down to 1, not rounded to 2.
    minutes.SetTotalProgress(0);
    EXPECT_EQ(minutes.totalProgress(), 1);
    minutes.SetLastSeenProgress(1);
    minutes.Reset();
    EXPECT_EQ(minutes.totalProgressInSeconds(), 0.0f);
    EXPECT_EQ(minutes.totalProgress(), 0);
    EXPECT_EQ(minutes.lastSeenProgress(), 0);
}

TEST_F(DailySubTaskConfigTest, MainTaskFlagAndGuid) {
    // An empty guid is replaced by a generated one. The gift flag's key contains it, so two tasks
    // made without a guid do not share a flag.
    DailyMainTaskConfigSO main("", "daily_main_task", 5);
    EXPECT_TRUE(std::regex_match(main.guid, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}"))) << main.guid;
    EXPECT_EQ(main.isGiftGrantedKey(), "DailyMainTask_" + main.guid + "_IsGiftGranted");
    EXPECT_FALSE(main.IsGiftGranted());
    main.IsGiftGranted(true);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(main.isGiftGrantedKey(), 0), 1);
    main.Reset();
    EXPECT_FALSE(main.IsGiftGranted());
    EXPECT_NE(DailyMainTaskConfigSO("", "k", 1).guid, main.guid);
}

}  // namespace
