#pragma once
// Posts one activity; every argument travels in the query and the answer is the body as text.

#include "game/api/activity/Client.h"
#include "game/backend/model/Model.h"

namespace Tarvo::BActivityApi::Api {
using namespace Backend::Client::Declare;
using namespace Backend::Model::Declare;

class ActivityRestControllerApi : public Client::Endpoint<ActivityRestControllerApi> {
public:
    LEXORA_ENDPOINT(ActivityRestControllerApi)
    LEXORA_OPERATION(Create, Op<std::string>(kPost, "/v1.0.8/activities", Query<Text>("name"), Query<Text>("data")))
    LEXORA_OPERATION(Create1, Op<std::string>(kPost, "/v2/activities", Query<Text>("name"), Query<Text>("data")))
    LEXORA_OPERATION(Save, Op<std::string>(kPost, "/v1.0.8/activities/save", Query<Text>("deviceId"), Query<Text>("name"), Query<Text>("data")))
    LEXORA_OPERATION(Save1, Op<std::string>(kPost, "/v2/activities/save", Query<Text>("deviceId"), Query<Text>("name"), Query<Text>("data")))
};

}  // namespace Tarvo::BActivityApi::Api
