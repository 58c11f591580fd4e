#pragma once
// The configuration service: profiler logs, build information, game configurations, library
// versions and the localization-data upload.

#include "game/backend/client/Service.h"

namespace Tarvo::BConfigApi::Client {
LEXORA_SERVICE_CLIENT(GameIdAndBearer)
}  // namespace Tarvo::BConfigApi::Client
