// Home's side columns stack the buttons that are shown, in their order, from the top down.

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "game/core/data/GameConstants.h"
#include "game/screens/home/SideColumn.h"

#include <gtest/gtest.h>

namespace {

using Engine::GameObject;
using Engine::RectTransform;
using Home::ColumnSide;
using Home::SideColumn;

// SideColumn is used through static functions, so its registrations outlive a test. Clearing
// before and after keeps one test's buttons out of the next, and the clearing in TearDown runs
// while the world and its rects still exist.
class SideColumnTest : public ::testing::Test {
protected:
    void SetUp() override { SideColumn::Clear(); }
    void TearDown() override { SideColumn::Clear(); }

    // Makes a child of screen_ that starts at y 0, so a y read after Layout is the column's work.
    // The expected places below are all the column's top, less the room above, less half the
    // button's height.
    RectTransform* Button(const char* name, float height, float x = 135) {
        GameObject* object = GameObject::CreateWith<RectTransform>(name, screen_);
        auto* rect = static_cast<RectTransform*>(object->transform());
        rect->SetAnchors({0, 0.5f}, {0, 0.5f});
        rect->SetSizeDelta({170, height});
        rect->SetAnchoredPosition({x, 0});
        return rect;
    }

    Engine::World world_;
    // Declared after world_ because members are initialised in order: the world is there before
    // this object is created.
    GameObject* screen_ = GameObject::CreateWith<RectTransform>("Screen");
};

constexpr float kTop = GameConstants::SideColumnLeftTopY;
constexpr float kGap = GameConstants::SideColumnSpacing;

TEST_F(SideColumnTest, ShownButtonsStackInOrderAndHiddenOnesLeaveNoGap) {
    RectTransform* puzzle = Button("Puzzle", 190);
    RectTransform* profile = Button("Profile", 170, -250);
    RectTransform* tasks = Button("Tasks", 150);
    // Registered out of order: the order key decides.
    SideColumn::Add(ColumnSide::Left, GameConstants::SideColumnLeftDailyPuzzle, puzzle);
    SideColumn::Add(ColumnSide::Left, GameConstants::SideColumnLeftProfile, profile);
    SideColumn::Add(ColumnSide::Left, GameConstants::SideColumnLeftDailyTasks, tasks);

    SideColumn::Layout();
    EXPECT_FLOAT_EQ(profile->AnchoredPosition().y, kTop - 85);
    // Profile's 170, one gap, then half of the 150 tall button, since the anchored place is its
    // centre.
    EXPECT_FLOAT_EQ(tasks->AnchoredPosition().y, kTop - 170 - kGap - 75);
    EXPECT_FLOAT_EQ(puzzle->AnchoredPosition().y, kTop - 170 - kGap - 150 - kGap - 95);
    EXPECT_FLOAT_EQ(profile->AnchoredPosition().x, -250) << "x stays the button's own";

    // Hidden by scale 0, then by being switched off: the ones below move up.
    tasks->localScale = {0, 0, 1};
    SideColumn::Layout();
    // The 150 of the hidden button and one of the two gaps are gone: the puzzle's top edge is now
    // one gap under the profile.
    EXPECT_FLOAT_EQ(puzzle->AnchoredPosition().y, kTop - 170 - kGap - 95);
    tasks->localScale = {1, 1, 1};
    profile->gameObject()->SetActive(false);
    SideColumn::Layout();
    EXPECT_FLOAT_EQ(tasks->AnchoredPosition().y, kTop - 75);
    // PlaceOf answers for a button that is switched off. Nothing stands before the profile in the
    // order, so its place is the top, the same room the tasks button holds meanwhile.
    EXPECT_FLOAT_EQ(SideColumn::PlaceOf(profile), kTop - 85) << "a hidden button's place is where it would open";
}

TEST_F(SideColumnTest, SidesStackApartAndRoomAndDestructionAreHonoured) {
    RectTransform* wheel = Button("Wheel", 170);
    RectTransform* offer = Button("Offer", 170);
    RectTransform* events = Button("Events", 470);
    RectTransform* puzzle = Button("Puzzle", 190);
    // Less than the rect's height of 470 on purpose, so the two possible sources of room give
    // different places. The callback captures it by reference, and a later change counts from the
    // next Layout.
    float eventsRoom = 230;
    SideColumn::Add(ColumnSide::Right, GameConstants::SideColumnRightWheel, wheel);
    SideColumn::Add(ColumnSide::Right, GameConstants::SideColumnRightOffers, offer);
    SideColumn::Add(ColumnSide::Left, GameConstants::SideColumnLeftLiveEvents, events, [&] { return eventsRoom; });
    SideColumn::Add(ColumnSide::Left, GameConstants::SideColumnLeftDailyPuzzle, puzzle);
    SideColumn::Layout();
    EXPECT_FLOAT_EQ(events->AnchoredPosition().y, kTop - 235) << "its top edge at the column's top";
    // With the rect's height the puzzle would stand 240 lower, as 470 - 230 = 240.
    EXPECT_FLOAT_EQ(puzzle->AnchoredPosition().y, kTop - 230 - kGap - 95) << "the room callback, not the rect's height";
    EXPECT_FLOAT_EQ(wheel->AnchoredPosition().y, GameConstants::SideColumnRightTopY - 85);
    EXPECT_FLOAT_EQ(offer->AnchoredPosition().y, GameConstants::SideColumnRightTopY - 170 - kGap - 85);

    // Registering again moves a button, it does not add it twice; a destroyed button drops out.
    SideColumn::Add(ColumnSide::Right, GameConstants::SideColumnRightOffers + 1, wheel);
    // The new key is one above the offer's, so the wheel now sorts after it and the two swap
    // places.
    SideColumn::Layout();
    EXPECT_FLOAT_EQ(offer->AnchoredPosition().y, GameConstants::SideColumnRightTopY - 85);
    EXPECT_FLOAT_EQ(wheel->AnchoredPosition().y, GameConstants::SideColumnRightTopY - 170 - kGap - 85);
    GameObject::Destroy(offer->gameObject());
    // The step lets the destruction run its course before the column is laid out again.
    world_.Step();
    SideColumn::Layout();
    EXPECT_FLOAT_EQ(wheel->AnchoredPosition().y, GameConstants::SideColumnRightTopY - 85);
    eventsRoom = 0;
    SideColumn::Layout();
    // A room of 0 takes no gap either: the puzzle's top edge is at the column's top, though the
    // events object is still active at full scale.
    EXPECT_FLOAT_EQ(puzzle->AnchoredPosition().y, kTop - 95);
}

// A label that hangs under a button takes room too; a button shown by its feature's rule takes
// room while the rule says so, also while its canvas is hidden (home's, at the level end).
TEST_F(SideColumnTest, LabelsBelowAndFeatureRulesDecideTheRoom) {
    RectTransform* race = Button("Race", 170);
    RectTransform* offer = Button("Offer", 170);
    RectTransform* avatar = Button("Avatar", 170);
    bool raceShown = false;
    // The rule alone decides here: the race object is active at full scale from the start, yet
    // takes no room until raceShown is true. Its room is then 170 + 33 = 203.
    SideColumn::Add(ColumnSide::Right, GameConstants::SideColumnRightRace, race, SideColumn::While(race, [&] { return raceShown; }, 33));
    SideColumn::Add(ColumnSide::Right, GameConstants::SideColumnRightOfferWall, offer, SideColumn::WithLabelBelow(offer, 46));
    SideColumn::Add(ColumnSide::Right, GameConstants::SideColumnRightAvatarEvent, avatar);
    constexpr float kRightTop = GameConstants::SideColumnRightTopY;

    SideColumn::Layout();
    EXPECT_FLOAT_EQ(offer->AnchoredPosition().y, kRightTop - 85);
    // The offer takes 170 + 46 = 216 with its label. The label is room below the button only, so
    // the offer's own centre stays 85 under the top.
    EXPECT_FLOAT_EQ(avatar->AnchoredPosition().y, kRightTop - 216 - kGap - 85);
    raceShown = true;
    offer->localScale = {0, 0, 1};
    SideColumn::Layout();
    EXPECT_FLOAT_EQ(race->AnchoredPosition().y, kRightTop - 85);
    // The offer at scale 0 gives up its label's room with its own, which leaves the race's 203 and
    // a single gap above the avatar.
    EXPECT_FLOAT_EQ(avatar->AnchoredPosition().y, kRightTop - 203 - kGap - 85);

    // This switches off the parent and leaves each button's own active flag as it was, unlike the
    // SetActive on a button in the first test.
    screen_->SetActive(false);
    SideColumn::Layout();
    EXPECT_FLOAT_EQ(avatar->AnchoredPosition().y, kRightTop - 203 - kGap - 85) << "a hidden canvas keeps the places";
}

}  // namespace

