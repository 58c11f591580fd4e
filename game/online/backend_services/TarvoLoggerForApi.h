#pragma once
// The back-end layer's logger in the game: every line goes to the engine log (which keeps
// tokens and keys out of every sink) at its own level.

#include "engine/core/Log.h"
#include "game/api/auth/Logger.h"

namespace Tarvo::Api::Core {

class TarvoLoggerForApi final : public TarvoApiClient::ILogger {
public:
    void Log(const std::string& message) override { Engine::Log::Info(message); }
    void LogWarning(const std::string& message) override { Engine::Log::Warning(message); }
    void LogError(const std::string& message) override { Engine::Log::Error(message); }
};

}  // namespace Tarvo::Api::Core
