// When each of the nine reminders fires, against a fixed clock in several time zones and across
// a daylight-saving change. Times are written as the device's clock reads them, then in UTC.

#include "engine/system/DateTime.h"
#include "game/core/time/LocalTimeZone.h"
#include "game/telemetry/notifications/NotificationManager.h"
#include "game/telemetry/notifications/NotificationSchedule.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using Engine::DateTime;
using Engine::DateTimeKind;

constexpr const char* kFormat = "yyyy-MM-dd HH:mm";

DateTime Utc(int year, int month, int day, int hour, int minute = 0) {
    return DateTime(year, month, day, hour, minute, 0, 0, DateTimeKind::Utc);
}

LocalTimeZone Zone(const std::string& id) {
    auto zone = LocalTimeZone::FromId(id);
    EXPECT_TRUE(zone.has_value()) << id;
    return zone.value_or(LocalTimeZone::System());
}

// "local | UTC", or "not posted".
std::string Shown(const std::optional<FireTime>& time) {
    if (!time) return "not posted";
    return time->local.ToString(kFormat) + " | " + time->utc.ToString(kFormat);
}

std::string FireTimeOf(int id, DateTime now, const LocalTimeZone& zone) {
    for (const auto& reminder : NotificationManager::Reminders()) {
        if (reminder.id == id) return Shown(NotificationManager::FireTimeOf(reminder, now, zone));
    }
    return "no such reminder";
}

struct ZoneCase {
    const char* name;
    const char* zone;
    DateTime now;
    std::map<int, std::string> expected;  // id -> "local | UTC"
};

// Wednesday 2027-01-06 12:00 UTC: 04:00 at UTC-8, 15:00 at UTC+3, 20:00 at UTC+8. The New York
// row is Friday 2027-03-12 07:00 EST, two days before the clocks go forward (Sunday 02:00).
const ZoneCase kZoneCases[] = {
    {"UTC-8", "Etc/GMT+8", Utc(2027, 1, 6, 12),
     {{41, "2027-01-06 20:15 | 2027-01-07 04:15"},
      {11, "2027-01-11 18:15 | 2027-01-12 02:15"},
      {12, "2027-01-12 20:30 | 2027-01-13 04:30"},
      {13, "2027-01-06 13:00 | 2027-01-06 21:00"},
      {21, "2027-01-07 10:00 | 2027-01-07 18:00"},
      {22, "2027-01-07 20:15 | 2027-01-08 04:15"},
      // Friday 17:00 UTC reads 09:00 here: moved to 10:01 local.
      {31, "2027-01-08 10:01 | 2027-01-08 18:01"},
      {32, "2027-01-09 20:00 | 2027-01-10 04:00"},
      {33, "2027-01-10 11:00 | 2027-01-10 19:00"}}},
    {"UTC+3", "Etc/GMT-3", Utc(2027, 1, 6, 12),
     {{41, "2027-01-06 20:15 | 2027-01-06 17:15"},
      {11, "2027-01-11 18:15 | 2027-01-11 15:15"},
      {12, "2027-01-12 20:30 | 2027-01-12 17:30"},
      // Today's 13:00 has passed (it is 15:00).
      {13, "2027-01-13 13:00 | 2027-01-13 10:00"},
      {21, "2027-01-07 10:00 | 2027-01-07 07:00"},
      {22, "2027-01-07 20:15 | 2027-01-07 17:15"},
      {31, "2027-01-08 20:00 | 2027-01-08 17:00"},
      {32, "2027-01-09 20:00 | 2027-01-09 17:00"},
      {33, "2027-01-10 22:00 | 2027-01-10 19:00"}}},
    {"UTC+8", "Etc/GMT-8", Utc(2027, 1, 6, 12),
     // 20:15 is exactly 15 minutes ahead: still today.
     {{41, "2027-01-06 20:15 | 2027-01-06 12:15"},
      {11, "2027-01-11 18:15 | 2027-01-11 10:15"},
      {12, "2027-01-12 20:30 | 2027-01-12 12:30"},
      {13, "2027-01-13 13:00 | 2027-01-13 05:00"},
      {21, "2027-01-07 10:00 | 2027-01-07 02:00"},
      {22, "2027-01-07 20:15 | 2027-01-07 12:15"},
      // Friday 17:00 UTC reads Saturday 01:00: 10:01 local on the Friday.
      {31, "2027-01-08 10:01 | 2027-01-08 02:01"},
      {32, "2027-01-09 20:00 | 2027-01-09 12:00"},
      // Sunday 19:00 UTC reads Monday 03:00.
      {33, "not posted"}}},
    {"New York across the spring change", "America/New_York", Utc(2027, 3, 12, 12),
     {{41, "2027-03-12 20:15 | 2027-03-13 01:15"},
      // From Sunday on the clocks read UTC-4: the local times stay, their UTC instants move.
      {11, "2027-03-15 18:15 | 2027-03-15 22:15"},
      {12, "2027-03-16 20:30 | 2027-03-17 00:30"},
      {13, "2027-03-17 13:00 | 2027-03-17 17:00"},
      {21, "2027-03-18 10:00 | 2027-03-18 14:00"},
      {22, "2027-03-18 20:15 | 2027-03-19 00:15"},
      {31, "2027-03-12 12:00 | 2027-03-12 17:00"},
      {32, "2027-03-13 20:00 | 2027-03-14 01:00"},
      // Sunday 19:00 UTC reads 15:00 once the clocks have gone forward.
      {33, "2027-03-14 15:00 | 2027-03-14 19:00"}}},
    {"Berlin across the autumn change", "Europe/Berlin", Utc(2027, 10, 30, 21),
     // Saturday 23:00 CEST; the clocks go back at Sunday 03:00 to 02:00.
     {{41, "2027-10-31 20:15 | 2027-10-31 19:15"},
      {11, "2027-11-01 18:15 | 2027-11-01 17:15"},
      {12, "2027-11-02 20:30 | 2027-11-02 19:30"},
      {13, "2027-11-03 13:00 | 2027-11-03 12:00"},
      {21, "2027-11-04 10:00 | 2027-11-04 09:00"},
      {22, "2027-11-04 20:15 | 2027-11-04 19:15"},
      {31, "2027-11-05 18:00 | 2027-11-05 17:00"},
      // Today's 20:00 has passed: a week on, in winter time.
      {32, "2027-11-06 20:00 | 2027-11-06 19:00"},
      // Opened on a Saturday (UTC): the Sunday eight days on, not tomorrow.
      {33, "2027-11-07 20:00 | 2027-11-07 19:00"}}},
};

