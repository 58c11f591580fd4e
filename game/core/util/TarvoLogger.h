#pragma once
// The levelled console logger of the maker's modules. Each line starts with its level in
// square brackets ("[INFO] ", "[WARN] ", "[ERROR] "); a module that wants its own tag puts it
// at the start of the message. Lines never carry a token or a key in the clear: the engine's
// log redacts every line it is given (Engine::RedactSecrets), these lines too.

#include <source_location>
#include <string>
#include <string_view>

namespace Tarvo::Utilities {

class TarvoLogger {
public:
    enum class LogLevel { None = 0, Error = 1, Warning = 2, Info = 3, Debug = 4 };

    // Starts at Debug; nothing in the game changes it.
    static inline LogLevel CurrentLevel = LogLevel::Debug;

    static constexpr std::string_view kInfoTag = "INFO";
    static constexpr std::string_view kWarningTag = "WARN";
    static constexpr std::string_view kErrorTag = "ERROR";
    static constexpr std::string_view kRedacted = "[REDACTED]";

    // `caller` (the calling operation) is accepted for the modules' sake and not written.
    static void Log(std::string_view message, std::source_location caller = std::source_location::current());
    static void LogWarning(std::string_view message, std::source_location caller = std::source_location::current());
    static void LogError(std::string_view message, std::source_location caller = std::source_location::current());
    // "[" + level + "] " + message, redacted.
    static std::string Format(std::string_view level, std::string_view message,
                              std::source_location caller = std::source_location::current());

    // The message with every token and key it carries replaced by "[REDACTED]"
    // (Engine::Log::Redact).
    static std::string Redact(std::string_view message);
    // Engine::Log::RegisterSecret.
    static void RegisterSecret(std::string value);
};

}  // namespace Tarvo::Utilities
