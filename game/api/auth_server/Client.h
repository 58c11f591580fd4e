#pragma once
// The account service: device registration, token grants, social login and its certificates.
// Its operations name their own authentication (none of them sends the access token except
// the social-login ones).

#include "game/backend/client/Service.h"

namespace Tarvo::BAuthServer::Client {
LEXORA_SERVICE_CLIENT(GameIdAndBearer)
}  // namespace Tarvo::BAuthServer::Client
