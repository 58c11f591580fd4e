/*
 * Formats a duration by finding the language's row of suffixes and then testing units from days
 * down to seconds, stopping at the first positive one. The single-suffix getters use the same
 * lookup, so their letters match the full text.
 */
#include "game/core/util/TimeSpanExtensions.h"

#include "engine/core/Strings.h"

#include <fmt/format.h>

#include <array>

namespace {

// One table row: up to three language codes sharing the same suffixes. Unused code slots stay
// empty.
struct UnitSuffixes {
    std::string_view codes[3];
    const char* day;
    const char* hour;
    const char* minute;
    const char* second;
};

// Languages not named here (af, bg, cs, en, es, hr, lt, nl, no, pl, pt, ru, sk, sl, sv, uk and
// any other) use d, h, m, s.
constexpr UnitSuffixes kEnglish{{}, "d", "h", "m", "s"};
// Suffixes run day, hour, minute, second. The position matters, since a letter changes meaning
// between rows: "d" is minutes for tr but seconds for id.
constexpr std::array<UnitSuffixes, 10> kSuffixes{{
    {{"az", "it"}, "g", "s", "m", "s"},
    {{"tr"}, "g", "s", "d", "s"},
    {{"de"}, "t", "s", "m", "s"},
    {{"kk"}, "k", "s", "m", "s"},
    {{"da", "fi", "sq"}, "h", "j", "m", "s"},
    {{"id"}, "h", "j", "m", "d"},
    {{"el"}, "h", "j", "l", "d"},
    {{"fr"}, "j", "h", "m", "s"},
    {{"hu"}, "n", "o", "p", "s"},
    {{"ro"}, "z", "o", "m", "s"},
}};

// Case is ignored but the whole code must match: "TR" finds the tr row, while "tr-TR" falls back
// to English.
const UnitSuffixes& SuffixesOf(std::string_view languageCode) {
    const std::string lower = Engine::Strings::ToLowerAscii(languageCode);
    for (const auto& row : kSuffixes) {
        for (std::string_view code : row.codes) {
            // Without the empty check, an empty language code would match the unused slot of the
            // first row.
            if (!code.empty() && code == lower) return row;
        }
    }
    return kEnglish;
}

}  // namespace

std::string TimeSpanExtensions::GetNearestTimeLocalizedString(Engine::TimeSpan span, std::string_view languageCode) {
    const UnitSuffixes& s = SuffixesOf(languageCode);
    // Smaller units are dropped, not rounded: 1 day 23 hours gives "1d" in English.
    if (span.Days() > 0) return fmt::format("{}{}", span.Days(), s.day);
    if (span.Hours() > 0) return fmt::format("{}{}", span.Hours(), s.hour);
    if (span.Minutes() > 0) return fmt::format("{}{}", span.Minutes(), s.minute);
    if (span.Seconds() < 1) return kNothingLeft;
    return fmt::format("{}{}", span.Seconds(), s.second);
}

std::string TimeSpanExtensions::GetDayLocalizedString(Engine::TimeSpan, std::string_view languageCode) {
    return SuffixesOf(languageCode).day;
}
std::string TimeSpanExtensions::GetHourLocalizedString(Engine::TimeSpan, std::string_view languageCode) {
    return SuffixesOf(languageCode).hour;
}
std::string TimeSpanExtensions::GetMinuteLocalizedString(Engine::TimeSpan, std::string_view languageCode) {
    return SuffixesOf(languageCode).minute;
}
std::string TimeSpanExtensions::GetSecondLocalizedString(Engine::TimeSpan, std::string_view languageCode) {
    return SuffixesOf(languageCode).second;
}
