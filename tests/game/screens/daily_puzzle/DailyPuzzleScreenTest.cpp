/*
 * Exercises the daily puzzle calendar from a clock set to 20 May 2026: the month and day it opens
 * on, what playing a day costs, what solving one stores and pays, and how the month page looks.
 * The fixture builds the screen on the progression rig and counts puzzle starts through a service
 * callback, so no puzzle is really played. Tests that need solved days write them to the store
 * before opening the screen, then let time pass for the animations and read both the widgets and
 * the stored state. A parameterised fixture adds a renderer and saves pictures at three screen
 * sizes.
 */
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/FontLibrary.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/RenderBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Screen.h"
#include "engine/ui/text/Text.h"
#include "game/core/data/GameDataController.h"
#include "game/screens/daily_puzzle/DailyPuzzleScreenManager.h"
#include "tests/game/progression/ProgressionRig.h"
#include "tests/support/DrawingOnDemand.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

using namespace ProgressionTest;
using namespace DailyPuzzle;
using Engine::DateTime;
using ScreenManager::DailyPuzzleScreenManager;
using States = FrameDailyPuzzlePiecesStateManager;

class DailyPuzzleScreenTest : public ProgressionRig {
protected:
    void SetUp() override {
        ProgressionRig::SetUp();
        // The clock is fixed before the screen exists, so nothing in the screen's start can see
        // the real date.
        States::SetTodayForTests(DateTime(2026, 5, 20, 10, 0));
        DailyPuzzleScreenManager::Services() = {};
        // The callback captures this fixture, while the services outlive it; TearDown has to clear
        // them before the fixture goes away.
        DailyPuzzleScreenManager::Services().startDailyPuzzle = [this] { ++started; };
        Engine::GameObject* object = Engine::GameObject::Create("DailyPuzzleScreenManager");
        AddDailyPuzzleScreenManager(object);
        screen = object->GetComponent<DailyPuzzleScreenManager>();
        world->Step();
    }
    void TearDown() override {
        // Services and the test clock are static state: left set, they would carry a dead
        // fixture's callback and a false date into the next test.
        DailyPuzzleScreenManager::Services() = {};
        States::SetTodayForTests(std::nullopt);
        ProgressionRig::TearDown();
    }
    void Open() {
        screen->OpenScreenFromMainButton();
        // Gives the opening time to finish before a test reads or presses anything.
        Pass(0.6);
    }
    DailyPuzzleScreenManager* screen = nullptr;
    int started = 0;
};

TEST_F(DailyPuzzleScreenTest, OpensOnTodaysPieceOfTheCurrentMonthAndPlaysIt) {
    Open();
    ASSERT_EQ(screen->pages.size(), 53u);
    // Pages count from 0 with the current month last, so 53 pages put May at 52; that is also why
    // next is disabled and previous is not.
    EXPECT_EQ(screen->selectedPage, 52);
    EXPECT_EQ(screen->monthText->GetText(), "MAY 2026");
    EXPECT_FALSE(screen->nextButton->Interactable());
    EXPECT_TRUE(screen->previousButton->Interactable());
    ASSERT_TRUE(screen->SelectedDate());
    // The clock stands at 10:00, but the selected day carries no time of day, so it equals the
    // bare date.
    EXPECT_EQ(*screen->SelectedDate(), DateTime(2026, 5, 20));
    EXPECT_EQ(screen->badgeWeekday->GetText(), "WED");
    EXPECT_TRUE(screen->playButton->gameObject()->ActiveSelf());
    screen->playButton->Press();
    EXPECT_EQ(started, 1);
}

