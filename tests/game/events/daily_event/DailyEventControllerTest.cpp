/*
 * Drives the daily event's controller with a chosen local time, level count and remote config, and
 * checks the state, the countdown text, the stored day and the gift chain that follow. A test sets
 * these inputs first and then starts the controller, or calls CheckEvent on a running one, because
 * changing an input does not by itself move the state. Besides CheckEvent, a countdown that runs
 * out and certain completed levels also bring the state up to date. Progress lives in static
 * storage over PlayerPrefs, which the tests write directly to set up a day already under way.
 */
#include "engine/core/GameObject.h"
#include "game/events/daily_event/DailyEventController.h"
#include "game/events/daily_event/DailyEventLocalInfoController.h"
#include "game/telemetry/analytics/FirebaseEventController.h"
#include "tests/game/events/LiveEventRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using DailyEvent::DailyEventController;
using DailyEvent::DailyEventGift;
using Engine::DateTime;
using LiveEvents::LiveEventState;
using Storage = DailyEvent::DailyEventLocalInfoController;

class DailyEventControllerTest : public LiveEventTest::LiveEventRig {
protected:
    // Sets the levels before the component exists and subscribes before the first Step, so the
    // first check sees the right level count and its countdown text is caught. The clock has to be
    // set before this call when the starting day matters.
    DailyEventController* Start(int levels) {
        Levels(levels);
        controller = Engine::GameObject::Create("DailyEventController")->AddComponent<DailyEventController>();
        controller->TimeCounting().Add([this](const std::string& t) { texts.push_back(t); });
        world.Step();
        return controller;
    }

    DailyEventController* controller = nullptr;
    // Grows over the whole test and is not cleared between steps, so checks read back() for the
    // latest text.
    std::vector<std::string> texts;
};

// Levels are judged before the weekday: 21 levels on a closed Thursday give Locked, not None. Days
// count from Sunday as 1 and the end day is exclusive, so a window of 7 to 8 is Saturday alone,
// and the default one still runs on Wednesday at 23:59 but is over on Thursday at 00:00.
TEST_F(DailyEventControllerTest, StateFollowsLevelsAndTheSundayCountedWeekdays) {
    struct Case {
        int levels;
        DateTime local;
        const char* remote;
        LiveEventState state;
    };
    // 2026-03-01 is a Sunday; the default window is Sunday to Wednesday.
    const Case cases[] = {
        {1, DateTime(2026, 3, 1, 10, 0), "{}", LiveEventState::DontShow},
        {2, DateTime(2026, 3, 1, 10, 0), "{}", LiveEventState::Locked},
        {21, DateTime(2026, 3, 5, 10, 0), "{}", LiveEventState::Locked},
        {22, DateTime(2026, 3, 1, 0, 0), "{}", LiveEventState::Playing},
        {22, DateTime(2026, 3, 4, 23, 59), "{}", LiveEventState::Playing},
        {22, DateTime(2026, 3, 5, 0, 0), "{}", LiveEventState::None},
        {22, DateTime(2026, 3, 7, 12, 0), "{}", LiveEventState::None},
        {22, DateTime(2026, 3, 7, 12, 0), R"({"daily_event_start_day": 7, "daily_event_end_day": 8})", LiveEventState::Playing},
        {22, DateTime(2026, 3, 2, 12, 0), R"({"daily_event_start_day": 5, "daily_event_end_day": 5})", LiveEventState::None},
    };
    // One controller goes through all the cases, so each result must come from the new inputs and
    // not from the state the case before left.
    Start(0);
    for (const Case& c : cases) {
        Remote(c.remote);
        SetLocalTime(c.local);
        Levels(c.levels);
        controller->CheckEvent();
        EXPECT_EQ(controller->state, c.state) << c.levels << " " << c.local.ToString("yyyy-MM-dd HH:mm") << " " << c.remote;
    }
}

