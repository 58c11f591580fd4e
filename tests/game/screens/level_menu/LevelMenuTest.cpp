/*
 * Checks how the level menu gives each city its look, opens and closes the rows, and hands over to
 * the travel book. The first test calls the state rules directly with level ranges. The others go
 * through a fixture that sets the number of completed levels, builds the menu and opens it, then
 * act on the list's adapter or on the buttons of a visible city. Animations need time to pass, so
 * most checks follow a Pass.
 */
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/text/Text.h"
#include "game/screens/level_menu/LevelMenuAdapter.h"
#include "game/screens/level_menu/LevelMenuCityController.h"
#include "game/screens/level_menu/LevelMenuManager.h"
#include "game/screens/travel_book/TravelBookMenuManager.h"
#include "tests/game/progression/ProgressionRig.h"

#include <gtest/gtest.h>

namespace {

using namespace ProgressionTest;
using LevelMenu::ListMenuCityItemModel;
using LevelMenu::ListMenuCityState;

// Both ends of a city's range belong to it: with 41 to 112, next levels 41 and 112 make it
// current, 1 leaves it locked and 113 collapses it as finished. StateFor also writes ExpandedSize
// into the model, 560 for the current city and 500 for a finished one.
TEST(LevelMenuStateTest, ACityLooksLockedFinishedOrCurrentByTheNextLevel) {
    struct Case {
        int nextLevel, start, end;
        ListMenuCityState state;
        float expandedSize;
    } cases[] = {
        {1, 1, 40, ListMenuCityState::CurrentExpanded, 560},
        {1, 41, 112, ListMenuCityState::Locked, 0},
        {41, 1, 40, ListMenuCityState::Collapsed, 500},
        {41, 41, 112, ListMenuCityState::CurrentExpanded, 560},
        {112, 41, 112, ListMenuCityState::CurrentExpanded, 560},
        {113, 41, 112, ListMenuCityState::Collapsed, 500},
    };
    for (const Case& c : cases) {
        ListMenuCityItemModel model;
        model.StartLevelIndex = c.start;
        model.EndLevelIndex = c.end;
        EXPECT_EQ(LevelMenuCityController::StateFor(c.nextLevel, model), c.state) << c.nextLevel << " in " << c.start;
        EXPECT_FLOAT_EQ(model.ExpandedSize, c.expandedSize);
    }
    // Every level done, and the last level closed the last city: the menu stays on it.
    EXPECT_EQ(LevelMenuManager::CurrentCityForMenu(22, 21), 21);
    // An index that is not past the last city is returned unchanged.
    EXPECT_EQ(LevelMenuManager::CurrentCityForMenu(3, 21), 3);
}

class LevelMenuTest : public ProgressionRig {
protected:
    // The progress is set before the menu exists, so the list opens with it. Both managers get a
    // frame before OpenScreen, and the 0.6 s lets the opening run before the adapter is read.
    void Open(int completedLevels) {
        SetCompletedLevels(completedLevels);
        Engine::GameObject* object = Engine::GameObject::Create("LevelMenuManager");
        AddLevelMenuManager(object);
        menu = object->GetComponent<LevelMenuManager>();
        AddTravelBookMenuManager(Engine::GameObject::Create("TravelBookMenuManager"));
        world->Step();
        menu->OpenScreen();
        Pass(0.6);
        adapter = menu->levelMenuAdapter.Get();
        ASSERT_NE(adapter, nullptr);
    }
    ListMenuCityItemModel& Model(int city) { return adapter->Data.at(city); }
    // Returns null for a city scrolled out of sight, since such a row has no views; its model can
    // still be read through Model.
    LevelMenuCityController* City(int city) {
        auto* views = adapter->GetItemViewsHolderIfVisible(city);
        return views ? views->levelMenuCityController.Get() : nullptr;
    }

