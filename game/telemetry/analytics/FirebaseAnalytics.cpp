/*
 * Passes events and user properties on to the platform's analytics service and reads back the
 * names it has recorded.
 */
#include "game/telemetry/analytics/FirebaseAnalytics.h"

#include "engine/core/Log.h"

void FirebaseAnalytics::LogEvent(std::string_view name) { LogEvent(name, {}); }

void FirebaseAnalytics::LogEvent(std::string_view name, const std::vector<Parameter>& parameters) {
    // The service comes first: if it throws, the console line is not written.
    Platform::AnalyticsService::Instance().LogEvent(name, parameters);
    Engine::Log::InfoF(kLogFormat, name);
}

void FirebaseAnalytics::SetUserProperty(std::string_view name, std::string_view value) {
    Platform::AnalyticsService::Instance().SetUserProperty(name, value);
}

std::vector<std::string> FirebaseAnalytics::LoggedEvents() {
    std::vector<std::string> names;
    for (const Platform::AnalyticsEvent& event : Platform::AnalyticsService::Instance().Events()) names.push_back(event.name);
    return names;
}
