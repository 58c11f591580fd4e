#pragma once
// The external-event service's records: the event to store, a stored event, the store's answer.

#include "game/backend/model/Model.h"

namespace Tarvo::BExternalEventApi::Model {
using namespace Backend::Model::Declare;

struct ExternalEventRequest {
    LEXORA_RECORD(ExternalEventRequest, (Guid, GameId, Required), (Guid, UserId, Required), (Text, MobilePlatform, Required),
                  (Map<JsonValue>, Data, Required))
};
struct ExternalEventResponse {
    LEXORA_RECORD(ExternalEventResponse, (Guid, Id, Required), (DateTime, CreatedAt, Required), (Guid, GameId, Required),
                  (Guid, UserId, Required), (Text, Platform, Required), (Text, ExternalPlatformName, Required),
                  (Map<JsonValue>, Data, Required))
};
struct StatusResponse {
    LEXORA_RECORD(StatusResponse, (bool, Success, Required), (Text, Message, Required))
};

}  // namespace Tarvo::BExternalEventApi::Model
