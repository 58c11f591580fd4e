/*
 * Decides from values passed in whether an offer's window starts, goes on, waits or stays hidden,
 * and keeps no state of its own. Recurring offers rest on a stored end time, which WriteEndTime
 * and ReadEndTime turn to text and back; dated ones are worked out from the remote date at each
 * call. Bad input becomes an extreme date that keeps a dated window shut or makes a recurring one
 * count as never opened.
 */
#include "game/shop/offers/OfferWindow.h"

#include "engine/core/Log.h"

#include <cstdlib>
#include <optional>

namespace Offers {

const char* ToString(WindowDecision decision) {
    switch (decision) {
        case WindowDecision::Hidden: return "Hidden";
        case WindowDecision::Start: return "Start";
        case WindowDecision::Resume: return "Resume";
        case WindowDecision::Wait: return "Wait";
    }
    return "?";
}

// An instant, in UTC: a window lasts its hours of real time whatever the zone's clock does.
std::string OfferWindow::WriteEndTime(const Engine::DateTime& end) {
    // The ticks are written as they stand, so the end must already be in UTC. Clearing the kind
    // leaves the added "Z" as the only zone mark, and the "s" format drops fractions of a second.
    return Engine::DateTime(end.Ticks(), Engine::DateTimeKind::Unspecified).ToString("s") + "Z";
}

Engine::DateTime OfferWindow::ReadEndTime(std::string_view text) {
    if (text.empty()) return Engine::DateTime::MinValue();
    // ISO 8601 first; the culture forms of older builds are the tolerant parse's fallbacks. A
    // text without a zone is the local wall clock older builds wrote: the instant it named.
    if (const std::optional<Engine::DateTime> parsed = Engine::DateTime::TryParse(text))
        return parsed->Kind() == Engine::DateTimeKind::Utc ? *parsed : parsed->SpecifyKind(Engine::DateTimeKind::Local).ToUniversalTime();
    Engine::Log::InfoF(kBadEndTimeLog, text);
    return Engine::DateTime::MinValue();
}

WindowDecision OfferWindow::DecideRecurring(const RecurringRow& row, int completedLevels, bool bought,
                                            const Engine::DateTime& storedEnd, const Engine::DateTime& now) {
    // These conditions come before the stored end, so a purchase or a disabled row hides even a
    // window that is still running.
    if (!row.enabled || bought || completedLevels < row.startLevel) return WindowDecision::Hidden;
    if (now < storedEnd) return WindowDecision::Resume;
    // MinValue stands for no earlier window, so the first one does not wait out the interval.
    // After that, with an interval of 48 hours, 47 hours past the end gives Wait and 48 gives
    // Start.
    if (storedEnd == Engine::DateTime::MinValue()) return WindowDecision::Start;
    return (now - storedEnd).TotalHours() >= static_cast<double>(row.intervalHours) ? WindowDecision::Start : WindowDecision::Wait;
}

Engine::DateTime OfferWindow::NewEnd(const RecurringRow& row, const Engine::DateTime& nowUtc) {
    return Engine::DateTime(nowUtc.AddHours(row.durationHours).Ticks(), Engine::DateTimeKind::Utc);
}

Engine::DateTime OfferWindow::DateStart(std::string_view text) {
    const std::optional<Engine::DateTime> start = Engine::DateTime::ParseExact(text, kStartDateFormat);
    if (!start) {
        Engine::Log::ErrorF(kBadStartDateLog, text);
        // No moment is later than MaxValue, so an unreadable date means the window does not open.
        return Engine::DateTime::MaxValue();
    }
    return Engine::DateTime(start->Date().Ticks(), Engine::DateTimeKind::Unspecified);
}

Engine::DateTime OfferWindow::DateEnd(const Engine::DateTime& start, int days) {
    // Checked in long double before AddDays, so a huge day count or a start of MaxValue gives
    // MinValue, an end that has already passed.
    const long double ticks = static_cast<long double>(start.Ticks()) + static_cast<long double>(days) * Engine::TimeSpan::TicksPerDay;
    if (ticks < 0 || ticks > static_cast<long double>(Engine::DateTime::MaxTicks)) return Engine::DateTime::MinValue();
    return start.AddDays(days);
}

// Both ends are excluded: at the exact tick of the start the window is still shut.
bool OfferWindow::InDateWindow(const Engine::DateTime& start, const Engine::DateTime& end, const Engine::DateTime& now) {
    return start < now && now < end;
}

// A running window gives Start on every call and never Resume, so the caller has to tell a new
// window from one it already knows.
WindowDecision OfferWindow::DecideDate(const DateRow& row, int completedLevels, bool bought, const Engine::DateTime& now) {
    if (!row.enabled || bought || completedLevels < row.startLevel) return WindowDecision::Hidden;
    const Engine::DateTime start = DateStart(row.startDate);
    return InDateWindow(start, DateEnd(start, row.durationDays), now) ? WindowDecision::Start : WindowDecision::Wait;
}

bool OfferWindow::TimeForPopup(bool active, int completedLevels, int frequency) {
    // Zero means no popup and also keeps the remainder below from dividing by zero.
    if (!active || frequency == 0) return false;
    // Counts the level about to be played: with a frequency of 5 it is true after 4, 9 or 14
    // completed levels. A negative frequency works like its positive value.
    return (completedLevels + 1) % std::abs(frequency) == 0;
}

}  // namespace Offers
