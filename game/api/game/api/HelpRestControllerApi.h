/*
 * Declares the help operations, which carry their arguments in the path and query and send no
 * body.
 */
#pragma once
// Help among team mates: ask, list, answer, count the week's answers.

#include "game/api/game/Client.h"
#include "game/api/game/model/TeamRecords.h"

namespace Tarvo::BGameApi::Api {
using namespace Backend::Client::Declare;
using namespace Tarvo::BGameApi::Model;

class HelpRestControllerApi : public Client::Endpoint<HelpRestControllerApi> {
public:
    // The id in the path differs by operation: listing and counting take a team id,
    // ResponseToRequest a request id. Both are Guid, so the compiler won't catch a swap.
    LEXORA_ENDPOINT(HelpRestControllerApi)
    LEXORA_OPERATION(CreateHelpRequest, Op<void>(kPost, "/v1/team/help/request", Query<int32_t>("amount"), Query<Text>("type")))
    LEXORA_OPERATION(GetAllActiveRequestsByTeam, Op<List<HelpRequestDto>>(kGet, "/v1/team/help/{teamId}/requests", Path<Guid>("teamId")))
    LEXORA_OPERATION(GetWeeklyHelpResponseCount, Op<int32_t>(kGet, "/v1/team/help/{teamId}/count", Path<Guid>("teamId"),
                                                          Query<std::optional<Guid>>("userId", false)))
    LEXORA_OPERATION(ResponseToRequest, Op<void>(kPost, "/v1/team/help/{requestId}/response", Path<Guid>("requestId")))
};

}  // namespace Tarvo::BGameApi::Api
