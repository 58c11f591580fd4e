/*
 * Declares two reads keyed by the same room id: one answers the RoomDto, the other a list of
 * RoomMemberDto, so a caller that needs both makes two calls.
 */
#pragma once
// Chat rooms and their members.

#include "game/api/game/Client.h"
#include "game/api/game/model/ChatRecords.h"

namespace Tarvo::BGameApi::Api {
using namespace Backend::Client::Declare;
using namespace Tarvo::BGameApi::Model;

class RoomRestControllerApi : public Client::Endpoint<RoomRestControllerApi> {
public:
    LEXORA_ENDPOINT(RoomRestControllerApi)
    LEXORA_OPERATION(GetMembers, Op<List<RoomMemberDto>>(kGet, "/v1/rooms/{roomId}/members", Path<Guid>("roomId")))
    LEXORA_OPERATION(GetRoom, Op<Ptr<RoomDto>>(kGet, "/v1/rooms/{roomId}/room", Path<Guid>("roomId")))
};

}  // namespace Tarvo::BGameApi::Api
