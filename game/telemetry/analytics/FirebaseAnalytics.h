#pragma once
// The analytics SDK's event call, as the event sender uses it. The desktop stand-in writes
// each event to the console ("[Analytics] c_open_game") and keeps the run's events in order,
// so tests can read what was sent.

#include <string>
#include <string_view>
#include <vector>

class FirebaseAnalytics {
public:
    static constexpr const char* kLogFormat = "[Analytics] {}";

    static void LogEvent(std::string_view name);
    // The events logged in this run, in order.
    static const std::vector<std::string>& LoggedEvents();
};
