/*
 * Turns tick counts into calendar fields and back, shifts them between UTC and the machine's local
 * time, and formats and parses them as text. Dates go in through DaysFromDate and come out through
 * DateFromTicks, and both rely on the cumulative month tables. Formatting and parsing walk a
 * pattern in runs of equal letters, so "MM" and "MMMM" are different requests. TryParse works by
 * offering a list of fixed patterns to ParseExact. The ticks carry no zone: the kind is a label,
 * and the two conversion methods are what shift the ticks to suit it.
 */
#include "engine/system/DateTime.h"

#include "engine/system/CultureInfo.h"

#include <chrono>
#include <ctime>
#include <fmt/format.h>

namespace Engine {
namespace {

// Entry m - 1 is the number of days before month m and entry m the number up to its end, hence 13
// entries for 12 months.
constexpr int kDaysToMonth365[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int kDaysToMonth366[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};
// Leap days make up the difference from 365 a year: 400 years hold 97 of them, 100 years 24 and 4
// years 1. The lengths for 100 and 4 years describe blocks that start at a cycle boundary.
constexpr int64_t kDaysPer400 = 146097, kDaysPer100 = 36524, kDaysPer4 = 1461;

// Days since 0001-01-01, which is day 0. For 1 March 2024, yy is 2023: 738395 + 505 - 20 + 5 gives
// 738885 for the full years, then 60 for January and February of a leap year, so 738945. The month
// must be 1 to 12, because it indexes the table unchecked.
int64_t DaysFromDate(int y, int m, int d) {
    const int* table = DateTime::IsLeapYear(y) ? kDaysToMonth366 : kDaysToMonth365;
    int64_t yy = y - 1;
    return yy * 365 + yy / 4 - yy / 100 + yy / 400 + table[m - 1] + d - 1;
}

// Month, day and dayOfYear count from 1.
struct Ymd {
    int year, month, day, dayOfYear;
};

// Inverse of DaysFromDate: peels off whole blocks of 400, 100, 4 and 1 years, leaving n as the
// zero-based day within the year. The time of day is dropped by the first division.
Ymd DateFromTicks(int64_t ticks) {
    int64_t n = ticks / TimeSpan::TicksPerDay;
    int64_t y400 = n / kDaysPer400;
    n -= y400 * kDaysPer400;
    int64_t y100 = n / kDaysPer100;
    // The last day of a 400-year cycle divides to a fifth century, since that cycle is one day
    // longer than four centuries. Day 146096 gives 4, which must become 3 so that the date comes
    // out as 31 December 400.
    if (y100 == 4) y100 = 3;
    n -= y100 * kDaysPer100;
    int64_t y4 = n / kDaysPer4;
    n -= y4 * kDaysPer4;
    int64_t y1 = n / 365;
    // The same correction for 31 December of a leap year, day 1460 of its four-year block, which
    // would otherwise count as a fifth year.
    if (y1 == 4) y1 = 3;
    n -= y1 * 365;
    int year = static_cast<int>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
    // The fourth year of a block is leap, unless the block is the last of its century (y4 is 24).
    // That block ends on a year such as 1900 and is leap only in the fourth century, as 2000 is.
    bool leap = y1 == 3 && (y4 != 24 || y100 == 3);
    const int* table = leap ? kDaysToMonth366 : kDaysToMonth365;
    // Dividing by 32 gives a first guess that cannot be too late, as no month is longer than 31
    // days; the loop then moves it up. In a common year n = 59 guesses month 2, and 59 >= table[2]
    // moves it to 1 March. In a leap year it stays at 29 February.
    int m = static_cast<int>(n >> 5) + 1;
    while (n >= table[m]) ++m;
    return {year, m, static_cast<int>(n - table[m - 1] + 1), static_cast<int>(n + 1)};
}

// The local UTC offset, in seconds, at a UTC instant.
long LocalOffsetAtUtc(int64_t unixSeconds) {
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm tm{};
    // An instant that cannot be converted gets offset 0, so it is treated as if local time were
    // UTC.
    if (!localtime_r(&t, &tm)) return 0;
    // Seconds east of UTC, with daylight saving included when it applies at that instant.
    return tm.tm_gmtoff;
}

}  // namespace

bool DateTime::IsLeapYear(int y) { return y % 4 == 0 && (y % 100 != 0 || y % 400 == 0); }

// The month must be 1 to 12; it is not checked here.
int DateTime::DaysInMonth(int year, int month) {
    const int* table = IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    return table[month] - table[month - 1];
}

bool DateTime::IsValidDate(int y, int m, int d) {
    // The month test has to come before DaysInMonth, which would otherwise index outside its
    // table.
    return y >= 1 && y <= 9999 && m >= 1 && m <= 12 && d >= 1 && d <= DaysInMonth(y, m);
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond, DateTimeKind kind)
    : kind_(kind) {
    if (!IsValidDate(year, month, day) || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 ||
        second > 59 || millisecond < 0 || millisecond > 999) {
        // The kind is kept, so the result equals MinValue() in comparisons, which look at ticks,
        // but may differ from it in Kind().
        ticks_ = 0;
        return;
    }
    ticks_ = DaysFromDate(year, month, day) * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
             minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
             millisecond * TimeSpan::TicksPerMillisecond;
}

DateTime DateTime::UtcNow() {
    auto now = std::chrono::system_clock::now().time_since_epoch();
    // The system clock counts from the Unix epoch; dividing nanoseconds by 100 gives ticks, which
    // are then moved to the year 1 origin.
    int64_t ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() / 100;
    return DateTime(UnixEpochTicks + ticks, DateTimeKind::Utc);
}

DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }
DateTime DateTime::Today() { return Now().Date(); }

DateTime DateTime::FromUnixSeconds(int64_t seconds, DateTimeKind kind) {
    // The kind only labels the result. Passing Local does not shift the ticks, so the fields still
    // read as UTC.
    return DateTime(UnixEpochTicks + seconds * TimeSpan::TicksPerSecond, kind);
}

int64_t DateTime::ToUnixSeconds() const {
    int64_t d = ticks_ - UnixEpochTicks;
    // Rounds down rather than towards zero, so one tick before the epoch gives -1 and not 0. The
    // kind is ignored; a local value has to go through ToUniversalTime first to give a true Unix
    // time.
    return d >= 0 ? d / TimeSpan::TicksPerSecond : -((-d + TimeSpan::TicksPerSecond - 1) / TimeSpan::TicksPerSecond);
}

// Each of these four getters decodes the ticks again, which is why code needing several fields
// calls DateFromTicks once.
int DateTime::Year() const { return DateFromTicks(ticks_).year; }
int DateTime::Month() const { return DateFromTicks(ticks_).month; }
int DateTime::Day() const { return DateFromTicks(ticks_).day; }
int DateTime::DayOfYear() const { return DateFromTicks(ticks_).dayOfYear; }

// Keeps the time of day and the kind, and shortens the day to fit the target month: 31 January
// plus one month is 28 or 29 February. A year outside 1 to 9999 gives MinValue() or MaxValue(),
// whose kind is Unspecified.
DateTime DateTime::AddMonths(int months) const {
    Ymd d = DateFromTicks(ticks_);
    int i = d.month - 1 + months;
    // C++ division rounds towards zero, so negative counts are shifted by 11 to round down.
    // January minus one month has i = -1: (-1 - 11) / 12 is -1, the year before, and the next line
    // yields month 12.
    int y = d.year + (i >= 0 ? i / 12 : (i - 11) / 12);
    int m = ((i % 12) + 12) % 12 + 1;
    if (y < 1) return MinValue();
    if (y > 9999) return MaxValue();
    int day = std::min(d.day, DaysInMonth(y, m));
    return DateTime(DaysFromDate(y, m, day) * TimeSpan::TicksPerDay + ticks_ % TimeSpan::TicksPerDay, kind_);
}

DateTime DateTime::ToLocalTime() const {
    if (kind_ == DateTimeKind::Local) return *this;
    // The fraction of a second is dropped just for the offset lookup; the result is built from the
    // full ticks.
    int64_t unix = (ticks_ - UnixEpochTicks) / TimeSpan::TicksPerSecond;
    return DateTime(ticks_ + LocalOffsetAtUtc(unix) * TimeSpan::TicksPerSecond, DateTimeKind::Local);
}

DateTime DateTime::ToUniversalTime() const {
    if (kind_ == DateTimeKind::Utc) return *this;
    // Find the UTC instant whose local reading is this one: start from the offset at the
    // reading taken as UTC and correct once (enough across one daylight-saving change).
    int64_t localUnix = (ticks_ - UnixEpochTicks) / TimeSpan::TicksPerSecond;
    long offset = LocalOffsetAtUtc(localUnix);
    // Suppose the offset falls from +2 h to +1 h at 01:00 UTC. A reading of 01:30 first gets +1 h,
    // which points to 00:30 UTC, where the offset is still +2 h. The corrected answer is 23:30 UTC
    // the day before.
    long corrected = LocalOffsetAtUtc(localUnix - offset);
    return DateTime(ticks_ - corrected * TimeSpan::TicksPerSecond, DateTimeKind::Utc);
}

int ISOWeek::GetWeekOfYear(DateTime date) {
    int dow = static_cast<int>(date.GetDayOfWeek());
    int isoDow = dow == 0 ? 7 : dow;
    // Numbers the week by its Thursday, whose day of the year is DayOfYear - isoDow + 4. The
    // remaining 6 rounds the division by 7 up, so Thursdays on days 1 to 7 give week 1.
    int week = (date.DayOfYear() - isoDow + 10) / 7;
    // Up to the first three days of January can belong to the last week of the year before. 1
    // January 2021 is a Friday: (1 - 5 + 10) / 7 is 0, so 31 December 2020 is asked and answers
    // 53. The recursion goes one level deep, since 31 December gives at least 52 at this step.
    if (week < 1) {
        DateTime lastOfPrev(date.Year() - 1, 12, 31);
        return GetWeekOfYear(lastOfPrev);
    }
    if (week == 53) {
        // Week 53 exists only when 31 December of the year is a Thursday or later in the week.
        int decDow = static_cast<int>(DateTime(date.Year(), 12, 31).GetDayOfWeek());
        int isoDec = decDow == 0 ? 7 : decDow;
        // 31 December 2024 is a Tuesday and computes as week 53, but its Thursday falls in
        // January, so it is week 1 of 2025.
        if (isoDec < 4) return 1;
    }
    return week;
}

// The year the ISO week belongs to, which can differ from the calendar year at either end. A high
// week in January belongs to the year before, and week 1 in December to the year after.
int ISOWeek::GetYear(DateTime date) {
    int week = GetWeekOfYear(date);
    if (week >= 52 && date.Month() == 1) return date.Year() - 1;
    if (week == 1 && date.Month() == 12) return date.Year() + 1;
    return date.Year();
}

std::string DateTime::ToString(std::string_view format) const { return ToString(format, CultureInfo::Invariant()); }

std::string DateTime::ToString(std::string_view format, const CultureInfo& c) const {
    std::string_view pattern = format;
    // A single character is looked up as a standard format first. One that is not listed, such as
    // "H", falls through and is read as a custom pattern.
    if (format.size() == 1) {
        switch (format[0]) {
            case 'o': case 'O': pattern = kind_ == DateTimeKind::Unspecified ? "yyyy'-'MM'-'dd'T'HH':'mm':'ss.fffffff"
                                                                           : "yyyy'-'MM'-'dd'T'HH':'mm':'ss.fffffffK"; break;
            case 's': pattern = "yyyy'-'MM'-'dd'T'HH':'mm':'ss"; break;
            // The Z here and the GMT below are quoted literals: the ticks are printed as they
            // stand, without conversion to UTC.
            case 'u': pattern = "yyyy'-'MM'-'dd HH':'mm':'ss'Z'"; break;
            case 'r': case 'R': pattern = "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'"; break;
            case 'd': pattern = c.ShortDatePattern(); break;
            case 'D': pattern = c.LongDatePattern(); break;
            case 't': pattern = c.ShortTimePattern(); break;
            case 'T': pattern = c.LongTimePattern(); break;
            // The combined formats return at once because pattern is a view: a joined temporary
            // string would be gone before the loop below read it.
            case 'g': return ToString(c.ShortDatePattern(), c) + " " + ToString(c.ShortTimePattern(), c);
            case 'G': return ToString(c.ShortDatePattern(), c) + " " + ToString(c.LongTimePattern(), c);
            case 'f': return ToString(c.LongDatePattern(), c) + " " + ToString(c.ShortTimePattern(), c);
            case 'F': return ToString(c.LongDatePattern(), c) + " " + ToString(c.LongTimePattern(), c);
            case 'M': case 'm': pattern = "MMMM dd"; break;
            case 'Y': case 'y': pattern = "yyyy MMMM"; break;
            default: break;
        }
    }
    // The "r" format keeps invariant names whatever culture is passed.
    const CultureInfo& names = (format == "r" || format == "R") ? CultureInfo::Invariant() : c;
    Ymd d = DateFromTicks(ticks_);
    std::string out;
    for (size_t i = 0; i < pattern.size();) {
        char ch = pattern[i];
        size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == ch) ++run;
        auto rep = [&](int value, size_t minDigits) { out += fmt::format("{:0{}}", value, minDigits); };
        switch (ch) {
            case 'y':
                if (run == 2) rep(d.year % 100, 2);
                else rep(d.year, run);
                break;
            case 'M':
                if (run >= 4) out += names.MonthName(d.month);
                else if (run == 3) out += names.AbbreviatedMonthName(d.month);
                else rep(d.month, run);
                break;
            case 'd':
                if (run >= 4) out += names.DayName(static_cast<int>(GetDayOfWeek()));
                else if (run == 3) out += names.AbbreviatedDayName(static_cast<int>(GetDayOfWeek()));
                else rep(d.day, run);
                break;
            case 'H': rep(Hour(), std::min<size_t>(run, 2)); break;
            // Twelve-hour clock: hours 0 and 12 both print as 12, and 13 prints as 1.
            case 'h': rep(Hour() % 12 == 0 ? 12 : Hour() % 12, std::min<size_t>(run, 2)); break;
            case 'm': rep(Minute(), std::min<size_t>(run, 2)); break;
            case 's': rep(Second(), std::min<size_t>(run, 2)); break;
            case 'f':
            case 'F': {
                int64_t frac = ticks_ % TimeSpan::TicksPerSecond;
                // Padding to seven digits before cutting keeps the leading zeros: 5 ms is 50000
                // ticks, "0050000", so "fff" prints "005". Extra digits are cut off, not rounded.
                std::string digits = fmt::format("{:07}", frac).substr(0, std::min<size_t>(run, 7));
                if (ch == 'F') {
                    while (!digits.empty() && digits.back() == '0') digits.pop_back();
                    // When "F" has nothing left to print, the decimal point written just before it
                    // goes too, so ".FFF" on a whole second adds nothing.
                    if (digits.empty() && !out.empty() && out.back() == '.') out.pop_back();
                }
                out += digits;
                break;
            }
            case 't': {
                const std::string& marker = Hour() < 12 ? names.AMDesignator() : names.PMDesignator();
                out += run == 1 ? marker.substr(0, 1) : marker;
                break;
            }
            case 'K':
                if (kind_ == DateTimeKind::Utc) out += 'Z';
                else if (kind_ == DateTimeKind::Local) {
                    // The offset is looked up at the matching UTC instant, so it follows daylight
                    // saving on that date and not today's. An Unspecified value prints nothing for
                    // K.
                    long off = LocalOffsetAtUtc(ToUniversalTime().ToUnixSeconds());
                    out += fmt::format("{}{:02}:{:02}", off < 0 ? '-' : '+', std::abs(off) / 3600, (std::abs(off) / 60) % 60);
                }
                break;
            case '\'':
            case '"': {
                size_t end = pattern.find(ch, i + 1);
                // An unclosed quote runs to the end of the pattern. The branch moves i itself and
                // skips the run step, because neighbouring quote marks are delimiters and not a
                // repeated letter.
                if (end == std::string_view::npos) end = pattern.size();
                out.append(pattern.substr(i + 1, end - i - 1));
                i = end + 1;
                continue;
            }
            case '\\':
                if (i + 1 < pattern.size()) out += pattern[i + 1];
                i += 2;
                continue;
            default:
                out.append(run, ch);
        }
        i += run;
    }
    return out;
}

