#pragma once
// Free-form events for the back end's event log; answers are any JSON value.

#include "game/api/game/Client.h"
#include "game/api/game/model/QaRecords.h"

namespace Tarvo::BGameApi::Api {
using namespace Backend::Client::Declare;
using namespace Tarvo::BGameApi::Model;

class EventLogRestControllerApi : public Client::Endpoint<EventLogRestControllerApi> {
public:
    LEXORA_ENDPOINT(EventLogRestControllerApi)
    LEXORA_OPERATION(IndexAdEvent, Op<JsonValue>(kPost, "/v1/eventlog/index", Body<Map<JsonValue>>("requestBody")))
    LEXORA_OPERATION(IndexEvent, Op<JsonValue>(kPost, "/v1/eventlog/index/{indexName}", Path<Text>("indexName"),
                                            Body<Map<JsonValue>>("requestBody")))
};

}  // namespace Tarvo::BGameApi::Api
