/*
 * Declares the team calls around one answer record, TeamResponse, given singly by create, info and
 * update and as a list by random, top and search. Info and update name the team by a Guid in the
 * path, while create and update each send a request record of their own as the body.
 */
#pragma once
// Teams: create, read, list random and top teams, search, update.

#include "game/api/game/Client.h"
#include "game/api/game/model/TeamRecords.h"

namespace Tarvo::BGameApi::Api {
using namespace Backend::Client::Declare;
using namespace Tarvo::BGameApi::Model;

class TeamRestControllerApi : public Client::Endpoint<TeamRestControllerApi> {
public:
    // The two region parameters are the ones declared with false; count, page, size and query
    // leave that argument at its default.
    LEXORA_ENDPOINT(TeamRestControllerApi)
    LEXORA_OPERATION(CreateTeam, Op<Ptr<TeamResponse>>(kPost, "/v1/team/create", Body<Ptr<TeamCreateRequest>>("teamCreateRequest")))
    LEXORA_OPERATION(GetRandomTeams, Op<List<TeamResponse>>(kGet, "/v1/team/random", Query<int32_t>("count"), Query<Text>("region", false)))
    LEXORA_OPERATION(GetTeamInfo, Op<Ptr<TeamResponse>>(kGet, "/v1/team/{teamId}/info", Path<Guid>("teamId")))
    LEXORA_OPERATION(GetTopTeams, Op<List<TeamResponse>>(kGet, "/v1/team/top", Query<int32_t>("page"), Query<int32_t>("size"),
                                                       Query<Text>("region", false)))
    LEXORA_OPERATION(SearchTeams, Op<List<TeamResponse>>(kGet, "/v1/team/search", Query<Text>("query")))
    LEXORA_OPERATION(UpdateTeam, Op<Ptr<TeamResponse>>(kPut, "/v1/team/{teamId}/update", Path<Guid>("teamId"),
                                                    Body<Ptr<TeamUpdateRequest>>("teamUpdateRequest")))
};

}  // namespace Tarvo::BGameApi::Api
