// The level-end screen: the rolling label of Next and where Next leads, the gift-block end
// (path A: the gift box) and the others (path B: the popup queue, then Next), a second press of
// Next, and the back key's reload of the counters.

#include "engine/async/Tasks.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Input.h"
#include "engine/ui/KeyCode.h"
#include "engine/ui/text/Text.h"
#include "game/board/level/GameManager.h"
#include "game/core/data/GameDataController.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/navigation/LevelEndScreenController.h"
#include "game/core/navigation/UIManager.h"
#include "game/puzzle/model/PuzzleMetaData.h"
#include "game/rewards/giftbox/GiftBoxScreenBase.h"
#include "game/core/time/NtpDateTime.h"
#include "game/screens/home/ButtonsScreenManager.h"
#include "game/screens/home/MainScreenRewardedButton.h"
#include "game/screens/level_end/LevelEndScreenManager.h"
#include "tests/game/screens/level_end/LevelEndScene.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using ScreenManager::LevelEndScreenManager;

TEST(LevelEndNext, NextLeadsToTheTransitionOnlyAfterASectionsLastCountedLevel) {
    struct Case {
        bool master, sectionFinished, transition;
    };
    const Case cases[] = {{false, false, false}, {false, true, true}, {true, true, false}, {true, false, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(LevelEndScreenManager::NextLeadsToSectionTransition(c.master, c.sectionFinished), c.transition)
            << c.master << c.sectionFinished;
    }
}

class LevelEndScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::PlayerPrefs::DeleteAll();
        const LevelEndTest::LevelEndScene scene = LevelEndTest::MakeLevelEndScene();
        Manager::GameManager::Hooks().openMainScreen = [this] { ++homeOpened; };
        data = scene.data;
        ui = scene.ui;
        queue = scene.queue;
        giftBox = scene.giftBox;
        game = scene.game;
        screen = scene.screen;
        world.StepFrames(2);
    }
    // The level end of the level with this index, its stored counters already raised.
    Engine::Task<void> Open(int index) {
        data->HighestPuzzleIndex = index;
        data->Score = 100;
        Engine::PlayerPrefs::SetInt(GameDataController::kHighestPuzzleIndexKey, index + 1);
        Engine::PlayerPrefs::SetInt(GameDataController::kScoreKey, 130);
        // The screen holds the back key itself from its opening on.
        Engine::Task<void> opening = screen->OpenScreenAsync();
        EXPECT_TRUE(ui->IsBackButtonDisabled());
        return opening;
    }
    std::string NextLabel() const { return screen->nextButtonText->GetText(); }

    Engine::World world;
    Engine::ScopedLogCapture log;
    GameDataController* data = nullptr;
    Manager::UIManager* ui = nullptr;
    LevelEndScreenController* queue = nullptr;
    GenericGiftBoxScreenManager* giftBox = nullptr;
    Manager::GameManager* game = nullptr;
    LevelEndScreenManager* screen = nullptr;
    int homeOpened = 0;
};

TEST_F(LevelEndScreenTest, NextShowsTheCompletedLevelThenRollsToTheNext) {
    for (int index : {0, 8, 98}) {
        SCOPED_TRACE(index);
        Engine::Task<void> open = Open(index);
        ASSERT_TRUE(world.StepUntil([&] { return open.IsCompleted(); }, 900));
        ASSERT_TRUE(screen->IsNextButtonShown());
        EXPECT_EQ(NextLabel(), "Level " + std::to_string(index + 1));
        EXPECT_FALSE(ui->IsBackButtonDisabled());  // the back key reaches the screen from now on
        world.StepFor(0.8);
        EXPECT_EQ(NextLabel(), "Level " + std::to_string(index + 2));
        screen->OnClickNextButton();
        world.StepFor(0.5);
        EXPECT_FALSE(screen->IsOpen());
    }
}

TEST_F(LevelEndScreenTest, WithAnEmptyQueueNextComesAtOnceAndAQueuedPopupComesFirst) {
    // Level 3 (index 2) ends neither its gift block nor its section: the popup path.
    Engine::Task<void> open = Open(2);
    ASSERT_TRUE(world.StepUntil([&] { return open.IsCompleted(); }, 900));
    EXPECT_TRUE(screen->IsNextButtonShown());
    EXPECT_TRUE(log.Contains("LevelEnd  enqueued popup empty True"));
    screen->OnClickNextButton();
    world.StepFor(0.5);

    // A popup queued by a feature during the reveal: shown 0.5 s after the reveal, Next after it.
    int shown = 0;
    Engine::TaskCompletionSource<bool> popupDone;
    PopupAction popup = [&shown, &popupDone]() -> Engine::Task<bool> {
        ++shown;
        return popupDone.Task();
    };
    open = Open(4);
    queue->EnqueuePopup(popup, 1);
    ASSERT_TRUE(world.StepUntil([&] { return log.Contains("LevelEnd  enqueued popup empty False"); }, 900));
    world.StepFor(0.45);
    EXPECT_EQ(shown, 0);
    world.StepFor(0.1);
    EXPECT_EQ(shown, 1);
    world.StepFor(1.0);
    EXPECT_FALSE(screen->IsNextButtonShown());  // the popup is still open
    popupDone.TrySetResult(true);
    queue->OnPopupClosed();
    ASSERT_TRUE(world.StepUntil([&] { return open.IsCompleted(); }, 300));
    EXPECT_TRUE(screen->IsNextButtonShown());
    EXPECT_TRUE(screen->IsShown());
}

