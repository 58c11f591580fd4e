/*
 * Checks the weekly event from three sides: week numbering, the controller's state and countdown,
 * and the stored counts and gift claims with the bar arithmetic built on them. The controller
 * works out its state from the level count, the local weekday and the week number in the store, so
 * the tests set those first and then call CheckEvent, finish a level or let time pass. When an
 * earlier week is still stored inside the window, the event goes to Played and queues a pop-up;
 * closing that week, with or without the pop-up shown, lets the new one start.
 */
#include "engine/core/GameObject.h"
#include "game/core/navigation/MainScreenController.h"
#include "game/events/weekly_event/PartialGiftManager.h"
#include "game/events/weekly_event/PartialSliderManager.h"
#include "game/events/weekly_event/WeeklyEventController.h"
#include "game/events/weekly_event/WeeklyEventLocalInfoController.h"
#include "game/events/weekly_event/WeeklyEventPopUp.h"
#include "game/telemetry/analytics/FirebaseEventController.h"
#include "tests/game/events/LiveEventRig.h"
#include "tests/support/AwaitTask.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using DailyPuzzle::SliderGiftBoxState;
using Engine::DateTime;
using LiveEvents::LiveEventState;
using WeeklyEvent::PartialGiftManager;
using WeeklyEvent::PartialSliderManager;
using WeeklyEvent::WeeklyEventController;
using Storage = WeeklyEvent::WeeklyEventLocalInfoController;

int CountOf(const std::string& name) {
    const auto& sent = FirebaseEventController::ListWillSendFirebaseEvent();
    return static_cast<int>(std::count(sent.begin(), sent.end(), name));
}

// An ISO week belongs to the year that holds its Thursday. The week of Monday 29 December 2025 has
// its Thursday on 1 January 2026, so it is week 1; 3 January 2027 shares a week with Thursday 31
// December 2026, so it is week 53. The function returns the number without its year.
TEST(WeeklyEventWeeks, IsoWeeksAtTheYearEdges) {
    struct Case {
        DateTime date;
        int week;
    };
    const Case cases[] = {
        {DateTime(2025, 12, 28), 52},  // Sunday: the last day of 2025's week 52
        {DateTime(2025, 12, 29), 1},   // Monday: week 1 of 2026 begins in December
        {DateTime(2026, 1, 1), 1},     // Thursday
        {DateTime(2026, 1, 4, 23, 59), 1},
        {DateTime(2026, 1, 5), 2},
        {DateTime(2026, 12, 31), 53},  // 2026 has 53 weeks
        {DateTime(2027, 1, 3), 53},    // Sunday: still week 53 of 2026
        {DateTime(2027, 1, 4), 1},
    };
    for (const Case& c : cases) EXPECT_EQ(Storage::GetIso8601WeekOfYear(c.date), c.week) << c.date.ToString("yyyy-MM-dd");
}

class WeeklyEventControllerTest : public LiveEventTest::LiveEventRig {
protected:
    // Both listeners are added before the first step, so what the starting check raises is
    // recorded too. Several tests use the size of states as the number of checks made so far.
    WeeklyEventController* Start(int levels) {
        Levels(levels);
        controller = Engine::GameObject::Create("WeeklyEventController")->AddComponent<WeeklyEventController>();
        controller->StateChanged().Add([this](LiveEventState s) { states.push_back(s); });
        controller->TimeCounting().Add([this](const std::string& t) { texts.push_back(t); });
        world.Step();
        return controller;
    }

    WeeklyEventController* controller = nullptr;
    std::vector<LiveEventState> states;
    std::vector<std::string> texts;
};

