#pragma once
// The tournament service's operations: events, the player's entry (join is a GET), matches,
// ranks, and score submission (a POST whose values travel in the query, player then score).

#include "game/api/tournament/Client.h"
#include "game/api/tournament/Model.h"

namespace Tarvo::BTournamentApi::Api {
using namespace Backend::Client::Declare;
using namespace Tarvo::BTournamentApi::Model;

class TournamentRestControllerApi : public Client::Endpoint<TournamentRestControllerApi> {
public:
    LEXORA_ENDPOINT(TournamentRestControllerApi)
    LEXORA_OPERATION(ActiveEvent, Op<Ptr<Event>>(kGet, "/v1/tournaments/active-event/{tournament}", Path<Guid>("tournament")))
    LEXORA_OPERATION(ActivePlayer, Op<Ptr<Player>>(kGet, "/v1/tournaments/active-player/{tournament}", Path<Guid>("tournament")))
    LEXORA_OPERATION(EventInfo, Op<Ptr<Model::EventInfo>>(kGet, "/v1/tournaments/event-info/{tournament}", Path<Guid>("tournament")))
    LEXORA_OPERATION(JoinTournament, Op<Ptr<Player>>(kGet, "/v1/tournaments/join/{tournament}", Path<Guid>("tournament")))
    LEXORA_OPERATION(LastMatch, Op<Ptr<Model::Match>>(kGet, "/v1/tournaments/last-match/{tournament}", Path<Guid>("tournament")))
    LEXORA_OPERATION(LeaveTournament, Op<void>(kGet, "/v1/tournaments/leave/{tournament}", Path<Guid>("tournament")))
    LEXORA_OPERATION(Match, Op<Ptr<Model::Match>>(kGet, "/v1/tournaments/match/{match}", Path<Guid>("match")))
    LEXORA_OPERATION(Matches, Op<List<Model::Match>>(kGet, "/v1/tournaments/matches/{tournament}", Path<Guid>("tournament")))
    LEXORA_OPERATION(NextEvent, Op<Ptr<Event>>(kGet, "/v1/tournaments/next-event/{tournament}", Path<Guid>("tournament")))
    LEXORA_OPERATION(PreviousEvent, Op<Ptr<Event>>(kGet, "/v1/tournaments/previous-event/{tournament}", Path<Guid>("tournament")))
    LEXORA_OPERATION(RanksOfMatch, Op<List<Rank>>(kGet, "/v1/tournaments/ranks/{match}", Path<Guid>("match")))
    LEXORA_OPERATION(SubmitScore, Op<Ptr<Player>>(kPost, "/v1/tournaments/submit-score", Query<Guid>("player"), Query<int64_t>("score")))
    LEXORA_OPERATION(Tournaments, Op<List<Tournament>>(kGet, "/v1/tournaments"))
    LEXORA_OPERATION(TournamentsOfMine, Op<List<Tournament>>(kGet, "/v1/tournaments/mine"))
};

// The regions the service knows, as texts; sent with no authentication.
class RegionRestControllerApi : public Client::Endpoint<RegionRestControllerApi> {
public:
    LEXORA_ENDPOINT(RegionRestControllerApi)
    LEXORA_OPERATION(Regions, Op<List<std::string>>(kGet, "/regions").WithAuth(Auth::None))
};

}  // namespace Tarvo::BTournamentApi::Api
