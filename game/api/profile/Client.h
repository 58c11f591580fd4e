#pragma once
// The profile service: the signed-in player's profile and other players' public profiles.

#include "game/backend/client/Service.h"

namespace Tarvo::BProfileApi::Client {
LEXORA_SERVICE_CLIENT(GameIdAndBearer)
}  // namespace Tarvo::BProfileApi::Client
