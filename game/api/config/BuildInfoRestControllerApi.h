#pragma once
// Build information. The {info} path value is the whole record's text form, escaped.

#include "game/api/config/Client.h"
#include "game/api/config/Model.h"

namespace Tarvo::BConfigApi::Api {
using namespace Backend::Client::Declare;
using namespace Tarvo::BConfigApi::Model;

class BuildInfoRestControllerApi : public Client::Endpoint<BuildInfoRestControllerApi> {
public:
    LEXORA_ENDPOINT(BuildInfoRestControllerApi)
    LEXORA_OPERATION(Get, Op<Ptr<BuildInfo>>(kGet, "/v1/buildinfo/{info}", Path<Ptr<BuildInfo>>("info")))
    LEXORA_OPERATION(Save2, Op<Ptr<BuildInfo>>(kPost, "/v1/buildinfo", Body<Ptr<BuildInfo>>("buildInfo")))
    LEXORA_OPERATION(Update, Op<Ptr<BuildInfo>>(kPut, "/v1/buildinfo/{info}", Path<Ptr<BuildInfo>>("info"), Body<Ptr<BuildInfo>>("buildInfo")))
};

}  // namespace Tarvo::BConfigApi::Api
