/*
 * Checks how a single popup opens and closes through the popup manager: when each step happens,
 * what is hidden beneath it and brought back, and who is told of the close. The tests start an
 * opening, let the simulated world run for a set time and then look at the popup, the back stack
 * and the screens below. Openings share one close callback, so several tests stack popups to show
 * whose callback runs. The last ones make an opening fail at different stages and check what it
 * leaves behind.
 */
#include "engine/async/Tasks.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Input.h"
#include "engine/ui/Screen.h"
#include "game/core/data/GameConstants.h"
#include "tests/game/core/navigation/NavigationTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Manager::MenuType;
using NavigationTest::Behaviours;
using NavigationTest::Moment;
using NavigationTest::NavigationScene;
using NavigationTest::Timeline;

constexpr MenuType kCoins = MenuType::CoinPacksOfferPopUp;
constexpr MenuType kWeekly = MenuType::WeeklyEventPopUp;

// Only these two ids get content for every test here; a test that needs a missing or unsuitable
// screen picks another id.
class PopupFrameworkTest : public NavigationScene {
protected:
    void SetUp() override {
        NavigationScene::SetUp();
        NavigationTest::RegisterPopup(kCoins);
        NavigationTest::RegisterPopup(kWeekly);
    }
    // Returns before any time is stepped, so a test can look at the popup in the middle of its
    // opening.
    Engine::Task<bool> Open(MenuType id, Engine::Action onClose = {}) { return popups->OpenPopup(id, onClose); }
    // Opens and runs until the popup is fully open.
    NavigationTest::TestPopup* OpenFully(MenuType id, Engine::Action onClose = {}) {
        Engine::Task<bool> opening = Open(id, std::move(onClose));
        RunFor(1.0);
        // Result is read only once the task is known to be complete. EXPECT is used because the
        // ASSERT macros need a function that returns void.
        EXPECT_TRUE(opening.IsCompleted() && opening.Result());
        return PopupOf(id);
    }
    static float Alpha(NavigationTest::TestPopup* popup) { return popup->canvasGroup->alpha; }
    static Engine::Vector2 Panel(NavigationTest::TestPopup* popup) { return popup->innerPanel->AnchoredPosition(); }
};

// Moments are seconds from the start of the timeline, measured on the unscaled clock.
struct OpenTimelineCase {
    const char* name;
    float timeScale;
    // The waits are real time; the fade and the slide follow the game's time scale.
    std::vector<Moment> moments;
};

class PopupOpenTimeline : public PopupFrameworkTest, public ::testing::WithParamInterface<OpenTimelineCase> {};

TEST_P(PopupOpenTimeline, StepsComeInOrderOnTheClock) {
    // Set before the opening, so that the whole sequence runs at this speed.
    Engine::Time::SetTimeScale(GetParam().timeScale);
    Engine::Task<bool> opening = Open(kCoins);
    // The popup is built within the call to Open, so it can be found before the first frame.
    NavigationTest::TestPopup* popup = PopupOf(kCoins);
    ASSERT_NE(popup, nullptr);
    // This field keeps the authored order while the canvas itself is raised to PopUpOrder; closing
    // puts 5 back on the canvas.
    EXPECT_EQ(popup->canvasSortingOrder, 5);  // as authored, kept for the close

    // The watches are added before the start so that something already true, such as home being
    // hidden, is recorded at 0. Their names must match those in the expected moments.
    Timeline timeline(world);
    timeline.Watch("home hidden", [&] { return home->HideCount() == 1; });
    timeline.Watch("back entry", [&] { return ui->ActiveMenu() == kCoins; });
    timeline.Watch("on top", [&] { return popup->canvas->sortingOrder == GameConstants::PopUpOrder; });
    timeline.Watch("filled", [&] { return Behaviours()[kCoins].initCalls == 1; });
    timeline.Watch("faded in", [&] { return Alpha(popup) >= 1.0f; });
    timeline.Watch("open sound", [&] { return Played("PopupOpen"); });
    timeline.Watch("opened", [&] { return opening.IsCompleted(); });
    timeline.Start();
    // Runs past the latest expected moment, 1.60 seconds at half speed.
    timeline.Run(2.0);

    NavigationTest::ExpectTimeline(timeline, GetParam().moments);
    EXPECT_TRUE(opening.Result());
    EXPECT_FLOAT_EQ(Panel(popup).x, 0);
    EXPECT_FLOAT_EQ(Panel(popup).y, 0);
    EXPECT_FALSE(home->IsShown());
    Engine::Time::SetTimeScale(1);
}

