/*
 * Describes the ad-event service to the shared client code through one constant record, built on
 * first use.
 */
#include "game/api/ad_event/Client.h"

namespace Tarvo::BAdEventService::Client {

const Backend::Client::ServiceInfo& Service::Info() {
    // The suffix repeats the path that ends the built-in address.
    static const Backend::Client::ServiceInfo info{.package = "Tarvo.BAdEventService",
                                                   .settingsKey = "adEventService",
                                                   .builtInBaseUrl = "https://ad-event-api.lexora.example/ad-events",
                                                   .pathSuffix = "/ad-events",
                                                   .localServerPorts = {8080}};
    return info;
}

}  // namespace Tarvo::BAdEventService::Client