TEST_F(LevelEndScreenTest, AGiftBlocksLastLevelOpensTheGiftBoxFirst) {
    // Index 9 fills the first gift block (10 levels): the box opens with the hint price in
    // coins and the level-end screen fades under it; Next waits for the gift.
    Engine::Task<void> open = Open(9);
    ASSERT_TRUE(world.StepUntil([&] { return open.IsCompleted(); }, 900));
    EXPECT_TRUE(giftBox->IsOpen());
    EXPECT_EQ(giftBox->CoinCount, 100);
    EXPECT_EQ(giftBox->ParachuteCount, 0);
    EXPECT_FALSE(screen->IsShown());
    EXPECT_FALSE(screen->IsNextButtonShown());
}

TEST_F(LevelEndScreenTest, TheBlockEndingWithLevelFortyEightGivesParachutes) {
    Engine::Task<void> open = Open(47);
    ASSERT_TRUE(world.StepUntil([&] { return open.IsCompleted(); }, 900));
    EXPECT_TRUE(giftBox->IsOpen());
    EXPECT_EQ(giftBox->ParachuteCount, 10);
    EXPECT_EQ(giftBox->CoinCount, 0);
}

TEST_F(LevelEndScreenTest, ASecondPressOfNextAndTheBackKey) {
    Engine::Task<void> open = Open(2);
    ASSERT_TRUE(world.StepUntil([&] { return open.IsCompleted(); }, 900));
    const int token = game->LevelToken();
    screen->OnClickNextButton();
    screen->OnClickNextButton();
    EXPECT_EQ(game->LevelToken(), token + 1);  // one next level
    EXPECT_EQ(data->HighestPuzzleIndex, 3);     // reloaded from storage on the way out
    EXPECT_EQ(data->Score, 130);
    world.StepFor(0.5);

    // Back once Next is up: the home screen opens with the counters already reloaded.
    open = Open(5);
    ASSERT_TRUE(world.StepUntil([&] { return open.IsCompleted(); }, 900));
    Engine::Input::SimulateKey(Engine::KeyCode::Escape);
    world.Step();
    EXPECT_EQ(homeOpened, 1);
    EXPECT_EQ(data->HighestPuzzleIndex, 6);
    EXPECT_EQ(data->Score, 130);
}

// The home screen's daily rewarded button is checked again at every level end: a level end that
// crosses its show level, or one on a new day after a collect, makes it active in the same
// run, and the leaderboard button learns of it. A new day also shows at the home screen.
TEST_F(LevelEndScreenTest, TheHomeRewardedButtonIsCheckedAgainAtALevelEndAndOnANewDay) {
    using DailyRewarded::MainScreenRewardedButton;
    Engine::DateTime now(2027, 3, 10, 12, 0, 0, 0, Engine::DateTimeKind::Utc);
    NtpDateTime::SetUtcSourceForTests([&now] { return now; });
    auto* rewarded = Engine::GameObject::Create("Rewarded")->AddComponent<MainScreenRewardedButton>();
    std::vector<bool> reported;
    auto token = MainScreenRewardedButton::CheckRewardCompleted().Subscribe([&](bool active) { reported.push_back(active); });
    data->HighestPuzzleIndex = 4;  // one level below the default show level
    world.StepFrames(2);
    EXPECT_FALSE(rewarded->active);

    // Level 5 (index 4) completed: the level end finds five levels done.
    Engine::Task<void> opening = Open(4);
    ASSERT_TRUE(world.StepUntil([&] { return opening.IsCompleted(); }, 1200));
    EXPECT_TRUE(rewarded->active) << "the show level was passed in this run";
    ASSERT_FALSE(reported.empty());
    EXPECT_TRUE(reported.back());

    // Collected today: a level end the same day leaves it off, the next day's turns it on.
    Engine::PlayerPrefs::SetInt(MainScreenRewardedButton::DAILY_REWARDED_DAY_OF_YEAR,
                                MainScreenRewardedButton::DayKey(MainScreenRewardedButton::Today()));
    rewarded->CheckEvent();
    ASSERT_FALSE(rewarded->active);
    screen->OnClickNextButton();
    world.StepFor(1.0);
    Engine::Task<void> sameDay = Open(6);
    ASSERT_TRUE(world.StepUntil([&] { return sameDay.IsCompleted(); }, 1200));
    EXPECT_FALSE(rewarded->active);
    screen->OnClickNextButton();
    world.StepFor(1.0);
    now = now.AddDays(1);
    Engine::Task<void> nextDay = Open(7);
    ASSERT_TRUE(world.StepUntil([&] { return nextDay.IsCompleted(); }, 1200));
    EXPECT_TRUE(rewarded->active);

    // At home past midnight without a level end: the button is checked as the home shows it.
    Engine::PlayerPrefs::SetInt(MainScreenRewardedButton::DAILY_REWARDED_DAY_OF_YEAR,
                                MainScreenRewardedButton::DayKey(MainScreenRewardedButton::Today()));
    rewarded->CheckEvent();
    ASSERT_FALSE(rewarded->active);
    now = now.AddDays(1);
    rewarded->Show();
    EXPECT_TRUE(rewarded->active);
    NtpDateTime::SetUtcSourceForTests(nullptr);
}

}  // namespace