// The calendar follows the clock: reopened on a later day it selects that day, free to play;
// reopened in a new month, or left open across the month's end, it has the new month's page.
TEST_F(DailyPuzzleScreenTest, TheCalendarFollowsTheDayAndTheMonthAcrossReopensAndWhileOpen) {
    Open();
    ASSERT_EQ(*screen->SelectedDate(), DateTime(2026, 5, 20));
    screen->CloseScreen();
    Pass(1.0);
    struct Step {
        DateTime today;
        bool reopen;  // else the screen stays open across the change
        size_t pages;
        const char* month;
    };
    // Each new month adds one page: 53 in May, 54 in June, 55 in July. The 30 June step is there
    // to leave the screen open just before midnight, and the July step then crosses the month's
    // end without reopening.
    const Step steps[] = {{DateTime(2026, 5, 21, 9, 0), true, 53, "MAY 2026"},
                          {DateTime(2026, 6, 1, 9, 0), true, 54, "JUNE 2026"},
                          {DateTime(2026, 6, 30, 23, 0), true, 54, "JUNE 2026"},
                          {DateTime(2026, 7, 1, 0, 5), false, 55, "JULY 2026"}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.today.ToString("yyyy-MM-dd"));
        States::SetTodayForTests(step.today);
        if (step.reopen) Open();
        else Pass(1.0);
        ASSERT_TRUE(screen->IsOpen());
        EXPECT_EQ(screen->pages.size(), step.pages);
        EXPECT_EQ(screen->selectedPage, static_cast<int>(step.pages) - 1);
        EXPECT_EQ(screen->monthText->GetText(), step.month);
        ASSERT_TRUE(screen->SelectedDate());
        EXPECT_EQ(*screen->SelectedDate(), step.today.Date());
        EXPECT_EQ(screen->playLabel->GetText(), texts->GetLocalizedValue("play")) << "today's day is free";
        // Compares addresses, which works because step is a reference into the array. The third
        // step skips the close so that the fourth finds the screen open; the fourth does not close
        // it either, as the play button is pressed after the loop.
        if (step.reopen && &step != &steps[2]) {
            screen->CloseScreen();
            Pass(1.0);
        }
    }
    const int diamonds = data->DiamondCredit;
    screen->playButton->Press();
    EXPECT_EQ(started, 1);
    // The balance is compared with the one read just before the press, so a charge for the current
    // day would show here.
    EXPECT_EQ(data->DiamondCredit, diamonds);
}

TEST_F(DailyPuzzleScreenTest, APastDayCostsThreeDiamondsOnceAndAFutureDayCannotBePlayed) {
    // Five diamonds cover one past day at 3 and leave 2, too few for a second charge, so a
    // repeated payment could not go unnoticed.
    data->DiamondCredit = 5;
    Open();
    FrameController* may = screen->SelectedFrame();
    int day3 = -1, day25 = -1;
    // Pieces are selected by their index in the frame, not by day number, so the indexes of the
    // 3rd and the 25th are looked up through the layout's dates.
    for (int i = 0; i < kPuzzlePieceCount; ++i) {
        if (may->layout.dates[i] == DateTime(2026, 5, 3)) day3 = i;
        if (may->layout.dates[i] == DateTime(2026, 5, 25)) day25 = i;
    }
    screen->SelectPiece(day25);
    EXPECT_FALSE(screen->playButton->gameObject()->ActiveSelf());
    EXPECT_EQ(screen->panelText->GetText(), texts->GetLocalizedValue("daily_puzzle_future"));
    screen->SelectPiece(day3);
    EXPECT_EQ(screen->playLabel->GetText(), texts->GetLocalizedValue("play") + "  x3");
    screen->playButton->Press();
    EXPECT_EQ(started, 1);
    EXPECT_EQ(data->DiamondCredit, 2);
    // The payment is remembered for the day itself, which is what lets the later press start the
    // puzzle without diamonds.
    EXPECT_TRUE(States::IsFree({DateTime(2026, 5, 3), 0}));
    screen->ShowScreen();  // back from the puzzle, unfinished
    Pass(0.5);
    screen->playButton->Press();  // paid once: free from now on
    EXPECT_EQ(data->DiamondCredit, 2);
    EXPECT_EQ(started, 2);
}

