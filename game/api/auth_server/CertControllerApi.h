#pragma once
// The account service's certificate and issuer documents, as raw text; no authentication.

#include "game/api/auth_server/Client.h"

namespace Tarvo::BAuthServer::Api {
using namespace Backend::Client::Declare;

class CertControllerApi : public Client::Endpoint<CertControllerApi> {
public:
    LEXORA_ENDPOINT(CertControllerApi)
    LEXORA_OPERATION(Certificates, Op<std::string>(kGet, "/certs").WithAuth(Auth::None))
    LEXORA_OPERATION(Certificates1, Op<std::string>(kGet, "/realms/tarvo/protocol/openid-connect/certs").WithAuth(Auth::None))
    LEXORA_OPERATION(Issuer, Op<std::string>(kGet, "/realms/tarvo").WithAuth(Auth::None))
};

}  // namespace Tarvo::BAuthServer::Api
