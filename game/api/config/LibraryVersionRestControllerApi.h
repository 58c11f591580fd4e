#pragma once
// A game's library versions; no credentials, the game id travels in the path.

#include "game/api/config/Client.h"
#include "game/api/config/Model.h"

namespace Tarvo::BConfigApi::Api {
using namespace Backend::Client::Declare;
using namespace Tarvo::BConfigApi::Model;

class LibraryVersionRestControllerApi : public Client::Endpoint<LibraryVersionRestControllerApi> {
public:
    LEXORA_ENDPOINT(LibraryVersionRestControllerApi)
    LEXORA_OPERATION(GetAllLibraryVersions, Op<List<LibraryVersion>>(kGet, "/v1/library-version/{gameId}", Path<Guid>("gameId")).WithAuth(Auth::None))
};

}  // namespace Tarvo::BConfigApi::Api
