// The tournament screens' rules that stand alone: what each status shows, the crown strip's
// positions, the seasons' states by date, and the lock line's trimming.

#include "game/screens/tournament/CompassPanelController.h"
#include "game/screens/tournament/CrownScroller.h"
#include "game/screens/tournament/TournamentButton.h"
#include "game/screens/tournament/TournamentListController.h"
#include "game/screens/tournament/TournamentScreen.h"
#include "game/screens/tournament/TournamentStartPopup.h"

#include "engine/system/CultureInfo.h"
#include "game/competition/CrownSpriteHolder.h"

#include <gtest/gtest.h>

namespace {

using namespace Tournament;

TEST(TournamentScreenRules, EachStatusSetsTheTabAndTheTwoButtonsOrLeavesThem) {
    struct Case {
        TournamentStatus status;
        // An empty optional means that the status leaves the tab or button as it is, which differs
        // from false, a definite off.
        std::optional<TournamentScreenTab> tab;
        std::optional<bool> swap, close;
        TournamentButton::TapAction tap;
        bool atLevelEnd, atHome;  // the button comes in with the level end's, and with home's, buttons
    };
    using Tab = TournamentScreenTab;
    using Tap = TournamentButton::TapAction;
    const Case cases[] = {
        {TournamentStatus::None, Tab::Compass, false, true, Tap::StartPopup, false, false},
        {TournamentStatus::Played, Tab::Rank, false, false, Tap::TournamentScreen, true, true},
        {TournamentStatus::Playing, Tab::Rank, true, true, Tap::TournamentScreen, true, true},
        {TournamentStatus::New, Tab::Compass, false, true, Tap::StartPopup, true, true},
        {TournamentStatus::Tallying, std::nullopt, false, true, Tap::TallyingNotice, false, true},
        {TournamentStatus::Locked, std::nullopt, std::nullopt, std::nullopt, Tap::StartPopup, false, false},
        {TournamentStatus::DontShow, std::nullopt, std::nullopt, std::nullopt, Tap::Nothing, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.status));
        EXPECT_EQ(TournamentScreen::TabFor(c.status), c.tab);
        // Swap and close are compared as optionals, so a row with nullopt fails if ButtonsFor
        // returns false instead of leaving the button alone.
        const TournamentScreen::ButtonStates buttons = TournamentScreen::ButtonsFor(c.status);
        EXPECT_EQ(buttons.swap, c.swap);
        EXPECT_EQ(buttons.close, c.close);
        EXPECT_EQ(TournamentButton::TapFor(c.status), c.tap);
        EXPECT_EQ(TournamentButton::ShownAtLevelEnd(c.status), c.atLevelEnd);
        EXPECT_EQ(TournamentButton::ShownAtHome(c.status), c.atHome);
    }
}

TEST(TournamentScreenRules, TheGuestNameIsTheGeneratedPrefixOrNone) {
    // An empty name counts as a guest's too, and so does the prefix with anything after it.
    EXPECT_TRUE(TournamentScreen::HasGuestName("", "Player_"));
    EXPECT_TRUE(TournamentScreen::HasGuestName("Player_x7Kq", "Player_"));
    EXPECT_FALSE(TournamentScreen::HasGuestName("Ada", "Player_"));
}

TEST(CrownStrip, MilestonesLie400UnitsApartAndScrollToTheViewsCentre) {
    // The scale changes along the strip: 20 units a point up to 20 points, 10 up to 500, and 4
    // beyond. So 525 points lie at 5200 + 25 * 4 = 5300.
    const std::pair<int, int> positions[] = {{0, 0},       {5, 100},     {20, 400},    {60, 800},   {100, 1200},
                                             {300, 3200},  {500, 5200},  {525, 5300},  {600, 5600}, {700, 6000}};
    for (auto [points, position] : positions) {
        EXPECT_EQ(CrownScroller::CalculatePointPosition(points), position) << points;
        // Position 3200, which is 300 points, needs no scrolling. Fewer points give a positive
        // offset and more points a negative one.
        EXPECT_EQ(CrownScroller::CalculateScrollPosition(points), 3200 - position) << points;
    }
    EXPECT_EQ(CrownScroller::CalculateScrollPosition(20), 2800);
    EXPECT_EQ(CrownScroller::CalculateScrollPosition(700), -2800);

    const std::vector<int> dots = CrownScroller::DotValues(700);
    // The strip is 6000 units long with a dot every 100, both ends included: 6000 / 100 + 1 = 61.
    // Dot 52 lies at 5200 units and so stands for 500 points.
    ASSERT_EQ(dots.size(), 61u);
    EXPECT_EQ(dots[4], 20);
    EXPECT_EQ(dots[52], 500);
    EXPECT_EQ(dots[60], 700);
    // The distance stays at 100 units although the points between neighbours grow from 5 to 10 to
    // 25. The loop starts at 1 because each dot is compared with the one before it.
    for (size_t i = 1; i < dots.size(); ++i)
        EXPECT_EQ(CrownScroller::CalculatePointPosition(dots[i]) - CrownScroller::CalculatePointPosition(dots[i - 1]), 100);

    const std::vector<int>& milestones = CrownSpriteHolder::DefaultCrownPoints();
    // The current milestone is the highest one reached, so 19 still gives 0. The next one is
    // strictly higher, so 60 gives 100, except at the end, where 700 gives itself.
    EXPECT_EQ(CrownScroller::CalculateCurrentCrownPoint(19, milestones), 0);
    EXPECT_EQ(CrownScroller::CalculateCurrentCrownPoint(75, milestones), 60);
    EXPECT_EQ(CrownScroller::CalculateNextPoint(0, milestones), 20);
    EXPECT_EQ(CrownScroller::CalculateNextPoint(60, milestones), 100);
    EXPECT_EQ(CrownScroller::CalculateNextPoint(700, milestones), 700);
}

