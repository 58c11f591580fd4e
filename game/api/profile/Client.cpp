#include "game/api/profile/Client.h"

namespace Tarvo::BProfileApi::Client {

const Backend::Client::ServiceInfo& Service::Info() {
    static const Backend::Client::ServiceInfo info{.package = "Tarvo.BProfileApi",
                                                   .settingsKey = "profileApi",
                                                   .builtInBaseUrl = "https://profile-api.lexora.example"};
    return info;
}

}  // namespace Tarvo::BProfileApi::Client
