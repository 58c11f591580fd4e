#pragma once
// The profanity-check service's records; the request and the probability answer carry
// validation rules.

#include "game/backend/model/Model.h"

namespace Tarvo::BProfanityCheckApi::Model {
using namespace Backend::Model::Declare;

struct ProfanityCheckRequest {
    LEXORA_RECORD(ProfanityCheckRequest, (Backend::Model::Text, Text, Required))
    // A present text needs two UTF-16 units or more, as the message says.
    void ValidateRules(std::vector<ValidationResult>& results) const {
        if (Text && Engine::Strings::ToUtf16(*Text).size() < 2)
            results.push_back({"Invalid value for Text, length must be greater than 1.", {"Text"}});
    }
};
struct ProfanityCheckResponse {
    LEXORA_RECORD(ProfanityCheckResponse, (Backend::Model::Text, Text, Required), (bool, IsOffensive, Required, "is_offensive"),
                  (int32_t, Prediction, Required))
};
struct ProfanityProbabilityResponse {
    LEXORA_RECORD(ProfanityProbabilityResponse, (Backend::Model::Text, Text, Required), (Decimal, Probability, Required))
    void ValidateRules(std::vector<ValidationResult>& results) const {
        if (Probability.CompareTo(*Decimal::Parse("1")) > 0)
            results.push_back({"Invalid value for Probability, must be a value less than or equal to 1.0.", {"Probability"}});
        if (Probability.CompareTo(Decimal()) < 0)
            results.push_back({"Invalid value for Probability, must be a value greater than or equal to 0.0.", {"Probability"}});
    }
};

}  // namespace Tarvo::BProfanityCheckApi::Model
