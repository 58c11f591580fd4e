/*
 * Builds the three kinds of record: the base constructor stamps the type and the time, then each
 * derived one moves its arguments into typed members and lists the same values as text in LogData.
 */
#include "game/telemetry/devtools/LogMessage.h"

namespace Tarvo::Test::Logging {
namespace {
const char* BoolText(bool value) { return value ? "true" : "false"; }
}  // namespace

LogMessage::LogMessage(EventLogType type) : LogType(type), LogTime(Engine::DateTime::UtcNow()) {}

SdkInitMessage::SdkInitMessage(std::string sdk, bool succeeded, std::optional<std::string> error)
    : LogMessage(EventLogType::SDKINIT), sdkType(std::move(sdk)), success(succeeded), errorMessage(std::move(error)) {
    // Reads the members, since the initializer list has already moved the text out of the
    // parameters; an absent error stays a null field, distinct from an empty text.
    LogData = {{"sdk", sdkType}, {"success", BoolText(success)}, {"errorMessage", errorMessage}};
}

AdLoadedMessage::AdLoadedMessage(std::string mediationName, std::string type, std::string networkName, bool loaded,
                                 std::optional<std::string> error)
    : LogMessage(EventLogType::ADLOADED),
      mediation(std::move(mediationName)),
      adType(std::move(type)),
      network(std::move(networkName)),
      result(loaded),
      errorMessage(std::move(error)) {
    LogData = {{"mediation", mediation}, {"adType", adType}, {"network", network}, {"result", BoolText(result)},
               {"errorMessage", errorMessage}};
}

RemoteConfigMessage::RemoteConfigMessage(std::string configKey, int configStage, std::string configValue)
    : LogMessage(EventLogType::REMOTECONFIG), key(std::move(configKey)), stage(configStage), value(std::move(configValue)) {
    // The fields run key, value, stage, while the constructor takes key, stage, value.
    LogData = {{"key", key}, {"value", value}, {"stage", std::to_string(stage)}};
}

}  // namespace Tarvo::Test::Logging
