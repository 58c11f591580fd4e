#pragma once
// The two kinds of window a timed offer runs in, decided once here for every offer family:
//
// - a recurring window runs for a number of hours of real time, is kept by its end (an instant,
//   in UTC, so a daylight-saving change neither stretches nor shortens it), and opens again at
//   the first check at least a number of hours after that end (the first check of a player who
//   never had one, or whose stored end cannot be read, opens one at once);
// - a date window runs from a remote "dd/MM/yyyy" start day (local midnight) for a number of
//   days; nothing but the bought flag is stored, so each start inside it opens the offer again.
//
// Stored end times are written in one invariant form (ISO 8601 in UTC, "...Z"), so a change of
// the device's culture or zone never loses or misreads them; a local wall-clock text older
// builds wrote (ISO 8601 without a zone, "MM/dd/yyyy HH:mm:ss", "M/d/yyyy h:mm:ss tt",
// "dd.MM.yyyy HH:mm:ss") is still read, as the instant it named.

#include "engine/system/DateTime.h"

#include <string>
#include <string_view>

namespace Offers {

// What a check does with the offer.
enum class WindowDecision {
    Hidden,  // not eligible (switched off, below the start level, bought)
    Start,   // a new window opens now
    Resume,  // the stored window still runs
    Wait,    // the last window ended fewer hours ago than the interval
};

const char* ToString(WindowDecision decision);

// One recurring-window family's values at the moment of a check.
struct RecurringRow {
    bool enabled = true;
    int startLevel = 19;
    int intervalHours = 1;
    int durationHours = 3;
};

// One date-window family's values at the moment of a check.
struct DateRow {
    bool enabled = true;
    int startLevel = 14;
    std::string startDate;  // "dd/MM/yyyy"
    int durationDays = 15;
};

class OfferWindow {
public:
    static constexpr const char* kStartDateFormat = "dd/MM/yyyy";
    static constexpr const char* kBadStartDateLog = "the offer's start date \"{}\" is not dd/MM/yyyy; the window never opens";
    static constexpr const char* kBadEndTimeLog = "the offer's end time \"{}\" cannot be read; it counts as none";

    // The invariant text of an end time (an instant in UTC), and its reading as an instant in
    // UTC (MinValue, "none", when the text is empty or unreadable).
    static std::string WriteEndTime(const Engine::DateTime& endUtc);
    static Engine::DateTime ReadEndTime(std::string_view text);

    // The recurring rule, over instants in UTC: `storedEnd` is MinValue when there is none;
    // `bought` ends the family.
    static WindowDecision DecideRecurring(const RecurringRow& row, int completedLevels, bool bought,
                                          const Engine::DateTime& storedEnd, const Engine::DateTime& nowUtc);
    // The end a window opened at `nowUtc` gets.
    static Engine::DateTime NewEnd(const RecurringRow& row, const Engine::DateTime& nowUtc);

    // The date rule: the window is open when start < now < end, both strict.
    static Engine::DateTime DateStart(std::string_view text);  // MaxValue when unreadable
    static Engine::DateTime DateEnd(const Engine::DateTime& start, int days);  // MinValue on overflow
    static bool InDateWindow(const Engine::DateTime& start, const Engine::DateTime& end, const Engine::DateTime& now);
    static WindowDecision DecideDate(const DateRow& row, int completedLevels, bool bought, const Engine::DateTime& now);

    // The level cadence of an in-gameplay offer: with c = completed levels + 1, true when c is a
    // multiple of the frequency's absolute value; 0 never.
    static bool TimeForPopup(bool active, int completedLevels, int frequency);
};

}  // namespace Offers