// The rows also fix the order of the checks. Levels come first: 28 levels on a Friday give Locked,
// not None. The weekday window, Monday to Thursday by default, comes next: an earlier week stored
// on a Saturday gives None. The stored week decides last: inside the window of week 10, a stored 9
// gives Played, while 10 or nothing gives Playing.
TEST_F(WeeklyEventControllerTest, StateFollowsLevelsWeekdaysAndTheStoredWeek) {
    struct Case {
        const char* name;
        int levels;
        DateTime local;
        int storedWeek;
        const char* remote;
        LiveEventState state;
    };
    // 2026-03-02 is a Monday (week 10), 2026-03-06 a Friday.
    const Case cases[] = {
        {"below the show level", 13, DateTime(2026, 3, 2, 10, 0), 0, "{}", LiveEventState::DontShow},
        {"show level reached", 14, DateTime(2026, 3, 2, 10, 0), 0, "{}", LiveEventState::Locked},
        {"locked outside the window too", 28, DateTime(2026, 3, 6, 10, 0), 0, "{}", LiveEventState::Locked},
        {"start level on a Monday", 29, DateTime(2026, 3, 2, 0, 0), 0, "{}", LiveEventState::Playing},
        {"Thursday night", 29, DateTime(2026, 3, 5, 23, 59), 0, "{}", LiveEventState::Playing},
        {"Friday closes the window", 29, DateTime(2026, 3, 6, 0, 0), 0, "{}", LiveEventState::None},
        {"Sunday", 29, DateTime(2026, 3, 8, 12, 0), 0, "{}", LiveEventState::None},
        {"an earlier week still stored", 29, DateTime(2026, 3, 2, 9, 0), 9, "{}", LiveEventState::Played},
        {"this week stored", 29, DateTime(2026, 3, 3, 9, 0), 10, "{}", LiveEventState::Playing},
        {"an earlier week outside the window", 29, DateTime(2026, 3, 7, 9, 0), 9, "{}", LiveEventState::None},
        {"empty window", 40, DateTime(2026, 3, 3, 9, 0), 0, R"({"weekly_event_start_day": 4, "weekly_event_end_day": 4})",
         LiveEventState::None},
        {"remote levels", 5, DateTime(2026, 3, 3, 9, 0), 0, R"({"weekly_event_show_level": 2, "weekly_event_start_level": 5})",
         LiveEventState::Playing},
    };
    Start(0);
    for (const Case& c : cases) {
        // A row that ends in Playing leaves its week in the store, so each row starts from an
        // empty one and writes its own week, if it has one, after the wipe.
        Engine::PlayerPrefs::DeleteAll();
        Remote(c.remote);
        SetLocalTime(c.local);
        Levels(c.levels);
        if (c.storedWeek) Storage::SetWeeklyEventYearOfWeek(c.storedWeek);
        controller->CheckEvent();
        EXPECT_EQ(controller->state, c.state) << c.name;
        EXPECT_EQ(states.back(), c.state) << c.name;
    }
}

TEST_F(WeeklyEventControllerTest, AWeekEastOfUtcStartsAtLocalMonday) {
    // Sunday 4 January 2026, 20:00 UTC is Monday 05:00 in Tokyo: a new week there, and inside
    // the Monday-to-Thursday window, while the stored period is last week's.
    Engine::GameObject::Create("MainScreenController")->AddComponent<MainScreenController>();
    // By UTC this moment is still in week 1, the stored one, and would read as the same period.
    // Tokyo is nine hours ahead, so its date is Monday 5 January, in week 2, and the stored week
    // counts as earlier.
    SetUtcTime(DateTime(2026, 1, 4, 20, 0), "Asia/Tokyo");
    Storage::SetWeeklyEventYearOfWeek(1);
    Storage::SetCollectableCount(300);
    Start(40);
    EXPECT_EQ(controller->state, LiveEventState::Played);
    ASSERT_FALSE(MainScreenController::popupQueue().empty());
    EXPECT_EQ(MainScreenController::popupQueue().back().MenuType(), Manager::MenuType::WeeklyEventPopUp);

    // Closing the pop-up closes last week's period and opens this one.
    WeeklyEvent::WeeklyEventPopUp::PopUpClosed().Invoke();
    EXPECT_EQ(controller->state, LiveEventState::Playing);
    EXPECT_EQ(Storage::GetSavedWeekOfYear(), 2);
    EXPECT_EQ(Storage::GetCollectableCount(), 0);
    EXPECT_EQ(controller->TotalCollectableCount, 0);
}

TEST_F(WeeklyEventControllerTest, ANewPeriodResetsCountsAndTheSameWeekKeepsThem) {
    SetLocalTime(DateTime(2026, 3, 2, 9, 0));
    Storage::SetCollectableCount(70);
    Storage::SetCollectableCountWhenOpened(50);
    Storage::SetGiftClaimed(0);
    // With no week stored, the first check opens a new period: it saves week 10 and zeroes both
    // counts.
    Start(29);
    EXPECT_EQ(Storage::GetSavedWeekOfYear(), 10);
    EXPECT_EQ(Storage::GetCollectableCount(), 0);
    EXPECT_EQ(Storage::GetCollectableCountWhenOpened(), 0);
    EXPECT_TRUE(Storage::IsGiftClaimed(0)) << "claims are closed with the period, not at its start";

    // Written to the store without going through the controller, so the total of 45 has to come
    // from CheckEvent reading it again. The unchanged week number is what spares the count.
    Storage::SetCollectableCount(45);
    SetLocalTime(DateTime(2026, 3, 4, 18, 0));
    controller->CheckEvent();
    EXPECT_EQ(controller->TotalCollectableCount, 45);
    EXPECT_TRUE(log.Contains(WeeklyEventController::kSavedEventLog));
}

