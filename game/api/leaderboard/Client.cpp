/*
 * Supplies the leaderboard service's package name, settings key and built-in base URL from one
 * function-local static, built on the first call and returned by reference afterwards.
 */
#include "game/api/leaderboard/Client.h"

namespace Tarvo::BLeaderboardApi::Client {

const Backend::Client::ServiceInfo& Service::Info() {
    static const Backend::Client::ServiceInfo info{.package = "Tarvo.BLeaderboardApi",
                                                   .settingsKey = "leaderboardApi",
                                                   .builtInBaseUrl = "https://leaderboard-api.lexora.example"};
    return info;
}

}  // namespace Tarvo::BLeaderboardApi::Client
