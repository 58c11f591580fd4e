#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Input.h"
#include "engine/ui/RectTransform.h"
#include "game/board/extras/DictionaryButton.h"
#include "game/board/extras/SpecialTiles.h"
#include "game/board/level/AutoPlayer.h"
#include "game/board/level/GameManager.h"
#include "game/board/overlays/GameplayNotices.h"
#include "game/composition/GameScenes.h"
#include "game/core/data/GameDataController.h"
#include "game/core/localization/LanguageDetectController.h"
#include "game/core/localization/LocalizationManager.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/Text.h"
#include "game/core/navigation/UIManager.h"
#include "game/screens/daily_puzzle/DailyPuzzleScreenManager.h"
#include "game/progression/daily_puzzle/DailyPuzzleState.h"
#include "game/screens/level_menu/LevelMenuAdapter.h"
#include "game/screens/level_menu/LevelMenuCityController.h"
#include "game/screens/level_menu/LevelMenuManager.h"
#include "game/screens/profile/ProfileMenuCards.h"
#include "game/screens/profile/ProfileScreenManager.h"
#include "game/screens/home/HomeButtons.h"
#include "game/screens/home/MainScreenManager.h"
#include "platform/analytics/AnalyticsService.h"
#include "platform/consent/ConsentService.h"

#include "tests/game/composition/RotationPopup.h"
#include "tests/game/composition/StartGame.h"
#include "tests/game/composition/StartWheel.h"
#include "tests/support/Offline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// The main scene with a player some levels in, on the home screen.
class ProgressionScreensFromHomeTest : public CompositionTest::WholeGameTest {
protected:
    // Past the daily puzzle's opening level (200), with its home tutorial seen.
    int completedLevels = 210;
    // The daily puzzle's today, whatever the machine's calendar says.
    const Engine::DateTime today{2026, 5, 10, 12, 0, 0};

    void SetUp() override {
        Engine::PlayerPrefs::DeleteAll();
        DailyPuzzle::FrameDailyPuzzlePiecesStateManager::SetTodayForTests(today);
        // The first-time hints of the daily piece, the bonus word and the dictionary button have
        // been seen: nothing covers the board.
        CompositionTest::StoreEnglishPlayerPastEveryTutorial(completedLevels);
        Engine::PlayerPrefs::Save();
        ASSERT_TRUE(CompositionTest::StartTheMainScene(world));
        started = Manager::GameManager::LevelStarted().Subscribe([this](int level, PuzzleType type) { starts.push_back({level, type}); });
        ASSERT_TRUE(CompositionTest::CloseTheStartWheel(world));
    }

    // A tap through the pointer input at the button's centre.
    void Tap(Engine::Button* button) { CompositionTest::Tap(world, button); }
    bool Sent(const char* name) const {
        const auto& events = Platform::AnalyticsService::Instance().Events();
        return std::any_of(events.begin(), events.end(), [&](const auto& e) { return e.name == name; });
    }

    Engine::World world;
    Engine::ScopedLogCapture log;
    Engine::EventToken started;
    std::vector<std::pair<int, PuzzleType>> starts;
};

TEST_F(ProgressionScreensFromHomeTest, TheLevelMenuOpensFromHomeAndItsPlayButtonStartsTheNextLevel) {
    auto menu = LevelMenuManager::instance();
    auto home = Manager::MainScreenManager::instance();
    ASSERT_TRUE(menu && home && home->profileButton);
    // The profile's trip card opens the level menu as the profile's trip tab.
    Tap(home->profileButton->gameObject()->GetComponent<Engine::Button>());
    world.StepFor(1.0);
    ProfileScreenManager* profile = ProfileScreenManager::instance().Get();
    ASSERT_TRUE(profile && profile->IsOpen());
    Tap(profile->levelMenuTripButtonController->button.Get());
    world.StepFor(1.5);
    ASSERT_TRUE(menu->IsOpen());
    LevelMenu::LevelMenuAdapter* adapter = menu->levelMenuAdapter.Get();
    auto* current = adapter->GetItemViewsHolderIfVisible(adapter->currentCityIndex);
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->levelMenuCityController->model->State, LevelMenu::ListMenuCityState::CurrentExpanded);
    Tap(current->levelMenuCityController->PlayButton.Get());
    ASSERT_TRUE(world.StepUntil([&] { return !starts.empty(); }, 60 * 10));
    // The level's start brings the rotation's offer at this count; the player closes it.
    world.StepFor(2.0);
    CompositionTest::CloseTheRotationPopup(world);
    EXPECT_EQ(starts.front(), (std::pair{completedLevels, PuzzleType::RegularPuzzle}));
    EXPECT_TRUE(Sent("c_profile_play_puzzle"));
    EXPECT_FALSE(menu->IsOpen());
    EXPECT_FALSE(profile->IsOpen()) << "the profile closes for the level";
    EXPECT_EQ(Manager::UIManager::instance()->ActiveMenu(), Manager::MenuType::Gameplay) << Manager::UIManager::instance()->NavigationStateText();
    EXPECT_EQ(Manager::UIManager::instance()->backButtonNavigationStack().size(), 1u) << "nothing of the profile is left on the back stack";
}

