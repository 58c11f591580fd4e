#include "game/api/facade/Records.h"

#include "game/backend/client/Configuration.h"
#include "platform/net/NetworkSettings.h"

namespace TarvoApiClient {
namespace {

// A service of the maker's back end reached without a generated client: its own address in
// the settings, else its folder under the root, else the built-in one.
std::string ServiceAddress(const char* key, const char* builtIn) {
    std::string own = Platform::Net::NetworkSettings::Current().BackendUrl(key);
    if (own.empty()) {
        std::string root = Backend::Client::BackendRoot();
        own = root.empty() ? std::string(builtIn) : root + "/" + Backend::Client::ServiceFolder(key);
    }
    while (!own.empty() && own.back() == '/') own.pop_back();
    return own;
}

std::string NotificationAddress() { return ServiceAddress("tournamentNotification", "https://tournament-notification.lexora.example"); }

}  // namespace

std::string IDefaults::TournamentNotificationApiUrl() {
    std::string address = NotificationAddress();
    if (size_t scheme = address.find("://"); scheme != std::string::npos) address = address.substr(scheme + 3);
    return address + "/" + TournamentNotificationApiVersion;
}

std::string IDefaults::TournamentNotificationScheme() {
    // A back end on plain http (a local fake) has a plain socket beside it.
    return NotificationAddress().rfind("http://", 0) == 0 ? "ws" : "wss";
}

std::string IDefaults::RewardApiUrl() { return ServiceAddress("reward", "https://reward.lexora.example"); }

std::string IDefaults::ProxyCheckApiUrl() { return Platform::Net::NetworkSettings::Current().proxyCheckUrl; }

}  // namespace TarvoApiClient
