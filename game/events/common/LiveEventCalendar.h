#pragma once
// Calendar arithmetic the live events share: weekday windows, the next occurrence of a
// weekday, the next local midnight and the remaining-time text of an event that has not
// opened yet. Every date here is a local reading (LiveEventClock::LocalNow); the time between
// two of them is measured between their UTC instants (Until).

#include "engine/core/EngineFwd.h"
#include "engine/system/DateTime.h"
#include "engine/system/TimeSpan.h"
#include "game/events/common/LiveEventState.h"

#include <optional>
#include <string>

namespace LiveEvents {

class LiveEventCalendar {
public:
    // The views remove this 11-character marker and show the opening date that follows it.
    static constexpr const char* kLongFormatMarker = "long_format";
    static constexpr const char* kLongFormatDate = "d MMM HH:mm";

    // Weekday of a date, Sunday = 0 to Saturday = 6.
    static int WeekdayIndex(Engine::DateTime date);
    // start <= day < end; empty when start is not below end.
    static bool IsInWindow(int startDay, int endDay, int day) { return startDay <= day && day < endDay; }
    // The next date strictly after today, at midnight, whose weekday (Sunday = 0) is
    // dayOfWeek, taken modulo 7, so it lies 1 to 7 days ahead for any value.
    static Engine::DateTime GetNextSpecificDay(Engine::DateTime today, int dayOfWeek);
    // The start of the day after `now`.
    static Engine::DateTime NextMidnight(Engine::DateTime now);
    // A calendar day as the day part of a grant id ("yyyymmdd").
    static std::string DayId(Engine::DateTime date);
    // The day id of a day stored only as its day of the year (1 to 366): the latest date at or
    // before `today` with that day of the year.
    static std::string DayIdOfDayOfYear(int dayOfYear, Engine::DateTime today);
    // A stored event or task day as a grant id's day part: its stored date, or for a day kept
    // without one (an older install) the latest date with its day of the year; today when no
    // day is stored (a day of the year outside 1 to 366).
    static std::string StoredDayId(int savedDayOfYear, const std::string& savedDate, Engine::DateTime today);

    // The text of a countdown to an opening: "long_format" and the opening date (formatted
    // "d MMM HH:mm" in the current language's culture) while more than 24 hours remain,
    // else the readable remaining time.
    static std::string OpeningText(Engine::TimeSpan remaining, Engine::DateTime opening);
    // The text a countdown step raises in a state, or nothing: in Playing the readable time
    // left; in None, once fewer than 24 hours remain, the opening text (empty while no
    // opening date is known); in any other state nothing.
    static std::optional<std::string> CountdownText(LiveEventState state, Engine::TimeSpan remaining,
                                                    Engine::DateTime nextStart);
    // The time from now to a local reading, between UTC instants: a daylight-saving change
    // on the way makes the day it falls in an hour shorter or longer, as the wall clock does.
    static Engine::TimeSpan Until(Engine::DateTime localTarget);
    // An event's remaining-time text computed now: in Playing and New the time to the
    // window's end; in None the opening text of the next start (empty while unknown); empty
    // in every other state.
    static std::string RemainingText(LiveEventState state, Engine::DateTime playingEnd, Engine::DateTime nextStart);

    // The readable remaining time of every timer of the game.
    static std::string ReadableText(Engine::TimeSpan remaining);
    // The culture of the current language; the invariant one before the texts exist.
    static const Engine::CultureInfo& Culture();
};

}  // namespace LiveEvents
