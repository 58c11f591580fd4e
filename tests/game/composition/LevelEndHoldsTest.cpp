// The level end in the whole game, on the paths that used to let go of the board or the back
// key while it ran: the first level's how-to-play tutorial, a parachute that finds the last
// word, a shuffle and the jar's gift screen ending while the level ends. On every frame from
// the last word until the level-end screen offers its Next, the plate is held and Escape (pressed
// on every one of those frames) leaves nothing; then the next level starts once. A single press
// at any one frame, or one that reaches the level end's own entries while a screen left the holds
// set aside, waits for the screen's Next too, and home after a level end (a regular level's or
// the daily puzzle's) shows none of the board's buttons.

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Input.h"
#include "game/board/boosters/MultipleRandomBooster.h"
#include "game/board/boosters/ShuffleBooster.h"
#include "game/board/extras/ExtraWordsScreenManager.h"
#include "game/board/grid/GridSystem.h"
#include "game/board/grid/PuzzleTile2D.h"
#include "game/board/level/AutoPlayer.h"
#include "game/board/level/GameManager.h"
#include "game/board/plate/PlateSystem.h"
#include "game/composition/GameScenes.h"
#include "game/core/data/GameDataController.h"
#include "game/core/navigation/InputHolds.h"
#include "game/core/navigation/UIManager.h"
#include "game/puzzle/model/PuzzleMetaData.h"
#include "game/screens/level_end/LevelEndScreenManager.h"
#include "game/board/extras/DictionaryButton.h"
#include "game/screens/daily_puzzle/DailyPuzzleScreenManager.h"
#include "game/screens/home/MainScreenManager.h"
#include "platform/consent/ConsentService.h"
#include "tests/game/composition/SeenScreens.h"
#include "tests/game/composition/StartGame.h"
#include "tests/game/composition/StartWheel.h"
#include "tests/support/Offline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

using Engine::PlayerPrefs;
using Manager::GameManager;
using Manager::MenuType;

class LevelEndHoldsTest : public ::testing::Test {
protected:
    // A player who has completed `levelsDone` levels, with the boosters' and gifts' one-time
    // screens behind them (a new player keeps them all ahead).
    void Start(int levelsDone, int freeParachutes) {
        TestSupport::KeepNetworkServicesOnTheMachine();
        PlayerPrefs::DeleteAll();
        if (levelsDone > 0) {
            PlayerPrefs::SetInt(GameDataController::kHighestPuzzleIndexKey, levelsDone);
            PlayerPrefs::SetInt(Booster::MultipleRandomBooster::kFreeCountKey, freeParachutes);
            CompositionTest::StoreOneTimeScreensSeen();
        }
        PlayerPrefs::Save();
        world.emplace();
        CompositionTest::InstallAWednesdayForTheLiveEvents();
        ASSERT_TRUE(CompositionTest::StartTheMainScene(*world, 1));
        player = CompositionTest::TheAutomatedPlayer(*world, false);
        game = GameManager::instance().Get();
        completedToken = GameManager::LevelCompleted().Subscribe([this](int level, PuzzleType) {
            completed.push_back(level);
        });
        startedToken = GameManager::LevelStarted().Subscribe([this](int level, PuzzleType) { started.push_back(level); });
        ASSERT_TRUE(world->StepUntil([&] { return game->IsLevelOpen() && PlateDealt(); }, 60 * 60));
    }

    static bool PlateDealt() {
        PlateSystem* plate = PlateSystem::instance().Get();
        return plate && !plate->collectableLetters.empty();
    }
    static Puzzle& CurrentPuzzle() { return *PuzzleMetaData::instance()->currentPuzzle; }
    static std::vector<std::u16string> HiddenWords() {
        std::vector<std::u16string> words;
        for (const PuzzleWord& w : CurrentPuzzle().puzzleWords) {
            if (!w.isFound) words.push_back(w.word);
        }
        return words;
    }

