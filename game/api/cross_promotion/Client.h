#pragma once
// The cross-promotion service.

#include "game/backend/client/Service.h"

namespace Tarvo::BCrossPromotionApi::Client {
LEXORA_SERVICE_CLIENT(GameIdAndBearer)
}  // namespace Tarvo::BCrossPromotionApi::Client
