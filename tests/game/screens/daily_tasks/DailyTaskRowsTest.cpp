// The daily-task screen's rows and gift: the walk from the progress last shown to the day's
// progress (what it pays, how often the main row steps up, what it stores), the main row's
// bound and the gift bubble's contents.

#include "engine/async/Tasks.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/text/Text.h"
#include "game/core/data/GameDataController.h"
#include "game/events/daily_tasks/DailyMainTaskConfigSO.h"
#include "game/events/daily_tasks/DailyTaskController.h"
#include "game/screens/daily_tasks/DailySubTaskManager.h"
#include "game/screens/daily_tasks/DailyTaskLayout.h"
#include "game/screens/daily_tasks/MainTaskController.h"
#include "game/screens/daily_tasks/SliderGiftController.h"
#include "game/screens/daily_tasks/SubtaskController.h"
#include "tests/game/events/LiveEventRig.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using DailyTask::DailySubTaskConfigSO;
using DailyTask::SubTaskType;

// One walk of a sub-task row from the progress last seen to the day's total. The entries of steps
// are lengths, not running totals, and gifts holds the coins for the step at the same index.
struct WalkCase {
    const char* name;
    std::vector<int> steps;
    std::vector<int> gifts;
    SubTaskType type;
    int seen, total;
    int coins;           // paid by the walk
    int stepUps;         // main-row steps
    int storedSeen;      // last seen after the walk
    std::string shown;   // the slider's text after the walk ("" when the slider is hidden)
};

// The last step of a progressive task repeats with its gift. With steps 5 and 10 the marks are 5,
// 15 and 25, so going from 3 to 27 pays 20 + 30 + 30 = 80 and leaves 2 of the next 10. A fixed
// task stops at its one step: a total of 3 is still stored as 1. A total below the last seen value
// is ignored, so 8 stays 8 and shows 3/10.
const WalkCase kWalks[] = {
    {"ThreeStepsOfAProgressiveTask", {5, 10}, {20, 30}, SubTaskType::Progressive, 3, 27, 80, 3, 27, "2/10"},
    {"NothingNewStaysWhereItWas", {5, 10}, {20, 30}, SubTaskType::Progressive, 27, 27, 0, 0, 27, "2/10"},
    {"PartOfAStep", {3, 5, 10}, {20, 30, 50}, SubTaskType::Progressive, 4, 6, 0, 0, 6, "3/5"},
    {"AFixedTaskPaysItsOneStep", {1}, {30}, SubTaskType::Fixed, 0, 1, 30, 0, 1, ""},
    {"ACompleteFixedTaskPaysNoMore", {1}, {30}, SubTaskType::Fixed, 1, 3, 0, 0, 1, ""},
    {"ATotalBelowTheLastSeenChangesNothing", {5, 10}, {20, 30}, SubTaskType::Progressive, 8, 4, 0, 0, 8, "3/10"},
};

