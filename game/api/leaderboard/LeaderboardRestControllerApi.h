/*
 * Declares the calls of the leaderboard service in three endpoint classes. Leaderboards are read
 * by GET with their filters in the path, rankings by POST with a RankingRequest as the body, and
 * scores go out in the query with nothing answered.
 */
#pragma once
// The leaderboard service's three controllers: leaderboards (by period and region, path values
// passed as given), ranking queries (one request record, three paths) and score submission
// (region and value in the query).

#include "game/api/leaderboard/Client.h"
#include "game/api/leaderboard/Model.h"

namespace Tarvo::BLeaderboardApi::Api {
using namespace Backend::Client::Declare;
using namespace Tarvo::BLeaderboardApi::Model;

class LeaderboardRestControllerApi : public Client::Endpoint<LeaderboardRestControllerApi> {
public:
    // LeaderboardByPeriodAndRegion declares period before region although its path has region
    // first. The names tie the values to the placeholders; both are Text, so the type does not
    // expose a swap.
    LEXORA_ENDPOINT(LeaderboardRestControllerApi)
    LEXORA_OPERATION(AllLeaderboards, Op<List<Leaderboard>>(kGet, "/v1/leaderboards"))
    LEXORA_OPERATION(LeaderboardByPeriodAndRegion, Op<List<Leaderboard>>(kGet, "/v1/leaderboards/region/{region}/period/{period}",
                                                                         Path<Text>("period"), Path<Text>("region")))
    LEXORA_OPERATION(LeaderboardsByPeriod, Op<List<Leaderboard>>(kGet, "/v1/leaderboards/period/{period}", Path<Text>("period")))
    LEXORA_OPERATION(LeaderboardsByRegion, Op<List<Leaderboard>>(kGet, "/v1/leaderboards/region/{region}", Path<Text>("region")))
    LEXORA_OPERATION(Regions, Op<List<std::string>>(kGet, "/v1/leaderboards/regions"))
};

class RankingRestControllerApi : public Client::Endpoint<RankingRestControllerApi> {
public:
    // The three calls take the same body type and answer the same list type, so the path alone
    // selects which ranking is asked for.
    LEXORA_ENDPOINT(RankingRestControllerApi)
    LEXORA_OPERATION(NeighborRankings, Op<List<Ranking>>(kPost, "/v1/rankings/neighbors", Body<Ptr<RankingRequest>>("rankingRequest")))
    LEXORA_OPERATION(TopRankings, Op<List<Ranking>>(kPost, "/v1/rankings/top", Body<Ptr<RankingRequest>>("rankingRequest")))
    LEXORA_OPERATION(UserNeighborRankings,
                     Op<List<Ranking>>(kPost, "/v1/rankings/user-neighbors", Body<Ptr<RankingRequest>>("rankingRequest")))
};

class ScoreRestControllerApi : public Client::Endpoint<ScoreRestControllerApi> {
public:
    // The value is an int64_t, so a score above 2147483647 fits.
    LEXORA_ENDPOINT(ScoreRestControllerApi)
    LEXORA_OPERATION(SubmitScore, Op<void>(kPost, "/v1/scores", Query<Text>("region"), Query<int64_t>("value")))
};

}  // namespace Tarvo::BLeaderboardApi::Api
