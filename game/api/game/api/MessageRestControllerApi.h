/*
 * Declares two operations that both name the room in the path.
 */
#pragma once
// A chat room's messages: list them, send one.

#include "game/api/game/Client.h"
#include "game/api/game/model/ChatRecords.h"

namespace Tarvo::BGameApi::Api {
using namespace Backend::Client::Declare;
using namespace Tarvo::BGameApi::Model;

class MessageRestControllerApi : public Client::Endpoint<MessageRestControllerApi> {
public:
    // The two return different types: the list holds MessageDto records, while sending answers
    // with a single Message. GetMessages has no paging or filter parameter.
    LEXORA_ENDPOINT(MessageRestControllerApi)
    LEXORA_OPERATION(GetMessages, Op<List<MessageDto>>(kGet, "/v1/messages/{roomId}/get-messages", Path<Guid>("roomId")))
    LEXORA_OPERATION(SendMessage, Op<Ptr<Message>>(kPost, "/v1/messages/{roomId}/send", Path<Guid>("roomId"),
                                                 Body<Ptr<SendMessageRequest>>("sendMessageRequest")))
};

}  // namespace Tarvo::BGameApi::Api
