#pragma once
// A team's weekly rank and its rank reward (the claim keeps the service's name ClaimReward1).

#include "game/api/game/Client.h"
#include "game/api/game/model/RankRewardRecords.h"

namespace Tarvo::BGameApi::Api {
using namespace Backend::Client::Declare;
using namespace Tarvo::BGameApi::Model;

class RankRestControllerApi : public Client::Endpoint<RankRestControllerApi> {
public:
    LEXORA_ENDPOINT(RankRestControllerApi)
    LEXORA_OPERATION(ClaimReward1, Op<Ptr<RankClaimResult>>(kPost, "/v1/team/rank/{teamId}/claim", Path<Guid>("teamId")))
    LEXORA_OPERATION(GetTeamRankInfo, Op<Ptr<TeamRankInfoDTO>>(kGet, "/v1/team/rank/{teamId}", Path<Guid>("teamId")))
};

}  // namespace Tarvo::BGameApi::Api
