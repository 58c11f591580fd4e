/*
 * Turns a build key into a ready GameSettingsApi: a blank key throws before anything is allocated,
 * and the configuration is filled before it is shared as const.
 */
#include "game/api/game/api/GameSettingsApi.h"

#include "engine/core/Strings.h"

namespace Tarvo::BGameApi::Api {

GameSettingsApi GameSettingsApi::ForBuildKey(std::string_view buildKey) {
    if (Engine::Strings::IsNullOrWhiteSpace(buildKey)) throw Backend::Client::ArgumentException(kBuildKeyRequired, "buildKey");
    auto configuration = std::make_shared<Client::Configuration>();
    configuration->ApiKey["X-BUILD-KEY"] = std::string(Engine::Strings::Trim(buildKey));
    return GameSettingsApi(std::shared_ptr<const Backend::Client::Configuration>(configuration));
}

}  // namespace Tarvo::BGameApi::Api