// Puts a sub-task list and a main row on a bare canvas, without the full screen, so that rows can
// be walked alone.
class DailyTaskRowsTest : public LiveEventTest::LiveEventRig, public ::testing::WithParamInterface<WalkCase> {
protected:
    void SetUp() override {
        LiveEventRig::SetUp();
        // The clock and the completed levels are set before the controller is created, so that it
        // starts on a known day.
        SetLocalTime(Engine::DateTime{2026, 5, 13, 10, 0, 0});
        Levels(20);
        DailyTask::AddDailyTaskController(Engine::GameObject::Create("DailyTaskController"));
        Engine::GameObject* canvas = Engine::GameObject::CreateWith<Engine::RectTransform>("Canvas");
        canvas->AddComponent<Engine::Canvas>();
        Engine::GameObject* panel = Engine::GameObject::CreateWith<Engine::RectTransform>("Panel", canvas);
        list = panel->AddComponent<DailyTask::DailySubTaskManager>();
        main = Engine::GameObject::CreateWith<Engine::RectTransform>("MainTask", canvas)->AddComponent<DailyTask::MainTaskController>();
        main->dailyMainTaskConfigSO = std::make_shared<DailyTask::DailyMainTaskConfigSO>("test-main", "daily_main_task", 10);
        // The main row is built by hand here, so its text has to be attached by hand too; the
        // tests read it back.
        main->progressText = Engine::Ref<Engine::Text>(
            Engine::GameObject::CreateWith<Engine::RectTransform>("Progress", main->gameObject())->AddComponent<Engine::Text>());
        container = Engine::GameObject::CreateWith<Engine::RectTransform>("Content", panel);
        world.Step();
    }
    // Reads the live balance once the data controller is ready and the stored one otherwise, so a
    // difference of two calls works in either state.
    int Coins() const {
        GameDataController* data = GameDataController::instance().Get();
        return data && data->IsGamedataReady ? data->CoinCredit : Engine::PlayerPrefs::GetInt(GameDataController::kCoinCreditKey, 0);
    }
    // Runs a task on the world's frames to its end.
    void Run(const Engine::Task<void>& task) { ASSERT_TRUE(world.StepUntil([&] { return task.IsCompleted(); }, 60 * 120)); }

    DailyTask::DailySubTaskManager* list = nullptr;
    DailyTask::MainTaskController* main = nullptr;
    Engine::GameObject* container = nullptr;
};

TEST_P(DailyTaskRowsTest, TheWalkPaysEveryStepItCompletesOnceAndStoresWhatItShowed) {
    const WalkCase& c = GetParam();
    auto config = std::make_shared<DailySubTaskConfigSO>("TestSubtask", "daily_subtask_finish_levels", c.steps, c.gifts, c.type);
    config->SetLastSeenProgress(c.seen);
    // The total is written straight to its stored key, so the case needs no levels to be played.
    Engine::PlayerPrefs::SetInt(config->totalProgressKey, c.total);
    DailyTask::SubtaskController* row = DailyTask::DailyTaskLayout::BuildRow(container, 0, *list);
    int stepUps = 0;
    // Stands in for the list's link between the rows: each completed step is counted, then passed
    // on to the real main row, whose task the walk can wait for.
    row->Set(config, [this, &stepUps]() -> Engine::Task<void> {
        ++stepUps;
        return main->AnimateIncreaseProgressAsync();
    });
    main->InitTask();
    world.Step();
    // Taken after the setup and before the first show, so that only what the walk pays is
    // measured.
    const int before = Coins();
    Run(row->ShowAsync());
    Run(row->AnimateProgressAsync());
    EXPECT_EQ(Coins() - before, c.coins);
    EXPECT_EQ(stepUps, c.stepUps);
    // The main row starts the day at 0, so its progress must equal the number of step-ups.
    EXPECT_EQ(main->lastSeenProgress, c.stepUps);
    EXPECT_EQ(config->lastSeenProgress(), c.storedSeen);
    if (c.shown.empty()) {
        EXPECT_FALSE(row->progressSliderContainer->ActiveSelf());
    } else {
        EXPECT_TRUE(row->progressSliderContainer->ActiveSelf());
        EXPECT_EQ(row->progressText->GetText(), c.shown);
    }

    // The next opening replays nothing.
    const int after = Coins();
    // The first walk stored what it showed, so seen and total now agree and a second one has
    // nothing to pay.
    Run(row->ShowAsync());
    Run(row->AnimateProgressAsync());
    EXPECT_EQ(Coins(), after);
}

// Each case's name becomes part of the test's name, so the names in kWalks must be unique and made
// of letters and digits only.
INSTANTIATE_TEST_SUITE_P(Walks, DailyTaskRowsTest, ::testing::ValuesIn(kWalks),
                         [](const ::testing::TestParamInfo<WalkCase>& info) { return std::string(info.param.name); });

// A suite of its own for tests that need the same rows but no WalkCase. They run once each and
// must not call GetParam, which has no value here.
class DailyTaskMainRowTest : public DailyTaskRowsTest {};