// From Thursday noon the start is two and a half days off: the remaining time is given as a date
// and no countdown text is sent. On Sunday at 21:30 it is the time to midnight, 2h 30m.
TEST_F(DailyEventControllerTest, ThursdayWaitsForSundayAndSundayRunsToMidnight) {
    SetLocalTime(DateTime(2026, 3, 5, 12, 0));  // Thursday
    Start(30);
    ASSERT_EQ(controller->state, LiveEventState::None);
    EXPECT_EQ(controller->GetNextEventDate(), DateTime(2026, 3, 8));
    EXPECT_EQ(controller->GetRemainingTime(), "long_format8 Mar 00:00");
    EXPECT_TRUE(texts.empty());

    SetLocalTime(DateTime(2026, 3, 8, 21, 30));  // Sunday
    controller->CheckEvent();
    ASSERT_EQ(controller->state, LiveEventState::Playing);
    EXPECT_EQ(controller->GetRemainingTime(), "2h 30m");
    EXPECT_EQ(texts.back(), "2h 30m");

    // Ten levels fall in the locked range, where there is no time to show, even on an open day.
    Levels(10);
    controller->CheckEvent();
    EXPECT_EQ(controller->GetRemainingTime(), "");
}

// 1 March is day 31 + 28 + 1 = 60. Zones where midnight has passed are on day 61, a Monday, which
// the window of 1 to 2 shuts out; New York is still on day 60. Both the day number and the weekday
// have to come from the local date.
TEST_F(DailyEventControllerTest, ZonesDecideTheirOwnDayFromOneInstant) {
    // Sunday 1 March 2026, 23:30 UTC.
    const DateTime utc(2026, 3, 1, 23, 30);
    struct Case {
        const char* zone;
        int dayOfYear;
        LiveEventState state;
    };
    const Case cases[] = {
        {"Asia/Tokyo", 61, LiveEventState::None},          // Monday 08:30
        {"Europe/Berlin", 61, LiveEventState::None},       // Monday 00:30
        {"America/New_York", 60, LiveEventState::Playing}, // Sunday 18:30
        {"Pacific/Kiritimati", 61, LiveEventState::None},  // Monday 13:30
    };
    Start(0);
    Remote(R"({"daily_event_start_day": 1, "daily_event_end_day": 2})");  // Sundays only
    for (const Case& c : cases) {
        SetUtcTime(utc, c.zone);
        Levels(30);
        controller->CheckEvent();
        EXPECT_EQ(Storage::CurrentDayOfYear(), c.dayOfYear) << c.zone;
        EXPECT_EQ(controller->state, c.state) << c.zone;
    }
}

TEST_F(DailyEventControllerTest, EachLocalMidnightStartsTheDayOverInThreeZones) {
    for (const char* zoneId : {"Asia/Tokyo", "Europe/Berlin", "America/New_York"}) {
        // The pass before left day 62 stored, so each zone starts from empty storage.
        Engine::PlayerPrefs::DeleteAll();
        // Monday 2 March 2026, one second before local midnight, with the day's progress.
        SetLocalTime(DateTime(2026, 3, 2, 23, 59, 59), zoneId);
        // Day 61 is 2 March (31 + 28 + 2), the current local day. The check therefore keeps the
        // counters set below; another day here would wipe them before midnight comes.
        Storage::SetSavedDayOfYearTest(61);
        Storage::SetCollectableCount(2);
        Storage::SetGiftCountThreshold(3);
        Storage::SetCollectableCountWhenOpened(1);
        if (!controller) Start(30);
        else controller->CheckEvent();
        ASSERT_EQ(controller->state, LiveEventState::Playing) << zoneId;
        EXPECT_EQ(controller->TotalCollectableCount, 2) << zoneId;
        EXPECT_EQ(texts.back(), "00:01") << zoneId;
        // No CheckEvent follows: the countdown's own end has to run the check that stores day 62
        // and clears the three counters. Tuesday is still in the window, so the state stays
        // Playing and a new countdown of a full day begins.
        Pass(1);
        EXPECT_EQ(controller->state, LiveEventState::Playing) << zoneId;
        EXPECT_EQ(Storage::GetSavedDayOfYear(), 62) << zoneId;
        EXPECT_EQ(Storage::GetCollectableCount(), 0) << zoneId;
        EXPECT_EQ(Storage::GetGiftCountThreshold(), 0) << zoneId;
        EXPECT_EQ(Storage::GetCollectableCountWhenOpened(), 0) << zoneId;
        EXPECT_EQ(controller->TotalCollectableCount, 0) << zoneId;
        EXPECT_EQ(texts.back(), "1d 0h") << zoneId;
    }
}

