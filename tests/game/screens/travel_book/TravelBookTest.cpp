/*
 * Checks which section pages two books show for a given number of completed levels. In the travel
 * book, opening at a city's edge or leafing to one adds the neighbouring city's pages; the
 * transition book sets a finished section against the one that follows. SetCompletedLevels has to
 * run before pages are filled, because it decides which city and section are current. Both
 * fixtures build on ProgressionRig, whose texts, data and art supply the expected values, and time
 * must pass after a page turn before the book is read.
 */
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/text/Text.h"
#include "game/screens/travel_book/TransitionTravelBookController.h"
#include "game/screens/travel_book/TravelBookController.h"
#include "game/screens/travel_book/TravelBookMenuManager.h"
#include "game/screens/travel_book/TravelBookPageController.h"
#include "game/screens/travel_book/TravelBookPool.h"
#include "platform/ui/Book.h"
#include "tests/game/progression/ProgressionRig.h"

#include <gtest/gtest.h>

namespace {

using namespace ProgressionTest;

class TravelBookTest : public ProgressionRig {
protected:
    void SetUp() override {
        ProgressionRig::SetUp();
        Engine::GameObject* object = Engine::GameObject::Create("TravelBookMenuManager");
        AddTravelBookMenuManager(object);
        menu = object->GetComponent<TravelBook::TravelBookMenuManager>();
        controller = menu->travelBookController.Get();
        book = controller->book.Get();
        world->Step();
    }
    std::string RightSection() {
        TravelBook::TravelBookPageController* page = controller->CurrentFrontPage();
        // Without a front page on the right there is no section to name, so a marker text is
        // returned instead of following a null pointer.
        return page ? page->SectionNameText->GetText() : "(cover)";
    }
    void FlipAndLand(bool forwards) {
        forwards ? controller->OnClickNext() : controller->OnClickPrevious();
        // The turn needs time to land; reading the current paper earlier could still find the old
        // page.
        Pass(0.6);
    }

