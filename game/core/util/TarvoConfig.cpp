/*
 * Builds the one shared configuration from the current build settings on first use, and hands the
 * attribution token to the logger's list of secrets as part of construction.
 */
#include "game/core/util/TarvoConfig.h"

#include "game/core/startup/BuildSettings.h"
#include "game/core/util/TarvoLogger.h"

namespace Tarvo::Core::Config {

TarvoConfig::TarvoConfig(std::string gameId, std::string adjustAppToken, AdjustEnvironment environment)
    : gameId_(std::move(gameId)), adjustAppToken_(std::move(adjustAppToken)), adjustEnvironment_(environment) {
    // Reads the member because the parameter has already been moved from.
    Tarvo::Utilities::TarvoLogger::RegisterSecret(adjustAppToken_);
}

const TarvoConfig& TarvoConfig::Instance() {
    // Initialised once, even with several threads calling; build settings changed afterwards are
    // not picked up.
    static const TarvoConfig instance = [] {
        const Game::BuildSettings& s = Game::BuildSettings::Current();
        // Production unless the build asks for the sandbox.
        return TarvoConfig(s.gameId, s.adjustAppToken,
                           s.adjustEnvironment == "sandbox" ? AdjustEnvironment::Sandbox
                                                            : AdjustEnvironment::Production);
    }();
    return instance;
}

}  // namespace Tarvo::Core::Config
