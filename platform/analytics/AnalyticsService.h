#pragma once
// The local stand-in of the analytics service. It records every event the game logs, with its
// parameters in the caller's order, and every user property set, for the run; tests read the
// records. With the environment variable LEXORA_ANALYTICS_LOG naming a file, each record is
// also appended to that file as one JSON line, so a person or a test can see afterwards what
// the game reported:
//   {"time":12.5,"event":"c_complete_level","parameters":{"level":"0001","duration":41}}
//   {"time":13.0,"userProperty":"network","value":"Organic"}
// ("time" is the run's unscaled seconds). One service per world; main thread only.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace Platform {

// A parameter value: a text, a 64-bit integer or a floating-point number.
using AnalyticsValue = std::variant<std::string, int64_t, double>;

struct AnalyticsParameter {
    AnalyticsParameter(std::string parameterName, std::string text) : name(std::move(parameterName)), value(std::move(text)) {}
    AnalyticsParameter(std::string parameterName, const char* text) : name(std::move(parameterName)), value(std::string(text)) {}
    AnalyticsParameter(std::string parameterName, int64_t number) : name(std::move(parameterName)), value(number) {}
    AnalyticsParameter(std::string parameterName, int number) : name(std::move(parameterName)), value(int64_t{number}) {}
    AnalyticsParameter(std::string parameterName, double number) : name(std::move(parameterName)), value(number) {}
    bool operator==(const AnalyticsParameter&) const = default;

    std::string name;
    AnalyticsValue value;
};

struct AnalyticsEvent {
    std::string name;
    std::vector<AnalyticsParameter> parameters;
    bool operator==(const AnalyticsEvent&) const = default;
};

struct AnalyticsUserProperty {
    std::string name;
    std::string value;
    bool operator==(const AnalyticsUserProperty&) const = default;
};

class AnalyticsService {
public:
    static constexpr const char* kLogFileVariable = "LEXORA_ANALYTICS_LOG";

    // The current world's service; its log file is the one the environment names.
    static AnalyticsService& Instance();

    void LogEvent(std::string_view name, std::vector<AnalyticsParameter> parameters = {});
    void SetUserProperty(std::string_view name, std::string_view value);

    const std::vector<AnalyticsEvent>& Events() const { return events_; }
    const std::vector<AnalyticsUserProperty>& UserProperties() const { return userProperties_; }

    // Scripting for tests: the next `count` calls fail with an error instead of recording.
    void FailNextCalls(int count) { failuresLeft_ = count; }
    // Writes the JSON lines to this file instead (empty: no file).
    void SetLogFile(std::string path) { logFile_ = std::move(path); }
    const std::string& LogFile() const { return logFile_; }

    // One record as its JSON line (without the line end).
    static std::string EventLine(const AnalyticsEvent& event, double time);
    static std::string UserPropertyLine(const AnalyticsUserProperty& property, double time);

    AnalyticsService();

private:
    void FailIfScripted(std::string_view name);
    void Append(const std::string& line) const;

    std::vector<AnalyticsEvent> events_;
    std::vector<AnalyticsUserProperty> userProperties_;
    std::string logFile_;
    int failuresLeft_ = 0;
};

}  // namespace Platform
