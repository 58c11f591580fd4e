/*
 * Checks that the two profanity calls post their text without the game id or authorization header,
 * and that an answer is read by its exact JSON member names. The record tests then run Validate
 * directly, without a server, on probabilities around both bounds and on texts around the minimum
 * length.
 */
#include "tests/game/backend/RecordedRequests.h"

#include "game/api/profanity_check/ProfanityCheckApi.h"

using namespace Tarvo::BProfanityCheckApi;
using namespace Tarvo::BProfanityCheckApi::Api;
using Backend::Model::Decimal;

class ProfanityCheckRequests : public TestNet::RecordedRequests {};

TEST_F(ProfanityCheckRequests, ProfanityChecksSendNoCredentials) {
    auto config = Configured<Client::Configuration>();
    ProfanityCheckApi api(config);
    auto request = std::make_shared<Model::ProfanityCheckRequest>(Model::ProfanityCheckRequest::Create("abc"));
    ExpectShapes({
        {"CheckProfanityCheckPost", [&] { (void)api.CheckProfanityCheckPost(request); }, "POST", "/check", {}, {"X-GAME-ID", "Authorization"},
         R"({"text":"abc"})"},
        {"CheckProfanityProbabilityCheckProbabilityPost", [&] { (void)api.CheckProfanityProbabilityCheckProbabilityPost(request); }, "POST",
         "/check/probability", {}, {"X-GAME-ID", "Authorization"}, R"({"text":"abc"})"},
    });

    server.Answer(200, R"({"text":"abc","is_offensive":true,"prediction":1})", "application/json");
    auto verdict = api.CheckProfanityCheckPost(request);
    ASSERT_TRUE(verdict);
    EXPECT_TRUE(verdict->IsOffensive);
    EXPECT_NE(Backend::Model::WriteRecord(*verdict, {}).Dump().find("\"is_offensive\":true"), std::string::npos);
    // Only the spelling of one member differs from the answer above. The status is still 200, so
    // the exception comes from reading the body, not from the HTTP result.
    server.Answer(200, R"({"text":"abc","isOffensive":true,"prediction":1})", "application/json");
    EXPECT_THROW((void)api.CheckProfanityCheckPost(request), Backend::Client::ApiException) << "isOffensive is not is_offensive";
}

TEST(ProfanityCheckRecords, ValidationRules) {
    struct Case {
        const char* probability;
        const char* failure;  // null: none
    };
    // Both bounds are inclusive. The value with 27 decimals would round to exactly 1 as a double
    // and pass, so it proves that the comparison is done in Decimal.
    for (Case c : {Case{"0", nullptr}, Case{"1", nullptr}, Case{"1.000", nullptr}, Case{"0.5", nullptr},
                   Case{"1.01", "Invalid value for Probability, must be a value less than or equal to 1.0."},
                   Case{"1.000000000000000000000000001", "Invalid value for Probability, must be a value less than or equal to 1.0."},
                   Case{"-0.01", "Invalid value for Probability, must be a value greater than or equal to 0.0."}}) {
        Model::ProfanityProbabilityResponse answer{};
        answer.Probability = *Decimal::Parse(c.probability);
        auto failures = answer.Validate();
        // Fatal on purpose of the index below: failures[0] exists only once the count is known to
        // be 1.
        ASSERT_EQ(failures.size(), c.failure ? 1u : 0u) << c.probability;
        if (c.failure) {
            EXPECT_EQ(failures[0].message, c.failure);
            EXPECT_EQ(failures[0].memberNames, std::vector<std::string>{"Probability"});
        }
    }
    Model::ProfanityCheckRequest request{};
    EXPECT_TRUE(request.Validate().empty()) << "a null text has no length rule";
    // The minimum is two characters. "é" takes two bytes in UTF-8 but must still fail, so the
    // length is counted in characters and not in bytes.
    for (const char* text : {"", "a", "é"}) {
        request.Text = text;
        EXPECT_EQ(request.Validate().size(), 1u) << text;
    }
    request.Text = "ab";
    EXPECT_TRUE(request.Validate().empty());
}
