#pragma once
// A game user's events on an external platform: list them (game id and token), store one (HTTP
// Basic alone: no header at all without credentials).

#include "game/api/external_event/Client.h"
#include "game/api/external_event/Model.h"

namespace Tarvo::BExternalEventApi::Api {
using namespace Backend::Client::Declare;
using namespace Tarvo::BExternalEventApi::Model;

class ExternalEventRestControllerApi : public Client::Endpoint<ExternalEventRestControllerApi> {
public:
    LEXORA_ENDPOINT(ExternalEventRestControllerApi)
    LEXORA_OPERATION(FindExternalEvents, Op<List<ExternalEventResponse>>(kGet, "/v1/events/{external-platform-name}",
                                                                      Path<Text>("externalPlatformName", "external-platform-name")))
    LEXORA_OPERATION(Save, Op<Ptr<StatusResponse>>(kPost, "/v1/events/{external-platform-name}",
                                                Path<Text>("externalPlatformName", "external-platform-name"),
                                                Body<Ptr<ExternalEventRequest>>("externalEventRequest"))
                             .WithAuth(Auth::Basic))
};

}  // namespace Tarvo::BExternalEventApi::Api
