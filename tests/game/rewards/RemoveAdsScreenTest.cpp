/*
 * Drives the remove-ads popup and the start-ads notice, which live on one screen component,
 * through opening, taps and closing. A recording board notes when input holds and level-end
 * buttons change, so the tests can check the order of events as well as the final state. Time is
 * advanced by hand in small passes that bracket the ends of slides and fades. A popup hides the
 * buttons at once, holds the board when its panel has arrived, and gives everything back once it
 * has closed.
 */
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/text/Text.h"
#include "game/core/data/GameConstants.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/navigation/InputHolds.h"
#include "game/core/navigation/ScreenNeighbours.h"
#include "game/rewards/ads/RemoveAdsScreenManager.h"
#include "tests/game/rewards/RewardRig.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using ScreenManager::RemoveAdsScreenManager;

// The popup over a board whose grid, plate and level-end buttons record what they are told.
class RemoveAdsScreenTest : public RewardTest::RewardRig {
protected:
    void SetUp() override {
        RewardRig::SetUp();
        Manager::ScreenNeighbours& n = Manager::Neighbours();
        // The board follows the holds on it.
        boardHolds = Manager::InputHolds::Current()->SubscribeChanged([this](Manager::HoldTarget target, bool held) {
            if (target == Manager::HoldTarget::GridClicks) calls.push_back(held ? "grid off" : "grid on");
            if (target == Manager::HoldTarget::Plate) calls.push_back(held ? "plate blocked" : "plate free");
        });
        n.hideLevelEndButtons = [this] { calls.push_back("buttons hidden"); };
        n.showLevelEndButtons = [this] { calls.push_back("buttons shown"); };
        // Built here without a localization manager, and stepped once, so each test starts from a
        // popup that exists but is still hidden.
        popup = Engine::GameObject::Create("RemoveAdsScreenManager")->AddComponent<RemoveAdsScreenManager>();
        world->Step();
    }

    RemoveAdsScreenManager* popup = nullptr;
    // Kept in the order of arrival, so comparing the whole list checks the sequence and also
    // catches a repeated call.
    std::vector<std::string> calls;
    // The subscription's callback writes to calls. Declared after that vector, the token is
    // destroyed before it.
    Engine::EventToken boardHolds;
};

TEST_F(RemoveAdsScreenTest, EveryWayOutOfTheStartAdsNoticeClosesItOnceAndForGood) {
    EXPECT_FALSE(popup->IsShown()) << "hidden until opened";
    using Pick = Engine::Ref<Engine::Button> RemoveAdsScreenManager::*;
    // The buttons are picked by pointer to member, so the same full open and close cycle runs for
    // each of the three.
    for (Pick pick : {&RemoveAdsScreenManager::continueButtonStartAdsPopUp, &RemoveAdsScreenManager::closeButtonStartAdsPopUp,
                      &RemoveAdsScreenManager::outerCloseButton}) {
        // The previous round left the state at closed, which is final. It is written straight to
        // the prefs because SetInterstitialShowed does not lower a closed state.
        Engine::PlayerPrefs::SetInt(RemoveAdsScreenManager::REMOVE_ADS_POP_UP_SHOWED, 1);
        calls.clear();
        int tapped = 0, hidden = 0;
        popup->OpenScreenStartAdsPopUp([&] { ++tapped; }, [&] { ++hidden; });
        EXPECT_EQ(Engine::PlayerPrefs::GetInt(RemoveAdsScreenManager::kStartAdsShowedBeforeKey, 0), 1);
        // Only the buttons react at the moment of opening; the grid and the plate stay free while
        // the panel slides in.
        EXPECT_EQ(calls, (std::vector<std::string>{"buttons hidden"}));
        Pass(0.6);
        ASSERT_TRUE(popup->IsShown());
        EXPECT_EQ(popup->canvas->sortingOrder, GameConstants::PopUpOrder);
        EXPECT_EQ(popup->innerPanelStartAdsPopUp->AnchoredPosition(), (Engine::Vector2{0, 0}));
        EXPECT_EQ(calls, (std::vector<std::string>{"buttons hidden", "grid off", "plate blocked"})) << "once the panel is in";

        (popup->*pick)->Press();
        (popup->*pick)->Press();  // a second tap while it leaves
        // Two presses, one callback: the first tap begins the closing and the second must find
        // nothing left to do.
        EXPECT_EQ(tapped, 1) << "the level end's wait ends at the tap";
        EXPECT_EQ(hidden, 0);
        // The closed state is set at the tap, not at the end of the fade, so quitting during the
        // fade cannot bring the notice back.
        EXPECT_EQ(RemoveAdsScreenManager::GetInterstitialShowed(), RemoveAdsScreenManager::kStartAdsClosed);
        EXPECT_FALSE(RemoveAdsScreenManager::DecideIfShow());
        // These two passes bracket the fade: it must still be running 0.45 s after the tap and be
        // over at 0.6 s.
        Pass(0.45);
        EXPECT_EQ(hidden, 0) << "still fading";
        Pass(0.15);
        EXPECT_EQ(hidden, 1);
        EXPECT_FALSE(popup->IsShown());
        // While open, the canvas is raised to the popup order; closing must return it to its own,
        // or it would stay above other screens.
        EXPECT_EQ(popup->canvas->sortingOrder, popup->canvasSortingOrder);
        EXPECT_EQ(calls, (std::vector<std::string>{"buttons hidden", "grid off", "plate blocked", "buttons shown", "grid on",
                                                   "plate free"}));
    }
    Restart();
    EXPECT_EQ(Engine::PlayerPrefs::GetInt(RemoveAdsScreenManager::REMOVE_ADS_POP_UP_SHOWED, 0), RemoveAdsScreenManager::kStartAdsClosed)
        << "stored at the tap";
}

