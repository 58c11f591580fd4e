// A level completed while a piggy bank window is open stores the level's coins in the bank with
// the completion itself: a run killed before the completion is on disk keeps neither, one killed
// in the level end after it (at the block gift's grant) keeps both, and the next start's bank
// holds the coins once.

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/composition/Wiring.h"
#include "game/core/time/NtpDateTime.h"
#include "game/puzzle/progress/PuzzleStateManager.h"
#include "game/shop/piggy/PiggyBankController.h"
#include "game/shop/piggy/PiggyBankLocalDataController.h"
#include "tests/game/screens/level_end/LevelEndScene.h"
#include "tests/support/KillRestart.h"

#include <gtest/gtest.h>

namespace {

using Engine::PlayerPrefs;
using ShopOffer::PiggyBank::PiggyBankController;
using ShopOffer::PiggyBank::PiggyBankLocalDataController;

const Engine::DateTime kNow{2026, 3, 1, 9, 0, 0, 0, Engine::DateTimeKind::Utc};

class PiggyBankLevelEndKillTest : public TestSupport::KillRestartTest {
protected:
    void TearDown() override {
        NtpDateTime::SetUtcSourceForTests({});
        KillRestartTest::TearDown();
    }
    // A start of the game on the shared folder with the bank's window resumed.
    void Start() {
        World();
        NtpDateTime::SetUtcSourceForTests([] { return kNow; });
        const LevelEndTest::LevelEndScene scene = LevelEndTest::MakeLevelEndScene();
        data = scene.data;
        giftBox = scene.giftBox;
        screen = scene.screen;
        Game::WirePiggyBank();
        Engine::GameObject::Create("Piggy")->AddComponent<PiggyBankController>();
        world_->StepFrames(2);
        PiggyBankController::instance()->CheckOffer();
    }
    // Level 26 (index 25) ends a gift block: completed, then its level end up to the gift box's
    // collect.
    void CompleteTheLevelAndCollect() {
        data->HighestPuzzleIndex = 25;
        PuzzleStateManager::SetPuzzleStateAfterLevelFinish();
        Engine::Task<void> open = screen->OpenScreenAsync();
        ASSERT_TRUE(world_->StepUntil([&] { return giftBox->IsCollectButtonReady(); }, 1200));
        giftBox->OnClickCollectButton();
        Pass(2.5);
    }

    GameDataController* data = nullptr;
    GenericGiftBoxScreenManager* giftBox = nullptr;
    ScreenManager::LevelEndScreenManager* screen = nullptr;
};

TEST_F(PiggyBankLevelEndKillTest, TheLevelsCoinsAreStoredWithItsCompletionWhereverTheLevelEndIsKilled) {
    struct Case {
        const char* point;
        bool completed;
    };
    for (const Case& c : {Case{PuzzleStateManager::kCompletionKillPoint, false}, Case{"grant:block_gift:before", true}}) {
        SCOPED_TRACE(c.point);
        World();
        FreshStore({{GameDataController::kHighestPuzzleIndexKey, 25}, {PiggyBankLocalDataController::Daily_EVENT_COLLECTABLE_COUNT, 400}});
        PiggyBankController::SetActivationEndTime(kNow.AddHours(10));
        PlayerPrefs::SaveAndWait();
        EXPECT_KILLED_AT(c.point, {
            Start();
            CompleteTheLevelAndCollect();
        });
        if (InKilledChild()) continue;
        Start();
        const int bank = 400 + (c.completed ? PiggyBankController::HintPrice() : 0);
        EXPECT_EQ(PlayerPrefs::StoredInt(GameDataController::kHighestPuzzleIndexKey, 0), c.completed ? 26 : 25);
        EXPECT_EQ(PlayerPrefs::StoredInt(PiggyBankLocalDataController::Daily_EVENT_COLLECTABLE_COUNT, 0), bank)
            << "the level's coins with its completion, once";
        ASSERT_TRUE(PiggyBankController::instance()->Active);
        EXPECT_EQ(PiggyBankController::instance()->TotalCollectedCoinCount, bank);
    }
}

}  // namespace
