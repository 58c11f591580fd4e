#pragma once
// The signed-in player's user tag: read it, save it (the answer is the body as received).

#include "game/api/game/Client.h"
#include "game/api/game/model/UserTagRecords.h"

namespace Tarvo::BGameApi::Api {
using namespace Backend::Client::Declare;
using namespace Tarvo::BGameApi::Model;

class UserTagRestControllerApi : public Client::Endpoint<UserTagRestControllerApi> {
public:
    LEXORA_ENDPOINT(UserTagRestControllerApi)
    LEXORA_OPERATION(Get, Op<Ptr<UserTag>>(kGet, "/v1/user-tags"))
    LEXORA_OPERATION(Save, Op<std::string>(kPost, "/v1/user-tags", Query<Text>("tag", false), Query<Text>("company", false)))
};

}  // namespace Tarvo::BGameApi::Api
