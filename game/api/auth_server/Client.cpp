#include "game/api/auth_server/Client.h"

namespace Tarvo::BAuthServer::Client {

const Backend::Client::ServiceInfo& Service::Info() {
    static const Backend::Client::ServiceInfo info{.package = "Tarvo.BAuthServer",
                                                   .settingsKey = "authServer",
                                                   .builtInBaseUrl = "https://auth.lexora.example"};
    return info;
}

}  // namespace Tarvo::BAuthServer::Client
