/*
 * Computes fire times from an instant and a zone passed in, holding no state and reading no clock.
 * Each rule picks a date, builds a FireTime through AtLocal or AtUtc, and lets TooSoon decide
 * whether to move on by one period. Daily and Weekly choose the date on the device's calendar,
 * while the tournament rules start from a Friday in UTC.
 */
#include "game/telemetry/notifications/NotificationSchedule.h"

#include "engine/system/TimeSpan.h"

using Engine::DateTime;
using Engine::DateTimeKind;
using Engine::TimeSpan;

namespace {

DateTime At(DateTime date, int hour, int minute) {
    return date.Date().Add(TimeSpan::FromHours(hour) + TimeSpan::FromMinutes(minute));
}

}  // namespace

FireTime NotificationSchedule::AtLocal(const LocalTimeZone& zone, DateTime local) {
    const DateTime utc = zone.ToUtc(local.SpecifyKind(DateTimeKind::Local));
    // A reading the clocks skip is posted at the instant it stands for, as the clock then reads.
    return {utc, zone.ToLocal(utc)};
}

FireTime NotificationSchedule::AtUtc(const LocalTimeZone& zone, DateTime utc) {
    return {utc.SpecifyKind(DateTimeKind::Utc), zone.ToLocal(utc)};
}

// The comparison is strict and also catches times already past. For a 20:15 reminder, 20:00 still
// keeps today, while 20:01 moves it on.
bool NotificationSchedule::TooSoon(DateTime utcNow, const FireTime& time) {
    return time.utc < utcNow.AddMinutes(kMinimumLeadMinutes);
}

DateTime NotificationSchedule::NextUtcFriday(DateTime utcNow) {
    const int today = static_cast<int>(utcNow.GetDayOfWeek());
    // Adding 7 keeps the remainder from going negative: Saturday gives (-1 + 7) % 7 = 6 days
    // ahead, and Friday itself gives 0.
    const int ahead = (static_cast<int>(Engine::DayOfWeek::Friday) - today + 7) % 7;
    return utcNow.Date().AddDays(ahead).SpecifyKind(DateTimeKind::Utc);
}

FireTime NotificationSchedule::Daily(DateTime utcNow, const LocalTimeZone& zone, int hour, int minute) {
    const DateTime localToday = zone.ToLocal(utcNow).Date();
    FireTime time = AtLocal(zone, At(localToday, hour, minute));
    if (TooSoon(utcNow, time)) time = AtLocal(zone, At(localToday.AddDays(1), hour, minute));
    return time;
}

FireTime NotificationSchedule::Weekly(DateTime utcNow, const LocalTimeZone& zone, Engine::DayOfWeek day, int hour,
                                      int minute) {
    const DateTime localToday = zone.ToLocal(utcNow).Date();
    const int ahead = (static_cast<int>(day) - static_cast<int>(localToday.GetDayOfWeek()) + 7) % 7;
    const DateTime date = localToday.AddDays(ahead);
    FireTime time = AtLocal(zone, At(date, hour, minute));
    // Moves the local date and converts again instead of adding seven days to the UTC instant,
    // which would shift the clock reading across a daylight-saving change.
    if (TooSoon(utcNow, time)) time = AtLocal(zone, At(date.AddDays(7), hour, minute));
    return time;
}

FireTime NotificationSchedule::Tournament1(DateTime utcNow, const LocalTimeZone& zone) {
    const DateTime base = NextUtcFriday(utcNow).AddHours(kTournament1UtcHour);
    FireTime time = AtUtc(zone, base);
    // Too early in the morning on the device: 10:01 local on the base's UTC date instead.
    if (time.local.Hour() <= kTournament1LatestEarlyHour)
        time = AtLocal(zone, At(base, kTournament1MovedHour, kTournament1MovedMinute));
    if (TooSoon(utcNow, time)) time = AtUtc(zone, base.AddDays(7));
    return time;
}

DateTime NotificationSchedule::Tournament3Base(DateTime utcNow) {
    return NextUtcFriday(utcNow).AddHours(kTournament3HoursAfterFriday);
}

std::optional<FireTime> NotificationSchedule::Tournament3(DateTime utcNow, const LocalTimeZone& zone) {
    const DateTime base = Tournament3Base(utcNow);
    FireTime time = AtUtc(zone, base);
    const int localHour = time.local.Hour();
    // Both bounds are whole hours and inclusive. The Sunday 19:00 UTC base reads 22:00 at UTC+3
    // and is kept, but 23:00 at UTC+4 and is dropped.
    if (localHour < kTournament3EarliestHour || localHour > kTournament3LatestHour) return std::nullopt;
    if (TooSoon(utcNow, time)) time = AtUtc(zone, base.AddDays(7));
    return time;
}
