// The weekly avatar event across a run that ends without warning: the collectables a level has
// counted are saved as they come and read back by the next start, and the level end's commit
// that reaches the goal grants the week's avatar with the new total, so a kill before any popup
// shows it leaves the avatar won exactly once.

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/data/AvatarEventLocalInfoController.h"
#include "game/core/data/GameDataController.h"
#include "game/events/avatar_event/AvatarEventController.h"
#include "game/events/avatar_event/AvatarEventLocalInfoController.h"
#include "game/events/common/LiveEventClock.h"
#include "tests/game/core/config/RemoteConfigRig.h"
#include "tests/game/events/LiveEventRig.h"
#include "tests/support/KillRestart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

using AvatarEvent::AvatarEventController;
using LiveEvents::LiveEventState;
using Storage = AvatarEvent::AvatarEventLocalInfoController;

class AvatarEventKillTest : public TestSupport::KillRestartTest {
protected:
    // A start on the shared folder on a Thursday of ISO week 53 with 40 levels done.
    AvatarEventController* Start() {
        World();
        ::AvatarEventLocalInfoController::ResetForTests();
        rig = std::make_unique<RemoteConfigRig>();
        const auto zone = LiveEventTest::Zone("Europe/Berlin");
        const Engine::DateTime utc = LiveEventTest::UtcOf(zone, Engine::DateTime{2026, 12, 31, 10, 0, 0});
        LiveEvents::LiveEventClock::Install([utc] { return utc; }, zone);
        Engine::GameObject::Create("GameDataController")->AddComponent<GameDataController>()->HighestPuzzleIndex = 40;
        controller = Engine::GameObject::Create("AvatarEventController")->AddComponent<AvatarEventController>();
        world_->Step();
        return controller;
    }
    // A collectable gathered on the grid, as the board's hook counts it.
    void Collect(int n) {
        for (int i = 0; i < n; ++i) {
            controller->CollectableCountForInLevel += 1;
            Storage::SetCollectableCountInLevel(controller->CollectableCountForInLevel);
        }
    }
    static long Won(int index) {
        const std::vector<int>& won = Storage::GetCollectedAvatarIndexes();
        return std::count(won.begin(), won.end(), index);
    }

    std::unique_ptr<RemoteConfigRig> rig;
    AvatarEventController* controller = nullptr;
};

TEST_F(AvatarEventKillTest, CollectablesOfALevelCutShortComeBackAndTheGoalsAvatarIsWonOnceAcrossAKill) {
    const int index = AvatarEventController::AvatarIndexOfWeek(53);
    // A level cut short: what it counted is there at the next start, on top of the week's total.
    if (!InKilledChild()) {
        Start();
        FreshStore({});
        ASSERT_EQ(Start()->state, LiveEventState::Playing);
        Collect(3);
        ASSERT_TRUE(controller->CommitLevelCollectables());
        Collect(4);
        Start();
        EXPECT_EQ(controller->TotalCollectableCount, 3);
        EXPECT_EQ(controller->CollectableCountForInLevel, 4);
    }

    // The level that reaches the goal (60): the commit is killed inside the avatar's grant.
    for (const char* point : {"grant:avatar_event:written", "grant:avatar_event:saved"}) {
        SCOPED_TRACE(point);
        if (!InKilledChild()) {
            Start();
            FreshStore({{Storage::AVATAR_EVENT_WEEK_OF_YEAR, 53}, {Storage::Avatar_EVENT_COLLECTABLE_COUNT, 50}});
        }
        EXPECT_KILLED_AT(point, {
            Start();
            Collect(10);
            Engine::PlayerPrefs::WaitForSaves();  // the level's play, seconds before its end
            controller->CommitLevelCollectables();
        });
        if (InKilledChild()) continue;
        Start();
        // Unsaved, the commit is as if it never ran: the level's ten are counted again at the
        // next level end, which grants the avatar then.
        if (controller->CollectableCountForInLevel > 0) {
            EXPECT_EQ(controller->TotalCollectableCount, 50);
            EXPECT_EQ(controller->CollectableCountForInLevel, 10);
            EXPECT_EQ(Won(index), 0);
            controller->CommitLevelCollectables();
        }
        EXPECT_EQ(Storage::GetCollectableCount(), 60);
        EXPECT_EQ(Won(index), 1);
        // Any later start of the week shows it won and grants nothing more.
        EXPECT_EQ(Start()->state, LiveEventState::DontShow);
        EXPECT_EQ(Won(index), 1);
        EXPECT_EQ(Storage::GetCollectableCount(), 60);
    }
}

}  // namespace
