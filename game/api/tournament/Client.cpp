#include "game/api/tournament/Client.h"

namespace Tarvo::BTournamentApi::Client {

const Backend::Client::ServiceInfo& Service::Info() {
    static const Backend::Client::ServiceInfo info{.package = "Tarvo.BTournamentApi",
                                                   .settingsKey = "tournamentApi",
                                                   .builtInBaseUrl = "https://tournament-api.lexora.example"};
    return info;
}

}  // namespace Tarvo::BTournamentApi::Client