    // Steps frame by frame from the level's last word until the level-end screen shows its
    // Next, pressing Escape on every frame, then lets the player press Next; checks that the
    // level end held the plate and the back key throughout and that the next level started
    // once.
    void ExpectHeldThroughTheLevelEnd(int levelIndex) {
        ASSERT_TRUE(world->StepUntil([&] { return !completed.empty(); }, 60 * 30)) << "the level ends";
        auto* ui = Manager::UIManager::instance().Get();
        auto* levelEnd = ScreenManager::LevelEndScreenManager::instance().Get();
        ASSERT_NE(levelEnd, nullptr);
        int frames = 0;
        while (!levelEnd->IsNextButtonShown() && frames < 60 * 60) {
            ++frames;
            const std::string at = "frame " + std::to_string(frames) + " of the level end";
            ASSERT_TRUE(PlateSystem::instance()->IsPlateBlocked()) << at;
            // The back key may only answer a screen that opened over the level end, never the
            // gameplay's own entry (which would leave for home).
            if (ui->ActiveMenu() == MenuType::Gameplay) {
                ASSERT_TRUE(ui->IsBackButtonDisabled()) << at;
            }
            Engine::Input::SimulateKey(Engine::KeyCode::Escape);
            world->Step();
            ASSERT_TRUE(game->IsLevelEnding() || !game->IsLevelOpen()) << at;
        }
        ASSERT_TRUE(levelEnd->IsNextButtonShown()) << "the level-end screen offers Next";
        EXPECT_EQ(completed, std::vector<int>{levelIndex}) << "one level end";
        EXPECT_EQ(GameDataController::instance()->HighestPuzzleIndex, levelIndex) << "the level end leaves memory alone";
        // The player takes Next; the next level starts once, with the counters read back.
        ASSERT_TRUE(world->StepUntil([&] { return started.size() == 2; }, 60 * 30)) << "the next level starts";
        world->StepFor(5);
        EXPECT_EQ(started, (std::vector<int>{levelIndex, levelIndex + 1}));
        EXPECT_EQ(GameDataController::instance()->HighestPuzzleIndex, levelIndex + 1);
        EXPECT_EQ(PlayerPrefs::GetInt(GameDataController::kHighestPuzzleIndexKey, 0), levelIndex + 1);
        EXPECT_EQ(completed.size(), 1u);
        // The level end let go of everything it held.
        EXPECT_TRUE(game->LevelEndHold().Held().Empty());
    }

    // The board's dictionary button: out of sight and untappable.
    static bool DictionaryButtonGone() {
        Booster::DictionaryButton* dictionary = Booster::DictionaryButton::Current();
        if (!dictionary) return true;
        const float y = dictionary->rectTransform->AnchoredPosition().y;
        return !dictionary->IsClickable() && std::abs(y - dictionary->hidePositionY) < 0.5f;
    }
    // Home in front, with none of the board's buttons left on it.
    void ExpectHomeWithoutBoardButtons(const std::string& after) {
        auto* home = Manager::MainScreenManager::instance().Get();
        ASSERT_TRUE(world->StepUntil([&] { return home->IsShown(); }, 60 * 10)) << "home after " << after;
        world->StepFor(1.5);  // every slide has ended
        EXPECT_TRUE(DictionaryButtonGone()) << "the dictionary button is on home after " << after;
        EXPECT_FALSE(game->IsLevelOpen()) << after;
    }

    std::optional<Engine::World> world;
    Engine::ScopedLogCapture log;
    Board::AutoPlayer* player = nullptr;
    GameManager* game = nullptr;
    std::vector<int> completed;
    std::vector<int> started;
    Engine::EventToken completedToken;
    Engine::EventToken startedToken;
};

// A new player's first level: the tutorial's last step ends with the level, and its overlay
// closes 0.2 s into the level end.
TEST_F(LevelEndHoldsTest, TheFirstLevelsTutorialLeavesTheLevelEndItsHold) {
    Start(0, 0);
    ExpectHeldThroughTheLevelEnd(0);
}

