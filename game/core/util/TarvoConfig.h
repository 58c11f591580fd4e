#pragma once
// The core configuration of the maker's modules: the game's id at the back end and the
// attribution settings. The values are the build's (assets/settings/build.json, see
// Game::BuildSettings), made once when first used.

#include <string>

namespace Tarvo::Core::Config {

enum class AdjustEnvironment { Sandbox, Production };

class TarvoConfig {
public:
    static const TarvoConfig& Instance();

    // The game's id at the maker's back end, a UUID text of 36 characters.
    const std::string& GameId() const { return gameId_; }
    // The attribution app token, 12 lower-case letters and digits.
    const std::string& AdjustAppToken() const { return adjustAppToken_; }
    AdjustEnvironment GetAdjustEnvironment() const { return adjustEnvironment_; }

    TarvoConfig(std::string gameId, std::string adjustAppToken, AdjustEnvironment environment);

private:
    std::string gameId_;
    std::string adjustAppToken_;
    AdjustEnvironment adjustEnvironment_;
};

}  // namespace Tarvo::Core::Config
