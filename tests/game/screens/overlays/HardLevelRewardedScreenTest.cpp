/*
 * Tests the offer shown for a hard level: the rule that decides on it, and how the opened screen
 * holds the board and gives it back. The fixture adds the offer to a navigation scene, and the
 * tests steer it through static hooks, simulated time and input.
 */
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Input.h"
#include "game/screens/overlays/HardLevelRewardedScreenManager.h"
#include "tests/game/core/navigation/NavigationTestSupport.h"

#include <gtest/gtest.h>

namespace {

using Manager::MenuType;
using NavigationTest::NavigationScene;
using ScreenManager::HardLevelRewardedScreenManager;

// Runs through the eight combinations of the three conditions, one bit each. Mask 5, for example,
// passes true, false, true and must be refused; only 7, with the three bits set, opens the offer.
TEST(HardLevelOfferRuleTest, OnlyAHardLevelWithAnAdAndAnUnusedBoosterIsOffered) {
    for (int mask = 0; mask < 8; ++mask)
        EXPECT_EQ(HardLevelRewardedScreenManager::ShouldOpen(mask & 1, mask & 2, mask & 4), mask == 7) << mask;
}

class HardLevelOfferTest : public NavigationScene {
protected:
    // The base scene has to exist before the offer is added to it, and the short run lets the new
    // component start before a test uses it.
    void SetUp() override {
        NavigationScene::SetUp();
        Engine::GameObject* object = Engine::GameObject::Create("HardLevelRewardedScreenManager");
        ScreenManager::AddHardLevelRewardedScreenManager(object);
        offer = object->GetComponent<HardLevelRewardedScreenManager>();
        RunFor(0.1);
    }
    // The hooks are static and outlive the test, and one of them captures a local variable by
    // reference, so they are cleared before the next test could call them.
    void TearDown() override { HardLevelRewardedScreenManager::Hooks() = {}; }
    HardLevelRewardedScreenManager* offer = nullptr;
};

// Nothing asks for the offer yet, and without a ready ad its decision keeps it closed.
TEST_F(HardLevelOfferTest, StaysClosedWithoutAReadyAd) {
    // The booster condition is met on purpose, so it cannot be what keeps the offer closed.
    HardLevelRewardedScreenManager::Hooks().isBoosterUsableForHardLevelPopUp = [] { return true; };
    offer->DecideAndOpenScreen();
    RunFor(1.0);
    EXPECT_FALSE(offer->IsOpen());
    EXPECT_FALSE(offer->canvasGroup->gameObject()->ActiveSelf());
}

TEST_F(HardLevelOfferTest, AnAdNotWatchedGrantsNothingAndTheOfferStaysOpen) {
    bool dropped = false;
    HardLevelRewardedScreenManager::Hooks().checkAndUseBooster = [&] { dropped = true; };
    // Opens directly, bypassing the decision that would refuse without an ad.
    offer->OpenScreen();
    RunFor(1.0);
    EXPECT_EQ(ui->ActiveMenu(), MenuType::HardLevelRewardedScreen);
    EXPECT_FALSE(grid->IsClickEnabled());
    EXPECT_TRUE(plate->IsPlateBlocked());
    EXPECT_GE(offer->OfferedParachutes(), 2);
    offer->watchButton->Press();  // no ad network here: the ad is not watched
    RunFor(3.0);
    EXPECT_TRUE(offer->IsOpen());
    // The watch button must be usable after the failed ad, so the player can try again.
    EXPECT_TRUE(offer->watchButton->IsInteractable());
    EXPECT_FALSE(dropped);
    // The back key closes it and gives the board back.
    Engine::Input::SimulateKey(Engine::KeyCode::Escape);
    RunFor(1.0);
    EXPECT_FALSE(offer->canvasGroup->gameObject()->ActiveSelf());
    EXPECT_TRUE(grid->IsClickEnabled());
    EXPECT_FALSE(plate->IsPlateBlocked());
}

}  // namespace
