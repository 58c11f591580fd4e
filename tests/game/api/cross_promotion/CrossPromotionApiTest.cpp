/*
 * Checks the cross-promotion client at two levels. The first test runs each operation through
 * ExpectShapes and compares the verb, target, headers and body that result, then feeds
 * ListenEvents canned answers to see what it reads back. The second uses no server: it parses JSON
 * into records, writes them out again and compares the text. Requests need a configuration from
 * the fixture, because that is where the expected game id and bearer token come from.
 */
#include "tests/game/backend/RecordedRequests.h"

#include "game/api/cross_promotion/CrossPromotionRestControllerV2Api.h"

using namespace Tarvo::BCrossPromotionApi;
using namespace Tarvo::BCrossPromotionApi::Api;
using namespace Backend::Model;

class CrossPromotionRequests : public TestNet::RecordedRequests {};

TEST_F(CrossPromotionRequests, CrossPromotionRequestShapes) {
    auto config = Configured<Client::Configuration>();
    CrossPromotionRestControllerV2Api api(config);
    // Parsed from upper case on purpose: the expected query below is lower case, so the client
    // must write the id in its own form and not echo the input.
    Guid game = *Guid::Parse("0F8FAD5B-D9CB-469F-A165-70867728950E");
    // The game id value ends in a space, and the comparison includes it.
    std::vector<std::pair<std::string, std::string>> credentials{{"X-GAME-ID", "game-1 "}, {"Authorization", "Bearer tok"}};
    const std::string query = "?game=0f8fad5b-d9cb-469f-a165-70867728950e";
    ExpectShapes({
        {"Award", [&] { (void)api.Award(game); }, "PUT", "/v2/cross-promotions/award" + query, credentials, {}, nullptr},
        {"AwardTargetGame", [&] { (void)api.AwardTargetGame(); }, "PUT", "/v2/cross-promotions/award-target", credentials, {}, nullptr},
        {"Create", [&] { (void)api.Create(game); }, "POST", "/v2/cross-promotions" + query, credentials, {}, nullptr},
        {"Delete", [&] { api.Delete(game); }, "DELETE", "/v2/cross-promotions" + query, credentials, {}, nullptr},
        {"FindAll", [&] { (void)api.FindAll(); }, "GET", "/v2/cross-promotions", credentials, {}, nullptr},
        {"Launch", [&] { api.Launch(); }, "PUT", "/v2/cross-promotions/launch", credentials, {}, nullptr},
        {"ListCrossPromotionInfos", [&] { (void)api.ListCrossPromotionInfos(); }, "GET", "/v2/cross-promotions/promotions", credentials, {}, nullptr},
        {"ListenEvents", [&] { (void)api.ListenEvents("my phone/1"); }, "GET", "/v2/cross-promotions/listen/my%20phone%2F1", credentials, {}, nullptr},
    });
    // The answer has to be set before the call that reads it. An empty object still gives an
    // emitter, with a Timeout of 0, while a missing id throws instead of requesting a path with an
    // empty last segment.
    server.Answer(200, R"({"timeout":60000})", "application/json");
    EXPECT_EQ(api.ListenEvents("d")->Timeout, 60000);
    server.Answer(200, "{}", "application/json");
    EXPECT_EQ(api.ListenEvents("d")->Timeout, 0);
    EXPECT_THROW((void)api.ListenEvents(std::nullopt), Backend::Client::ApiException);
}

TEST(CrossPromotionRecords, RoundTripRealShapedAnswers) {
    const char* game = R"({"id":"0f8fad5b-d9cb-469f-a165-70867728950e","name":"g","description":"d"})";
    // There is no platform member here, which the check on read.User->Platform relies on.
    std::string user = R"({"region":"WORLD_WIDE","id":"0f8fad5b-d9cb-469f-a165-70867728950e","username":"u","deviceId":"d","vendorAdId":"v",)"
                       R"("game":"lexora","profile":{"displayName":"Ann","avatarIconUrl":"https://a.example/1.png"},"gameData":{"Level":3},"shard":2})";
    std::string promotion = std::string(R"({"status":"DEFAULT","type":"TYPE_2","id":"0f8fad5b-d9cb-469f-a165-70867728950e","source":)") + game +
                            R"(,"game":)" + game + R"(,"user":)" + user + "}";
    std::string info = std::string(R"({"language":"ZH_HANT_TW","platform":"ANDROID","status":"LAUNCHED","id":"0f8fad5b-d9cb-469f-a165-70867728950e","source":)") +
                       game + R"(,"game":)" + game + R"(,"displayName":"x","iconUrl":"i","trackerUrl":"t","icons":{}})";
    // With nulls ignored, members that were absent on reading stay absent on writing. The
    // comparisons are on exact text, so member order matters too: moving a field in a record's
    // writer breaks them even when the JSON means the same.
    SerializerSettings ignore{NullValues::Ignore};
    Model::CrossPromotion read{};
    ReadRecord(JsonValue::Parse(promotion), read, ignore);
    EXPECT_EQ(WriteRecord(read, ignore).Dump(), promotion);
    // Pins the number behind WORLD_WIDE, so inserting or reordering enum members shows up here
    // although the text round trip would still pass.
    EXPECT_EQ(static_cast<int>(read.User->Region), 45);
    EXPECT_FALSE(read.User->Platform);
    Model::CrossPromotionInfo listed{};
    ReadRecord(JsonValue::Parse(info), listed, ignore);
    EXPECT_EQ(WriteRecord(listed, ignore).Dump(), info);
    EXPECT_EQ(static_cast<int>(listed.Language), 20);
    // A default emitter writes no members at all under these settings.
    EXPECT_EQ(WriteRecord(Model::SseEmitter{}, ignore).Dump(), "{}");
    try {
        (void)Model::User::Create(Guid(), std::nullopt, "d", "v", Model::User::RegionEnum::AE, std::nullopt, "g", nullptr, std::nullopt);
        // Reached only if Create accepts the absent username, so a lack of any exception also
        // fails the test.
        FAIL();
    } catch (const Backend::Client::ArgumentNullException& error) {
        EXPECT_STREQ(error.what(), "username is a required property for User and cannot be null");
    }
}
