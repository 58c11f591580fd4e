/*
 * Checks how the UI manager handles its back stack, input holds and overlays, using fake screens
 * that take their own entry off the stack when closed. A table runs pushes, removals, holds and
 * blocks in order, then compares the lists of actions, operation names and menu ids, which are
 * kept side by side and can differ in length. Other tests simulate Escape and then step the world,
 * so that the press, the wait after it and the published active menu can be followed frame by
 * frame. The last suite builds a manager on its own after setting the screen size, since that size
 * decides between phone and tablet.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Input.h"
#include "engine/ui/Screen.h"
#include "game/core/navigation/UIManager.h"
#include "tests/game/core/navigation/NavigationTestSupport.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Manager::BackAction;
using Manager::MenuType;
using Manager::UIManager;
using NavigationTest::NavigationScene;

// A screen whose close takes its own entry off the back stack, as screens do.
struct FakeScreen {
    MenuType id;
    // Goes into the manager's list of operation names, which is kept apart from the list of
    // actions.
    std::string operation;
    // Lets a test tell a press that closed the screen from one that was ignored.
    int closes = 0;
    // Binds the address of this screen, so the screen must stay where it is for as long as its
    // action is on the stack.
    BackAction Action() { return BackAction::Bind(this, &FakeScreen::Close, operation); }
    void Close() {
        ++closes;
        // The action is built anew for the removal, so the entry is found by equality and not by
        // identity. Passing false lets the removal disable a back key again that an earlier push
        // had set aside.
        UIManager::instance()->RemoveFromBackButtonStack(Action(), false);
    }
};

// Adds a back press and three screens to the navigation scene, which supplies the world, the
// manager and the buttons that the tests look at.
class UIManagerTest : public NavigationScene {
protected:
    // Simulates Escape and runs one frame for the manager to react to it. The frame length also
    // moves the clock on which the wait between two presses is measured, so tests of that wait
    // choose it themselves.
    void PressBack(double frame = NavigationTest::kFrame) {
        Engine::Input::SimulateKey(Engine::KeyCode::Escape);
        world.Step(frame);
    }
    // Table cases refer to these screens by index. The vector is not resized after construction,
    // which keeps the addresses bound into the actions valid.
    std::vector<FakeScreen> screens{{MenuType::ShopScreen, "CloseShop"},
                                    {MenuType::SettingsScreen, "CloseSettings"},
                                    {MenuType::ProfileMenu, "CloseProfile"}};
};

// One step of a table case. The screen index matters for the push and remove kinds; the kinds that
// act on a hold ignore it and leave it at 0.
struct StackOp {
    enum Kind {
        Push,
        // Unlike Push, this leaves a held back key disabled.
        PushQuiet,
        Remove,
        // Unlike Remove, this does not put a back key hold in force again that a push had set
        // aside.
        RemoveIgnoring,
        DisableBack,
        EnableBack,
        Block,
        Unblock,
        DisableBackOther,
        EnableBackOther,
        UnblockOther
    } kind;
    int screen = 0;
};

// A sequence of operations with the state expected after the last one. Nothing is compared in
// between, so a case that cares about a middle state has to end there.
struct StackCase {
    const char* name;
    std::vector<StackOp> ops;
    std::vector<int> actions;  // screens whose actions are on the stack, bottom first
    // Operation names, bottom first. The list can be longer than the actions, because pushing an
    // action again adds its name a second time.
    std::vector<std::string> names;
    // Menu ids, bottom first. The last one is the active menu, and an empty list stands for the
    // main menu.
    std::vector<MenuType> ids;
    bool backDisabled;
};

// WithParamInterface only adds the parameter. TestWithParam would bring in a second test base
// class beside the one the fixture already has.
class BackStackTable : public UIManagerTest, public ::testing::WithParamInterface<StackCase> {};

// Applies the operations in order and then compares everything the getters show, so an operation
// that disturbs an unrelated list is noticed too.
TEST_P(BackStackTable, EndsInTheExpectedState) {
    const StackCase& c = GetParam();
    // Two owners of holds: the one most cases use, and another that must not release it.
    Manager::InputHold owner("owner");
    // Both holds live until the end of the test, so a hold that is still in force during the
    // comparisons belongs to a living owner.
    Manager::InputHold other("other");
    for (const StackOp& op : c.ops) {
        FakeScreen& s = screens[static_cast<size_t>(op.screen)];
        switch (op.kind) {
            case StackOp::Push: ui->AddToBackButtonStack(s.Action(), s.id); break;
            case StackOp::PushQuiet: ui->AddToBackButtonStackWithoutBackButtonDisabled(s.Action(), s.id); break;
            case StackOp::Remove: ui->RemoveFromBackButtonStack(s.Action(), false); break;
            case StackOp::RemoveIgnoring: ui->RemoveFromBackButtonStack(s.Action(), true); break;
            case StackOp::DisableBack: ui->DisableBackButton(owner); break;
            case StackOp::EnableBack: ui->EnableBackButton(owner); break;
            case StackOp::Block: ui->BlockInput(owner); break;
            case StackOp::Unblock: ui->UnBlockInput(owner); break;
            case StackOp::DisableBackOther: ui->DisableBackButton(other); break;
            case StackOp::EnableBackOther: ui->EnableBackButton(other); break;
            case StackOp::UnblockOther: ui->UnBlockInput(other); break;
        }
    }
    // Built from the screens after the operations have run; the comparison therefore rests on the
    // equality of actions with the same owner and method.
    std::vector<BackAction> expectedActions;
    for (int i : c.actions) expectedActions.push_back(screens[static_cast<size_t>(i)].Action());
    EXPECT_EQ(ui->backButtonNavigationStack(), expectedActions);
    EXPECT_EQ(ui->backButtonNavigationStackString(), c.names);
    EXPECT_EQ(ui->activeMenuNavigationStackString(), c.ids);
    // With the ids Shop and Settings the active menu has to be Settings. An empty list is handled
    // first because back() on an empty vector is undefined.
    EXPECT_EQ(ui->ActiveMenu(), c.ids.empty() ? MenuType::MainMenu : c.ids.back());
    EXPECT_EQ(ui->IsMainMenuActive(), c.ids.empty());
    EXPECT_EQ(ui->IsBackButtonDisabled(), c.backDisabled);
}

using K = StackOp::Kind;
constexpr MenuType Shop = MenuType::ShopScreen;
constexpr MenuType Settings = MenuType::SettingsScreen;

// Pushing screens 0, 1, 0 leaves the actions 1, 0 but three names and three ids, since only the
// action is moved. For the back key, take a hold followed by pushes of 0 and 1: the first push
// sets the hold aside, and removing 1 puts it in force again although 0 is still on the stack. The
// function at the end turns each case name into the test name, so names must be unique and hold
// only characters that gtest accepts there.
INSTANTIATE_TEST_SUITE_P(
    Cases, BackStackTable,
    ::testing::Values(
        StackCase{"EmptyStackMeansHome", {}, {}, {}, {}, false},
        // The repeated action moves to the top; its earlier name and id stay.
        StackCase{"PushingAnActionAgainMovesOnlyTheAction",
                  {{K::Push, 0}, {K::Push, 1}, {K::Push, 0}},
                  {1, 0},
                  {"CloseShop", "CloseSettings", "CloseShop"},
                  {Shop, Settings, Shop},
                  false},
        // The top id goes, not the one pushed with the removed action.
        StackCase{"RemovingBelowTheTopDropsTheTopId",
                  {{K::Push, 0}, {K::Push, 1}, {K::Remove, 0}},
                  {1},
                  {"CloseSettings"},
                  {Shop},
                  false},
        StackCase{"RemovingAnAbsentActionDoesNothing", {{K::Push, 0}, {K::Remove, 1}}, {0}, {"CloseShop"}, {Shop}, false},
        StackCase{"PushSetsAsideAHeldBackKey", {{K::DisableBack}, {K::Push, 0}}, {0}, {"CloseShop"}, {Shop}, false},
        StackCase{"NextRemovalDisablesItAgain", {{K::DisableBack}, {K::Push, 0}, {K::Push, 1}, {K::Remove, 1}},
                  {0}, {"CloseShop"}, {Shop}, true},
        StackCase{"RemovalIgnoringTheBackKeyLeavesItEnabled",
                  {{K::DisableBack}, {K::Push, 0}, {K::RemoveIgnoring, 0}}, {}, {}, {}, false},
        // An unblock releases only its owner's block: the held back key stays held.
        StackCase{"UnblockInBetweenKeepsAHeldBackKey",
                  {{K::DisableBack}, {K::Push, 0}, {K::Unblock}, {K::Remove, 0}}, {}, {}, {}, true},
        StackCase{"AnotherOwnersUnblockKeepsTheBlocksBackKey", {{K::Block}, {K::UnblockOther}}, {}, {}, {}, true},
        StackCase{"AnotherOwnersEnableKeepsTheBackKeyHeld", {{K::DisableBack}, {K::EnableBackOther}}, {}, {}, {},
                  true},
        StackCase{"TheBackKeyWorksOnceEveryOwnerReleased",
                  {{K::DisableBack}, {K::DisableBackOther}, {K::EnableBack}, {K::EnableBackOther}}, {}, {}, {},
                  false},
        StackCase{"QuietPushLeavesTheBackKeyDisabled", {{K::DisableBack}, {K::PushQuiet, 0}}, {0}, {"CloseShop"},
                  {Shop}, true},
        StackCase{"UnblockKeepsABackKeyDisabledBeforeTheBlock", {{K::DisableBack}, {K::Block}, {K::Unblock}}, {}, {},
                  {}, true},
        StackCase{"UnblockEnablesABackKeyEnabledBeforeTheBlock",
                  {{K::Block}, {K::DisableBack}, {K::Unblock}}, {}, {}, {}, false},
        // The second block is ignored, so the back-key state of the first one is restored.
        StackCase{"SecondBlockKeepsTheFirstBlocksBackKeyState",
                  {{K::Block}, {K::DisableBack}, {K::Block}, {K::Unblock}}, {}, {}, {}, false}),
    [](const ::testing::TestParamInfo<StackCase>& info) { return std::string(info.param.name); });

// A screen with a panel of its own (the language screen's list of all languages) pushes two
// operations of one owner: they are two entries, and each close takes off its own.
TEST_F(UIManagerTest, TwoOperationsOfOneOwnerAreTwoEntries) {
    struct TwoPanels {
        void CloseScreen() {}
        void ClosePanel() {}
    } owner;
    const BackAction screen = BackAction::Bind(&owner, &TwoPanels::CloseScreen, "CloseScreen");
    const BackAction panel = BackAction::Bind(&owner, &TwoPanels::ClosePanel, "ClosePanel");
    // The owner alone does not make two actions equal; the bound method counts as well.
    EXPECT_FALSE(screen == panel);
    EXPECT_TRUE(panel == BackAction::Bind(&owner, &TwoPanels::ClosePanel, "ClosePanel"));
    UIManager* ui = UIManager::instance().Get();
    // Both entries carry the same menu id, so the id cannot tell them apart and the removals below
    // depend on the actions.
    ui->AddToBackButtonStack(screen, MenuType::SelectLanguageScreen);
    ui->AddToBackButtonStack(panel, MenuType::SelectLanguageScreen);
    ASSERT_EQ(ui->backButtonNavigationStack().size(), 2u);
    ui->RemoveFromBackButtonStack(panel, false);
    ui->RemoveFromBackButtonStack(screen, false);
    EXPECT_TRUE(ui->backButtonNavigationStack().empty());
    EXPECT_EQ(ui->ActiveMenu(), MenuType::MainMenu);
}

// One block reaches the covering panel, the plate, the shop buttons and the back key together.
// Each is checked again after the release, as one left blocked would lock the player out of that
// part.
TEST_F(UIManagerTest, InputBlockCoversTouchesAndStopsThePlateAndShopButtons) {
    Manager::InputHold owner("owner");
    ui->BlockInput(owner);
    EXPECT_TRUE(ui->IsInputBlocked());
    EXPECT_TRUE(ui->BlockInputPanel->ActiveSelf());
    EXPECT_TRUE(plate->IsPlateBlocked());
    EXPECT_FALSE(buttons->AreShopButtonsEnabled());
    EXPECT_TRUE(ui->IsBackButtonDisabled());

    ui->UnBlockInput(owner);
    EXPECT_FALSE(ui->IsInputBlocked());
    EXPECT_FALSE(ui->BlockInputPanel->ActiveSelf());
    EXPECT_FALSE(plate->IsPlateBlocked());
    EXPECT_TRUE(buttons->AreShopButtonsEnabled());
    EXPECT_FALSE(ui->IsBackButtonDisabled());
}

// Pushes Shop, Settings and Profile, so the first press closes Profile. The presses after it probe
// the wait, whose limit of one second is itself still inside the wait.
TEST_F(UIManagerTest, BackKeyClosesTheTopScreenThenWaitsMoreThanOneSecond) {
    for (FakeScreen& s : screens) ui->AddToBackButtonStack(s.Action(), s.id);

    // Frames of 0.25 s: scaled time follows exactly (longer frames are clamped).
    PressBack(0.25);
    EXPECT_EQ(screens[2].closes, 1);
    EXPECT_EQ(ui->ActiveMenu(), MenuType::SettingsScreen);
    EXPECT_TRUE(ui->IsBackPressDisabled());

    // Counting from the accepted press, this frame ends at 0.25 s, the two empty frames lead to
    // 0.75 s, and the next press lands on 1.0 s.
    PressBack(0.25);  // 0.25 s later
    for (int i = 0; i < 2; ++i) world.Step(0.25);
    PressBack(0.25);  // exactly 1.0 s later: still ignored
    EXPECT_EQ(screens[1].closes, 0);

    // The two ignored presses must not have restarted the wait, or this one would be ignored as
    // well.
    PressBack(NavigationTest::kFrame);  // just over 1.0 s
    EXPECT_EQ(screens[1].closes, 1);
    EXPECT_EQ(ui->ActiveMenu(), MenuType::ShopScreen);
}

TEST_F(UIManagerTest, DisabledBackKeyIgnoresPresses) {
    ui->AddToBackButtonStack(screens[0].Action(), screens[0].id);
    Manager::InputHold owner("owner");
    // The hold is taken after the push on purpose: a push sets an earlier hold aside, and the
    // press would then close the screen.
    ui->DisableBackButton(owner);
    PressBack();
    EXPECT_EQ(screens[0].closes, 0);
    // An ignored press does not start the wait, so the key responds at once when the hold is
    // released.
    EXPECT_FALSE(ui->IsBackPressDisabled());
}

TEST_F(UIManagerTest, BackToTheHomeScreenClearsLeftoverNames) {
    // Pushed and removed under two names, as a screen that names its operation differently
    // at each end would: the removal finds no name to take out.
    FakeScreen owner{MenuType::ShopScreen, "unused"};
    // The same bound action is wrapped under two operation names below. The removal still finds
    // the entry, because the stack compares the action, while the list of names is searched by
    // name.
    Engine::Action close = Engine::Action::Bind(&owner, &FakeScreen::Close);
    // The top action closes both screens; an equal action is built anew for its own entry.
    Engine::Action closeBoth = Engine::Action::Named(&owner, "CloseAll", [this, close, &owner] {
        // This entry lies below the top, so its removal takes the top id, Settings, and the next
        // removal takes Shop. No id is left then, which is the state that triggers the clearing.
        ui->RemoveFromBackButtonStack(BackAction(close, "RemovedAs"), false);
        // The empty body does no harm: named actions match by owner and name, not by what they
        // run.
        ui->RemoveFromBackButtonStack(BackAction(Engine::Action::Named(&owner, "CloseAll", [] {}), "CloseAll"), false);
    });
    ui->AddToBackButtonStack(BackAction(close, "PushedAs"), MenuType::ShopScreen);
    ui->AddToBackButtonStack(BackAction(closeBoth, "CloseAll"), MenuType::SettingsScreen);
    // Without the clearing, "PushedAs" would stay behind with no action and no id.
    PressBack();
    EXPECT_TRUE(ui->activeMenuNavigationStackString().empty());
    EXPECT_TRUE(ui->backButtonNavigationStack().empty());
    EXPECT_TRUE(ui->backButtonNavigationStackString().empty());
}

// An exception from a screen must not escape the frame. The entry stays on the stack because the
// action failed before removing it, and since the wait is not started the next press can try
// again.
TEST_F(UIManagerTest, FailingBackActionIsLoggedAndLeavesPressesArmed) {
    Engine::ScopedLogCapture log;
    FakeScreen owner{MenuType::ShopScreen, "Broken"};
    ui->AddToBackButtonStack(BackAction(Engine::Action::Named(&owner, "Broken", [] {
                                 throw std::runtime_error("the screen is gone");
                             }),
                                        "Broken"),
                             MenuType::ShopScreen);
    PressBack();
    EXPECT_TRUE(log.Contains("Back action Broken failed: the screen is gone", Engine::LogLevel::Error));
    EXPECT_FALSE(ui->IsBackPressDisabled());
    EXPECT_EQ(ui->ActiveMenu(), MenuType::ShopScreen);
}

// Changes are gathered and published when a frame runs. Pushing Shop and Settings in one frame
// therefore reports only Settings, and removing Settings later reports Shop.
TEST_F(UIManagerTest, ActiveScreenChangedPublishesEachNewTopOncePerFrame) {
    std::vector<MenuType> seen;
    Engine::EventToken token = ui->ActiveScreenChanged().Subscribe([&](const MenuType& m) { seen.push_back(m); });
    EXPECT_EQ(seen, std::vector<MenuType>{MenuType::MainMenu});  // the latest sample, at once

    ui->AddToBackButtonStack(screens[0].Action(), screens[0].id);
    ui->AddToBackButtonStack(screens[1].Action(), screens[1].id);  // same frame: only the last is seen
    world.Step();
    // A frame without a change must publish nothing, otherwise Settings would appear twice in the
    // list.
    world.Step();
    ui->RemoveFromBackButtonStack(screens[1].Action(), false);
    world.Step();
    EXPECT_EQ(seen, (std::vector<MenuType>{MenuType::MainMenu, MenuType::SettingsScreen, MenuType::ShopScreen}));
}

// The text lists the menu ids bottom first and then repeats the last one as the active menu; with
// no ids it names the main menu.
TEST_F(UIManagerTest, NavigationStateTextNamesTheStackAndTheActiveMenu) {
    EXPECT_EQ(ui->NavigationStateText(), "stack=> | activeMenu=>MainMenu");
    ui->AddToBackButtonStack(screens[0].Action(), screens[0].id);
    ui->AddToBackButtonStack(screens[1].Action(), screens[1].id);
    EXPECT_EQ(ui->NavigationStateText(), "stack=>ShopScreen, SettingsScreen | activeMenu=>SettingsScreen");
    ui->ClearAllNavigationStacks();
    EXPECT_EQ(ui->ActiveMenu(), MenuType::MainMenu);
}

// The panels must be hidden before any test calls them. A panel left showing after the start would
// cover the home screen.
TEST_F(UIManagerTest, StartHidesTheOverlays) {
    EXPECT_FALSE(ui->WaitingPanel->ActiveSelf());
    ui->ShowWaitingPanel();
    EXPECT_TRUE(ui->WaitingPanel->ActiveSelf());
    ui->HideWaitingPanel();
    EXPECT_FALSE(ui->WaitingPanel->ActiveSelf());
    EXPECT_FALSE(ui->BlockInputPanel->ActiveSelf());
}

struct AspectCase {
    const char* name;
    int width;
    int height;
    bool tablet;
};

// Uses no navigation scene, because that would already contain a manager made for some other
// screen size.
class PhoneOrTablet : public ::testing::TestWithParam<AspectCase> {};

TEST_P(PhoneOrTablet, DecidedFromTheScreenAtCreation) {
    Engine::World world;
    // Has to come before the manager is added, since the decision is made and logged at that
    // point.
    Engine::Screen::SetSize(GetParam().width, GetParam().height);
    Engine::ScopedLogCapture log;
    Engine::GameObject* object = Engine::GameObject::Create("UIManager");
    Manager::AddUIManager(object);
    EXPECT_EQ(object->GetComponent<UIManager>()->isTablet(), GetParam().tablet);
    EXPECT_TRUE(log.Contains(GetParam().tablet ? "it's a tablet" : "it's a phone"));
}

// The limit is width divided by height, and it belongs to the phones: 1080 / 1920 is 0.5625 and
// still a phone, while 1081 / 1920 is about 0.5630 and already a tablet. The other two cases lie
// well to each side, at 0.45 and 0.75.
INSTANTIATE_TEST_SUITE_P(Screens, PhoneOrTablet,
                         ::testing::Values(AspectCase{"ExactlyNineBySixteenIsAPhone", 1080, 1920, false},
                                           AspectCase{"NarrowerIsAPhone", 720, 1600, false},
                                           AspectCase{"FourByThreeIsATablet", 1536, 2048, true},
                                           AspectCase{"JustWiderIsATablet", 1081, 1920, true}),
                         [](const ::testing::TestParamInfo<AspectCase>& info) { return std::string(info.param.name); });

}  // namespace