// The same turn of the day, but into Thursday: the countdown's end must close the event instead of
// starting a new day, and point to the next Sunday.
TEST_F(DailyEventControllerTest, AMidnightIntoAClosedDayEndsTheEvent) {
    SetLocalTime(DateTime(2026, 3, 4, 23, 59, 58));  // Wednesday, the window's last day
    Start(30);
    ASSERT_EQ(controller->state, LiveEventState::Playing);
    Pass(2);
    EXPECT_EQ(controller->state, LiveEventState::None);
    EXPECT_EQ(controller->GetNextEventDate(), DateTime(2026, 3, 8));
}

// Resuming only restarts the countdown, from 09:00 to the next midnight, 15 hours. The four
// collectables of the day before stay until a check runs.
TEST_F(DailyEventControllerTest, ResumingAfterMidnightKeepsTheDayUntilTheNewCountdownEnds) {
    SetLocalTime(DateTime(2026, 3, 2, 22, 0));
    Start(30);
    Storage::SetCollectableCount(4);
    world.SendApplicationPause(true);
    SetLocalTime(DateTime(2026, 3, 3, 9, 0));
    world.SendApplicationPause(false);
    EXPECT_EQ(Storage::GetCollectableCount(), 4) << "no check on resume";
    EXPECT_EQ(texts.back(), "15h 0m");
}

// A step is named by the threshold last reached, not by its place in the chain: 0 leads to 1, 1 to
// 3, 3 to 5, 5 to 10, and 10 to itself. Numbers outside the chain, such as 2, 4, -1 or 99, get a
// threshold of 10 and an empty gift.
TEST_F(DailyEventControllerTest, ThresholdsAndGiftsOfTheChain) {
    Start(30);
    // Set after the start, so the gift must read the config when asked; the 4 comes back in the
    // gift of step 0.
    Remote(R"({"daily_event_first_parachute_count": 4})");
    struct Case {
        int step;
        int threshold;
        DailyEventGift gift;
    };
    const int coins = DailyEventController::RewardedVideoCoinAmount();
    EXPECT_EQ(coins, 100) << "the economy's initial rewarded-video price while the economy is off";
    const Case cases[] = {
        {0, 1, {0, 0, 0, 4}},       {1, 3, {coins, 0, 0, 0}}, {2, 10, {}},  {3, 5, {0, 0, 1, 3}}, {4, 10, {}},
        {5, 10, {0, 0, 0, 15}},     {10, 10, {coins, 1, 1, 0}}, {-1, 10, {}}, {99, 10, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DailyEventController::GetGiftCountThreshold(c.step), c.threshold) << c.step;
        EXPECT_EQ(DailyEventController::GetGift(c.step), c.gift) << c.step;
    }

    // The chain over a day: each granted gift moves the step to the threshold just reached.
    const int chain[] = {0, 1, 3, 5, 10, 10};
    Storage::SetGiftCountThreshold(0);
    for (int step : chain) {
        EXPECT_EQ(Storage::GetGiftCountThreshold(), step);
        // Without an argument the threshold is that of the stored step. Filling the count exactly
        // to it makes one gift due and the slider full; advancing then spends that amount, so each
        // gift is counted from zero.
        Storage::SetCollectableCount(DailyEventController::GetGiftCountThreshold());
        controller->SetTotalCollectableCount();
        EXPECT_EQ(controller->GetUnClaimedGiftCount(), 1);
        EXPECT_FLOAT_EQ(controller->GetSliderValue(), 1.0f);
        controller->AdvanceGiftChain();
        EXPECT_EQ(controller->TotalCollectableCount, 0);
        EXPECT_EQ(controller->GetUnClaimedGiftCount(), 0);
    }
}