// Fields missing from the format keep their defaults, so a time alone lands on 0001-01-01. The
// position p moves past the text's end only when the match has failed and the method is about to
// return, which keeps the substr calls in range.
std::optional<DateTime> DateTime::ParseExact(std::string_view text, std::string_view format, DateTimeKind kind) {
    int y = 1, mo = 1, d = 1, h = 0, mi = 0, s = 0;
    int64_t frac = 0;
    int pm = -1;
    size_t p = 0;
    // Reads up to maxN digits at p and reports whether at least minN were there. "M" therefore
    // takes one or two digits and "MM" exactly two.
    auto digits = [&](size_t minN, size_t maxN, int& v) {
        size_t n = 0;
        v = 0;
        while (p + n < text.size() && n < maxN && std::isdigit(static_cast<unsigned char>(text[p + n]))) {
            v = v * 10 + (text[p + n] - '0');
            ++n;
        }
        p += n;
        return n >= minN;
    };
    for (size_t i = 0; i < format.size();) {
        char ch = format[i];
        size_t run = 1;
        while (i + run < format.size() && format[i + run] == ch) ++run;
        bool ok = true;
        switch (ch) {
            // A two-digit year is placed in 2000 to 2099.
            case 'y': ok = run == 2 ? digits(2, 2, y) : digits(run, 4, y); if (run == 2) y += 2000; break;
            // Three or more letters would need more digits than the two allowed, so month and day
            // names cannot be parsed.
            case 'M': ok = digits(run, 2, mo); break;
            case 'd': ok = digits(run, 2, d); break;
            case 'H': case 'h': ok = digits(run, 2, h); break;
            case 'm': ok = digits(run, 2, mi); break;
            case 's': ok = digits(run, 2, s); break;
            case 'f': case 'F': {
                int v = 0;
                size_t start = p;
                ok = digits(ch == 'f' ? run : 0, run, v);
                size_t n = p - start;
                frac = v;
                // Scales the digits read to ticks: ".5" reads 5 with n = 1 and is multiplied six
                // times to 5000000, half a second.
                for (size_t k = n; k < 7; ++k) frac *= 10;
                break;
            }
            case 't':
                if (text.substr(p, 2) == "AM" || text.substr(p, 2) == "am") pm = 0;
                else if (text.substr(p, 2) == "PM" || text.substr(p, 2) == "pm") pm = 1;
                else ok = false;
                p += 2;
                break;
            case '\'': {
                size_t end = format.find('\'', i + 1);
                if (end == std::string_view::npos) end = format.size();
                std::string_view lit = format.substr(i + 1, end - i - 1);
                ok = text.substr(p, lit.size()) == lit;
                p += lit.size();
                i = end + 1;
                if (!ok) return std::nullopt;
                continue;
            }
            default:
                for (size_t k = 0; k < run; ++k) {
                    if (p >= text.size() || text[p] != ch) return std::nullopt;
                    ++p;
                }
        }
        if (!ok) return std::nullopt;
        i += run;
    }
    // Text left over after the pattern is a mismatch, which lets TryParse tell its patterns apart
    // by length.
    if (p != text.size()) return std::nullopt;
    // 12 PM stays 12 and 12 AM becomes 0; without a marker the hour is left alone.
    if (pm == 1 && h < 12) h += 12;
    if (pm == 0 && h == 12) h = 0;
    if (!IsValidDate(y, mo, d) || h > 23 || mi > 59 || s > 59) return std::nullopt;
    // The constructor takes whole milliseconds at best, so the fraction is added in ticks
    // afterwards.
    return DateTime(DateTime(y, mo, d, h, mi, s, 0, kind).Ticks() + frac, kind);
}

