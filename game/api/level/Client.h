#pragma once
// The level service: the player's progress records.

#include "game/backend/client/Service.h"

namespace Tarvo::BLevelApi::Client {
LEXORA_SERVICE_CLIENT(GameIdAndBearer)
}  // namespace Tarvo::BLevelApi::Client
