#pragma once
// The external-event service: a game user's events on external platforms.

#include "game/backend/client/Service.h"

namespace Tarvo::BExternalEventApi::Client {
LEXORA_SERVICE_CLIENT(GameIdAndBearer)
}  // namespace Tarvo::BExternalEventApi::Client
