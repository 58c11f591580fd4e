#pragma once
// The signed-in player's profile (read and update; the service knows the player by the
// token) and other players' public profiles, several ids in one path segment.

#include "game/api/profile/Client.h"
#include "game/api/profile/Model.h"

namespace Tarvo::BProfileApi::Api {
using namespace Backend::Client::Declare;
using namespace Tarvo::BProfileApi::Model;

class ProfileRestControllerApi : public Client::Endpoint<ProfileRestControllerApi> {
public:
    LEXORA_ENDPOINT(ProfileRestControllerApi)
    LEXORA_OPERATION(Get, Op<Ptr<Profile>>(kGet, "/v1/profiles"))
    LEXORA_OPERATION(PublicProfilesOf, Op<List<PublicProfile>>(kGet, "/v1/profiles/public/{userIds}", Path<List<Guid>>("userIds")))
    LEXORA_OPERATION(Update, Op<Ptr<Profile>>(kPut, "/v1/profiles", Body<Ptr<Profile>>("profile")))
};

}  // namespace Tarvo::BProfileApi::Api
