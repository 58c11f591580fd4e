#pragma once
// Links the current account to a social login, and asks whether a social login is linked.

#include "game/api/auth_server/Client.h"
#include "game/api/auth_server/Model.h"

namespace Tarvo::BAuthServer::Api {
using namespace Backend::Client::Declare;
using namespace Tarvo::BAuthServer::Model;

class SocialLoginRestControllerApi : public Client::Endpoint<SocialLoginRestControllerApi> {
public:
    LEXORA_ENDPOINT(SocialLoginRestControllerApi)
    LEXORA_OPERATION(LinkUser, Op<Ptr<UserResponse>>(kPost, "/v1/social/link-user", Body<Ptr<SocialLoginRequest>>("socialLoginRequest")))
    LEXORA_OPERATION(SocialUserLinked, Op<bool>(kPost, "/v1/social/is-linked", Body<Ptr<SocialLoginRequest>>("socialLoginRequest")))
};

}  // namespace Tarvo::BAuthServer::Api
