#include "game/api/level/Client.h"

namespace Tarvo::BLevelApi::Client {

const Backend::Client::ServiceInfo& Service::Info() {
    static const Backend::Client::ServiceInfo info{.package = "Tarvo.BLevelApi",
                                                   .settingsKey = "levelApi",
                                                   .builtInBaseUrl = "https://level-api.lexora.example"};
    return info;
}

}  // namespace Tarvo::BLevelApi::Client
