#pragma once
// The analytics SDK's calls, as the game uses them: log an event with or without parameters,
// set a user property. On the desktop they go to the platform's analytics stand-in, which
// records them (and writes them as JSON lines to the file LEXORA_ANALYTICS_LOG names); each
// event is also written to the console ("[Analytics] c_open_game"). A refusal of the service
// is thrown to the caller, as the SDK's own errors would be.

#include "platform/analytics/AnalyticsService.h"

#include <string>
#include <string_view>
#include <vector>

// A parameter record of the SDK: a name and a text, 64-bit integer or floating-point value.
using Parameter = Platform::AnalyticsParameter;

class FirebaseAnalytics {
public:
    static constexpr const char* kLogFormat = "[Analytics] {}";

    static void LogEvent(std::string_view name);
    static void LogEvent(std::string_view name, const std::vector<Parameter>& parameters);
    static void SetUserProperty(std::string_view name, std::string_view value);

    // The names of the events logged in this run, in order.
    static std::vector<std::string> LoggedEvents();
};
