#include "game/api/external_event/Client.h"

namespace Tarvo::BExternalEventApi::Client {

const Backend::Client::ServiceInfo& Service::Info() {
    static const Backend::Client::ServiceInfo info{.package = "Tarvo.BExternalEventApi",
                                                   .settingsKey = "externalEventApi",
                                                   .builtInBaseUrl = "https://external-event-api.lexora.example",
                                                   .localServerPorts = {8080}};
    return info;
}

}  // namespace Tarvo::BExternalEventApi::Client