// The free parachute finds the last word; its 3.5 s unblock and 4.5 s back key come while the
// level ends.
TEST_F(LevelEndHoldsTest, AParachuteThatFindsTheLastWordLeavesTheLevelEndItsHold) {
    Start(7, 1);
    player->SetEnabled(false);
    auto* chutes = Booster::MultipleRandomBooster::instance().Get();
    ASSERT_TRUE(world->StepUntil([&] { return !chutes->boosterTiles.empty(); }, 60 * 10)) << "the drop chose its tile";
    PuzzleTile2D* landing = chutes->boosterTiles.front();
    ASSERT_FALSE(landing->puzzleWordStrings.empty());
    const std::u16string last = landing->puzzleWordStrings.front();
    // Every other word found; the last one's other letters already shown by crossing words.
    for (const std::u16string& word : HiddenWords()) {
        if (word != last) game->LookUpWordInPuzzle(word);
    }
    for (PuzzleTile2D* tile : GridSystem::instance()->tilesDic[last]) {
        if (tile != landing) tile->state = PuzzleTileState::Found;
    }
    ASSERT_TRUE(completed.empty());
    player->SetEnabled(true);
    ExpectHeldThroughTheLevelEnd(7);
}

// The last word is found in the frame the shuffle is tapped: the shuffle ends 0.3 s into the
// level end.
TEST_F(LevelEndHoldsTest, AShuffleEndingDuringTheLevelEndLeavesItsHold) {
    Start(7, 0);
    player->SetEnabled(false);
    std::vector<std::u16string> hidden = HiddenWords();
    ASSERT_GE(hidden.size(), 2u);
    for (size_t i = 0; i + 1 < hidden.size(); ++i) game->LookUpWordInPuzzle(hidden[i]);
    world->StepFor(1);
    game->LookUpWordInPuzzle(hidden.back());
    Booster::ShuffleBooster::instance()->OnClick();
    player->SetEnabled(true);
    ExpectHeldThroughTheLevelEnd(7);
}

// The jar's gift screen is up when the last word is found and closes while the level ends.
TEST_F(LevelEndHoldsTest, TheJarsGiftScreenClosingDuringTheLevelEndLeavesItsHold) {
    Start(7, 0);
    player->SetEnabled(false);
    std::vector<std::u16string> hidden = HiddenWords();
    for (size_t i = 0; i + 1 < hidden.size(); ++i) game->LookUpWordInPuzzle(hidden[i]);
    world->StepFor(1);
    auto* jar = ScreenManager::ExtraWordsScreenManager::instance().Get();
    ASSERT_NE(jar, nullptr);
    jar->OpenScreen(ScreenManager::ExtraWordsScreenManager::OpenType::ByUser);
    world->StepFor(1);
    ASSERT_TRUE(jar->IsOpen());
    game->LookUpWordInPuzzle(hidden.back());
    world->Step();
    jar->CloseScreen();
    player->SetEnabled(true);
    ExpectHeldThroughTheLevelEnd(7);
}

// One press of the back key, at any single frame from the level's last word on: nothing leaves
// the level end before its screen offers Next, and the press that leaves it then reaches home
// without the board's dictionary button.
TEST_F(LevelEndHoldsTest, ABackKeyAtAnyFrameOfTheLevelEndWaitsForItsScreenAndLeavesNoBoardButton) {
    const int levelIndex = 2;
    for (int pressAt = 0;; ++pressAt) {
        completed.clear();
        started.clear();
        world.reset();
        Start(levelIndex, 0);
        ASSERT_TRUE(world->StepUntil([&] { return !completed.empty(); }, 60 * 30)) << "the level ends";
        // From the last word the player only presses the back key.
        player->SetEnabled(false);
        auto* levelEnd = ScreenManager::LevelEndScreenManager::instance().Get();
        auto* home = Manager::MainScreenManager::instance().Get();
        bool offered = false;
        for (int f = 0; f < pressAt && !offered; ++f) {
            world->Step();
            offered = levelEnd->IsNextButtonShown();
        }
        if (offered) break;  // every frame before the way out has had its press
        const std::string at = "a press at frame " + std::to_string(pressAt) + " of the level end";
        Engine::Input::SimulateKey(Engine::KeyCode::Escape);
        ASSERT_TRUE(world->StepUntil([&] {
            EXPECT_FALSE(home->IsShown() && !levelEnd->IsNextButtonShown()) << "home before the level-end screen, after " << at;
            return levelEnd->IsNextButtonShown() || home->IsShown();
        }, 60 * 60)) << at;
        ASSERT_TRUE(levelEnd->IsNextButtonShown()) << at;
        ASSERT_EQ(started, std::vector<int>{levelIndex}) << at;
        if (pressAt % 50 == 0 || pressAt < 3) {
            // The way out taken with the back key: home, and no board button on it.
            world->StepFor(0.5);
            Engine::Input::SimulateKey(Engine::KeyCode::Escape);
            ASSERT_NO_FATAL_FAILURE(ExpectHomeWithoutBoardButtons("the level end's back key"));
        }
    }
}

