// A walk killed at any point of a step's grant: the step's coins and the progress shown up to
// it are stored together or not at all, and the next opening pays exactly what is left.

#include "engine/async/Tasks.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/data/GameDataController.h"
#include "game/events/common/LiveEventClock.h"
#include "game/events/daily_tasks/DailySubTaskConfigSO.h"
#include "game/screens/daily_tasks/DailySubTaskManager.h"
#include "game/screens/daily_tasks/DailyTaskLayout.h"
#include "game/screens/daily_tasks/SubtaskController.h"
#include "tests/game/core/config/RemoteConfigRig.h"
#include "tests/game/events/LiveEventRig.h"
#include "tests/support/KillRestart.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using DailyTask::DailySubTaskConfigSO;

class DailyTaskWalkKillTest : public TestSupport::KillRestartTest {
protected:
    // A fresh start on the shared folder with one row of steps 3 and 5 (20 and 30 coins).
    DailyTask::SubtaskController* Start() {
        World();
        rig = std::make_unique<RemoteConfigRig>();
        LiveEventTest::StopClockAt(Engine::DateTime{2026, 5, 13, 10, 0, 0});
        Engine::GameObject::Create("GameDataController")->AddComponent<GameDataController>();
        Engine::GameObject* canvas = Engine::GameObject::CreateWith<Engine::RectTransform>("Canvas");
        canvas->AddComponent<Engine::Canvas>();
        auto* list = canvas->AddComponent<DailyTask::DailySubTaskManager>();
        Engine::GameObject* content = Engine::GameObject::CreateWith<Engine::RectTransform>("Content", canvas);
        config = std::make_shared<DailySubTaskConfigSO>("KillSubtask", "daily_subtask_finish_levels", std::vector<int>{3, 5},
                                                        std::vector<int>{20, 30}, DailyTask::SubTaskType::Progressive);
        DailyTask::SubtaskController* row = DailyTask::DailyTaskLayout::BuildRow(content, 0, *list);
        row->Set(config, {});
        world_->Step();
        return row;
    }
    void Walk(DailyTask::SubtaskController* row) {
        Engine::Task<void> show = row->ShowAsync();
        ASSERT_TRUE(world_->StepUntil([&] { return show.IsCompleted(); }, 600));
        Engine::Task<void> walk = row->AnimateProgressAsync();
        ASSERT_TRUE(world_->StepUntil([&] { return walk.IsCompleted(); }, 60 * 60));
    }
    static int Coins() { return Engine::PlayerPrefs::GetInt(GameDataController::kCoinCreditKey, 0); }

    std::unique_ptr<RemoteConfigRig> rig;
    std::shared_ptr<DailySubTaskConfigSO> config;
};

TEST_F(DailyTaskWalkKillTest, AWalkKilledInAStepsGrantPaysEveryStepExactlyOnce) {
    for (const char* point : {"grant:daily_task_step:written", "grant:daily_task_step:saved"}) {
        SCOPED_TRACE(point);
        Start();
        FreshStore({{GameDataController::kCoinCreditKey, 100}, {config->totalProgressKey.c_str(), 8}});
        EXPECT_KILLED_AT(point, Walk(Start()));
        if (InKilledChild()) continue;
        const bool saved = std::string(point) == "grant:daily_task_step:saved";
        DailyTask::SubtaskController* row = Start();
        EXPECT_EQ(Coins(), saved ? 120 : 100);
        EXPECT_EQ(config->lastSeenProgress(), saved ? 3 : 0);
        // The next opening walks what is left: both steps paid once in all.
        Walk(row);
        EXPECT_EQ(Coins(), 150);
        EXPECT_EQ(config->lastSeenProgress(), 8);
    }
}

}  // namespace
