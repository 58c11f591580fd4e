#pragma once
// A team's members and their roles (the role is free text in the query).

#include "game/api/game/Client.h"
#include "game/api/game/model/TeamRecords.h"

namespace Tarvo::BGameApi::Api {
using namespace Backend::Client::Declare;
using namespace Tarvo::BGameApi::Model;

class MemberRestControllerApi : public Client::Endpoint<MemberRestControllerApi> {
public:
    LEXORA_ENDPOINT(MemberRestControllerApi)
    LEXORA_OPERATION(ChangeRole, Op<void>(kPost, "/v1/team/members/{memberId}/role", Path<Guid>("memberId"), Query<Text>("role")))
    LEXORA_OPERATION(GetMemberList, Op<List<MemberResponse>>(kGet, "/v1/team/members/{teamId}/list", Path<Guid>("teamId")))
};

}  // namespace Tarvo::BGameApi::Api
