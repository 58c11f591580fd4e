#pragma once
// Reports one ad event; its revenue travels with every decimal digit.

#include "game/api/ad_event/Client.h"
#include "game/api/ad_event/Model.h"

namespace Tarvo::BAdEventService::Api {
using namespace Backend::Client::Declare;
using namespace Tarvo::BAdEventService::Model;

class AdEventRestControllerApi : public Client::Endpoint<AdEventRestControllerApi> {
public:
    LEXORA_ENDPOINT(AdEventRestControllerApi)
    LEXORA_OPERATION(Save, Op<std::string>(kPost, "/v1", Body<Ptr<AdEvent>>("adEvent")))
};

}  // namespace Tarvo::BAdEventService::Api
