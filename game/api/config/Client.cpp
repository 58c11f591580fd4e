#include "game/api/config/Client.h"

namespace Tarvo::BConfigApi::Client {

const Backend::Client::ServiceInfo& Service::Info() {
    static const Backend::Client::ServiceInfo info{.package = "Tarvo.BConfigApi",
                                                   .settingsKey = "configApi",
                                                   .builtInBaseUrl = "https://config-api.lexora.example"};
    return info;
}

}  // namespace Tarvo::BConfigApi::Client
