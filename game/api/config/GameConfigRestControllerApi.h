#pragma once
// Named game configurations; the game id alone authenticates, never a token.

#include "game/api/config/Client.h"
#include "game/api/config/Model.h"

namespace Tarvo::BConfigApi::Api {
using namespace Backend::Client::Declare;
using namespace Tarvo::BConfigApi::Model;

class GameConfigRestControllerApi : public Client::Endpoint<GameConfigRestControllerApi> {
public:
    LEXORA_ENDPOINT(GameConfigRestControllerApi)
    LEXORA_OPERATION(GameConfig, Op<Ptr<Model::GameConfig>>(kGet, "/configs/{tag}", Path<Text>("tag")).WithAuth(Auth::GameIdOnly))
    LEXORA_OPERATION(GetAllConfigs, Op<Map<Map<JsonValue>>>(kGet, "/configs/all").WithAuth(Auth::GameIdOnly))
    LEXORA_OPERATION(ListConfigs, Op<List<Model::GameConfig>>(kGet, "/configs/").WithAuth(Auth::GameIdOnly))
};

}  // namespace Tarvo::BConfigApi::Api