TEST(NotificationSchedule, NineRemindersFireAtTheirTimesInEachZone) {
    for (const ZoneCase& c : kZoneCases) {
        SCOPED_TRACE(c.name);
        const LocalTimeZone zone = Zone(c.zone);
        ASSERT_EQ(c.expected.size(), NotificationManager::Reminders().size());
        for (const auto& [id, expected] : c.expected) EXPECT_EQ(FireTimeOf(id, c.now, zone), expected) << "id " << id;
    }
}

TEST(NotificationSchedule, TimesCloserThanFifteenMinutesMoveOnePeriod) {
    struct Case {
        const char* name;
        const char* zone;
        DateTime now;
        int id;
        std::string expected;
    };
    const Case cases[] = {
        // Monday at 18:05 local: the weekly event's 18:15 is too close, so the next Monday.
        {"Monday 18:05", "Etc/GMT-3", Utc(2027, 1, 4, 15, 5), 11, "2027-01-11 18:15 | 2027-01-11 15:15"},
        {"Monday 17:55", "Etc/GMT-3", Utc(2027, 1, 4, 14, 55), 11, "2027-01-04 18:15 | 2027-01-04 15:15"},
        {"daily reminder 14 minutes ahead", "Etc/GMT-3", Utc(2027, 1, 6, 17, 1), 41, "2027-01-07 20:15 | 2027-01-07 17:15"},
        // Tournament 1 moved to 10:01 but only a minute ahead: the next Friday 17:00 UTC, not moved.
        {"tournament 1 at 10:00 UTC-8", "Etc/GMT+8", Utc(2027, 1, 8, 18), 31, "2027-01-15 09:00 | 2027-01-15 17:00"},
        {"tournament 1 past", "Etc/GMT-3", Utc(2027, 1, 8, 17, 30), 31, "2027-01-15 20:00 | 2027-01-15 17:00"},
        {"tournament 3 at UTC-5", "Etc/GMT+5", Utc(2027, 1, 6, 12), 33, "2027-01-10 14:00 | 2027-01-10 19:00"},
        // On the Sunday itself the base is the next Friday's: the coming Sunday is skipped.
        {"tournament 3 opened on its Sunday", "Etc/GMT-3", Utc(2027, 1, 10, 18, 50), 33, "2027-01-17 22:00 | 2027-01-17 19:00"},
        // A week on from before the change lands after it, at the same local time.
        {"weekly across the spring change", "America/New_York", Utc(2027, 3, 8, 23, 5), 11,
         "2027-03-15 18:15 | 2027-03-15 22:15"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FireTimeOf(c.id, c.now, Zone(c.zone)), c.expected);
    }
}

TEST(LocalTimeZone, ReadingsAroundDaylightSavingChangesMapToOneInstant) {
    const LocalTimeZone newYork = Zone("America/New_York");
    const auto utcOf = [&](int y, int mo, int d, int h, int mi) {
        return newYork.ToUtc(DateTime(y, mo, d, h, mi, 0, 0, DateTimeKind::Local)).ToString(kFormat);
    };
    EXPECT_EQ(utcOf(2027, 3, 14, 1, 30), "2027-03-14 06:30");  // before the change
    EXPECT_EQ(utcOf(2027, 3, 14, 2, 30), "2027-03-14 07:30");  // skipped: the offset before the change
    EXPECT_EQ(utcOf(2027, 3, 14, 3, 30), "2027-03-14 07:30");
    EXPECT_EQ(utcOf(2027, 11, 7, 1, 30), "2027-11-07 05:30");  // read twice: the earlier instant
    EXPECT_EQ(utcOf(2027, 11, 7, 2, 30), "2027-11-07 07:30");
}

}  // namespace
