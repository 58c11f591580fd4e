/*
 * Filters messages by level, puts the tag in front and passes the line to the engine's log.
 * Redaction and secret registration are forwarded to the engine, so both loggers share one set of
 * rules.
 */
#include "game/core/util/TarvoLogger.h"

#include "engine/core/Log.h"

namespace Tarvo::Utilities {
namespace {

// Relies on the enum's numeric order: at Warning (2), errors (1) and warnings pass while Info (3)
// is dropped.
bool Enabled(TarvoLogger::LogLevel level) { return TarvoLogger::CurrentLevel >= level; }

}  // namespace

std::string TarvoLogger::Redact(std::string_view message) { return Engine::Log::Redact(message); }

void TarvoLogger::RegisterSecret(std::string value) { Engine::Log::RegisterSecret(std::move(value)); }

// Only the message is redacted; the level is written as given.
std::string TarvoLogger::Format(std::string_view level, std::string_view message, std::source_location) {
    std::string line = "[";
    line += level;
    line += "] ";
    line += Redact(message);
    return line;
}

void TarvoLogger::Log(std::string_view message, std::source_location caller) {
    if (Enabled(LogLevel::Info)) Engine::Log::Info(Format(kInfoTag, message, caller));
}

void TarvoLogger::LogWarning(std::string_view message, std::source_location caller) {
    if (Enabled(LogLevel::Warning)) Engine::Log::Warning(Format(kWarningTag, message, caller));
}

void TarvoLogger::LogError(std::string_view message, std::source_location caller) {
    if (Enabled(LogLevel::Error)) Engine::Log::Error(Format(kErrorTag, message, caller));
}

}  // namespace Tarvo::Utilities