TEST(SeasonPanels, AreCurrentInTheirQuarterAndKeepTheirStateAtTheLastSecond) {
    using S = TournamentSeasonStatus;
    struct Case {
        Engine::DateTime now;
        // First and last month of the season, counted from 1 and both included: 10 and 12 cover
        // October to December.
        int start, end;
        // The state before the call. In these rows it decides the result only at 23:59:59 on the
        // last day, where Future stays Future although a second earlier it would have become
        // Current.
        S previous, expected;
    };
    const Case cases[] = {
        {{2026, 1, 1, 0, 0, 0}, 1, 3, S::Future, S::Current},
        {{2026, 3, 31, 23, 59, 58}, 1, 3, S::Future, S::Current},
        {{2026, 3, 31, 23, 59, 59}, 1, 3, S::Current, S::Current},  // the last second keeps the state
        {{2026, 3, 31, 23, 59, 59}, 1, 3, S::Future, S::Future},
        {{2026, 4, 1, 0, 0, 0}, 1, 3, S::Current, S::Past},
        {{2026, 12, 31, 12, 0, 0}, 10, 12, S::Future, S::Current},
        {{2026, 6, 30, 12, 0, 0}, 7, 9, S::Past, S::Future},
        {{2028, 2, 29, 12, 0, 0}, 1, 2, S::Future, S::Current},  // a leap year's February ends on the 29th
        {{2027, 2, 28, 23, 59, 59}, 1, 2, S::Current, S::Current},
        {{2027, 3, 1, 0, 0, 0}, 1, 2, S::Current, S::Past},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now.ToString("yyyy-MM-dd HH:mm:ss", Engine::CultureInfo("en-US")));
        // Only months are passed, so the year comes from the date: a season ending in February
        // runs to the 29th in 2028 and to the 28th in 2027.
        EXPECT_EQ(CompassPanelController::StatusAt(c.now, c.start, c.end, c.previous), c.expected);
    }
}

TEST(TournamentStandings, ThePoolHoldsTheRowsOfOneViewAndTwoSparesAtMostOnePerRecord) {
    // Taken from the controller, so the expected sizes hold if the row height changes.
    const float row = TournamentListController::kRowHeight;
    // Seven rows fill the view and two are spare, giving 9. One unit more needs an eighth row, so
    // 10. An empty view still gets the two spares, and the number of records caps the result at 5
    // and at 0.
    EXPECT_EQ(TournamentListController::PoolSize(7 * row, 50), 9);
    EXPECT_EQ(TournamentListController::PoolSize(7 * row + 1, 50), 10);  // a row cut at the edge
    EXPECT_EQ(TournamentListController::PoolSize(7 * row, 5), 5);
    EXPECT_EQ(TournamentListController::PoolSize(0, 50), 2);
    EXPECT_EQ(TournamentListController::PoolSize(7 * row, 0), 0);
}

TEST(TournamentTimeLines, TheLongFormDropsItsMarkerAndOnTheButtonItsTimeOfDay) {
    // The marker's 11 characters go from the front and the five of "14:30" from the end, which
    // leaves the space after "Jan".
    EXPECT_EQ(TournamentButton::TrimLockLine("long_format5 Jan 14:30"), "5 Jan ");
    EXPECT_EQ(TournamentButton::TrimLockLine("long_format"), "long_format");  // shorter than 15: whole
    EXPECT_EQ(TournamentButton::TrimLockLine("3h 20m"), "3h 20m");
    // Unlike the button's line, this one keeps the time of day and only swaps the marker for the
    // lock sprite.
    EXPECT_EQ(CompassPanelController::CountdownLine("long_format5 Jan 10:00"), "<sprite name=lock> 5 Jan 10:00");
    EXPECT_EQ(CompassPanelController::CountdownLine("12m 3s"), "<sprite name=lock> 12m 3s");
    // The start popup's button shows the date and the time of day; the level to reach; start.
    auto text = [](TournamentStatus status, const std::string& remaining) {
        return TournamentStartPopup::ButtonTextFor(status, remaining, "Level", 32, "Start");
    };
    EXPECT_EQ(text(TournamentStatus::None, "long_format5 Jan 14:30"), "<sprite name=lock> 5 Jan 14:30");
    EXPECT_EQ(text(TournamentStatus::None, "3h 20m"), "<sprite name=lock> 3h 20m");
    // The number passed is one below the level shown: 32 reads as "Level 33".
    EXPECT_EQ(text(TournamentStatus::Locked, ""), "<sprite name=lock> Level 33");
    EXPECT_EQ(text(TournamentStatus::New, ""), "Start");
    // No value, as opposed to an empty string: this status has no text for the button.
    EXPECT_EQ(text(TournamentStatus::Playing, ""), std::nullopt);
}

}  // namespace
