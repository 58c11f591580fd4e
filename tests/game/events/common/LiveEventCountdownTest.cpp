// Countdowns across both daylight-saving changes of two zones: the time left is measured
// between UTC instants, so a night that is an hour shorter or longer shows as such.

#include "tests/game/events/LiveEventRig.h"

#include "game/events/common/LiveEventCalendar.h"
#include "game/events/weekly_event/WeeklyEventController.h"

namespace {

using LiveEventTest::DateTime;
using LiveEventTest::DateTimeKind;
using LiveEvents::LiveEventCalendar;
using LiveEvents::LiveEventClock;
using LiveEvents::LiveEventState;

struct Change {
    const char* name;
    const char* zone;
    DateTime utcNow;       // a Sunday before the change
    const char* toMidnight;  // the time left to the local midnight that ends the day
};

// The changes of 2026: Europe on 29 March and 25 October (01:00 UTC), New York on 8 March
// (07:00 UTC) and 1 November (06:00 UTC).
const Change kChanges[] = {
    {"Berlin, spring forward", "Europe/Berlin", DateTime(2026, 3, 28, 23, 30, 0, 0, DateTimeKind::Utc), "22h 30m"},
    {"Berlin, fall back", "Europe/Berlin", DateTime(2026, 10, 25, 0, 30, 0, 0, DateTimeKind::Utc), "22h 30m"},
    {"New York, spring forward", "America/New_York", DateTime(2026, 3, 8, 5, 30, 0, 0, DateTimeKind::Utc), "22h 30m"},
    {"New York, fall back", "America/New_York", DateTime(2026, 11, 1, 5, 30, 0, 0, DateTimeKind::Utc), "23h 30m"},
};

class LiveEventCountdownTest : public LiveEventTest::LiveEventRig {};

}  // namespace

TEST_F(LiveEventCountdownTest, TheTimeToMidnightFollowsTheDaylightSavingChange) {
    for (const Change& c : kChanges) {
        SCOPED_TRACE(c.name);
        SetUtcTime(c.utcNow, c.zone);
        const DateTime midnight = LiveEventCalendar::NextMidnight(LiveEventClock::LocalNow());
        EXPECT_EQ(midnight.Hour(), 0);
        EXPECT_EQ(LiveEventCalendar::ReadableText(LiveEventCalendar::Until(midnight)), c.toMidnight);
        // The instant of that midnight read back in the zone is that midnight.
        EXPECT_EQ(LiveEventClock::ToLocal(LiveEventClock::ToUtc(midnight)), midnight);
    }
}

// Sunday lies outside the weekly window (Monday to Thursday): the event waits for Monday's
// start, and the wait shown is the real one.
TEST_F(LiveEventCountdownTest, TheWeeklyEventsWaitForMondayCrossesTheChangeAsTheClockDoes) {
    Remote("{}");
    Levels(40);
    auto* controller = Engine::GameObject::Create("WeeklyEventController")->AddComponent<WeeklyEvent::WeeklyEventController>();
    std::vector<std::string> texts;
    controller->TimeCounting().Add([&](const std::string& t) { texts.push_back(t); });
    for (const Change& c : kChanges) {
        SCOPED_TRACE(c.name);
        SetUtcTime(c.utcNow, c.zone);
        texts.clear();
        controller->CheckEvent();
        ASSERT_EQ(controller->state, LiveEventState::None);
        EXPECT_EQ(controller->GetRemainingTime(), c.toMidnight);
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts.front(), c.toMidnight) << "the countdown starts from the same time";
    }
}
