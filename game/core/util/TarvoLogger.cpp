#include "game/core/util/TarvoLogger.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <mutex>
#include <regex>
#include <vector>

namespace Tarvo::Utilities {
namespace {

std::mutex& SecretsMutex() {
    static std::mutex m;
    return m;
}
std::vector<std::string>& Secrets() {
    static std::vector<std::string> secrets;
    return secrets;
}

const std::vector<std::pair<std::regex, std::string>>& Rules() {
    static const std::vector<std::pair<std::regex, std::string>> rules = [] {
        const auto icase = std::regex::ECMAScript | std::regex::icase;
        std::vector<std::pair<std::regex, std::string>> r;
        // JSON Web Tokens (game-server sessions, back-end access tokens): header.payload.signature.
        r.emplace_back(std::regex(R"(eyJ[A-Za-z0-9_-]*\.[A-Za-z0-9_-]+\.[A-Za-z0-9_-]*)"), "[REDACTED]");
        // "Bearer <value>" in authorization headers.
        r.emplace_back(std::regex(R"((bearer\s+)[^\s"',;\[][^\s"',;]*)", icase), "$1[REDACTED]");
        // A field whose name speaks of a token, key, secret or password, followed by ':' or '='.
        r.emplace_back(
            std::regex(
                R"(([A-Za-z0-9_.-]*(?:token|key|secret|password|passwd|credential|authorization)[A-Za-z0-9_]*["']?\s*[:=]\s*["']?)([^\s"',;&}\[\]][^\s"',;&}\]]*))",
                icase),
            "$1[REDACTED]");
        return r;
    }();
    return rules;
}

bool Enabled(TarvoLogger::LogLevel level) { return TarvoLogger::CurrentLevel >= level; }

}  // namespace

std::string TarvoLogger::Redact(std::string_view message) {
    std::string out(message);
    {
        std::lock_guard lock(SecretsMutex());
        for (const std::string& secret : Secrets()) {
            for (size_t at = out.find(secret); at != std::string::npos; at = out.find(secret, at + kRedacted.size())) {
                out.replace(at, secret.size(), kRedacted);
            }
        }
    }
    for (const auto& [pattern, replacement] : Rules()) out = std::regex_replace(out, pattern, replacement);
    return out;
}

void TarvoLogger::RegisterSecret(std::string value) {
    if (value.size() < 6) return;
    std::lock_guard lock(SecretsMutex());
    auto& secrets = Secrets();
    if (std::find(secrets.begin(), secrets.end(), value) == secrets.end()) secrets.push_back(std::move(value));
}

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
