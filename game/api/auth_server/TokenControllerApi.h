#pragma once
// Grants token pairs: by client and device, by the identity realm's form, and by a refresh
// token. Arguments travel in the query; nothing authenticates the call.

#include "game/api/auth_server/Client.h"
#include "game/api/auth_server/Model.h"

namespace Tarvo::BAuthServer::Api {
using namespace Backend::Client::Declare;
using namespace Tarvo::BAuthServer::Model;

class TokenControllerApi : public Client::Endpoint<TokenControllerApi> {
public:
    LEXORA_ENDPOINT(TokenControllerApi)
    LEXORA_OPERATION(GrantToken, Op<Ptr<TokenResponse>>(kPost, "/token", Query<Text>("clientId"), Query<Text>("deviceId"))
                                     .WithAuth(Auth::None))
    LEXORA_OPERATION(GrantToken1,
                     Op<Ptr<TokenResponse>>(kPost, "/realms/tarvo/protocol/openid-connect/token", QueryAs<Text>("grantType", "grant_type"),
                                            QueryAs<Text>("clientId", "client_id"), Query<Text>("username", false),
                                            Query<Text>("password", false), QueryAs<Text>("refreshToken", "refresh_token", false))
                         .WithAuth(Auth::None))
    LEXORA_OPERATION(GrantTokenByRefreshToken,
                     Op<Ptr<TokenResponse>>(kPost, "/token/refresh", Query<Text>("refreshToken", false),
                                            QueryAs<Text>("refreshToken2", "refresh_token", false))
                         .WithAuth(Auth::None))
};

}  // namespace Tarvo::BAuthServer::Api
