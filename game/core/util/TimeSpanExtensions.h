#pragma once
// The shortest duration text: the largest non-zero unit with its one-letter suffix in the
// player's language ("2d", "5h", "45s"; "0sn" for nothing left, in every language).

#include "engine/system/TimeSpan.h"

#include <string>
#include <string_view>

class TimeSpanExtensions {
public:
    static constexpr const char* kNothingLeft = "0sn";

    static std::string GetNearestTimeLocalizedString(Engine::TimeSpan span, std::string_view languageCode);
    // The unit suffixes of a language (the span is not used); a code the table does not name
    // uses the English ones.
    static std::string GetDayLocalizedString(Engine::TimeSpan span, std::string_view languageCode);
    static std::string GetHourLocalizedString(Engine::TimeSpan span, std::string_view languageCode);
    static std::string GetMinuteLocalizedString(Engine::TimeSpan span, std::string_view languageCode);
    static std::string GetSecondLocalizedString(Engine::TimeSpan span, std::string_view languageCode);
};
