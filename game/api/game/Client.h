#pragma once
// The game API's copy of the back-end client runtime: the game service's base address
// ("gameApi" in the network settings), its user agent unencoded, the game id and the player's
// access token on every operation unless an endpoint says otherwise.

#include "game/backend/client/Service.h"

namespace Tarvo::BGameApi::Client {
LEXORA_SERVICE_CLIENT(GameIdAndBearer)
}  // namespace Tarvo::BGameApi::Client