// The two waits of 0.05 seconds are the same in both cases, so the popup is on top at 0.10. The
// fade takes 0.25 seconds of game time: 0.10 + 0.25 = 0.35, or 0.10 + 0.50 = 0.60 at half speed.
// The last 0.5 doubles in the same way, giving 0.35 + 0.5 = 0.85 and 0.60 + 1.0 = 1.60.
INSTANTIATE_TEST_SUITE_P(
    Scales, PopupOpenTimeline,
    ::testing::Values(OpenTimelineCase{"NormalTime",
                                       1.0f,
                                       {{"home hidden", 0},
                                        {"back entry", 0.05},
                                        {"on top", 0.10},
                                        {"filled", 0.10},
                                        {"faded in", 0.35},
                                        {"open sound", 0.35},
                                        {"opened", 0.85}}},
                      OpenTimelineCase{"HalfSpeed",
                                       0.5f,
                                       {{"home hidden", 0},
                                        {"back entry", 0.05},
                                        {"on top", 0.10},
                                        {"filled", 0.10},
                                        {"faded in", 0.60},
                                        {"open sound", 0.60},
                                        {"opened", 1.60}}}),
    [](const ::testing::TestParamInfo<OpenTimelineCase>& info) { return std::string(info.param.name); });

// The back entry goes at once, and home returns while the panel is still on its way out. The slide
// lasts from 0.05 to 0.55, and the object is switched off 0.10 later. The fade ends only at 1.05,
// so alpha keeps changing for 0.4 seconds on an inactive object.
TEST_F(PopupFrameworkTest, CloseSlidesOutThenHidesWhileTheFadeRunsOn) {
    NavigationTest::TestPopup* popup = OpenFully(kCoins);
    Engine::Tasks::Forget(popup->CloseScreen());

    Timeline timeline(world);
    timeline.Watch("entry removed", [&] { return ui->ActiveMenu() == MenuType::MainMenu; });
    timeline.Watch("home shown", [&] { return home->ShowCount() == 1; });
    timeline.Watch("close sound", [&] { return Played("PopupClose"); });
    // The panel leaves upwards and counts as parked once it is a full screen height from its
    // resting place at 0.
    timeline.Watch("parked", [&] { return Panel(popup).y >= static_cast<float>(Engine::Screen::Height()); });
    timeline.Watch("inactive", [&] { return !popup->gameObject()->ActiveSelf(); });
    timeline.Watch("order restored", [&] { return popup->canvas->sortingOrder == 5; });
    timeline.Watch("transparent", [&] { return Alpha(popup) <= 0.0f; });
    timeline.Start();
    timeline.Run(1.5);

    NavigationTest::ExpectTimeline(timeline, {{"entry removed", 0},
                                              {"home shown", 0.05},
                                              {"close sound", 0.05},
                                              {"parked", 0.55},
                                              {"order restored", 0.65},
                                              {"inactive", 0.65},
                                              {"transparent", 1.05}});
    EXPECT_TRUE(home->IsShown());
}

TEST_F(PopupFrameworkTest, BackKeyClosesThePopupFromItsFirstWaitOn) {
    std::vector<std::string> calls;
    Engine::Task<bool> opening = Open(kCoins, [&] { calls.push_back("closed"); });
    // The popup joins the back stack 0.05 seconds after the call, so this first key press finds
    // the stack empty.
    Engine::Input::SimulateKey(Engine::KeyCode::Escape);
    world.Step(NavigationTest::kFrame);
    EXPECT_EQ(ui->ActiveMenu(), MenuType::MainMenu);  // nothing to close yet: quit confirmation asked for

    RunFor(0.05);
    ASSERT_EQ(ui->ActiveMenu(), kCoins);
    Engine::Input::SimulateKey(Engine::KeyCode::Escape);
    // The key arrives while the opening is still going on. The close must win: the callback runs
    // once, and the rest of the opening must not make the popup active again.
    RunFor(1.5);
    EXPECT_EQ(ui->ActiveMenu(), MenuType::MainMenu);
    EXPECT_EQ(calls, std::vector<std::string>{"closed"});
    EXPECT_FALSE(PopupOf(kCoins)->gameObject()->ActiveSelf());
}

// Without a callback the close shows the home screen itself. With one it only calls back, which
// lets a popup queue put its next popup up without home appearing in between.
TEST_F(PopupFrameworkTest, ACallbackLeavesTheHomeScreenToTheCaller) {
    int closed = 0;
    NavigationTest::TestPopup* popup = OpenFully(kCoins, [&] { ++closed; });
    EXPECT_EQ(home->HideCount(), 1);
    Engine::Tasks::Forget(popup->CloseScreen());
    RunFor(1.0);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(home->ShowCount(), 0);
}

