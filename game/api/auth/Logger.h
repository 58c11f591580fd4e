#pragma once
// The logging interface of the back-end account layer and facade, and the console logger used
// when a caller gives none. The console logger passes every line through the log redaction,
// so a token or key never reaches the console in the clear.

#include <string>

namespace TarvoApiClient {

class ILogger {
public:
    virtual ~ILogger() = default;
    virtual void Log(const std::string& message) = 0;
    virtual void LogWarning(const std::string& message) = 0;
    virtual void LogError(const std::string& message) = 0;
};

// Information and warnings ("WARNING: ...") to standard output, errors ("ERROR: ...") to
// standard error.
class ConsoleLogger final : public ILogger {
public:
    void Log(const std::string& message) override;
    void LogWarning(const std::string& message) override;
    void LogError(const std::string& message) override;
};

}  // namespace TarvoApiClient
