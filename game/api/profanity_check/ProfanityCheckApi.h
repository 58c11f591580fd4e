#pragma once
// Judges one text: a verdict with a prediction, or a probability.

#include "game/api/profanity_check/Client.h"
#include "game/api/profanity_check/Model.h"

namespace Tarvo::BProfanityCheckApi::Api {
using namespace Backend::Client::Declare;
using namespace Tarvo::BProfanityCheckApi::Model;

class ProfanityCheckApi : public Client::Endpoint<ProfanityCheckApi> {
public:
    LEXORA_ENDPOINT(ProfanityCheckApi)
    LEXORA_OPERATION(CheckProfanityCheckPost, Op<Ptr<ProfanityCheckResponse>>(kPost, "/check", Body<Ptr<ProfanityCheckRequest>>("profanityCheckRequest")))
    LEXORA_OPERATION(CheckProfanityProbabilityCheckProbabilityPost,
                     Op<Ptr<ProfanityProbabilityResponse>>(kPost, "/check/probability", Body<Ptr<ProfanityCheckRequest>>("profanityCheckRequest")))
};

}  // namespace Tarvo::BProfanityCheckApi::Api
