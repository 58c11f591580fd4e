/*
 * Declares the steps of team membership, with ids and decisions sent in the path or query and no
 * request body.
 */
#pragma once
// Joining and leaving teams: join requests, their decisions, removing a member.

#include "game/api/game/Client.h"
#include "game/api/game/model/TeamRecords.h"

namespace Tarvo::BGameApi::Api {
using namespace Backend::Client::Declare;
using namespace Tarvo::BGameApi::Model;

class ParticipationRestControllerApi : public Client::Endpoint<ParticipationRestControllerApi> {
public:
    // CreateRequest and GetPendingRequests take a team id, but HandleRequest takes the id of a
    // request; both are Guid, so a mix-up compiles. The status is plain text, so its values aren't
    // checked by type. KickMember and LeaveTeam name no team.
    LEXORA_ENDPOINT(ParticipationRestControllerApi)
    LEXORA_OPERATION(CreateRequest, Op<Ptr<ParticipationResponse>>(kPost, "/v1/team/participation/{teamId}/join", Path<Guid>("teamId")))
    LEXORA_OPERATION(GetPendingRequests, Op<List<ParticipationResponse>>(kGet, "/v1/team/participation/{teamId}/requests", Path<Guid>("teamId")))
    LEXORA_OPERATION(HandleRequest, Op<Ptr<ParticipationResponse>>(kPost, "/v1/team/participation/{requestId}/handle", Path<Guid>("requestId"),
                                                                Query<Text>("status")))
    LEXORA_OPERATION(KickMember, Op<void>(kPost, "/v1/team/participation/kick", Query<Guid>("memberId"), Query<Text>("reason")))
    LEXORA_OPERATION(LeaveTeam, Op<void>(kPost, "/v1/team/participation/leave"))
};

}  // namespace Tarvo::BGameApi::Api
