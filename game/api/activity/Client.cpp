/*
 * Describes the activity service to the shared client code through one constant record, built on
 * the first call of Info() and returned by reference from then on.
 */
#include "game/api/activity/Client.h"

namespace Tarvo::BActivityApi::Client {

const Backend::Client::ServiceInfo& Service::Info() {
    static const Backend::Client::ServiceInfo info{.package = "Tarvo.BActivityApi",
                                                   .settingsKey = "activityApi",
                                                   .builtInBaseUrl = "https://activity-api.lexora.example",
                                                   .defaultServerTwice = true};
    return info;
}

}  // namespace Tarvo::BActivityApi::Client
