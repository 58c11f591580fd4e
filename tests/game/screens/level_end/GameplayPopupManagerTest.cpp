/*
 * Drives a GameplayPopupManager through simulated level starts and checks which offer popup opens
 * at which count of completed levels. Tests fill the rotation with EnqueuePopup, and StartLevel
 * then plays one start through and reports the popup it saw. The turn and the used-up count carry
 * over from one start to the next on the same manager, so the order of calls within a test decides
 * the result.
 */
#include "engine/async/Tasks.h"
#include "engine/core/Log.h"
#include "game/screens/level_end/GameplayPopupManager.h"
#include "tests/game/core/navigation/NavigationTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Manager::MenuType;
using NavigationTest::NavigationScene;

constexpr MenuType PiggyBank = MenuType::PiggyBankPopUp;
constexpr MenuType WomensDay = MenuType::WomensDayOfferPopUp;

class GameplayPopupManagerTest : public NavigationScene {
protected:
    void SetUp() override {
        NavigationScene::SetUp();
        NavigationTest::RegisterPopup(PiggyBank);
        NavigationTest::RegisterPopup(WomensDay);
        rotation = Engine::GameObject::Create("GameplayPopupManager")->AddComponent<GameplayPopupManager>();
        // This entry makes Gameplay the active menu while no popup is open. StartLevel depends on
        // it: any other active menu counts as an opened popup.
        Manager::BackAction gameplay(Engine::Action::Named(this, "Gameplay", [] {}), "Gameplay");
        ui->AddToBackButtonStack(gameplay, MenuType::Gameplay);
    }
    // Starts a level with this many completed levels; returns the popup shown, if any, and
    // closes it again.
    MenuType StartLevel(int completed) {
        Engine::Task<bool> check = rotation->CheckAndShowPopupAsync(completed);
        RunFor(1.0);
        EXPECT_TRUE(check.IsCompleted());
        // MainMenu stands for "no popup" here, since the rotation in these tests never holds it.
        MenuType opened = MenuType::MainMenu;
        if (ui->ActiveMenu() != MenuType::Gameplay) {
            opened = ui->ActiveMenu();
            // While the popup is open, both the grid's clicks and the plate must be blocked;
            // closing it has to release both, or the level could not be played.
            EXPECT_FALSE(grid->IsClickEnabled());
            EXPECT_TRUE(plate->IsPlateBlocked());
            PopupOf(opened)->closeButton->Press();
            RunFor(1.0);
            EXPECT_TRUE(grid->IsClickEnabled());
            EXPECT_FALSE(plate->IsPlateBlocked());
        }
        return opened;
    }
    GameplayPopupManager* rotation = nullptr;
};

TEST_F(GameplayPopupManagerTest, EveryThirdLevelShowsTheNextOfferInTurn) {
    rotation->EnqueuePopup(PiggyBank);
    rotation->EnqueuePopup(WomensDay);
    rotation->EnqueuePopup(PiggyBank);  // already there
    // The repeated PiggyBank neither adds an entry nor moves the existing one, so insertion order
    // is kept.
    EXPECT_EQ(rotation->popupList, (std::vector<MenuType>{PiggyBank, WomensDay}));

    std::vector<MenuType> shown;
    for (int completed = 0; completed <= 7; ++completed) shown.push_back(StartLevel(completed));
    constexpr MenuType None = MenuType::MainMenu;
    // Levels 1, 4 and 7 (completed counts 0, 3, 6).
    EXPECT_EQ(shown, (std::vector<MenuType>{PiggyBank, None, None, WomensDay, None, None, PiggyBank, None}));
}

TEST_F(GameplayPopupManagerTest, AnOfferTakenOutLeavesTheTurnToTheOthers) {
    rotation->EnqueuePopup(PiggyBank);
    rotation->EnqueuePopup(WomensDay);
    EXPECT_EQ(StartLevel(0), PiggyBank);
    rotation->RemovePopup(PiggyBank);  // ended: never shown again
    rotation->RemovePopup(PiggyBank);  // not there any more: nothing changes
    EXPECT_EQ(rotation->popupList, (std::vector<MenuType>{WomensDay}));
    // With one offer left the turn comes back to it each time: WomensDay at count 3 and again at
    // 6.
    EXPECT_EQ(StartLevel(3), WomensDay);
    EXPECT_EQ(StartLevel(6), WomensDay);
}

TEST_F(GameplayPopupManagerTest, SameCountShowsOnlyOnce) {
    rotation->EnqueuePopup(PiggyBank);
    EXPECT_EQ(StartLevel(3), PiggyBank);
    // The daily puzzle started right after, with the same completed count.
    EXPECT_EQ(StartLevel(3), MenuType::MainMenu);
}

TEST_F(GameplayPopupManagerTest, EmptyRotationStillUsesUpTheCountAndShowsNothing) {
    Engine::ScopedLogCapture log;
    Engine::Task<bool> check = rotation->CheckAndShowPopupAsync(3);
    // No frames are run before this check: with an empty list the task is already finished when
    // the call returns.
    ASSERT_TRUE(check.IsCompleted());
    EXPECT_FALSE(check.Result());
    EXPECT_TRUE(log.Contains("Popup listesi boş! Hiçbir popup gösterilemeyecek.", Engine::LogLevel::Warning));
    rotation->EnqueuePopup(PiggyBank);
    // Count 3 was spent by the empty check, so the offer added afterwards has to wait for count 6.
    EXPECT_EQ(StartLevel(3), MenuType::MainMenu);
    EXPECT_EQ(StartLevel(6), PiggyBank);
}

TEST_F(GameplayPopupManagerTest, OfferWithoutContentLeavesTheBoardUsable) {
    rotation->EnqueuePopup(MenuType::ATTGiftPopUp);  // nothing registered under its name
    Engine::ScopedLogCapture log;
    EXPECT_EQ(StartLevel(0), MenuType::MainMenu);
    EXPECT_TRUE(log.Contains("PopupScreenManager ATTGiftPopUp error---->", Engine::LogLevel::Error));
    // StartLevel checks the board only when a popup opened, so the failed opening needs its own
    // checks here.
    EXPECT_TRUE(grid->IsClickEnabled());
    EXPECT_FALSE(plate->IsPlateBlocked());
}

}  // namespace
