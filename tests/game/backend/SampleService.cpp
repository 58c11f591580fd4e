/*
 * Supplies the sample service's fixed description, built once on the first call and handed out by
 * reference after that.
 */
#include "tests/game/backend/SampleService.h"

namespace Tarvo::BSampleApi::Client {

const Backend::Client::ServiceInfo& Service::Info() {
    static const Backend::Client::ServiceInfo info{
        .package = "Tarvo.BSampleApi", .settingsKey = "sampleApi", .builtInBaseUrl = "https://sample.lexora.example",
        .localServerPorts = {8080}};
    return info;
}

}  // namespace Tarvo::BSampleApi::Client
