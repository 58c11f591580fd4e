/*
 * Declares the calls made around a tournament id. Two listings answer Tournament records, one of
 * them for a single team, and the other calls put a tournament's Guid in their paths. The three
 * event calls answer one EventDates each, while joining, leaving and score submission answer
 * nothing.
 */
#pragma once
// Team tournaments: list them, read their event windows, join and leave (both GET), submit a
// member's score.

#include "game/api/game/Client.h"
#include "game/api/game/model/TournamentRecords.h"

namespace Tarvo::BGameApi::Api {
using namespace Backend::Client::Declare;
using namespace Tarvo::BGameApi::Model;

class TournamentRestControllerApi : public Client::Endpoint<TournamentRestControllerApi> {
public:
    // Joining and leaving have an effect despite being GETs, so a caching or repeat rule that goes
    // by the method must not treat them as reads. Their two path values are both Guid, so the type
    // cannot reveal a swapped pair.
    LEXORA_ENDPOINT(TournamentRestControllerApi)
    LEXORA_OPERATION(ActiveEvent, Op<Ptr<EventDates>>(kGet, "/v1/team/tournaments/active-event/{tournamentId}", Path<Guid>("tournamentId")))
    LEXORA_OPERATION(JoinTournament, Op<void>(kGet, "/v1/team/tournaments/join/{tournamentId}/{teamId}", Path<Guid>("tournamentId"),
                                              Path<Guid>("teamId")))
    LEXORA_OPERATION(LeaveTournament, Op<void>(kGet, "/v1/team/tournaments/leave/{tournamentId}/{teamId}", Path<Guid>("tournamentId"),
                                               Path<Guid>("teamId")))
    LEXORA_OPERATION(NextEvent, Op<Ptr<EventDates>>(kGet, "/v1/team/tournaments/next-event/{tournamentId}", Path<Guid>("tournamentId")))
    LEXORA_OPERATION(PreviousEvent, Op<Ptr<EventDates>>(kGet, "/v1/team/tournaments/previous-event/{tournamentId}", Path<Guid>("tournamentId")))
    LEXORA_OPERATION(SubmitScore, Op<void>(kPost, "/v1/team/tournaments/submit-score/{tournamentId}/{memberId}", Path<Guid>("tournamentId"),
                                           Path<Guid>("memberId"), Query<int64_t>("score")))
    LEXORA_OPERATION(Tournaments, Op<List<Tournament>>(kGet, "/v1/team/tournaments"))
    LEXORA_OPERATION(TournamentsOfTeam, Op<List<Tournament>>(kGet, "/v1/team/tournaments/team-active-tournaments/{teamId}", Path<Guid>("teamId")))
};

}  // namespace Tarvo::BGameApi::Api
