/*
 * Checks when the rating popup asks, how its stars and send button react, and where each rating
 * leads. The rule for asking is tested first as a plain function, then against the stored data and
 * through the opened popup. Opening waits for the scripted ReviewService, whose outcome decides
 * whether a high rating launches the review or opens the store page. PlayerPrefs and the
 * ReviewService instance are shared between tests, so they are set up anew before each popup test.
 */
#include "engine/core/Application.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "game/core/data/GameDataController.h"
#include "game/screens/level_end/RatePopUp.h"
#include "platform/review/ReviewService.h"
#include "tests/game/core/navigation/NavigationTestSupport.h"

#include <gtest/gtest.h>

namespace {

using Engine::PlayerPrefs;
using Manager::MenuType;
using NavigationTest::NavigationScene;
using Platform::ReviewService;
using ScreenManager::RatePopUp;

TEST(RatePopUpRulesTest, AsksAtTheListedLevelEndsUntilAHighRating) {
    const std::vector<int> levels = {8, 23, 45};
    // The index must match a list entry exactly: 7 and 9 around the listed 8 do not ask, nor does
    // 46 after the last entry. With dontAsk set, even the listed 8 stays quiet.
    const struct {
        int completedIndex;
        bool dontAsk;
        bool asks;
    } cases[] = {{8, false, true}, {23, false, true}, {45, false, true}, {9, false, false},
                 {7, false, false}, {0, false, false}, {8, true, false}, {46, false, false}};
    for (const auto& c : cases)
        EXPECT_EQ(RatePopUp::IsRateLevel(levels, c.completedIndex, c.dontAsk), c.asks) << c.completedIndex << c.dontAsk;
    // An empty list asks at no level.
    EXPECT_FALSE(RatePopUp::IsRateLevel({}, 8, false));
}

class RatePopUpTest : public NavigationScene {
protected:
    void SetUp() override {
        PlayerPrefs::DeleteAll();
        NavigationScene::SetUp();
        // The popup's content has to be registered before OpenPopup can show it.
        RatePopUp::RegisterContent();
        data = Engine::GameObject::Create("GameDataController")->AddComponent<GameDataController>();
        ReviewService::Instance().Script(ReviewService::Outcome::Succeed, 0.2);
    }
    void TearDown() override { PlayerPrefs::DeleteAll(); }
    RatePopUp* Open() {
        // The opening includes the wait for the review service, so a scripted answer has to arrive
        // within the 1.5 s run below.
        Engine::Task<bool> opening = popups->OpenPopup(MenuType::RatePopUp, {});
        RunFor(1.5);
        EXPECT_TRUE(opening.IsCompleted());
        // The cast is unchecked and relies on the entry under MenuType::RatePopUp being a
        // RatePopUp.
        return static_cast<RatePopUp*>(popups->popUps.at(MenuType::RatePopUp).Get());
    }
    void Send(RatePopUp* popup, int stars) {
        // Stars count from 1 and the buttons from 0, so 5 stars press button 4; passing 0 would
        // wrap to a huge index. The star goes first because send stays disabled until one is
        // chosen.
        popup->rateButtons[static_cast<size_t>(stars - 1)]->Press();
        popup->sendButton->Press();
        RunFor(1.5);
    }
    GameDataController* data = nullptr;
};

TEST_F(RatePopUpTest, TheDefaultLevelsAreTheLevelsNumberedNineTwentyFourAndFortySix) {
    int asked = 0;
    for (int index = 0; index < 60; ++index) {
        data->HighestPuzzleIndex = index;
        if (RatePopUp::IsLevelAskRateLevel()) {
            EXPECT_TRUE(index == 8 || index == 23 || index == 45) << index;
            ++asked;
        }
    }
    // Each index is visited once and only 8, 23 and 45 may ask, so a total of three proves that
    // all of them did. Without this count, a rule that never asks would pass too.
    EXPECT_EQ(asked, 3);
}

TEST_F(RatePopUpTest, SendIsDisabledUntilAStarIsChosenAndTheStarsLightUpToIt) {
    RatePopUp* popup = Open();
    EXPECT_FALSE(popup->sendButton->IsInteractable());
    // Button 2 is the third star, so images 0 to 2 turn to the enabled sprite while 3 and 4 keep
    // the disabled one.
    popup->rateButtons[2]->Press();
    EXPECT_TRUE(popup->sendButton->IsInteractable());
    for (size_t i = 0; i < 5; ++i)
        EXPECT_EQ(popup->rateButtonImages[i]->sprite, i < 3 ? popup->enableStar : popup->disableStar) << i;
}

// More than three stars: the review (or the store page) and never again; fewer: asked again.
TEST_F(RatePopUpTest, WhereEachRatingLeads) {
    const struct {
        ReviewService::Outcome review;
        int stars;
        bool launched, storePage, neverAgain;
    } cases[] = {
        {ReviewService::Outcome::Succeed, 5, true, false, true},
        {ReviewService::Outcome::Succeed, 4, true, false, true},
        {ReviewService::Outcome::Succeed, 3, false, false, false},
        {ReviewService::Outcome::Succeed, 1, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stars);
        // Clears the "don't ask again" mark left by the 5 and 4 star cases, which would otherwise
        // fail the 3 and 1 star cases.
        PlayerPrefs::DeleteAll();
        // A fresh service starts its launch count at zero, so each case can expect exactly 0 or 1.
        // Scripting has to follow, as the assignment replaces the whole object.
        ReviewService::Instance() = ReviewService();
        ReviewService::Instance().Script(c.review, 0.2);
        // The list of opened addresses keeps growing over the run, so a case is judged by whether
        // it grew.
        const size_t urls = Engine::Application::OpenedUrls().size();
        RatePopUp* popup = Open();
        Send(popup, c.stars);
        EXPECT_FALSE(popup->IsShown());
        EXPECT_EQ(ReviewService::Instance().Launches(), c.launched ? 1 : 0);
        EXPECT_EQ(Engine::Application::OpenedUrls().size() > urls, c.storePage);
        if (c.storePage) {
            EXPECT_EQ(Engine::Application::OpenedUrls().back(), RatePopUp::kStoreUrl);
        }
        EXPECT_EQ(PlayerPrefs::GetInt(RatePopUp::RATE_SCREEN_DONT_ASK_AGAIN_PREF_KEY, 0), c.neverAgain ? 1 : 0);
    }
}

// Without a prepared review flow a high rating opens the game's page in the store.
TEST_F(RatePopUpTest, AFailedReviewRequestLeadsToTheStorePage) {
    ReviewService::Instance().Script(ReviewService::Outcome::Fail, 0.2);
    RatePopUp* popup = Open();
    EXPECT_FALSE(popup->IsReviewReadyToLunch);
    Send(popup, 5);
    EXPECT_EQ(ReviewService::Instance().Launches(), 0);
    EXPECT_EQ(Engine::Application::OpenedUrls().back(), RatePopUp::kStoreUrl);
    // The mark is stored even though no review was launched: the high rating alone settles it.
    EXPECT_EQ(PlayerPrefs::GetInt(RatePopUp::RATE_SCREEN_DONT_ASK_AGAIN_PREF_KEY, 0), 1);
}

// A review service that never answers holds the popup back only up to the time limit.
TEST_F(RatePopUpTest, AHangingReviewServiceStallsNothing) {
    ReviewService::Instance().Script(ReviewService::Outcome::Hang, 0);
    // Open is not used here because it expects the opening to be complete after 1.5 s.
    Engine::Task<bool> opening = popups->OpenPopup(MenuType::RatePopUp, {});
    RunFor(RatePopUp::kReviewTimeLimit - 1);
    EXPECT_FALSE(opening.IsCompleted());
    // Together the two runs end 1.5 s past the limit, leaving time for the popup to finish opening
    // after the wait is given up.
    RunFor(2.5);
    ASSERT_TRUE(opening.IsCompleted());
    EXPECT_TRUE(opening.Result());
    auto* popup = static_cast<RatePopUp*>(popups->popUps.at(MenuType::RatePopUp).Get());
    EXPECT_FALSE(popup->IsReviewReadyToLunch);
    Send(popup, 5);  // falls back to the store page
    EXPECT_EQ(Engine::Application::OpenedUrls().back(), RatePopUp::kStoreUrl);
}

}  // namespace
