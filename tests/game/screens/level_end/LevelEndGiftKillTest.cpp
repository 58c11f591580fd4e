// A gift-block level's completion and its gift: the completion makes the gift due in its own
// transaction, the gift box's collect grants it and settles the due record in one step, and a
// start after a kill anywhere between grants what is due, once.

#include "engine/prefs/PlayerPrefs.h"
#include "game/core/grants/Grants.h"
#include "game/puzzle/progress/PuzzleStateManager.h"
#include "game/rewards/common/RewardServices.h"
#include "tests/game/screens/level_end/LevelEndScene.h"
#include "tests/support/KillRestart.h"

#include <gtest/gtest.h>

namespace {

using Engine::PlayerPrefs;
using ScreenManager::LevelEndScreenManager;

class LevelEndGiftKillTest : public TestSupport::KillRestartTest {
protected:
    // A start of the game on the shared folder (the level end grants a due gift as it starts).
    void Start() {
        World();
        const LevelEndTest::LevelEndScene scene = LevelEndTest::MakeLevelEndScene();
        data = scene.data;
        giftBox = scene.giftBox;
        screen = scene.screen;
        world_->StepFrames(2);
    }
    // Level 10 (index 9) ends the first gift block, level 26 (index 25) the third: completed,
    // then its level end up to the gift box's collect (doubled: through a rewarded ad that pays
    // at once; the first two blocks offer no doubling).
    void CompleteTheBlockAndCollect(bool doubled = false, int levelIndex = 9) {
        auto& ads = Rewards::RewardServices::Services();
        ads.isRewardedAdReady = [] { return true; };
        ads.showRewardedAd = [](std::function<void(bool)> done) { done(true); };
        data->HighestPuzzleIndex = levelIndex;
        PuzzleStateManager::SetPuzzleStateAfterLevelFinish();
        Engine::Task<void> open = screen->OpenScreenAsync();
        ASSERT_TRUE(world_->StepUntil([&] { return giftBox->IsCollectButtonReady(); }, 1200));
        if (doubled) {
            ASSERT_TRUE(giftBox->IsDoubleButtonShown());
            giftBox->OnClickDoubleCollectButton();
        } else {
            giftBox->OnClickCollectButton();
        }
        Pass(2.5);
    }
    static int Stored(const char* key) { return PlayerPrefs::GetInt(key, 0); }

    GameDataController* data = nullptr;
    GenericGiftBoxScreenManager* giftBox = nullptr;
    LevelEndScreenManager* screen = nullptr;
};

TEST_F(LevelEndGiftKillTest, TheGiftOfACompletedBlockIsPaidOnceWhereverTheRunIsKilled) {
    struct Case {
        const char* point;
        bool completed;
    };
    // Before the completion is on disk; after it, before the collect; in the collect's grant
    // before and after its save.
    for (const Case& c : {Case{PuzzleStateManager::kCompletionKillPoint, false}, Case{"grant:block_gift:before", true},
                          Case{"grant:block_gift:written", true}, Case{"grant:block_gift:saved", true}}) {
        SCOPED_TRACE(c.point);
        Start();
        FreshStore({{GameDataController::kCoinCreditKey, 100}, {GameDataController::kHighestPuzzleIndexKey, 9}});
        EXPECT_KILLED_AT(c.point, {
            Start();
            CompleteTheBlockAndCollect();
        });
        Start();  // grants a gift left due
        EXPECT_EQ(Stored(GameDataController::kHighestPuzzleIndexKey), c.completed ? 10 : 9);
        EXPECT_EQ(Stored(GameDataController::kCoinCreditKey), c.completed ? 200 : 100) << "the block's 100 coins, once";
        EXPECT_EQ(Lexora::Grants::IsGranted("block_gift:9"), c.completed);
        EXPECT_FALSE(Lexora::Grants::Pending(PuzzleStateManager::kBlockGiftSlot));
        Start();
        EXPECT_EQ(Stored(GameDataController::kCoinCreditKey), c.completed ? 200 : 100) << "a second start pays nothing";
    }
}

// The ad that doubles the gift has paid: its doubling is on disk before the gift's grant, so a
// kill between the two still pays the doubled gift at the next start, once.
TEST_F(LevelEndGiftKillTest, AGiftDoubledByAnAdIsPaidDoubledOnceWhereverTheRunIsKilled) {
    for (const char* point : {"grant:block_gift:before", "grant:block_gift:written", "grant:block_gift:saved"}) {
        SCOPED_TRACE(point);
        Start();
        FreshStore({{GameDataController::kCoinCreditKey, 100}, {GameDataController::kHighestPuzzleIndexKey, 25}});
        EXPECT_KILLED_AT(point, {
            Start();
            CompleteTheBlockAndCollect(true, 25);
        });
        Start();
        EXPECT_EQ(Stored(GameDataController::kCoinCreditKey), 300) << "the block's 100 coins, doubled, once";
        EXPECT_TRUE(Lexora::Grants::IsGranted("block_gift:25"));
        EXPECT_FALSE(Lexora::Grants::Pending(PuzzleStateManager::kBlockGiftSlot));
        Start();
        EXPECT_EQ(Stored(GameDataController::kCoinCreditKey), 300) << "a second start pays nothing";
    }
    Start();
    FreshStore({{GameDataController::kCoinCreditKey, 100}, {GameDataController::kHighestPuzzleIndexKey, 25}});
    Start();
    CompleteTheBlockAndCollect(true, 25);
    EXPECT_EQ(data->CoinCredit, 300) << "undisturbed, the same";
}

// Without a kill: the completion alone is on disk with the gift due, and the collect settles
// the due record in its grant.
TEST_F(LevelEndGiftKillTest, TheCollectSettlesTheDueGiftInItsGrant) {
    Start();
    FreshStore({{GameDataController::kCoinCreditKey, 100}, {GameDataController::kHighestPuzzleIndexKey, 9}});
    Start();
    data->HighestPuzzleIndex = 9;
    PuzzleStateManager::SetPuzzleStateAfterLevelFinish();
    PlayerPrefs::ReloadForTests();  // only what is on disk
    EXPECT_EQ(Stored(GameDataController::kHighestPuzzleIndexKey), 10);
    EXPECT_EQ(Lexora::Grants::Pending(PuzzleStateManager::kBlockGiftSlot), "9");

    Start();
    FreshStore({{GameDataController::kCoinCreditKey, 100}, {GameDataController::kHighestPuzzleIndexKey, 9}});
    Start();
    CompleteTheBlockAndCollect();
    PlayerPrefs::ReloadForTests();
    EXPECT_EQ(Stored(GameDataController::kCoinCreditKey), 200);
    EXPECT_FALSE(Lexora::Grants::Pending(PuzzleStateManager::kBlockGiftSlot));
    Start();
    EXPECT_EQ(Stored(GameDataController::kCoinCreditKey), 200);
}

}  // namespace
