#pragma once
// Profiler logs: one recorded stretch of the game's performance per request.

#include "game/api/config/Client.h"
#include "game/api/config/Model.h"

namespace Tarvo::BConfigApi::Api {
using namespace Backend::Client::Declare;
using namespace Tarvo::BConfigApi::Model;

class ProfilerLogRestControllerApi : public Client::Endpoint<ProfilerLogRestControllerApi> {
public:
    LEXORA_ENDPOINT(ProfilerLogRestControllerApi)
    LEXORA_OPERATION(Save, Op<std::string>(kPost, "/v1/profiler-log", Body<Ptr<ProfilerLog>>("profilerLog")))
};

}  // namespace Tarvo::BConfigApi::Api