    TravelBook::TravelBookMenuManager* menu = nullptr;
    TravelBook::TravelBookController* controller = nullptr;
    Platform::UI::Book* book = nullptr;
};

TEST_F(TravelBookTest, OpeningOnACitysFirstSectionAddsThePreviousCityInFrontKeepingThePageInView) {
    SetCompletedLevels(1264);  // city 14 is current, city 3 finished
    menu->PlayShowFeedback(3, 0);
    // Listed in the order of adding: city 3 was opened first, although city 2's pages lie in front
    // of it.
    EXPECT_EQ(controller->addedCities, (std::vector<int>{3, 2}));
    // Two papers belong to the book itself, and each of the two cities adds six.
    EXPECT_EQ(book->papers.size(), 2u + 12u);
    // City 3's first section would be paper 1 on its own; the six papers put in front move it to
    // 7.
    EXPECT_EQ(book->CurrentPaper(), 7);
    EXPECT_EQ(RightSection(), texts->GetSectionNames(3)[0]);
    EXPECT_EQ(controller->CurrentFrontPage()->CityNameText->GetText(), texts->GetCityName(3));
    EXPECT_TRUE(controller->previousButton->Interactable());

    // Leafing back to city 2's first page brings in city 1, and so on down to city 0.
    for (int i = 0; i < 6; ++i) FlipAndLand(false);
    // Six turns lead from paper 7 to paper 1, then the added pages push the page in view back to
    // 7.
    EXPECT_EQ(book->CurrentPaper(), 1 + 6);  // city 1's six pages went in front
    EXPECT_EQ(controller->addedMinCityIndex, 1);
}

TEST_F(TravelBookTest, TheCurrentCityEndsAtItsCurrentSectionWhichIsNotFinished) {
    // City 1 starts at level 40 with 12 levels a section, so 67 is three levels into section 2:
    // (67 - 40) / 12 = 2.
    SetCompletedLevels(40 + 12 * 2 + 3);  // city 1, section 2 (0-based) holds the next level
    menu->PlayShowFeedback(1, 2);
    // City 1 up to its third section, with city 0 not added (section 2 is not a city edge).
    EXPECT_EQ(controller->addedCities, (std::vector<int>{1}));
    ASSERT_EQ(book->papers.size(), 2u + 3u);
    EXPECT_EQ(book->CurrentPaper(), 3);
    EXPECT_EQ(controller->CurrentFrontPage()->SectionDescriptionText->GetText(), texts->GetLocalizedValue("not_finished"));
    EXPECT_FALSE(controller->nextButton->Interactable());
    FlipAndLand(true);  // nothing to turn to
    EXPECT_EQ(book->CurrentPaper(), 3);
}

TEST_F(TravelBookTest, TheLastSectionOfAFinishedCityAddsTheNextCityUpToTheCurrentOne) {
    // City 2 starts at level 112 and has 96 levels, so 208 is the first level of city 3.
    SetCompletedLevels(112 + 96);  // city 3 is current
    menu->PlayShowFeedback(1, 5);
    EXPECT_EQ(controller->addedCities, (std::vector<int>{1, 2}));
    // City 2 was added behind the page in view, so the paper number did not shift.
    EXPECT_EQ(book->CurrentPaper(), 6);
    for (int i = 0; i < 6; ++i) FlipAndLand(true);  // to city 2's last page: city 3 comes in
    EXPECT_EQ(controller->addedMaxCityIndex, 3);
    // Emptying the book gives every section page back to the pool.
    size_t shown = book->papers.size() - 2;
    // The page count is taken before this call, which leaves just the book's own two papers.
    menu->ResetBook();
    EXPECT_EQ(book->papers.size(), 2u);
    // At least, not exactly: the pool may also hold pages that were never handed out.
    EXPECT_GE(Pool::TravelBookPool::instance()->FrontPagesInPool(), static_cast<int>(shown));
}

class TransitionBookTest : public ProgressionRig {
protected:
    void SetUp() override {
        ProgressionRig::SetUp();
        auto& hooks = TravelBook::TransitionTravelBookController::Services();
        // Clears hooks left in the shared services before setting the four that record what the
        // book asks for.
        hooks = {};
        hooks.setShowFeedback = [this](bool same) { sameCity = same; };
        hooks.setDescriptionText = [this](const std::string& d) { description = d; };
        // A null image is recorded as "(none)", so an empty coverBack means that the hook was not
        // called at all.
        hooks.animateSectionCoverImageBack = [this](Engine::Image* image) { coverBack = image ? image->sprite : "(none)"; };
        hooks.openGameOver = [this](float delay) { gameOverDelay = delay; };
        Engine::GameObject* parent = Engine::GameObject::CreateWith<Engine::RectTransform>("Transition");
        book = TravelBook::CreateTransitionTravelBook(parent);
    }
    void TearDown() override {
        // The hooks capture this fixture but are stored statically, so they must be gone before it
        // is destroyed.
        TravelBook::TransitionTravelBookController::Services() = {};
        ProgressionRig::TearDown();
    }
    TravelBook::TransitionTravelBookController* book = nullptr;
    bool sameCity = false;
    std::string description, coverBack;
    // Starts at -1, so a call with a delay of 0 could be told from no call.
    float gameOverDelay = -1;
};

TEST_F(TransitionBookTest, AFinishedSectionFacesTheNextOneInTheCityOrTheNextCitysFirst) {
    // This is level 111 counted from 0, the last before city 2 starts at 112, so the facing page
    // has to come from the next city.
    SetCompletedLevels(40 + 12 * 5 + 11);  // the last level of city 1 section 5 has just ended
    book->SetPages();
    EXPECT_FALSE(sameCity);
    EXPECT_EQ(description, texts->GetSectionDescriptions(1)[5]);
    // The description went out through the hook, so the page's own text stays empty.
    EXPECT_EQ(book->FirstCitySectionDescriptionText->GetText(), "");
    EXPECT_EQ(book->SecondCityNameText->GetText(), texts->GetCityName(2));
    EXPECT_EQ(book->SecondCitySectionNameText->GetText(), texts->GetSectionNames(2)[0]);

    SetCompletedLevels(8 + 7);  // city 0 section 2
    book->SetPages();
    EXPECT_TRUE(sameCity);
    EXPECT_EQ(book->SecondCitySectionNameText->GetText(), texts->GetSectionNames(0)[3]);

    // The stored counter already counts the level; the button reloads it and turns the page.
    Engine::PlayerPrefs::SetInt(GameDataController::kHighestPuzzleIndexKey, 16);
    // Memory still holds 15 while 16 is stored, so the value checked next proves the reload. It
    // has to happen on this press.
    book->OnClickFirstCityNextSectionButton();
    EXPECT_EQ(data->HighestPuzzleIndex, 16);
    EXPECT_EQ(coverBack, art->SectionSprites[3]);
    Pass(0.6);
    EXPECT_EQ(book->book->CurrentPaper(), 2);
}

TEST_F(TransitionBookTest, AfterTheLastLevelTheButtonLeadsToTheGameOverScreen) {
    // Counted from 0, 2339 is the last level; the stored 2340 then means that no section is left
    // to turn to.
    SetCompletedLevels(2339);
    book->SetPages();
    Engine::PlayerPrefs::SetInt(GameDataController::kHighestPuzzleIndexKey, 2340);
    book->OnClickFirstCityNextSectionButton();
    EXPECT_FLOAT_EQ(gameOverDelay, 1);
    // Still empty, so no cover was animated on the way to the game over screen.
    EXPECT_EQ(coverBack, "");
}

}  // namespace
