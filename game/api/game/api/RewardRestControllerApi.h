/*
 * Pairs a listing with a claim: the GET answers TournamentReward records, and the Guid in a
 * record's RewardId is what the POST takes as {rewardId}. The claim is Op<void>, so it answers no
 * amount.
 */
#pragma once
// The team-tournament rewards the calling member may claim.

#include "game/api/game/Client.h"
#include "game/api/game/model/RankRewardRecords.h"

namespace Tarvo::BGameApi::Api {
using namespace Backend::Client::Declare;
using namespace Tarvo::BGameApi::Model;

class RewardRestControllerApi : public Client::Endpoint<RewardRestControllerApi> {
public:
    LEXORA_ENDPOINT(RewardRestControllerApi)
    LEXORA_OPERATION(ClaimReward, Op<void>(kPost, "/v1/team/tournaments/rewards/claim/{rewardId}", Path<Guid>("rewardId")))
    LEXORA_OPERATION(GetEligibleRewardsForCurrentMember, Op<List<TournamentReward>>(kGet, "/v1/team/tournaments/rewards"))
};

}  // namespace Tarvo::BGameApi::Api