TEST_F(DailyTaskMainRowTest, TheMainRowNeverPassesItsStepCount) {
    main->dailyMainTaskConfigSO->stepCount = 5;
    main->lastSeenProgress = 5;
    // Brings the text to 5/5 first, so the check below shows that the extra step left it alone.
    main->UpdateSliderUI(5, 5);
    Run(main->AnimateIncreaseProgressAsync());
    EXPECT_EQ(main->lastSeenProgress, 5);
    EXPECT_EQ(main->progressText->GetText(), "5/5");
    // One below the bound the same call still adds its step, so the limit blocks only what would
    // pass it.
    main->lastSeenProgress = 4;
    Run(main->AnimateIncreaseProgressAsync());
    EXPECT_EQ(main->lastSeenProgress, 5);
}

// A game left running overnight keeps the stored day's tasks until it is started again; the
// steps it pays then are that day's, so the next day's same steps, after the restart, pay too.
TEST_F(DailyTaskMainRowTest, StepsPaidAfterAnOvernightResumeBelongToTheStoredDay) {
    DailyTask::DailyTaskController* controller = DailyTask::DailyTaskController::instance().Get();
    ASSERT_NE(controller, nullptr);
    std::shared_ptr<DailySubTaskConfigSO> config = controller->dailySubTasks[DailyTask::DailyTaskController::FinishLevelSlot];
    DailyTask::SubtaskController* row = DailyTask::DailyTaskLayout::BuildRow(container, 0, *list);
    // No step-up callback is given: the row has to pay its coins without a main row to advance.
    row->Set(config, {});
    // Sets the day's total, not an increase, and returns the coins paid by showing and animating
    // the row up to it.
    auto walk = [&](int total) {
        Engine::PlayerPrefs::SetInt(config->totalProgressKey, total);
        const int before = Coins();
        Run(row->ShowAsync());
        Run(row->AnimateProgressAsync());
        return Coins() - before;
    };
    SetLocalTime(Engine::DateTime{2026, 5, 13, 23, 0, 0});
    // Paused at 23:00 and resumed at 9:00 the next day, with no restart between, so the date
    // changes while the game is in the background.
    world.SendApplicationPause(true);
    SetLocalTime(Engine::DateTime{2026, 5, 14, 9, 0, 0});
    world.SendApplicationPause(false);
    EXPECT_EQ(walk(3), 20) << "the stored day's first step";
    EXPECT_EQ(walk(8), 30) << "and its second";

    // Started again the next day: a new day of tasks, each step of it paid once.
    controller->CheckAndSetEvent();
    // The same config object goes on into the new day with its seen progress back at 0; that is
    // why the totals 3 and 8 can pay 20 and 30 again.
    EXPECT_EQ(config->lastSeenProgress(), 0);
    EXPECT_EQ(walk(3), 20);
    EXPECT_EQ(walk(8), 30);
    // The same total once more completes no new step.
    EXPECT_EQ(walk(8), 0);
}

// The expected texts give the order of the arguments: coins, bulbs, hammers, parachutes. An item
// at zero gets no line, and a gift with nothing in it gives an empty text.
TEST(SliderGiftContentsTest, OneLinePerItemAboveZeroCoinsFirst) {
    EXPECT_EQ(DailyTask::SliderGiftController::ContentsText(SliderGiftInfo(10, 0, 0, 0)), "10<sprite name=coin>\n");
    EXPECT_EQ(DailyTask::SliderGiftController::ContentsText(SliderGiftInfo(0, 0, 2, 0)), "2<sprite name=hammer>\n");
    EXPECT_EQ(DailyTask::SliderGiftController::ContentsText(SliderGiftInfo(5, 1, 0, 3)),
              "5<sprite name=coin>\n1<sprite name=bulb>\n3<sprite name=parachute>\n");
    EXPECT_EQ(DailyTask::SliderGiftController::ContentsText(SliderGiftInfo(0, 0, 0, 0)), "");
}

}  // namespace