TEST_F(RemoveAdsScreenTest, ANoticeWithoutCallbacksAndATapBeforeItArrives) {
    popup->OpenScreenStartAdsPopUp(nullptr);
    Pass(0.2);
    // At 0.2 s the panel is still on its way in. The tap must close the notice even so, and the
    // null callbacks must be skipped.
    popup->continueButtonStartAdsPopUp->Press();
    Pass(1.0);
    EXPECT_FALSE(popup->IsShown());
    // The slide that ended after the tap left the board alone: nothing holds it.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "plate blocked"), 0);
    // The grid and plate holds are taken when the slide ends. One taken after the tap would
    // outlive the popup and leave the board dead to input.
    EXPECT_FALSE(Manager::InputHolds::Current()->IsHeld(Manager::HoldTarget::Plate));
    EXPECT_FALSE(Manager::InputHolds::Current()->IsHeld(Manager::HoldTarget::GridClicks));
}

TEST_F(RemoveAdsScreenTest, TheRemoveAdsPopupOffersThePurchaseAndClosesAfterItsGift) {
    int purchases = 0;
    // The hook captures a local counter by reference, so it must not stay installed beyond this
    // test; it is cleared further down.
    RemoveAdsScreenManager::Hooks().purchaseNoAds = [&] { ++purchases; };
    popup->OpenScreen();
    Pass(0.6);
    ASSERT_TRUE(popup->IsRemoveAdsPopUpOpen());
    EXPECT_EQ(popup->innerPanel->AnchoredPosition(), (Engine::Vector2{0, 0}));
    EXPECT_EQ(calls, (std::vector<std::string>{"buttons hidden", "grid off", "plate blocked"}));
    Pass(1.3);
    EXPECT_NE(popup->icon->localScale.x, 1.0f) << "the icon wobbles";
    popup->removeAdsButton->Press();
    // The first press disables the offer until the next opening, so an impatient double tap cannot
    // start a second purchase.
    popup->removeAdsButton->Press();
    EXPECT_EQ(purchases, 1) << "one purchase per opening";

    // The outer tap belongs to the popup that opened last: here the remove-ads one.
    popup->StartCoroutine(popup->Collect());
    // Collect leaves the popup up for a while so that the gift can be seen: still open after 1.4
    // s, closed by 1.6 s. Its fade then gets another 0.6 s.
    Pass(1.4);
    EXPECT_TRUE(popup->IsRemoveAdsPopUpOpen());
    Pass(0.2);
    EXPECT_FALSE(popup->IsRemoveAdsPopUpOpen());
    Pass(0.6);
    EXPECT_FALSE(popup->IsShown());
    // The wobble can stop at any angle or size, so closing has to reset both, or the next opening
    // would start with a crooked icon.
    EXPECT_EQ(popup->icon->localScale.x, 1.0f);
    EXPECT_EQ(popup->icon->localRotationZ, 0.0f);
    EXPECT_EQ(RemoveAdsScreenManager::GetInterstitialShowed(), 0) << "the notice's state is not touched";

    // Without a purchase hook, the button still takes the press and only logs that there is no
    // store.
    RemoveAdsScreenManager::Hooks().purchaseNoAds = nullptr;
    popup->OpenScreen();
    Pass(0.6);
    EXPECT_TRUE(popup->removeAdsButton->IsInteractable()) << "enabled again on every opening";
    popup->removeAdsButton->Press();
    EXPECT_TRUE(log.Contains(RemoveAdsScreenManager::kNoStoreLog));
    popup->outerCloseButton->Press();
    Pass(0.6);
    EXPECT_FALSE(popup->IsShown());
}

// The popup is built with the main scene, before the player's language has its texts: each
// opening writes them again.
TEST_F(RemoveAdsScreenTest, TheTextsAreThoseOfTheLanguageAtOpening) {
    // The language arrives after SetUp has built the popup, so the English texts can only show if
    // opening writes them.
    auto* texts = Engine::GameObject::Create("LocalizationManager")->AddComponent<Manager::LocalizationManager>();
    texts->ChangeLanguage("en");
    popup->OpenScreenStartAdsPopUp(nullptr);
    Pass(0.6);
    std::vector<std::string> shown;
    // Every text under the panel is gathered in the order returned, so a missing, extra or
    // reordered label fails as well as a wrong one.
    for (Engine::Text* text : popup->innerPanelStartAdsPopUp->gameObject()->GetComponentsInChildren<Engine::Text>()) shown.push_back(text->GetText());
    EXPECT_EQ(shown, (std::vector<std::string>{"About ads", "Short ads keep the game free. You can remove them any time.", "X", "Continue"}));
}

}  // namespace
