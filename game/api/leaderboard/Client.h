#pragma once
// The leaderboard service: leaderboards, ranking queries and score submission.

#include "game/backend/client/Service.h"

namespace Tarvo::BLeaderboardApi::Client {
LEXORA_SERVICE_CLIENT(GameIdAndBearer)
}  // namespace Tarvo::BLeaderboardApi::Client