TEST_F(WeeklyEventControllerTest, LevelCommitsReachTheTotalAndSendTheStartEventOncePerWeek) {
    SetLocalTime(DateTime(2026, 3, 3, 9, 0));
    Start(30);
    const int before = CountOf(WeeklyEventController::kStartEventName);
    controller->CollectableCountForInLevel = 3;
    // A commit returns what it moved from the level's counter to the stored total, and empties the
    // counter: 3 and then 4 make 7. The two commits together send one start event.
    EXPECT_EQ(controller->CommitLevelCollectables(), 3);
    controller->CollectableCountForInLevel = 4;
    EXPECT_EQ(controller->CommitLevelCollectables(), 4);
    EXPECT_EQ(controller->CollectableCountForInLevel, 0);
    EXPECT_EQ(Storage::GetCollectableCount(), 7);
    EXPECT_EQ(CountOf(WeeklyEventController::kStartEventName), before + 1);

    // Outside Playing the pieces stay counted in memory.
    SetLocalTime(DateTime(2026, 3, 6, 9, 0));
    controller->CheckEvent();
    controller->CollectableCountForInLevel = 2;
    EXPECT_EQ(controller->CommitLevelCollectables(), 0);
    EXPECT_EQ(controller->CollectableCountForInLevel, 2);
    EXPECT_EQ(Storage::GetCollectableCount(), 7);

    controller->SendCompleteEvent(3);
    // The argument counts from zero and the event name from one, so 3 gives the suffix 4.
    EXPECT_EQ(CountOf("c_weekly_event_complete_4"), 1);
}

TEST_F(WeeklyEventControllerTest, CheckPointLevelsRecheckOnlyGatedStatesAndRegularLevels) {
    SetLocalTime(DateTime(2026, 3, 3, 9, 0));
    Start(13);
    ASSERT_EQ(controller->state, LiveEventState::DontShow);
    const size_t checks = states.size();
    // The count reaches 14 only at "next"; a level finished at 13 is no check point.
    Levels(14);
    board.levelCompleted.Invoke(13, PuzzleType::RegularPuzzle);
    EXPECT_EQ(states.size(), checks);
    board.levelCompleted.Invoke(14, PuzzleType::DailyPuzzle);
    EXPECT_EQ(states.size(), checks);
    board.levelCompleted.Invoke(14, PuzzleType::RegularPuzzle);
    EXPECT_EQ(controller->state, LiveEventState::Locked);
    Levels(29);
    board.levelCompleted.Invoke(29, PuzzleType::RegularPuzzle);
    EXPECT_EQ(controller->state, LiveEventState::Playing);
    board.levelCompleted.Invoke(29, PuzzleType::RegularPuzzle);
    EXPECT_EQ(states.size(), checks + 2) << "a running event is not re-checked";
}

TEST_F(WeeklyEventControllerTest, OutsideTheWindowTheCountdownWaitsSilentlyForTheLastDay) {
    // Friday noon: the next start is Monday 00:00, 2.5 days away.
    SetLocalTime(DateTime(2026, 3, 6, 12, 0));
    Start(30);
    ASSERT_EQ(controller->state, LiveEventState::None);
    EXPECT_EQ(controller->GetNextEventDate(), DateTime(2026, 3, 9));
    // With 2.5 days to go, the remaining time is given as the start date instead of an amount, and
    // the countdown raises no text.
    EXPECT_EQ(controller->GetRemainingTime(), "long_format9 Mar 00:00");
    EXPECT_TRUE(texts.empty());
    // Asking for a weekday on that same weekday gives the one a week later, so on Friday 6 March
    // the end is the 13th, after the coming start.
    EXPECT_EQ(controller->GetActivationEndTime(), DateTime(2026, 3, 13));
}

TEST_F(WeeklyEventControllerTest, CountdownStepsByMinutesThenSecondsAndOpensTheWindow) {
    // Sunday 22:00: two hours to Monday 00:00.
    SetLocalTime(DateTime(2026, 3, 8, 22, 0));
    Start(30);
    ASSERT_EQ(controller->state, LiveEventState::None);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back(), "2h 0m");
    // The steps add up to the full two hours: 60 + 3540 + 1 + 3598 + 1 = 7200 seconds. The text
    // changes form between 3600 seconds left, 1h 0m, and 3599, 59:59. At zero the controller
    // checks again without being asked and, with no week stored, goes to Playing.
    Pass(60);
    EXPECT_EQ(texts.back(), "1h 59m");
    Pass(59 * 60);
    EXPECT_EQ(texts.back(), "1h 0m") << "exactly one hour still reads in hours";
    Pass(1);
    EXPECT_EQ(texts.back(), "59:59");
    Pass(3598);
    EXPECT_EQ(controller->state, LiveEventState::None);
    EXPECT_EQ(texts.back(), "00:01");
    Pass(1);
    EXPECT_EQ(controller->state, LiveEventState::Playing);
    EXPECT_EQ(texts.back(), "4d 0h") << "the countdown now runs to Friday 00:00";
}

