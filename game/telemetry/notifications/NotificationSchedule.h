#pragma once
// When each of the game's reminders fires, decided from the current instant and the device's
// time zone: a reminder at a local time of the day or week, and the two tournament reminders
// anchored in UTC. Every rule moves a time that lies less than 15 minutes ahead one period on.
// A local time is kept as the clock reads it: a weekly reminder at 18:15 stays at 18:15 across
// a daylight-saving change, so its UTC instant moves by the change.

#include "engine/system/DateTime.h"
#include "game/core/time/LocalTimeZone.h"

#include <optional>

struct FireTime {
    Engine::DateTime utc;
    Engine::DateTime local;
};

class NotificationSchedule {
public:
    // A time closer than this is moved on by one repeat.
    static constexpr int kMinimumLeadMinutes = 15;
    // Tournament 1: Friday 17:00 UTC, or 10:01 local when that reads 9 o'clock or earlier.
    static constexpr int kTournament1UtcHour = 17;
    static constexpr int kTournament1LatestEarlyHour = 9;
    static constexpr int kTournament1MovedHour = 10;
    static constexpr int kTournament1MovedMinute = 1;
    // Tournament 3: Friday 00:00 UTC plus 67 hours (Sunday 19:00 UTC), posted only when that
    // reads 10:00 to 22:59 on the device.
    static constexpr int kTournament3HoursAfterFriday = 67;
    static constexpr int kTournament3EarliestHour = 10;
    static constexpr int kTournament3LatestHour = 22;

    // Today at hour:minute local, or tomorrow when that is less than 15 minutes ahead.
    static FireTime Daily(Engine::DateTime utcNow, const LocalTimeZone& zone, int hour, int minute);
    // The next local date with that weekday (today included) at hour:minute local, or seven
    // days later when that is less than 15 minutes ahead.
    static FireTime Weekly(Engine::DateTime utcNow, const LocalTimeZone& zone, Engine::DayOfWeek day, int hour,
                           int minute);
    static FireTime Tournament1(Engine::DateTime utcNow, const LocalTimeZone& zone);
    // Nothing when the reminder would read outside the day on the device: it is not posted.
    static std::optional<FireTime> Tournament3(Engine::DateTime utcNow, const LocalTimeZone& zone);
    // Tournament 3's moment before the lead rule: the next UTC Friday (today included) plus 67 h.
    static Engine::DateTime Tournament3Base(Engine::DateTime utcNow);

private:
    // The next UTC Friday, today included, at 00:00 UTC.
    static Engine::DateTime NextUtcFriday(Engine::DateTime utcNow);
    static FireTime AtLocal(const LocalTimeZone& zone, Engine::DateTime local);
    static FireTime AtUtc(const LocalTimeZone& zone, Engine::DateTime utc);
    static bool TooSoon(Engine::DateTime utcNow, const FireTime& time);
};
