#pragma once
// The ad-event service; its default base path ends in "/ad-events".

#include "game/backend/client/Service.h"

namespace Tarvo::BAdEventService::Client {
LEXORA_SERVICE_CLIENT(GameIdAndBearer)
}  // namespace Tarvo::BAdEventService::Client