TEST_F(WeeklyEventControllerTest, ResumingRestartsTheCountdownWithoutANewCheck) {
    SetLocalTime(DateTime(2026, 3, 5, 12, 0));  // Thursday
    Start(30);
    ASSERT_EQ(controller->state, LiveEventState::Playing);
    const size_t checks = states.size();
    world.SendApplicationPause(true);
    SetLocalTime(DateTime(2026, 3, 7, 12, 0));  // Saturday
    texts.clear();
    Pass(120);
    EXPECT_TRUE(texts.empty()) << "no countdown runs while paused";
    world.SendApplicationPause(false);
    // Saturday lies outside the window, yet the state stays Playing because a resume does not
    // check it. The new countdown aims at Friday 13 March 00:00; from Saturday 12:02, after the
    // two minutes passed, that is 5 days 11 hours 58 minutes.
    EXPECT_EQ(controller->state, LiveEventState::Playing);
    EXPECT_EQ(states.size(), checks);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back(), "5d 11h") << "to the next Friday, six days after Thursday";
}

// The distance is the weekday difference modulo 7, with 0 taken as 7, and the result falls on
// midnight. From Wednesday, day 3, day 0 is 4 days ahead and day 3 a full week; -4 and 10 are
// equal to 3 modulo 7. Negative differences must wrap upwards, or -3 would land in the past.
TEST_F(WeeklyEventControllerTest, NextSpecificDayIsOneToSevenDaysAheadForAnyWeekday) {
    SetLocalTime(DateTime(2026, 3, 4, 15, 30));  // Wednesday
    const struct {
        int day;
        DateTime expected;
    } cases[] = {{3, DateTime(2026, 3, 11)}, {4, DateTime(2026, 3, 5)}, {2, DateTime(2026, 3, 10)},
                 {0, DateTime(2026, 3, 8)},  {-4, DateTime(2026, 3, 11)}, {10, DateTime(2026, 3, 11)}, {-3, DateTime(2026, 3, 5)}};
    for (const auto& c : cases) EXPECT_EQ(WeeklyEventController::GetNextSpecificDay(c.day), c.expected) << c.day;
}

class WeeklyEventStorageTest : public LiveEventTest::LiveEventRig {};

TEST_F(WeeklyEventStorageTest, EmptyStoreAndOrderedClaims) {
    SetLocalTime(DateTime(2026, 3, 4, 15, 30));
    EXPECT_EQ(Storage::GetSavedWeekOfYear(), 0);
    EXPECT_EQ(Storage::GetCollectableCount(), 0);
    EXPECT_EQ(Storage::GetLastClaimedGiftIndex(), -1);
    EXPECT_FALSE(Storage::HasSavedPlayedEvent());
    EXPECT_FALSE(Storage::IsGiftClaimed(0));
    Storage::SetGiftClaimed(0);
    EXPECT_TRUE(Storage::IsGiftClaimed(0));
    EXPECT_FALSE(Storage::IsGiftClaimed(1));
    // Claims are kept as one last index, -1 for none, and a gift counts as claimed when its index
    // is not above it. Without an argument the call moves the index on by one: from 0, three calls
    // reach 3.
    Storage::SetGiftClaimed();
    Storage::SetGiftClaimed();
    Storage::SetGiftClaimed();
    EXPECT_TRUE(Storage::IsGiftClaimed(3));
    Storage::SetWeeklyEventYearOfWeek(10);
    Storage::SetCollectableCount(90);
    Storage::ResetEventInfo();
    EXPECT_EQ(Storage::GetLastClaimedGiftIndex(), -1);
    EXPECT_EQ(Storage::GetSavedWeekOfYear(), 0);
    EXPECT_EQ(Storage::GetCollectableCount(), 0);
}

