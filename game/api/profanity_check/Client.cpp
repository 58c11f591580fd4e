#include "game/api/profanity_check/Client.h"

namespace Tarvo::BProfanityCheckApi::Client {

const Backend::Client::ServiceInfo& Service::Info() {
    static const Backend::Client::ServiceInfo info{.package = "Tarvo.BProfanityCheckApi",
                                                   .settingsKey = "profanityCheckApi",
                                                   .builtInBaseUrl = "https://profanity-check-api.lexora.example",
                                                   .localServerPorts = {8000}};
    return info;
}

}  // namespace Tarvo::BProfanityCheckApi::Client
