#pragma once
// The records of the SDK-check log: an SDK start, an ad load and a remote-configuration value.
// Each keeps its fields by name in LogData (in a fixed order), for a delivery service.

#include "engine/system/DateTime.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Tarvo::Test::Logging {

enum class EventLogType { SDKINIT = 0, ADLOADED = 1, REMOTECONFIG = 2 };

// A field value; an absent one is a missing (null) text.
using LogField = std::pair<std::string, std::optional<std::string>>;

class LogMessage {
public:
    virtual ~LogMessage() = default;
    EventLogType LogType;
    std::vector<LogField> LogData;
    Engine::DateTime LogTime;  // UTC, at creation

protected:
    explicit LogMessage(EventLogType type);
};

class SdkInitMessage final : public LogMessage {
public:
    SdkInitMessage(std::string sdkType, bool success, std::optional<std::string> errorMessage);
    std::string sdkType;
    bool success;
    std::optional<std::string> errorMessage;
};

class AdLoadedMessage final : public LogMessage {
public:
    AdLoadedMessage(std::string mediation, std::string adType, std::string network, bool result,
                    std::optional<std::string> errorMessage);
    std::string mediation, adType, network;
    bool result;
    std::optional<std::string> errorMessage;
};

class RemoteConfigMessage final : public LogMessage {
public:
    RemoteConfigMessage(std::string key, int stage, std::string value);
    std::string key;
    int stage;
    std::string value;
};

}  // namespace Tarvo::Test::Logging
