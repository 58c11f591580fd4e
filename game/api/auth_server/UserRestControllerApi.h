#pragma once
// Registers a device as an account; the game id alone authenticates it.

#include "game/api/auth_server/Client.h"
#include "game/api/auth_server/Model.h"

namespace Tarvo::BAuthServer::Api {
using namespace Backend::Client::Declare;
using namespace Tarvo::BAuthServer::Model;

class UserRestControllerApi : public Client::Endpoint<UserRestControllerApi> {
public:
    LEXORA_ENDPOINT(UserRestControllerApi)
    LEXORA_OPERATION(Create, Op<Ptr<UserResponse>>(kPost, "/v1/users/anonymous", Body<Ptr<UserRegistrationRequest>>("userRegistrationRequest"))
                                 .WithAuth(Auth::GameIdOnly))
    LEXORA_OPERATION(CreateByDeviceId, Op<Ptr<UserResponse>>(kPost, "/v1/users", Body<Ptr<UserRegistrationRequest>>("userRegistrationRequest"))
                                           .WithAuth(Auth::GameIdOnly))
};

}  // namespace Tarvo::BAuthServer::Api
