/*
 * Describes the game service in one constant record, built on the first call of Info and returned
 * by reference, so that callers share the same object.
 */
#include "game/api/game/Client.h"

namespace Tarvo::BGameApi::Client {

const Backend::Client::ServiceInfo& Service::Info() {
    static const Backend::Client::ServiceInfo info{.package = "Tarvo.BGameApi",
                                                   .settingsKey = "gameApi",
                                                   .builtInBaseUrl = "https://game-api.lexora.example",
                                                   .urlEncodedUserAgent = false,
                                                   .apiVersion = "10.3.0"};
    return info;
}

}  // namespace Tarvo::BGameApi::Client