std::optional<DateTime> DateTime::TryParse(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    if (text.empty()) return std::nullopt;
    // ISO 8601 with an optional zone designator.
    if (text.size() >= 10 && text[4] == '-' && text[7] == '-') {
        std::string_view body = text;
        DateTimeKind kind = DateTimeKind::Unspecified;
        long offsetSeconds = 0;
        bool hasOffset = false;
        // The zone is cut off before the patterns are tried, as none of them describes one. A
        // numeric offset is looked for only in texts longer than 19 characters, the length of a
        // date with time to the second.
        if (body.back() == 'Z') {
            kind = DateTimeKind::Utc;
            body.remove_suffix(1);
        } else if (body.size() > 19 && (body[body.size() - 6] == '+' || body[body.size() - 6] == '-') &&
                   body[body.size() - 3] == ':') {
            auto tz = body.substr(body.size() - 6);
            int hh = 0, mm = 0;
            if (auto r = ParseExact(tz.substr(1), "HH':'mm")) {
                hh = r->Hour();
                mm = r->Minute();
            } else {
                return std::nullopt;
            }
            // For "-05:30" this is -19800; subtracting it below moves 10:00 to 15:30 UTC.
            offsetSeconds = (hh * 3600 + mm * 60) * (tz[0] == '-' ? -1 : 1);
            hasOffset = true;
            body.remove_suffix(6);
        }
        static constexpr std::string_view kIso[] = {
            "yyyy'-'MM'-'dd'T'HH':'mm':'ss.FFFFFFF", "yyyy'-'MM'-'dd'T'HH':'mm':'ss", "yyyy'-'MM'-'dd'T'HH':'mm",
            "yyyy'-'MM'-'dd HH':'mm':'ss.FFFFFFF", "yyyy'-'MM'-'dd HH':'mm':'ss", "yyyy'-'MM'-'dd"};
        for (auto f : kIso) {
            if (auto r = ParseExact(body, f)) {
                if (hasOffset) {
                    DateTime utc(r->Ticks() - offsetSeconds * TimeSpan::TicksPerSecond, DateTimeKind::Utc);
                    // A value with a numeric offset comes back in the machine's local time, not in
                    // the zone that was written.
                    return utc.ToLocalTime();
                }
                return r->SpecifyKind(kind);
            }
        }
        return std::nullopt;
    }
    // Slashes mean month first and dots mean day first, so "1/2/2024" is 2 January and "1.2.2024"
    // is 1 February. The year must have four digits.
    static constexpr std::string_view kOthers[] = {
        "MM/dd/yyyy HH:mm:ss", "M/d/yyyy H:mm:ss", "M/d/yyyy h:mm:ss tt", "M/d/yyyy h:mm tt", "M/d/yyyy H:mm",
        "M/d/yyyy",            "dd.MM.yyyy HH:mm:ss", "d.M.yyyy H:mm:ss", "d.M.yyyy H:mm", "d.M.yyyy"};
    for (auto f : kOthers) {
        if (auto r = ParseExact(text, f)) return r;
    }
    return std::nullopt;
}

}  // namespace Engine
