/*
 * Tests the side buttons of the home screen on top of NavigationScene: the spin button with its
 * badge, the leaderboard button and the daily rewarded button. Their state comes from the
 * completed level count in GameDataController, from PlayerPrefs and from the static
 * CheckRewardCompleted event, which tells the leaderboard button whether the rewarded button is
 * active. The tests set these inputs, call Show or raise the event, and let time run before
 * reading positions. The spin clock and HomeServices are static as well, so what a test puts there
 * outlives its own objects unless it is put back.
 */
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "game/core/data/GameDataController.h"
#include "game/rewards/wheel/SpinCounterController.h"
#include "game/screens/home/HomeButtons.h"
#include "game/screens/home/MainScreenRewardedButton.h"
#include "tests/game/core/navigation/NavigationTestSupport.h"

#include <gtest/gtest.h>

namespace {

using Booster::LeaderboardButton;
using Booster::SpinButtonMainScreen;
using DailyRewarded::MainScreenRewardedButton;
using Engine::PlayerPrefs;
using NavigationTest::NavigationScene;

// Creates the object inactive, so that positions and references can be filled in before
// SetActive(true) wakes its components.
Engine::GameObject* MakeButtonObject(const char* name) {
    Engine::GameObject* object = Engine::GameObject::CreateWith<Engine::RectTransform>(name, nullptr, false);
    object->AddComponent<Engine::Image>();
    object->AddComponent<Engine::Button>();
    return object;
}

// Builds a leaderboard button and a spin button by hand and wakes them only once their fields are
// set. The rewarded button is left to the test that needs it.
class HomeButtonsTest : public NavigationScene {
protected:
    void SetUp() override {
        // Wiped before the base scene is set up, so that nothing created there can read values
        // left by an earlier test.
        PlayerPrefs::DeleteAll();
        NavigationScene::SetUp();
        data = Engine::GameObject::Create("GameDataController")->AddComponent<GameDataController>();

        Engine::GameObject* board = MakeButtonObject("LeaderboardButton");
        Engine::GameObject* warning = Engine::GameObject::CreateWith<Engine::RectTransform>("Warning", board);
        static_cast<Engine::RectTransform*>(warning->transform())->SetSizeDelta({400, 50});
        leaderboard = board->AddComponent<LeaderboardButton>();
        leaderboard->showPosition = 700;
        leaderboard->hidePosition = -300;
        leaderboard->warningText = warning->AddComponent<Engine::Text>();
        board->SetActive(true);

        Engine::GameObject* spinObject = MakeButtonObject("SpinButton");
        Engine::GameObject* badge = Engine::GameObject::CreateWith<Engine::RectTransform>("Badge", spinObject);
        spin = spinObject->AddComponent<SpinButtonMainScreen>();
        spin->showPosition = -130;
        spin->hidePosition = 250;
        spin->warnIcon = badge;
        spin->warnIconText = badge->AddComponent<Engine::Text>();
        spinObject->SetActive(true);
        RunFor(0.1);
    }
    // The gates read HighestPuzzleIndex, so setting it stands for having finished that many
    // levels.
    void Completed(int levels) { data->HighestPuzzleIndex = levels; }
    GameDataController* data = nullptr;
    LeaderboardButton* leaderboard = nullptr;
    SpinButtonMainScreen* spin = nullptr;
};

TEST_F(HomeButtonsTest, SideButtonsStartHiddenAndTakeClicksOnlyOnceSlidIn) {
    EXPECT_FLOAT_EQ(spin->Position(), 250);
    EXPECT_FALSE(spin->button->IsInteractable());
    spin->Show();
    RunFor(0.1);
    // A tenth of a second in, the button has left 250 but not reached -130, and it must not take
    // clicks while it moves.
    EXPECT_FALSE(spin->button->IsInteractable());
    EXPECT_NE(spin->Position(), -130);
    RunFor(0.4);
    EXPECT_FLOAT_EQ(spin->Position(), -130);
    EXPECT_TRUE(spin->button->IsInteractable());
    spin->Hide();
    EXPECT_FALSE(spin->button->IsInteractable());  // at once
    RunFor(0.4);
    EXPECT_FLOAT_EQ(spin->Position(), 250);
}

TEST_F(HomeButtonsTest, TheSpinBadgeCountsTheDaysSpinsLeft) {
    using LexoraSpinWheel::SpinCounterController;
    // Fixes today as 27 December 2026, which makes the date stored further down exactly yesterday.
    SpinCounterController::Clock() = [] { return Engine::DateTime(2026, 12, 27, 15, 0, 0); };
    const struct {
        int used;
        bool badge;
        const char* text;
    } cases[] = {{0, true, "6"}, {5, true, "1"}, {6, false, "0"}};
    for (const auto& c : cases) {
        // The used count is set before Show because Show is what refreshes the badge. The text is
        // six less the spins used: 5 used leaves "1", and 6 used leaves "0" with the badge hidden.
        SpinCounterController::SetUsedSpinCount(c.used);
        spin->Show();
        EXPECT_EQ(spin->warnIcon->ActiveSelf(), c.badge) << c.used;
        EXPECT_EQ(spin->warnIconText->GetText(), c.text) << c.used;
    }
    // Six spins counted yesterday: today's six are back before the wheel is opened.
    PlayerPrefs::SetString(SpinCounterController::kSpinCountDateKey, "2026-12-26");
    // The stored count is still 6 from the last case and only its date has changed, so the full
    // six come from the date check in Show.
    spin->Show();
    EXPECT_TRUE(spin->warnIcon->ActiveSelf());
    EXPECT_EQ(spin->warnIconText->GetText(), "6");
}

// The leaderboard button waits for the daily rewarded button, then shows from its level on.
TEST_F(HomeButtonsTest, TheLeaderboardButtonsGates) {
    // The button first shows at 14 completed levels; 33 is the last count before the tutorial
    // becomes due at 34. The case with 20 would pass the level gate, so only the active rewarded
    // button keeps it hidden.
    const struct {
        int completed;
        bool rewardedActive;
        bool shown;
    } cases[] = {
        {0, false, false}, {13, false, false}, {14, false, true}, {33, false, true}, {20, true, false},
    };
    for (const auto& c : cases) {
        Completed(c.completed);
        // Sends the button back to its hidden place first, so that a position left by the previous
        // case cannot pass for a new show.
        leaderboard->Hide();
        RunFor(0.5);
        MainScreenRewardedButton::CheckRewardCompleted().Invoke(c.rewardedActive);
        RunFor(0.5);
        // Exact equality is meant: a button still on its way counts as not shown.
        EXPECT_EQ(leaderboard->Position() == leaderboard->showPosition, c.shown) << c.completed;
    }
}

TEST_F(HomeButtonsTest, BeforeItsFeatureLevelTheLeaderboardOnlyNamesTheLevelToReach) {
    // 20 levels are enough for the button to show but too few for its feature, so a press only
    // brings up the warning.
    Completed(20);
    MainScreenRewardedButton::CheckRewardCompleted().Invoke(false);
    RunFor(0.5);
    leaderboard->button->Press();
    EXPECT_EQ(leaderboard->warningText->GetText(), "daily_puzzle_reach_tutorial");  // no texts loaded: the key
    EXPECT_TRUE(leaderboard->button->IsInteractable());
    RunFor(0.3);
    EXPECT_GT(leaderboard->warningText->color.a, 0.f);
    RunFor(1.0);
    EXPECT_FLOAT_EQ(leaderboard->warningText->color.a, 0.f);
    // The warning ends at its starting height, so a further press begins from the same place.
    EXPECT_FLOAT_EQ(leaderboard->warningText->rectTransform()->AnchoredPosition().y, 0);
}

// The tutorial is due from the feature level; it is stored before the home screen is checked,
// so a screen covering the home screen during its wait loses it for good.
TEST_F(HomeButtonsTest, TheLeaderboardTutorialRunsOnceEvenWhenCovered) {
    int tutorials = 0;
    Booster::HomeServices().openTutorialForButtonForceClick = [&](Engine::Button*, const std::string&) { ++tutorials; };
    Completed(34);
    // Kept in a variable because the same action is needed later to take the cover off the stack.
    Manager::BackAction cover(Engine::Action::Named(this, "Cover", [] {}), "Cover");
    ui->AddToBackButtonStack(cover, Manager::MenuType::PopUp);
    leaderboard->isDailyRewardActive = false;
    leaderboard->Show();
    EXPECT_TRUE(ui->IsInputBlocked());
    // Passes the one-second wait, after which input is released even though the covered home
    // screen got no tutorial.
    RunFor(1.2);
    EXPECT_FALSE(ui->IsInputBlocked());
    EXPECT_TRUE(LeaderboardButton::LeaderboardTutorialShowed());
    EXPECT_EQ(tutorials, 0);
    ui->RemoveFromBackButtonStack(cover, false);
    leaderboard->Show();  // now the plain show
    RunFor(1.5);
    EXPECT_EQ(tutorials, 0);
    EXPECT_FLOAT_EQ(leaderboard->Position(), leaderboard->showPosition);
    // Clears the static hook while the local counter it refers to still exists.
    Booster::HomeServices() = {};
}

TEST_F(HomeButtonsTest, TheLeaderboardTutorialOnTheHomeScreen) {
    int tutorials = 0;
    Booster::HomeServices().openTutorialForButtonForceClick = [&](Engine::Button* b, const std::string&) {
        EXPECT_EQ(b, leaderboard->button.Get());
        ++tutorials;
    };
    Completed(40);
    leaderboard->isDailyRewardActive = false;
    leaderboard->Show();
    // At 0.9 s the first wait is still running. The later 1.2 s bring the total to 2.1 s, past the
    // 1.5 s the tutorial needs.
    RunFor(0.9);
    EXPECT_FLOAT_EQ(leaderboard->Position(), leaderboard->hidePosition);  // waits 1 s, then 0.5 s more
    RunFor(1.2);
    EXPECT_EQ(tutorials, 1);
    EXPECT_TRUE(leaderboard->button->IsInteractable());
    Booster::HomeServices() = {};
}

TEST_F(HomeButtonsTest, TheDailyRewardedButtonIsActiveOnceADayFromItsLevel) {
    Engine::GameObject* object = MakeButtonObject("Rewarded");
    auto* rewarded = object->AddComponent<MainScreenRewardedButton>();
    rewarded->showPosition = 700;
    rewarded->hidePosition = -300;
    // Starts as true so that the false expected in the first case has to come from the event.
    bool reported = true;
    auto token = MainScreenRewardedButton::CheckRewardCompleted().Subscribe([&](bool active) { reported = active; });
    // Four completed levels are too few and five are enough. At five, only a collection made today
    // turns the button off; a stored day other than today leaves it active.
    const struct {
        int completed;
        int stored;  // 0: never collected; 1: today
        bool active;
    } cases[] = {{4, 0, false}, {5, 0, true}, {5, 1, false}, {100, 20000101, true}};
    for (const auto& c : cases) {
        Completed(c.completed);
        // The 1 in the table is a marker swapped for today's key, because the real key depends on
        // the day the test runs.
        PlayerPrefs::SetInt(MainScreenRewardedButton::DAILY_REWARDED_DAY_OF_YEAR,
                            c.stored == 1 ? MainScreenRewardedButton::DayKey(MainScreenRewardedButton::Today()) : c.stored);
        rewarded->CheckEvent();
        EXPECT_EQ(rewarded->active, c.active) << c.completed << " " << c.stored;
        EXPECT_EQ(reported, c.active);
    }
    // Active, but with no rewarded ad ready it stays where it is.
    object->SetActive(true);
    // The last case left the button active, so only the lack of a ready ad can hold it back.
    rewarded->Show();
    RunFor(0.5);
    EXPECT_FALSE(rewarded->ShouldShowEventButton());
    EXPECT_NE(static_cast<Engine::RectTransform*>(object->transform())->AnchoredPosition().y, 700);
}

}  // namespace
