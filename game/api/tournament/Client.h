#pragma once
// The tournament service: tournaments, their events, matches, players and ranks, and the region list.

#include "game/backend/client/Service.h"

namespace Tarvo::BTournamentApi::Client {
LEXORA_SERVICE_CLIENT(GameIdAndBearer)
}  // namespace Tarvo::BTournamentApi::Client
