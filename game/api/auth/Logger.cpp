/*
 * Prints redacted log lines to the console; each message is passed as a "%s" argument, so a
 * percent sign in it is printed as it stands.
 */
#include "game/api/auth/Logger.h"

#include "engine/core/Log.h"

#include <cstdio>

namespace TarvoApiClient {

void ConsoleLogger::Log(const std::string& message) { std::printf("%s\n", Engine::Log::Redact(message).c_str()); }

void ConsoleLogger::LogWarning(const std::string& message) {
    std::printf("WARNING: %s\n", Engine::Log::Redact(message).c_str());
}

void ConsoleLogger::LogError(const std::string& message) {
    std::fprintf(stderr, "ERROR: %s\n", Engine::Log::Redact(message).c_str());
}

}  // namespace TarvoApiClient
