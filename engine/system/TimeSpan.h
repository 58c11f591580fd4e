/*
 * Wraps a single 64-bit tick count and derives each component and total from it on request.
 * Integer constructors and operators work on exact ticks, while the floating-point factories share
 * Interval, which rounds and limits the range. The tick constants also serve DateTime's calendar
 * arithmetic.
 */
#pragma once
// A signed duration in ticks of 100 nanoseconds, with whole components (days, hours 0..23,
// minutes, seconds, milliseconds; all negative or zero for a negative span) and fractional
// totals. The FromX factories round to the nearest millisecond, as the game's stored values
// and timers expect.

#include <cstdint>
#include <string>

namespace Engine {

class TimeSpan {
public:
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerMinute = 600'000'000;
    static constexpr int64_t TicksPerHour = 36'000'000'000;
    static constexpr int64_t TicksPerDay = 864'000'000'000;

    constexpr TimeSpan() = default;
    // Explicit, so a bare number does not silently become a span: adding 5 to a DateTime fails to
    // compile.
    constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}
    // Widened to 64 bits before multiplying, as 600000 hours in seconds would already overflow an
    // int. Components may exceed their usual range: 90 minutes gives 1 h 30 min.
    constexpr TimeSpan(int hours, int minutes, int seconds)
        : ticks_((int64_t{hours} * 3600 + int64_t{minutes} * 60 + seconds) * TicksPerSecond) {}
    // A fourth argument changes the meaning of the first: (1, 2, 3) is 1 h 2 min 3 s, but (1, 2,
    // 3, 4) is 1 day 2 h 3 min 4 s.
    constexpr TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0)
        : ticks_(((int64_t{days} * 86400 + int64_t{hours} * 3600 + int64_t{minutes} * 60 + seconds) * 1000 +
                  milliseconds) *
                 TicksPerMillisecond) {}

    // The second argument is the length of the unit in milliseconds.
    static TimeSpan FromDays(double v) { return Interval(v, 86'400'000); }
    static TimeSpan FromHours(double v) { return Interval(v, 3'600'000); }
    static TimeSpan FromMinutes(double v) { return Interval(v, 60'000); }
    static TimeSpan FromSeconds(double v) { return Interval(v, 1000); }
    static TimeSpan FromMilliseconds(double v) { return Interval(v, 1); }
    static constexpr TimeSpan FromTicks(int64_t t) { return TimeSpan(t); }
    static constexpr TimeSpan Zero() { return TimeSpan(0); }
    static constexpr TimeSpan MaxValue() { return TimeSpan(INT64_MAX); }
    static constexpr TimeSpan MinValue() { return TimeSpan(INT64_MIN); }

    constexpr int64_t Ticks() const { return ticks_; }
    constexpr int Days() const { return static_cast<int>(ticks_ / TicksPerDay); }
    // Division and remainder both round towards zero, so -90 minutes gives Hours -1 and Minutes
    // -30, and the parts add up to the whole.
    constexpr int Hours() const { return static_cast<int>((ticks_ / TicksPerHour) % 24); }
    constexpr int Minutes() const { return static_cast<int>((ticks_ / TicksPerMinute) % 60); }
    constexpr int Seconds() const { return static_cast<int>((ticks_ / TicksPerSecond) % 60); }
    constexpr int Milliseconds() const { return static_cast<int>((ticks_ / TicksPerMillisecond) % 1000); }
    // The whole span in one unit, unlike the components above: 90 minutes has TotalHours 1.5 but
    // Hours 1.
    constexpr double TotalDays() const { return static_cast<double>(ticks_) / TicksPerDay; }
    constexpr double TotalHours() const { return static_cast<double>(ticks_) / TicksPerHour; }
    constexpr double TotalMinutes() const { return static_cast<double>(ticks_) / TicksPerMinute; }
    constexpr double TotalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }
    constexpr double TotalMilliseconds() const { return static_cast<double>(ticks_) / TicksPerMillisecond; }

    constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(ticks_ + o.ticks_); }
    constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(ticks_ - o.ticks_); }
    constexpr TimeSpan operator-() const { return TimeSpan(-ticks_); }
    TimeSpan& operator+=(TimeSpan o) { ticks_ += o.ticks_; return *this; }
    TimeSpan& operator-=(TimeSpan o) { ticks_ -= o.ticks_; return *this; }
    // Compares ticks, and being defaulted it also supplies ==.
    constexpr auto operator<=>(const TimeSpan&) const = default;
    constexpr TimeSpan Duration() const { return TimeSpan(ticks_ < 0 ? -ticks_ : ticks_); }

    // "[-][d.]hh:mm:ss[.fffffff]"
    std::string ToString() const;
    // Accepts "[-][d.]hh:mm[:ss[.f...]]" and "d" (whole days). Returns false on anything else.
    static bool TryParse(std::string_view text, TimeSpan& out);

private:
    // Takes a value and its unit in milliseconds; NaN gives zero and values too large give
    // MaxValue() or MinValue().
    static TimeSpan Interval(double value, double scaleMs);
    int64_t ticks_ = 0;
};

}  // namespace Engine