TEST_F(DailyEventControllerTest, CollectablesCountOnlyWhileRunningAndStartTheDayOnce) {
    SetLocalTime(DateTime(2026, 3, 2, 10, 0));
    Start(30);
    const auto sent = [] {
        const auto& list = FirebaseEventController::ListWillSendFirebaseEvent();
        return std::count(list.begin(), list.end(), DailyEventController::kStartEventName);
    };
    // The event list is static and may already hold entries, so the test compares against a count
    // taken beforehand.
    const auto before = sent();
    EXPECT_TRUE(controller->AddLevelCollectable());
    EXPECT_TRUE(controller->AddLevelCollectable());
    EXPECT_EQ(Storage::GetCollectableCount(), 2);
    EXPECT_EQ(sent(), before + 1);
    // Two collectables against the first threshold of 1 would be 2.0; the slider stops at 1.
    EXPECT_FLOAT_EQ(controller->GetSliderValue(), 1.0f);

    SetLocalTime(DateTime(2026, 3, 5, 10, 0));
    controller->CheckEvent();
    EXPECT_FALSE(controller->AddLevelCollectable());
    EXPECT_EQ(Storage::GetCollectableCount(), 2);
}

// Only some completed levels run a check, and a daily puzzle does not, even with a matching
// number. With 22 levels done on an open Monday, completing level 21 leaves the state Locked, so
// the completed level's number decides whether to check, not the total.
TEST_F(DailyEventControllerTest, CheckPointsAndDailyPuzzles) {
    SetLocalTime(DateTime(2026, 3, 2, 10, 0));
    Start(1);
    ASSERT_EQ(controller->state, LiveEventState::DontShow);
    Levels(2);
    board.levelCompleted.Invoke(2, PuzzleType::DailyPuzzle);
    EXPECT_EQ(controller->state, LiveEventState::DontShow);
    board.levelCompleted.Invoke(2, PuzzleType::RegularPuzzle);
    EXPECT_EQ(controller->state, LiveEventState::Locked);
    Levels(22);
    board.levelCompleted.Invoke(21, PuzzleType::RegularPuzzle);
    EXPECT_EQ(controller->state, LiveEventState::Locked);
    board.levelCompleted.Invoke(22, PuzzleType::RegularPuzzle);
    EXPECT_EQ(controller->state, LiveEventState::Playing);
}

// Day 61 stored without a date matches day 61 of any year, so the three collectables count as
// today's.
TEST_F(DailyEventControllerTest, StoredDayHasNoYear) {
    SetLocalTime(DateTime(2027, 3, 2, 10, 0));  // day 61 of 2027
    Storage::SetSavedDayOfYearTest(61);
    Storage::SetCollectableCount(3);
    EXPECT_FALSE(Storage::HasSavedPlayedEvent());
    Start(30);
    ASSERT_EQ(controller->state, LiveEventState::Playing);
    EXPECT_EQ(controller->TotalCollectableCount, 3);
}

// The gifts' ids name the stored event day: its date once the day was started here, and for a
// day stored only as its day of the year (an older install) the latest date that has it.
TEST_F(DailyEventControllerTest, TheGiftsDayIsTheStoredEventDay) {
    SetLocalTime(DateTime(2026, 3, 2, 10, 0));  // day 61 of 2026
    // Seen from day 61, days 60 and 61 fall in this year, while 62 has not come yet and goes back
    // to 2025. That year has 365 days, so 366 gives its last one.
    const std::pair<int, const char*> older[] = {{61, "20260302"}, {60, "20260301"}, {1, "20260101"}, {62, "20250303"},
                                                 {365, "20251231"}, {366, "20251231"}};
    for (const auto& [day, id] : older) {
        Storage::SetSavedDayOfYearTest(day);
        EXPECT_EQ(Storage::GetSavedDayId(), id) << day;
    }
    // Day 0 matches no date, so the start takes today as a new day and stores it along with its
    // date.
    Storage::SetSavedDayOfYearTest(0);
    Start(30);
    EXPECT_EQ(Storage::GetSavedDayId(), "20260302");
    // Resumed the next morning without a new check: still the stored day.
    SetLocalTime(DateTime(2026, 3, 3, 9, 0));
    EXPECT_EQ(Storage::GetSavedDayId(), "20260302");
    controller->CheckEvent();
    EXPECT_EQ(Storage::GetSavedDayId(), "20260303");
}

}  // namespace
