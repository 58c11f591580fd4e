#pragma once
// A device's session under the event log (the answer is the body as received).

#include "game/api/game/Client.h"
#include "game/api/game/model/QaRecords.h"

namespace Tarvo::BGameApi::Api {
using namespace Backend::Client::Declare;
using namespace Tarvo::BGameApi::Model;

class SessionRestControllerApi : public Client::Endpoint<SessionRestControllerApi> {
public:
    LEXORA_ENDPOINT(SessionRestControllerApi)
    LEXORA_OPERATION(Create, Op<std::string>(kPost, "/v1/eventlog/session", Body<Ptr<SessionCreateRequest>>("sessionCreateRequest")))
};

}  // namespace Tarvo::BGameApi::Api