// A screen over the level end that leaves the holds set aside when it goes (its entry removed
// without giving them back): a press then reaches the level end's own entries, which do nothing
// until its screen offers Next.
TEST_F(LevelEndHoldsTest, APressReachingTheLevelEndsEntriesBeforeItsNextDoesNothing) {
    struct Overlay {
        void Close() {}
    } overlay;
    const auto action = Manager::BackAction::Bind(&overlay, &Overlay::Close, "TestOverlay");
    Start(2, 0);
    ASSERT_TRUE(world->StepUntil([&] { return !completed.empty(); }, 60 * 30)) << "the level ends";
    player->SetEnabled(false);
    auto* ui = Manager::UIManager::instance().Get();
    auto* levelEnd = ScreenManager::LevelEndScreenManager::instance().Get();
    auto* home = Manager::MainScreenManager::instance().Get();
    for (int frame = 0; frame < 60 * 60 && !levelEnd->IsNextButtonShown(); ++frame) {
        ui->AddToBackButtonStack(action, MenuType::ExtraWordScreen);
        ui->RemoveFromBackButtonStack(action, true);
        Engine::Input::SimulateKey(Engine::KeyCode::Escape);
        world->Step();
        ASSERT_FALSE(home->IsShown()) << "home at frame " << frame << " of the level end";
        ASSERT_TRUE(game->IsLevelEnding() || !game->IsLevelOpen()) << "frame " << frame;
    }
    ASSERT_TRUE(levelEnd->IsNextButtonShown());
    EXPECT_EQ(started, std::vector<int>{2});
}

// The daily puzzle's end goes to its calendar; closed from there, home shows none of the
// board's buttons.
TEST_F(LevelEndHoldsTest, TheDailyPuzzlesEndLeavesNoBoardButtonOnHome) {
    TestSupport::KeepNetworkServicesOnTheMachine();
    PlayerPrefs::DeleteAll();
    CompositionTest::StorePlayerPastTheDailyPuzzle();
    CompositionTest::StoreOneTimeScreensSeen();
    PlayerPrefs::Save();
    world.emplace();
    CompositionTest::InstallAWednesdayForTheLiveEvents();
    ASSERT_TRUE(CompositionTest::StartAtHome(*world));
    game = GameManager::instance().Get();
    completedToken = GameManager::LevelCompleted().Subscribe([this](int level, PuzzleType) { completed.push_back(level); });
    auto* daily = ScreenManager::DailyPuzzleScreenManager::instance().Get();
    ASSERT_NE(daily, nullptr);
    daily->OpenScreenFromMainButton();
    world->StepFor(1.0);
    daily->CloseScreenAndPlayDailyPuzzle();
    ASSERT_TRUE(world->StepUntil([&] { return game->IsLevelOpen() && PlateDealt(); }, 60 * 20)) << "the daily puzzle starts";
    world->StepFor(2.0);
    for (const std::u16string& word : HiddenWords()) game->LookUpWordInPuzzle(word);
    ASSERT_TRUE(world->StepUntil([&] { return !completed.empty(); }, 60 * 30)) << "the daily puzzle ends";
    ASSERT_TRUE(world->StepUntil([&] { return daily->IsOpen(); }, 60 * 30)) << "its calendar opens";
    world->StepFor(3.0);
    // The player leaves the calendar with the back key.
    ASSERT_TRUE(world->StepUntil([&] {
        if (!daily->IsOpen()) return true;
        Engine::Input::SimulateKey(Engine::KeyCode::Escape);
        return false;
    }, 60 * 30)) << "the calendar closes";
    ASSERT_NO_FATAL_FAILURE(ExpectHomeWithoutBoardButtons("the daily puzzle"));
}

}  // namespace
