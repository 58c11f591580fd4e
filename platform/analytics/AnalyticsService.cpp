/*
 * Records analytics events and user properties in memory and, when a log file is set, appends each
 * as one line of JSON. Both entry points work in the same order: the scripted failure check, the
 * record, then the line built from the stored record and the unscaled time.
 */
#include "platform/analytics/AnalyticsService.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/WorldLocal.h"

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace Platform {
namespace {

Engine::WorldLocal<AnalyticsService>& Services() {
    static Engine::WorldLocal<AnalyticsService> services;
    return services;
}

nlohmann::ordered_json ValueJson(const AnalyticsValue& value) {
    return std::visit([](const auto& v) { return nlohmann::ordered_json(v); }, value);
}

}  // namespace

AnalyticsService::AnalyticsService() {
    // An unset or empty variable leaves the log file path untouched; it is read only on
    // construction.
    if (const char* path = std::getenv(kLogFileVariable); path && *path) logFile_ = path;
}

AnalyticsService& AnalyticsService::Instance() { return Services().Get(); }

// Uses up one scripted failure per call: with failuresLeft_ at 2, the next two calls throw and the
// third goes through. It must run before anything is stored, so a refused call leaves no record or
// line.
void AnalyticsService::FailIfScripted(std::string_view name) {
    if (failuresLeft_ <= 0) return;
    --failuresLeft_;
    throw std::runtime_error("analytics service refused " + std::string(name));
}

void AnalyticsService::LogEvent(std::string_view name, std::vector<AnalyticsParameter> parameters) {
    FailIfScripted(name);
    events_.push_back({std::string(name), std::move(parameters)});
    // Reads the stored event, because the parameters were moved into it above.
    Append(EventLine(events_.back(), Engine::Time::unscaledTime()));
}

void AnalyticsService::SetUserProperty(std::string_view name, std::string_view value) {
    FailIfScripted(name);
    userProperties_.push_back({std::string(name), std::string(value)});
    Append(UserPropertyLine(userProperties_.back(), Engine::Time::unscaledTime()));
}

std::string AnalyticsService::EventLine(const AnalyticsEvent& event, double time) {
    nlohmann::ordered_json line;
    line["time"] = time;
    line["event"] = event.name;
    if (!event.parameters.empty()) {
        nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
        // A repeated parameter name keeps its first place but takes the last value.
        for (const AnalyticsParameter& p : event.parameters) parameters[p.name] = ValueJson(p.value);
        line["parameters"] = std::move(parameters);
    }
    // Indent -1 puts the object on one line, and replace swaps invalid UTF-8 for a replacement
    // character where the default would throw.
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string AnalyticsService::UserPropertyLine(const AnalyticsUserProperty& property, double time) {
    nlohmann::ordered_json line;
    line["time"] = time;
    line["userProperty"] = property.name;
    line["value"] = property.value;
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void AnalyticsService::Append(const std::string& line) const {
    if (logFile_.empty()) return;
    std::ofstream out(logFile_, std::ios::app);
    if (out) out << line << '\n';
    // Catches a failed open as well as a failed write, and only warns, so the caller's event stays
    // recorded.
    if (!out) Engine::Log::WarningF("[Analytics] cannot append to {}", logFile_);
}

}  // namespace Platform