TEST_F(DailyPuzzleScreenTest, ThePuzzleEndStoresTheDayFillsTheSliderAndRecordsACompleteMonthOnce) {
    // Every day of May but the 20th already solved with 5 pieces each (150 in all).
    std::vector<int> states(31, 5);
    // Index 19 is the 20th, as the list starts with day 1 at index 0. The other 30 days at 5
    // pieces make 150.
    states[19] = 0;
    States::SaveState(States::GetDailyPuzzlePrefKey(2026, 5), states);
    Open();
    screen->collectedPuzzlePieces = 14;  // 10 fit under 160, 4 turn into coins
    int coins = data->CoinCredit;
    // RecordSolvedDay was not called first here, so the end has to store the day and pay its coins
    // by itself.
    screen->OpenScreenFromGameplayPuzzleEnd();
    Pass(15);
    EXPECT_FALSE(screen->IsPuzzleEndRunning());
    // The day keeps its full 14 pieces although only 10 count towards the frame: 150 + 14 = 164,
    // shown as 160, with the other 4 paid as coins.
    EXPECT_EQ(States::GetState(DateTime(2026, 5, 1))[19], 14);
    EXPECT_EQ(data->CoinCredit, coins + 4 * kCoinsPerPiece);
    EXPECT_FLOAT_EQ(screen->sliderFills[3]->fillAmount, 1);
    EXPECT_EQ(screen->totalText->GetText(), "160");
    EXPECT_EQ(ArtworkStateManager::GetArtworkState(), (std::vector<std::string>{"Artwork_2026_5"}));
    EXPECT_TRUE(screen->giftButtons[3]->Interactable());  // the last gift is ready
    // The month's artwork is celebrated with its text, until the player collects it.
    EXPECT_TRUE(screen->IsCollectPanelShown());
    EXPECT_EQ(screen->collectInfoText->GetText(), texts->GetArtworkInfo("Artwork_2026_5"));
    Engine::Text* collectLabel = screen->collectButton->gameObject()->GetComponentInChildren<Engine::Text>();
    ASSERT_NE(collectLabel, nullptr);
    EXPECT_EQ(collectLabel->GetText(), "Collect");
    screen->collectButton->Press();
    Pass(1);
    EXPECT_FALSE(screen->collectPanel->gameObject()->ActiveSelf());

    // Playing the day again completes nothing new.
    screen->collectedPuzzlePieces = 2;
    screen->OpenScreenFromGameplayPuzzleEnd();
    Pass(10);
    // The list still holds one artwork: a month that is already complete is not recorded a second
    // time.
    EXPECT_EQ(ArtworkStateManager::GetArtworkState().size(), 1u);
}


// The solved day and the coins of its pieces past the full frame are stored with the puzzle's
// completion, before its end is shown; the end's flights pay nothing, and the day pays once.
TEST_F(DailyPuzzleScreenTest, TheSolvedDayAndItsCoinsAreStoredAtTheCompletionAndTheEndOnlyShowsThem) {
    std::vector<int> states(31, 5);
    states[19] = 0;
    States::SaveState(States::GetDailyPuzzlePrefKey(2026, 5), states);
    Open();
    screen->collectedPuzzlePieces = 14;
    const int coins = data->CoinCredit;
    {
        // The day is recorded inside an open transaction, as part of a larger completion. The
        // inner block ends the transaction before the reload below, and the commit is what brings
        // the day and its coins to the disk together.
        Engine::PlayerPrefs::Transaction completion;
        screen->RecordSolvedDay();
        EXPECT_TRUE(completion.Commit());
    }
    Engine::PlayerPrefs::ReloadForTests();  // only what reached the disk
    // After the reload a value that lived only in memory would be gone, so these two checks prove
    // the writes were committed before the end was shown.
    EXPECT_EQ(States::GetState(DateTime(2026, 5, 1))[19], 14);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(GameDataController::kCoinCreditKey), coins + 4 * kCoinsPerPiece);
    screen->OpenScreenFromGameplayPuzzleEnd();
    Pass(15);
    EXPECT_EQ(data->CoinCredit, coins + 4 * kCoinsPerPiece) << "the pieces' flights credit nothing";
    screen->RecordSolvedDay();
    EXPECT_EQ(data->CoinCredit, coins + 4 * kCoinsPerPiece) << "a day pays once";
}

