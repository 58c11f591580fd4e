#pragma once
// The activity service.

#include "game/backend/client/Service.h"

namespace Tarvo::BActivityApi::Client {
LEXORA_SERVICE_CLIENT(GameIdAndBearer)
}  // namespace Tarvo::BActivityApi::Client