// Opening the upper popup overwrites the shared callback, and closing it does not clear it. The
// lower popup's close therefore runs the upper one's callback a second time, and "lower" is never
// recorded.
TEST_F(PopupFrameworkTest, UpperPopupsCallbackReplacesTheLowerOnes) {
    std::vector<std::string> calls;
    NavigationTest::TestPopup* lower = OpenFully(kCoins, [&] { calls.push_back("lower"); });
    NavigationTest::TestPopup* upper = OpenFully(kWeekly, [&] { calls.push_back("upper"); });
    EXPECT_EQ(home->HideCount(), 1);  // over another popup nothing is hidden

    Engine::Tasks::Forget(upper->CloseScreen());
    RunFor(1.0);
    Engine::Tasks::Forget(lower->CloseScreen());
    RunFor(1.0);
    // Kept as the game does it: one shared callback, the latest opening's.
    EXPECT_EQ(calls, (std::vector<std::string>{"upper", "upper"}));
    EXPECT_EQ(home->ShowCount(), 0);
}

TEST_F(PopupFrameworkTest, UpperPopupWithoutCallbackMakesTheLowerCloseReshowByActiveMenu) {
    std::vector<std::string> calls;
    NavigationTest::TestPopup* lower = OpenFully(kCoins, [&] { calls.push_back("lower"); });
    // Opening without a callback empties the shared one, so the lower popup loses its own as well.
    NavigationTest::TestPopup* upper = OpenFully(kWeekly);
    Engine::Tasks::Forget(upper->CloseScreen());
    RunFor(1.0);
    EXPECT_EQ(home->ShowCount(), 0);  // ActiveMenu was the lower popup
    // The lower popup's entry is removed first, which makes the main menu active again; with no
    // callback left, the close shows the screen that belongs to that menu.
    Engine::Tasks::Forget(lower->CloseScreen());
    RunFor(1.0);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(home->ShowCount(), 1);
}

struct BeneathCase {
    const char* name;
    MenuType beneath;
};

// The popup chooses what to hide by the active menu, so each case only has to put a different id
// on the back stack.
class PopupOverScreen : public PopupFrameworkTest, public ::testing::WithParamInterface<BeneathCase> {};

TEST_P(PopupOverScreen, HidesAndReshowsWhatLiesBeneath) {
    // The action does nothing because these tests never go back to this entry; only its menu id
    // matters.
    Manager::BackAction screen(Engine::Action::Named(this, "Beneath", [] {}), "Beneath");
    ui->AddToBackButtonStack(screen, GetParam().beneath);
    std::vector<std::string> levelEndButtons;
    // The handlers write to levelEndButtons by reference. The vector is declared before both
    // tokens and is therefore destroyed after them.
    Engine::EventToken hided = ScreenManager::ButtonsScreenManager::LevelEndScreenButtonsHided().Subscribe(
        [&] { levelEndButtons.push_back("hidden"); });
    Engine::EventToken showed = ScreenManager::ButtonsScreenManager::LevelEndScreenButtonsShowed().Subscribe(
        [&] { levelEndButtons.push_back("shown"); });

    NavigationTest::TestPopup* popup = OpenFully(kCoins);
    bool gameplay = GetParam().beneath == MenuType::Gameplay;
    bool atLevelEnd = GetParam().beneath == MenuType::LevelEnd;
    // Each screen is held back in its own way: over gameplay the grid takes no clicks and the
    // plate is blocked, at level end that screen is hidden, and over the shop none of these
    // change.
    EXPECT_EQ(grid->IsClickEnabled(), !gameplay);
    EXPECT_EQ(plate->IsPlateBlocked(), gameplay);
    EXPECT_EQ(levelEnd->IsShown(), !atLevelEnd);
    // The home screen is not the active menu in these cases, so it must be left alone.
    EXPECT_EQ(home->HideCount(), 0);

    Engine::Tasks::Forget(popup->CloseScreen());
    RunFor(1.0);
    EXPECT_TRUE(grid->IsClickEnabled());
    EXPECT_FALSE(plate->IsPlateBlocked());
    EXPECT_TRUE(levelEnd->IsShown());
    EXPECT_EQ(levelEndButtons, atLevelEnd ? (std::vector<std::string>{"hidden", "shown"}) : std::vector<std::string>{});
    EXPECT_EQ(ui->ActiveMenu(), GetParam().beneath);
}

INSTANTIATE_TEST_SUITE_P(Screens, PopupOverScreen,
                         ::testing::Values(BeneathCase{"Gameplay", MenuType::Gameplay},
                                           BeneathCase{"LevelEnd", MenuType::LevelEnd},
                                           BeneathCase{"Shop", MenuType::ShopScreen}),
                         [](const ::testing::TestParamInfo<BeneathCase>& info) { return std::string(info.param.name); });