TEST_F(DailyPuzzleScreenTest, TheGameplayNoticeShowsOnceAtItsLevelAndOnlyWhereItCanBeShown) {
    SetCompletedLevels(200);
    // SetUp leaves showFeatureNotice empty. The call must then return false and leave the stored
    // mark at 0, or the player would lose a notice that never appeared.
    EXPECT_FALSE(screen->DecideAndShowGameplayNotification());  // nothing to show it with: kept
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(DailyPuzzleScreenManager::GAMEPLAY_NOTI_SHOW_PLAYER_PREF_KEY, 0), 0);
    std::vector<std::string> shown;
    DailyPuzzleScreenManager::Services().showFeatureNotice = [&](const std::string&, const std::string& a, const std::string& b) {
        shown.push_back(a + " / " + b);
    };
    // One level short of 200 is still refused, now with a callback in place, which pins the
    // threshold from below.
    SetCompletedLevels(199);
    EXPECT_FALSE(screen->DecideAndShowGameplayNotification());
    SetCompletedLevels(200);
    EXPECT_TRUE(screen->DecideAndShowGameplayNotification());
    // The call returns true at once but the notice comes about 3 seconds later: nothing after 2.9,
    // shown by 3.1.
    Pass(2.9);
    EXPECT_TRUE(shown.empty());
    Pass(0.2);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], texts->GetLocalizedValue("daily_puzzle_gameplay_noti_text1") + " / " +
                            texts->GetLocalizedValue("gameplay_noti_check_from_main_menu"));
    EXPECT_FALSE(screen->DecideAndShowGameplayNotification());
}

class DailyPuzzleScreenshotTest : public DailyPuzzleScreenTest,
                                  public TestSupport::DrawingOnDemand,
                                  public ::testing::WithParamInterface<std::pair<int, int>> {
protected:
    void TearDown() override {
        // The renderer is stopped first, while the objects it draws still exist; the base TearDown
        // then takes the rig down.
        StopRenderer();
        DailyPuzzleScreenTest::TearDown();
    }
};

// The month page with a few days solved, kept as build/<dir>/artifacts/daily-puzzle-*.png.
TEST_P(DailyPuzzleScreenshotTest, TheMonthPageShowsTheArtworkThroughTheSolvedDays) {
    const auto [width, height] = GetParam();
    // The size is set before the renderer starts and the screen opens, so the frame is laid out
    // and drawn at the size under test.
    Engine::Screen::SetSize(width, height);
    ASSERT_TRUE(StartRenderer());
    std::vector<int> states(31, 0);
    // Eight days at 3 pieces give the total of 24 checked below, which fills the first slider part
    // and a fifth of the second.
    for (int d : {0, 1, 2, 4, 7, 8, 11, 14}) states[d] = 3;
    States::SaveState(States::GetDailyPuzzlePrefKey(2026, 5), states);
    Open();
    Pass(0.5);
    // Drawing is switched on only for the single step whose frame is saved; the long waits before
    // it need no pictures.
    renderer->enabled = true;
    world->Step();
    ASSERT_EQ(software.Frame().width(), width);
    EXPECT_TRUE(renderer->SaveFrame((Artifacts() / ("daily-puzzle-" + std::to_string(width) + "x" + std::to_string(height) + ".png")).string()));
    EXPECT_EQ(screen->totalText->GetText(), "24");
    EXPECT_FLOAT_EQ(screen->sliderFills[0]->fillAmount, 1);
    EXPECT_FLOAT_EQ(screen->sliderFills[1]->fillAmount, 0.2f);

    // The collect panel of the month, kept as artwork-collect-*.png.
    renderer->enabled = false;
    // Called directly, since a month with 24 pieces is far from complete and would not bring up
    // the panel by itself.
    screen->ShowAndAnimateCollectedArtwork();
    Pass(2);
    renderer->enabled = true;
    world->Step();
    EXPECT_TRUE(renderer->SaveFrame((Artifacts() / ("artwork-collect-" + std::to_string(width) + "x" + std::to_string(height) + ".png")).string()));
}

// Two portrait sizes of the same 9:16 shape at different resolutions, and one wide 4:3 size. The
// size is part of each picture's name, so the runs do not overwrite one another.
INSTANTIATE_TEST_SUITE_P(PhoneAndTablet, DailyPuzzleScreenshotTest,
                         ::testing::Values(std::pair{1080, 1920}, std::pair{360, 640}, std::pair{1024, 768}));

}  // namespace