TEST_F(ProgressionScreensFromHomeTest, TodaysDailyPuzzlePlayedFromHomeFliesItsPiecesIntoTheSliderAndIsStored) {
    auto daily = ScreenManager::DailyPuzzleScreenManager::instance();
    auto home = Manager::MainScreenManager::instance();
    ASSERT_TRUE(daily && home && home->dailyPuzzleButton);
    Tap(home->dailyPuzzleButton.Get());
    world.StepFor(1.0);
    ASSERT_TRUE(daily->IsOpen());
    Tap(daily->playButton.Get());
    ASSERT_TRUE(world.StepUntil([&] { return !starts.empty(); }, 60 * 10));
    EXPECT_EQ(starts.front().second, PuzzleType::DailyPuzzle);
    world.StepFor(0.5);
    ASSERT_TRUE(home->backgroundObject);
    EXPECT_FALSE(home->backgroundObject->ActiveInHierarchy()) << "the home background would cover the board";

    // The level driver plays the selected day: the puzzle of that day's date.
    ASSERT_TRUE(daily->SelectedDate());
    EXPECT_EQ(daily->SelectedDate()->Date(), today.Date());
    EXPECT_TRUE(Sent("c_profile_play_dailypuzzle"));

    // The automated player plays the day's puzzle to its end through the pointer input.
    auto* player = Engine::GameObject::Create(Board::AutoPlayer::kObjectName)->AddComponent<Board::AutoPlayer>();
    player->levelsToPlay = 1;
    player->quitWhenDone = false;
    ASSERT_TRUE(world.StepUntil([&] { return player->CompletedLevels() == 1; }, 60 * 240)) << "swipes: " << player->Swipes();
    EXPECT_GT(player->Swipes(), 0);

    // Back on the month page the day's pieces (the last word's fly off as the level ends) fly
    // into the slider, which then fills.
    ASSERT_TRUE(world.StepUntil([&] { return daily->IsOpen() && daily->IsPuzzleEndRunning(); }, 60 * 20));
    const int collected = daily->collectedPuzzlePieces;
    EXPECT_GT(collected, 0) << "the daily pieces on the grid fly off as their words are found";
    EXPECT_EQ(daily->CurrentpuzzlePieceController.collectedPuzzlePieces, collected);
    ASSERT_TRUE(world.StepUntil([&] { return daily->flyingPiece->gameObject()->ActiveSelf(); }, 60 * 10));
    EXPECT_EQ(daily->piecesText->GetText(), std::to_string(collected - 1));
    ASSERT_TRUE(world.StepUntil([&] { return daily->sliderFills[0]->fillAmount > 0; }, 60 * 20));
    ASSERT_TRUE(world.StepUntil([&] { return !daily->IsPuzzleEndRunning(); }, 60 * 20));
    EXPECT_NEAR(daily->sliderFills[0]->fillAmount, DailyPuzzle::SegmentFill(collected, 0, 20), 1e-4);
    EXPECT_FALSE(Manager::UIManager::instance()->IsInputBlocked());

    // The stored month: today's count, nothing for the other days; today reads as solved.
    const std::vector<int> month = DailyPuzzle::FrameDailyPuzzlePiecesStateManager::GetState(today);
    ASSERT_EQ(month.size(), static_cast<size_t>(Engine::DateTime::DaysInMonth(today.Year(), today.Month())));
    EXPECT_EQ(month[static_cast<size_t>(today.Day() - 1)], collected);
    EXPECT_EQ(std::count(month.begin(), month.end(), 0), static_cast<long>(month.size()) - 1);
    EXPECT_TRUE(DailyPuzzle::FrameDailyPuzzlePiecesStateManager::IsTodaysDailyPuzzleSolved(today));
}

// A player whose level count is the daily puzzle's opening level meets its one-time notice on
// the board of the next level, once.
class DailyPuzzleNoticeInTheGameTest : public ProgressionScreensFromHomeTest {
protected:
    void SetUp() override {
        completedLevels = 200;
        ProgressionScreensFromHomeTest::SetUp();
    }
};

TEST_F(DailyPuzzleNoticeInTheGameTest, TheOneTimeNoticeShowsOnTheBoardAtItsLevel) {
    auto home = Manager::MainScreenManager::instance();
    auto notice = GameplayFeatureUnlockController::instance();
    ASSERT_TRUE(home && home->playButton && notice);
    Tap(home->playButton->gameObject()->GetComponent<Engine::Button>());
    ASSERT_TRUE(world.StepUntil([&] { return !starts.empty(); }, 60 * 10));
    ASSERT_TRUE(world.StepUntil([&] { return notice->IsPlaying(); }, 60 * 10)) << "the notice never showed";
    EXPECT_EQ(notice->icon->sprite, "DailyPuzzle/calendar.svg");
    auto texts = Manager::LocalizationManager::instance();
    ASSERT_TRUE(texts);
    EXPECT_EQ(notice->infoText1->GetText(), texts->GetLocalizedValue("daily_puzzle_gameplay_noti_text1"));
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(ScreenManager::DailyPuzzleScreenManager::GAMEPLAY_NOTI_SHOW_PLAYER_PREF_KEY, 0), 1);
}

}  // namespace