    LevelMenuManager* menu = nullptr;
    LevelMenu::LevelMenuAdapter* adapter = nullptr;
};

// With nothing completed the next level is 1, inside city 0's range of 1 to 40, and the row takes
// its full expanded size of 560.
TEST_F(LevelMenuTest, ANewPlayerSeesTheFirstCityOpenWithOnlyItsFirstSectionReached) {
    Open(0);
    ASSERT_EQ(adapter->Data.size(), 22u);
    EXPECT_EQ(Model(0).State, ListMenuCityState::CurrentExpanded);
    EXPECT_FLOAT_EQ(Model(0).ExpandedAmount, 1);
    EXPECT_FLOAT_EQ(adapter->ItemSize(0), 560);
    LevelMenuCityController* city = City(0);
    ASSERT_NE(city, nullptr);
    EXPECT_EQ(city->SectionText->GetText(), "Old Town 1/4");
    EXPECT_EQ(city->CityNameText->GetText(), "Istanbul");
    EXPECT_FALSE(city->SectionLockedPanels[0]->ActiveSelf());
    for (int k = 1; k < 6; ++k) EXPECT_TRUE(city->SectionLockedPanels[k]->ActiveSelf()) << k;
    // A locked section ignores taps because no listener is attached to its button.
    EXPECT_EQ(city->SectionButtons[0]->onClick.ListenerCount(), 1u);
    EXPECT_EQ(city->SectionButtons[1]->onClick.ListenerCount(), 0u);
    EXPECT_TRUE(city->PlayButtonPanel->gameObject()->ActiveSelf());
    // A model gets its state when its row is bound to views, so cities below the visible part may
    // still be Unset. Both values are accepted here.
    for (int c = 1; c < 22; ++c) EXPECT_EQ(Model(c).State == ListMenuCityState::Locked || Model(c).State == ListMenuCityState::Unset, true) << c;
    EXPECT_EQ(Model(1).State, ListMenuCityState::Locked);  // in sight, so bound
}

// With 40 levels completed the next is 41, so city 1 is current and city 0 finished. ExpandedSize
// holds the size a row will open to, 500 for city 0, while its size in the list is still 200.
TEST_F(LevelMenuTest, AFinishedCityExpandsAndATapFinishesTheRunningAnimationFirst) {
    Open(40);
    EXPECT_EQ(Model(1).State, ListMenuCityState::CurrentExpanded);
    ASSERT_EQ(Model(0).State, ListMenuCityState::Collapsed);
    EXPECT_FLOAT_EQ(Model(0).ExpandedSize, 500);
    EXPECT_FLOAT_EQ(adapter->ItemSize(0), 200);

    adapter->OnExpandCollapseButtonClickedForCurrent(1);  // collapse the current city part-way...
    Pass(0.1);
    LevelMenuCityController* finished = City(0);
    ASSERT_NE(finished, nullptr);
    finished->ExpandCollapseButton->Press();  // ...then expand city 0: city 1's animation ends first
    // No time passes between the press and these checks, so the press itself must jump city 1 to
    // its end: amount 0 and size 200.
    EXPECT_FLOAT_EQ(Model(1).ExpandedAmount, 0);
    EXPECT_FLOAT_EQ(adapter->ItemSize(1), 200);
    EXPECT_EQ(Model(0).State, ListMenuCityState::Expanded);
    Pass(0.4);
    EXPECT_FLOAT_EQ(Model(0).ExpandedAmount, 1);
    EXPECT_FLOAT_EQ(adapter->ItemSize(0), 500);
    // City 1 starts right where the opened city 0 ends, so the rows below have moved with it.
    EXPECT_FLOAT_EQ(adapter->ItemStart(1), adapter->ItemStart(0) + 500);

    // Caught just short of open, a tap opens it the rest of the way; only exactly 1 collapses.
    Model(0).ExpandedAmount = 0.999f;
    adapter->OnExpandCollapseButtonClickedForCurrent(0);
    Pass(0.4);
    EXPECT_FLOAT_EQ(Model(0).ExpandedAmount, 1);
    adapter->OnExpandCollapseButtonClickedForCurrent(0);
    Pass(0.4);
    EXPECT_FLOAT_EQ(Model(0).ExpandedAmount, 0);
}

// City 1 is current and in sight after opening. Scrolling to the far end, city 21, takes it out of
// sight and the button fades in; scrolling back must leave it inactive.
TEST_F(LevelMenuTest, TheFloatingPlayButtonShowsOnlyWhileTheCurrentCityIsOutOfSight) {
    Open(40);
    Engine::GameObject* fab = menu->playFabButtonCanvasGroup->gameObject();
    EXPECT_FALSE(fab->ActiveSelf());
    adapter->ScrollTo(21);
    Pass(0.5);
    EXPECT_TRUE(fab->ActiveSelf());
    EXPECT_FLOAT_EQ(menu->playFabButtonCanvasGroup->alpha, 1);
    adapter->ScrollTo(1);
    Pass(0.5);
    EXPECT_FALSE(fab->ActiveSelf());
}

TEST_F(LevelMenuTest, WithEveryLevelDoneTheMenuStaysOnTheLastCityWithoutAPlayButton) {
    Open(2340);  // the last level lies inside city 21's range
    EXPECT_EQ(adapter->currentCityIndex, 21);
    EXPECT_EQ(Model(21).State, ListMenuCityState::CurrentExpanded);
    ASSERT_NE(City(21), nullptr);
    // City 21 still looks current, but no level is left to play, so its play button is hidden. The
    // floating one stays hidden too, even with the current city out of sight.
    EXPECT_FALSE(City(21)->PlayButtonPanel->gameObject()->ActiveSelf());
    adapter->ScrollTo(0);
    Pass(0.5);
    EXPECT_FALSE(menu->playFabButtonCanvasGroup->gameObject()->ActiveSelf());
}

// The opened city 0 serves as the marker: it stays open when the same list is shown again and is
// collapsed once the list has been rebuilt.
TEST_F(LevelMenuTest, TheListIsRebuiltOnlyAfterAReset) {
    Open(40);
    adapter->OnExpandCollapseButtonClickedForCurrent(0);
    Pass(0.4);
    menu->CloseScreen();
    Pass(0.4);
    menu->OpenScreen();  // another tab and back: the same list
    Pass(0.6);
    EXPECT_FLOAT_EQ(Model(0).ExpandedAmount, 1);
    menu->CloseScreen();
    // The reset comes while the close is still running, as no time passes between the two calls.
    menu->ResetScreen();  // the profile closed
    Pass(0.4);
    menu->OpenScreen();
    Pass(0.6);
    EXPECT_FLOAT_EQ(Model(0).ExpandedAmount, 0);
    EXPECT_FLOAT_EQ(Model(1).ExpandedAmount, 1);
}

// Level 41 is the first of city 1, so its first section is reached and its button works.
TEST_F(LevelMenuTest, ATapOnAReachedSectionOpensTheBookThereAndTheBackKeyReturns) {
    Open(40);
    LevelMenuCityController* current = City(1);
    ASSERT_NE(current, nullptr);
    current->SectionButtons[0]->Press();
    Pass(0.6);
    auto book = TravelBook::TravelBookMenuManager::instance();
    ASSERT_TRUE(book);
    EXPECT_TRUE(book->IsShown());
    // The menu is faded out while the book is shown and must be fully visible again once the book
    // has hidden.
    EXPECT_FLOAT_EQ(menu->canvasGroup->alpha, 0);
    book->PlayHideFeedback();
    Pass(0.7);
    EXPECT_FALSE(book->IsShown());
    EXPECT_FLOAT_EQ(menu->canvasGroup->alpha, 1);
}

}  // namespace
