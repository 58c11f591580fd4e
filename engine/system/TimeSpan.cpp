/*
 * Does the rounding, printing and parsing of durations. Interval is the shared path behind the
 * floating-point factories. ToString writes a form that TryParse can read back, with the sign
 * handled apart from the digits in both.
 */
#include "engine/system/TimeSpan.h"

#include <charconv>
#include <cmath>
#include <fmt/format.h>

namespace Engine {

TimeSpan TimeSpan::Interval(double value, double scaleMs) {
    if (std::isnan(value)) return TimeSpan(0);
    double ms = value * scaleMs;
    // Adding half a unit away from zero before truncating rounds halves outwards: 1.5 ms becomes 2
    // ms and -1.5 ms becomes -2 ms.
    ms = ms + (value >= 0 ? 0.5 : -0.5);
    double ticks = std::trunc(ms) * static_cast<double>(TicksPerMillisecond);
    // Stops just short of the int64_t limits, so the cast below stays in range; infinities end
    // here too.
    if (ticks >= 9.2e18) return MaxValue();
    if (ticks <= -9.2e18) return MinValue();
    return TimeSpan(static_cast<int64_t>(ticks));
}

std::string TimeSpan::ToString() const {
    int64_t t = ticks_;
    std::string out;
    // Adding 1 before negating lets the smallest int64_t be made positive without overflow.
    uint64_t abs = t < 0 ? static_cast<uint64_t>(-(t + 1)) + 1 : static_cast<uint64_t>(t);
    if (t < 0) out += '-';
    uint64_t days = abs / TicksPerDay;
    uint64_t rem = abs % TicksPerDay;
    if (days) out += fmt::format("{}.", days);
    out += fmt::format("{:02}:{:02}:{:02}", rem / TicksPerHour, (rem / TicksPerMinute) % 60, (rem / TicksPerSecond) % 60);
    if (uint64_t frac = rem % TicksPerSecond) out += fmt::format(".{:07}", frac);
    return out;
}

// Leaves out untouched on failure. The first number is days when it stands alone or a dot follows,
// otherwise hours: "5" is five days, "5:30" five and a half hours.
bool TimeSpan::TryParse(std::string_view s, TimeSpan& out) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    bool neg = !s.empty() && s.front() == '-';
    if (neg) s.remove_prefix(1);
    auto num = [&](int64_t& v, size_t maxDigits) {
        size_t i = 0;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])) && i < maxDigits) ++i;
        if (i == 0) return false;
        std::from_chars(s.data(), s.data() + i, v);
        s.remove_prefix(i);
        return true;
    };
    int64_t days = 0, h = 0, m = 0, sec = 0, frac = 0;
    int64_t first = 0;
    if (!num(first, 9)) return false;
    if (s.empty()) {
        days = first;
    } else {
        if (s.front() == '.') {
            days = first;
            s.remove_prefix(1);
            if (!num(h, 2)) return false;
        } else {
            h = first;
        }
        if (s.empty() || s.front() != ':') return false;
        s.remove_prefix(1);
        if (!num(m, 2)) return false;
        if (!s.empty() && s.front() == ':') {
            s.remove_prefix(1);
            if (!num(sec, 2)) return false;
            if (!s.empty() && s.front() == '.') {
                s.remove_prefix(1);
                size_t before = s.size();
                if (!num(frac, 7)) return false;
                // Pads the fraction to seven digits, so ".25" becomes 2500000 ticks.
                for (size_t d = before - s.size(); d < 7; ++d) frac *= 10;
            }
        }
        if (!s.empty() || h > 23 || m > 59 || sec > 59) return false;
    }
    int64_t ticks = days * TicksPerDay + h * TicksPerHour + m * TicksPerMinute + sec * TicksPerSecond + frac;
    out = TimeSpan(neg ? -ticks : ticks);
    return true;
}

}  // namespace Engine