// The values fit gifts at totals of 60, 120, 240 and 480. The ring shows the way to the first
// unclaimed gift, measured from the gift before it: at 90 it is full while gift 0 waits, and (90 -
// 60) / 60 = 0.5 once that is claimed; at 360 with three claimed it is (360 - 240) / 240 = 0.5.
// With all four claimed it is 0.
TEST_F(WeeklyEventStorageTest, GiftBarRingAndStates) {
    struct Case {
        int total;
        int lastClaimed;
        float ring;
        std::vector<SliderGiftBoxState> states;
        int ready;
    };
    using S = SliderGiftBoxState;
    const Case cases[] = {
        {90, -1, 1.0f, {S::ReadyToClaim, S::NotReached, S::NotReached, S::NotReached}, 1},
        {90, 0, 0.5f, {S::Claimed, S::NotReached, S::NotReached, S::NotReached}, 0},
        {0, -1, 0.0f, {S::NotReached, S::NotReached, S::NotReached, S::NotReached}, 0},
        {300, 1, 1.0f, {S::Claimed, S::Claimed, S::ReadyToClaim, S::NotReached}, 1},
        {500, 1, 1.0f, {S::Claimed, S::Claimed, S::ReadyToClaim, S::ReadyToClaim}, 2},
        {360, 2, 0.5f, {S::Claimed, S::Claimed, S::Claimed, S::NotReached}, 0},
        {900, 3, 0.0f, {S::Claimed, S::Claimed, S::Claimed, S::Claimed}, 0},
    };
    for (const Case& c : cases) {
        Storage::DeleteAllGiftClaimed();
        if (c.lastClaimed >= 0) Storage::SetGiftClaimed(c.lastClaimed);
        EXPECT_FLOAT_EQ(PartialSliderManager::GetWeeklyEventButtonSliderValue(c.total), c.ring) << c.total;
        for (int i = 0; i < 4; ++i) EXPECT_EQ(PartialGiftManager::GetState(i, c.total), c.states[i]) << c.total << " gift " << i;
        EXPECT_EQ(PartialGiftManager::GetUnClaimedGiftCount(c.total), c.ready) << c.total;
    }
    const float fills[] = {1.0f, 0.5f, 0.0f, 0.0f};
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(PartialSliderManager::GetSliderValue(i, 90), fills[i]);
    EXPECT_EQ(PartialSliderManager::GetSliderValue(4, 90), 0.0f);
    // Counts the segments touched between two totals: 50 lies in the first and 130 in the third,
    // so 3. Equal totals touch none.
    EXPECT_EQ(PartialSliderManager::GetAnimatedSliderCount(50, 130), 3);
    EXPECT_EQ(PartialSliderManager::GetAnimatedSliderCount(130, 130), 0);
}

}  // namespace

// Three weeks in a row with no weekly pop-up built: when the home queue's turn comes and the
// pop-up cannot show, the earlier week is closed without it and the new week starts.
TEST_F(WeeklyEventControllerTest, AWeekWhosePopUpCannotShowIsClosedAndTheNextWeekRuns) {
    auto* home = Engine::GameObject::Create("MainScreenController")->AddComponent<MainScreenController>();
    // The queue is reached through the class and not the object, so it is emptied first in case it
    // holds entries from before this test.
    MainScreenController::popupQueue().clear();
    SetLocalTime(DateTime(2026, 3, 2, 10, 0));  // Monday of week 10
    Start(40);
    ASSERT_EQ(controller->state, LiveEventState::Playing);
    EXPECT_EQ(Storage::GetSavedWeekOfYear(), 10);
    for (int week = 11; week <= 12; ++week) {
        SCOPED_TRACE("week " + std::to_string(week));
        // 90 passes the gift at 60 but not the one at 120, so a single gift, worth 50 coins, is
        // due when the week closes.
        Storage::SetCollectableCount(90);
        SetLocalTime(DateTime(2026, 3, 2, 10, 0).AddDays(7 * (week - 10)));
        controller->CheckEvent();
        ASSERT_EQ(controller->state, LiveEventState::Played);
        ASSERT_FALSE(MainScreenController::popupQueue().empty());
        const int coins = data->CoinCredit;
        // Running the queue is what closes the old week. No pop-up is there to raise PopUpClosed,
        // so the failed showing has to lead to the same close, payment and restart.
        Engine::Task<void> queue = home->ShowPopUpsAsync();
        ASSERT_TRUE(TestSupport::AwaitTask(world, queue));
        EXPECT_EQ(data->CoinCredit, coins + 50) << "the gift the week reached is paid with its close";
        EXPECT_EQ(controller->state, LiveEventState::Playing);
        EXPECT_EQ(Storage::GetSavedWeekOfYear(), week);
        EXPECT_EQ(Storage::GetCollectableCount(), 0);
        EXPECT_TRUE(MainScreenController::popupQueue().empty());
        EXPECT_TRUE(log.Contains("Popup WeeklyEventPopUp could not show", Engine::LogLevel::Warning));
    }
}
