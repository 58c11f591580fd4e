#pragma once
// Posts one progress record; the answer is the body as received.

#include "game/api/level/Client.h"
#include "game/api/level/Model.h"

namespace Tarvo::BLevelApi::Api {
using namespace Backend::Client::Declare;
using namespace Tarvo::BLevelApi::Model;

class ProgressLogRestControllerV2Api : public Client::Endpoint<ProgressLogRestControllerV2Api> {
public:
    LEXORA_ENDPOINT(ProgressLogRestControllerV2Api)
    LEXORA_OPERATION(SubmitProgress, Op<std::string>(kPost, "/v2/progress", Body<Ptr<ProgressLogRequest>>("progressLogRequest")))
};

}  // namespace Tarvo::BLevelApi::Api