namespace {

TEST_F(SideColumnTest, AButtonWhosePlaceReachesAShownFloorDoesNotFit) {
    constexpr float kRightTop = GameConstants::SideColumnRightTopY;
    RectTransform* wheel = Button("Wheel", 170);
    RectTransform* offer = Button("Offer", 170);
    RectTransform* below = Button("Leaderboard", 170);
    below->SetAnchoredPosition({0, kRightTop - 300});  // its top edge at kRightTop - 215
    SideColumn::Add(ColumnSide::Right, GameConstants::SideColumnRightWheel, wheel);
    SideColumn::Add(ColumnSide::Right, GameConstants::SideColumnRightOffers, offer);
    // A floor is given no order key and is not stacked; it marks the edge that the column's
    // buttons must stay above.
    SideColumn::AddFloor(ColumnSide::Right, below);

    SideColumn::Layout();
    EXPECT_TRUE(SideColumn::Fits(wheel));
    // The offer runs from kRightTop - 190 to kRightTop - 360 and so crosses the floor's top edge
    // at kRightTop - 215. The wheel ends at kRightTop - 170, above it.
    EXPECT_FALSE(SideColumn::Fits(offer)) << "its bottom edge at kRightTop - 360";
    EXPECT_TRUE(SideColumn::Fits(below)) << "not in the column";

    // A floor out of view is none; a hidden button is judged at the place it would open.
    below->localScale = {0, 0, 1};
    // Hiding the offer does not change its answer by itself: it fits now because the floor is
    // hidden, and stops fitting below when only the floor comes back.
    offer->localScale = {0, 0, 1};
    SideColumn::Layout();
    EXPECT_TRUE(SideColumn::Fits(offer));
    below->localScale = {1, 1, 1};
    SideColumn::Layout();
    EXPECT_FALSE(SideColumn::Fits(offer));
    wheel->gameObject()->SetActive(false);
    SideColumn::Layout();
    // Its place is now kRightTop to kRightTop - 170, which clears the shown floor at kRightTop -
    // 215.
    EXPECT_TRUE(SideColumn::Fits(offer)) << "with the wheel gone it opens at the column's top";
}

}  // namespace
