#pragma once
// A game's settings for its build tools: mediation configurations, the settings document, the
// library version catalogue, the mediation networks and a validation report. Authenticated by
// a build key ("X-BUILD-KEY") alone, never by the game id or a player's token; no key is built
// into the game.

#include "game/api/game/Client.h"
#include "game/api/game/model/GameSettingsRecords.h"
#include "game/api/game/model/LibraryVersionRecords.h"

#include <string_view>

namespace Tarvo::BGameApi::Api {
using namespace Backend::Client::Declare;
using namespace Tarvo::BGameApi::Model;

class GameSettingsApi : public Client::Endpoint<GameSettingsApi> {
public:
    LEXORA_ENDPOINT(GameSettingsApi)
    LEXORA_OPERATION(Configs, Op<List<MediationConfigResponse>>(kGet, "/v1/mediation-configs").WithAuth(Auth::BuildKey))
    LEXORA_OPERATION(LibraryVersions, Op<Ptr<LibraryVersionsResponse>>(kGet, "/v1/game-settings/{gameId}/library-versions",
                                                                        Path<Guid>("gameId")).WithAuth(Auth::BuildKey))
    LEXORA_OPERATION(Networks, Op<Ptr<GameNetworksResponse>>(kGet, "/v1/game-settings/{gameId}/networks", Path<Guid>("gameId"))
                                   .WithAuth(Auth::BuildKey))
    LEXORA_OPERATION(Settings, Op<Ptr<GameSettingsEnvelope>>(kGet, "/v1/game-settings/{gameId}", Path<Guid>("gameId"))
                                   .WithAuth(Auth::BuildKey))
    LEXORA_OPERATION(Validation, Op<Ptr<ValidationResponse>>(kGet, "/v1/game-settings/{gameId}/validation", Path<Guid>("gameId"))
                                     .WithAuth(Auth::BuildKey))

    static constexpr const char* kBuildKeyRequired = "A build key is required for the Game Settings API.";

    // An object over a fresh default configuration holding the build key, trimmed, as its
    // "X-BUILD-KEY" api key. A key that is empty or blank is refused.
    static GameSettingsApi ForBuildKey(std::string_view buildKey);
};

}  // namespace Tarvo::BGameApi::Api