// Closing only deactivates the popup, so the second opening returns the same object, still under
// the main canvas, and the build count stays at 1.
TEST_F(PopupFrameworkTest, PopupIsBuiltOnceAndReused) {
    NavigationTest::TestPopup* first = OpenFully(kCoins);
    Engine::Tasks::Forget(first->CloseScreen());
    RunFor(1.0);
    NavigationTest::TestPopup* second = OpenFully(kCoins);
    EXPECT_EQ(first, second);
    EXPECT_EQ(Behaviours()[kCoins].builds, 1);
    EXPECT_EQ(first->gameObject()->Parent(), ui->MainCanvas.Get());
}

TEST_F(PopupFrameworkTest, SecondTapOnCloseRunsTheCallbackOnce) {
    int closed = 0;
    NavigationTest::TestPopup* popup = OpenFully(kCoins, [&] { ++closed; });
    popup->closeButton->Press();
    // No frame passes between the presses, so the second one arrives while the first close is
    // still under way.
    popup->closeButton->Press();
    RunFor(1.0);
    EXPECT_EQ(closed, 1);
}

TEST_F(PopupFrameworkTest, MissingContentReportsFailure) {
    Engine::ScopedLogCapture log;
    Engine::Task<bool> opening = Open(MenuType::RatePopUp);  // no test registers it
    // The failure is known within the call, so the task is complete without a step. The home
    // screen has not been hidden by then and needs no restoring.
    ASSERT_TRUE(opening.IsCompleted());
    EXPECT_FALSE(opening.Result());
    EXPECT_TRUE(log.Contains("PopupScreenManager RatePopUp error---->no content is registered under 'RatePopUp'",
                             Engine::LogLevel::Error));
    EXPECT_EQ(home->HideCount(), 0);
}

// The content builds without error but has no popup component. It must not be entered in popUps,
// where a later opening could take it for a usable popup.
TEST_F(PopupFrameworkTest, ContentWithoutAPopupReportsFailure) {
    Engine::ContentRegistry::Register("ATTGiftPopUp", [](Engine::GameObject* parent) {
        return Engine::GameObject::CreateWith<Engine::RectTransform>("NotAPopup", parent);
    });
    Engine::ScopedLogCapture log;
    Engine::Task<bool> opening = Open(MenuType::ATTGiftPopUp);
    ASSERT_TRUE(opening.IsCompleted());
    EXPECT_FALSE(opening.Result());
    EXPECT_TRUE(log.Contains("has no popup component"));
    EXPECT_TRUE(popups->popUps.empty());
}

TEST_F(PopupFrameworkTest, FailedInitUndoesTheOpening) {
    Behaviours()[kCoins].initThrows = true;
    int closed = 0;
    Engine::ScopedLogCapture log;
    Engine::Task<bool> opening = Open(kCoins, [&] { ++closed; });
    // The content is filled 0.10 seconds in. By then home is hidden, the back entry added and the
    // canvas raised, so each of these has to be undone.
    RunFor(0.5);
    ASSERT_TRUE(opening.IsCompleted());
    EXPECT_FALSE(opening.Result());
    EXPECT_TRUE(log.Contains("OpenScreen() CoinPacksOfferPopUp the popup's content did not load", Engine::LogLevel::Error));
    // Off the back stack, closed, and the home screen back.
    EXPECT_TRUE(ui->backButtonNavigationStack().empty());
    EXPECT_EQ(ui->ActiveMenu(), MenuType::MainMenu);
    EXPECT_FALSE(PopupOf(kCoins)->gameObject()->ActiveSelf());
    EXPECT_EQ(PopupOf(kCoins)->canvas->sortingOrder, 5);
    // A callback was given, yet home comes back by itself: a popup that never opened does not
    // report a close, and the shared callback is emptied without being called.
    EXPECT_EQ(home->ShowCount(), 1);
    EXPECT_FALSE(PopupScreenBase::OnClose());
    EXPECT_EQ(closed, 0);
}

TEST_F(PopupFrameworkTest, DestroyedWhileOpeningEndsTheOpening) {
    Engine::Task<bool> opening = Open(kCoins);
    // The fade runs from 0.10 to 0.35 seconds, so the object disappears under a running animation.
    // The opening must still end, with false, and not leave its caller waiting.
    RunFor(0.2);  // inside the fade
    Engine::GameObject::Destroy(PopupOf(kCoins)->gameObject());
    RunFor(1.0);
    ASSERT_TRUE(opening.IsCompleted());
    EXPECT_FALSE(opening.Result());
    EXPECT_EQ(PopupOf(kCoins), nullptr);
}

}  // namespace
