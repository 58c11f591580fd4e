/*
 * Turns local dates into weekday distances, day ids and countdown texts for the live events. Day
 * arithmetic starts from the date at midnight, so the time of day does not shift a result.
 * Countdown texts depend on the event's state and on the time left, which Until measures through
 * LiveEventClock. Both countdown methods pass openings to OpeningText, which chooses between a
 * date and a duration.
 */
#include "game/events/common/LiveEventCalendar.h"
#include "game/events/common/LiveEventClock.h"

#include "engine/system/CultureInfo.h"
#include "game/core/localization/LocalizationManager.h"
#include "game/core/util/Helpers.h"

#include <fmt/format.h>

#include <algorithm>

namespace LiveEvents {

int LiveEventCalendar::WeekdayIndex(Engine::DateTime date) { return static_cast<int>(date.GetDayOfWeek()); }

Engine::DateTime LiveEventCalendar::GetNextSpecificDay(Engine::DateTime today, int dayOfWeek) {
    // The second modulo lifts a negative remainder: from Wednesday (3) to Monday (1), -2 becomes 5
    // days. A result of 0 means the same weekday and becomes a full week.
    int days = ((dayOfWeek - WeekdayIndex(today)) % 7 + 7) % 7;
    if (days == 0) days = 7;
    return today.Date().AddDays(days);
}

Engine::DateTime LiveEventCalendar::NextMidnight(Engine::DateTime now) { return now.Date().AddDays(1); }

std::string LiveEventCalendar::DayId(Engine::DateTime date) {
    return fmt::format("{:04}{:02}{:02}", date.Year(), date.Month(), date.Day());
}

// On 10 January 2025 a stored day 360 lies ahead, so it is counted in 2024 and gives 20241225. The
// 1 is subtracted because 1 January is day 1.
std::string LiveEventCalendar::DayIdOfDayOfYear(int dayOfYear, Engine::DateTime today) {
    const int thisYear = today.DayOfYear();
    if (dayOfYear <= thisYear) return DayId(today.Date().AddDays(dayOfYear - thisYear));
    // Later in the year than today: last year's (its last day when it had no day 366).
    const int year = today.Year() - 1;
    const int last = Engine::DateTime::IsLeapYear(year) ? 366 : 365;
    return DayId(Engine::DateTime(year, 1, 1, 0, 0, 0).AddDays(std::min(dayOfYear, last) - 1));
}

std::string LiveEventCalendar::StoredDayId(int savedDayOfYear, const std::string& savedDate, Engine::DateTime today) {
    // The day number is checked first, so a stored date is ignored when its day number is out of
    // range.
    if (savedDayOfYear < 1 || savedDayOfYear > 366) return DayId(today);
    return savedDate.empty() ? DayIdOfDayOfYear(savedDayOfYear, today) : savedDate;
}

std::string LiveEventCalendar::OpeningText(Engine::TimeSpan remaining, Engine::DateTime opening) {
    // At exactly 24 hours the text is already the readable duration.
    if (remaining > Engine::TimeSpan::FromHours(24))
        return std::string(kLongFormatMarker) + opening.ToString(kLongFormatDate, Culture());
    return ReadableText(remaining);
}

std::optional<std::string> LiveEventCalendar::CountdownText(LiveEventState state, Engine::TimeSpan remaining,
                                                            Engine::DateTime nextStart) {
    if (state == LiveEventState::Playing) return ReadableText(remaining);
    // No value means there is no text to raise, while the empty string below is a text that is
    // raised. As 24 hours or more stop here, OpeningText gives this method durations only.
    if (state != LiveEventState::None || remaining >= Engine::TimeSpan::FromHours(24)) return std::nullopt;
    if (nextStart == Engine::DateTime::MinValue()) return std::string();
    return OpeningText(remaining, nextStart);
}

Engine::TimeSpan LiveEventCalendar::Until(Engine::DateTime localTarget) {
    return LiveEventClock::ToUtc(localTarget) - LiveEventClock::UtcNow();
}

// Unlike CountdownText this has no 24-hour limit: an opening 30 hours away gives the marker and
// date here, and nothing there.
std::string LiveEventCalendar::RemainingText(LiveEventState state, Engine::DateTime playingEnd, Engine::DateTime nextStart) {
    if (state == LiveEventState::Playing || state == LiveEventState::New) return ReadableText(Until(playingEnd));
    if (state != LiveEventState::None || nextStart == Engine::DateTime::MinValue()) return {};
    return OpeningText(Until(nextStart), nextStart);
}

std::string LiveEventCalendar::ReadableText(Engine::TimeSpan remaining) { return Util::Helpers::ToReadableString(remaining); }

const Engine::CultureInfo& LiveEventCalendar::Culture() {
    if (auto localization = Manager::LocalizationManager::instance()) return localization->GetCultureInfo();
    return Engine::CultureInfo::Invariant();
}

}  // namespace LiveEvents
