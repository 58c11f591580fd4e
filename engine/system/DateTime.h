#pragma once
// A calendar date and time in ticks of 100 ns since 0001-01-01 00:00, with a kind (local,
// UTC or unspecified). The minimum value serves as "unset" throughout the game. Local time
// follows the machine's time zone database (TZ), including daylight-saving changes.

#include "engine/system/TimeSpan.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class CultureInfo;

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };
enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

class DateTime {
public:
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;

    constexpr DateTime() = default;
    constexpr explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified)
        : ticks_(ticks < 0 ? 0 : ticks > MaxTicks ? MaxTicks : ticks), kind_(kind) {}
    // Out-of-range components give MinValue (check with IsValidDate first where it matters).
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static DateTime Now();     // local
    static DateTime UtcNow();
    static DateTime Today();   // local midnight
    static constexpr DateTime MinValue() { return DateTime(0); }
    static constexpr DateTime MaxValue() { return DateTime(MaxTicks); }
    static DateTime FromUnixSeconds(int64_t seconds, DateTimeKind kind = DateTimeKind::Utc);
    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);
    static bool IsValidDate(int year, int month, int day);

    constexpr int64_t Ticks() const { return ticks_; }
    constexpr DateTimeKind Kind() const { return kind_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerHour) % 24); }
    int Minute() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerMinute) % 60); }
    int Second() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerSecond) % 60); }
    int Millisecond() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerMillisecond) % 1000); }
    DayOfWeek GetDayOfWeek() const { return static_cast<DayOfWeek>((ticks_ / TimeSpan::TicksPerDay + 1) % 7); }
    int DayOfYear() const;
    DateTime Date() const { return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_); }
    TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }
    int64_t ToUnixSeconds() const;

    DateTime Add(TimeSpan span) const { return DateTime(ticks_ + span.Ticks(), kind_); }
    DateTime AddTicks(int64_t t) const { return DateTime(ticks_ + t, kind_); }
    DateTime AddMilliseconds(double v) const { return Add(TimeSpan::FromMilliseconds(v)); }
    DateTime AddSeconds(double v) const { return Add(TimeSpan::FromSeconds(v)); }
    DateTime AddMinutes(double v) const { return Add(TimeSpan::FromMinutes(v)); }
    DateTime AddHours(double v) const { return Add(TimeSpan::FromHours(v)); }
    DateTime AddDays(double v) const { return Add(TimeSpan::FromDays(v)); }
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const { return AddMonths(years * 12); }
    DateTime SpecifyKind(DateTimeKind kind) const { return DateTime(ticks_, kind); }

    // Unspecified counts as UTC for ToLocalTime and as local for ToUniversalTime.
    DateTime ToLocalTime() const;
    DateTime ToUniversalTime() const;

    DateTime operator+(TimeSpan s) const { return Add(s); }
    DateTime operator-(TimeSpan s) const { return Add(-s); }
    TimeSpan operator-(DateTime o) const { return TimeSpan(ticks_ - o.ticks_); }
    // Comparison looks at ticks only, whatever the kinds.
    friend constexpr bool operator==(DateTime a, DateTime b) { return a.ticks_ == b.ticks_; }
    friend constexpr auto operator<=>(DateTime a, DateTime b) { return a.ticks_ <=> b.ticks_; }

    // Custom ("yyyy-MM-dd HH:mm:ss") or standard ("o", "s", "u", "d", "D", "t", "T", "g", "G",
    // "f", "F", "M", "Y", "r") formats. The culture supplies month and day names and the
    // standard patterns; without one the invariant culture is used.
    std::string ToString(std::string_view format = "G") const;
    std::string ToString(std::string_view format, const CultureInfo& culture) const;

    // Exact parse of a custom format. Returns nothing when the text does not match.
    static std::optional<DateTime> ParseExact(std::string_view text, std::string_view format,
                                              DateTimeKind kind = DateTimeKind::Unspecified);
    // Tolerant parse: ISO 8601 (with optional fraction and Z/offset, giving UTC/local kinds
    // as the text says), the invariant "MM/dd/yyyy HH:mm:ss" and "M/d/yyyy h:mm:ss tt",
    // "dd.MM.yyyy HH:mm:ss", "yyyy-MM-dd", each with optional time.
    static std::optional<DateTime> TryParse(std::string_view text);

private:
    int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

// ISO 8601 weeks: weeks start on Monday; week 1 holds the year's first Thursday.
class ISOWeek {
public:
    static int GetWeekOfYear(DateTime date);
    static int GetYear(DateTime date);
};

}  // namespace Engine
