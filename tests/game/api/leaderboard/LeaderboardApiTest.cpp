/*
 * Sends leaderboard, ranking and score calls through one shared configuration and compares each
 * request with an expected method, path, headers and body. A second table leaves out required
 * arguments and expects an exception naming the first one missing. The record tests need no
 * server: they write and read the model records directly and pin their JSON text and enum numbers.
 */
#include "tests/game/api/RecordJson.h"
#include "tests/game/backend/RecordedRequests.h"

#include "game/api/leaderboard/LeaderboardRestControllerApi.h"

using namespace Tarvo::BLeaderboardApi;
using namespace Backend::Model;

namespace {

using TestRecords::Write;

}  // namespace

class LeaderboardRequests : public TestNet::RecordedRequests {};

TEST_F(LeaderboardRequests, EveryOperationsMethodPathQueryAndBody) {
    auto config = Configured<Client::Configuration>();
    Api::LeaderboardRestControllerApi boards(config);
    Api::RankingRestControllerApi rankings(config);
    Api::ScoreRestControllerApi scores(config);
    auto request = std::make_shared<Model::RankingRequest>();
    request->Size = 10;
    // Only Size is set above, so the region and the zeros are the record's defaults, and the unset
    // Period must not appear.
    const char* body = R"({"region":"AE","referenceRank":0,"threshold":0,"size":10})";
    const std::vector<std::pair<std::string, std::string>> both = {{"X-GAME-ID", "game-1 "}, {"Authorization", "Bearer tok"}};
    // Each row holds a label, the call, the method, the path with its query, headers to be sent,
    // headers to be absent, and the body, with nullptr for none. The slash in "a b/c" must become
    // %2F or it would open a new path segment, and an empty period still leaves the trailing
    // slash.
    ExpectShapes({
        {"AllLeaderboards", [&] { boards.AllLeaderboards(); }, "GET", "/v1/leaderboards", both, {}, nullptr},
        {"LeaderboardByPeriodAndRegion", [&] { boards.LeaderboardByPeriodAndRegion(std::string("2026-12"), std::string("US")); }, "GET",
         "/v1/leaderboards/region/US/period/2026-12", both, {}, nullptr},
        {"LeaderboardsByPeriod empty", [&] { boards.LeaderboardsByPeriod(std::string()); }, "GET", "/v1/leaderboards/period/", both, {}, nullptr},
        {"LeaderboardsByRegion escaped", [&] { boards.LeaderboardsByRegion(std::string("a b/c")); }, "GET",
         "/v1/leaderboards/region/a%20b%2Fc", both, {}, nullptr},
        {"Regions", [&] { boards.Regions(); }, "GET", "/v1/leaderboards/regions", both, {}, nullptr},
        {"NeighborRankings", [&] { rankings.NeighborRankings(request); }, "POST", "/v1/rankings/neighbors", both, {}, body},
        {"TopRankings", [&] { rankings.TopRankings(request); }, "POST", "/v1/rankings/top", both, {}, body},
        {"UserNeighborRankings", [&] { rankings.UserNeighborRankings(request); }, "POST", "/v1/rankings/user-neighbors", both, {}, body},
        {"SubmitScore", [&] { scores.SubmitScore(std::string("US"), int64_t{-5}); }, "POST", "/v1/scores?region=US&value=-5", both, {},
         nullptr},
    });
    struct Missing {
        std::function<void()> call;
        const char* message;
    };
    // The rows fix the order of the checks: with no arguments the period is reported, and once it
    // is given, the region is. An empty Ptr counts as a missing argument.
    for (const Missing& m : {Missing{[&] { boards.LeaderboardByPeriodAndRegion(); },
                                     "Missing required parameter 'period' when calling LeaderboardRestControllerApi->LeaderboardByPeriodAndRegion"},
                             Missing{[&] { boards.LeaderboardByPeriodAndRegion(std::string("p")); },
                                     "Missing required parameter 'region' when calling LeaderboardRestControllerApi->LeaderboardByPeriodAndRegion"},
                             Missing{[&] { rankings.TopRankings(Ptr<Model::RankingRequest>()); },
                                     "Missing required parameter 'rankingRequest' when calling RankingRestControllerApi->TopRankings"},
                             Missing{[&] { scores.SubmitScore(); }, "Missing required parameter 'region' when calling ScoreRestControllerApi->SubmitScore"}}) {
        try {
            m.call();
            // Reached only when the call returned without throwing; the failure is non-fatal, so
            // the remaining rows still run.
            ADD_FAILURE() << m.message;
        } catch (const Backend::Client::ApiException& error) {
            EXPECT_STREQ(error.what(), m.message);
        }
    }
}

TEST(LeaderboardRecords, WriteOrderAndTheMemberlessRecord) {
    // The whole text is compared, so member order counts: type and region come before id although
    // Create takes the id first.
    EXPECT_EQ(Write(Model::Leaderboard::Create(Guid(), std::string("n"))),
              R"({"type":"ALL_TIME","region":"AE","id":"00000000-0000-0000-0000-000000000000","name":"n"})");
    Model::RankingRequest empty = Model::RankingRequest::Create();
    EXPECT_EQ(Write(empty), R"({"region":"AE","referenceRank":0,"threshold":0,"size":0})");
    empty.Period = "";
    // An empty string is a value and gets written, while the null Period above was left out.
    EXPECT_NE(Write(empty).find(R"("period":"")"), std::string::npos);
    Model::Leaderboard read;
    ReadRecord(JsonValue::Parse(R"({"id":"0f8fad5b-d9cb-469f-a165-70867728950e","name":"n","type":"MONTHLY","region":"UK"})"), read,
               SerializerSettings{NullValues::Ignore});
    EXPECT_EQ(static_cast<int>(read.Region), 42);
    EXPECT_NE(read.ToString().find("Region: UK"), std::string::npos);
    // Text() is null rather than empty, and Create refuses null for a required member.
    EXPECT_THROW(Model::Profile::Create(Guid(), Text(), Text()), Backend::Client::ArgumentNullException);
    EXPECT_EQ(Write(Model::EnumEntriesRegion{}), "{}");
    Model::EnumEntriesRegion any;
    // An unknown member is ignored, not an error, even for a record that has no members.
    EXPECT_NO_THROW(ReadRecord(JsonValue::Parse(R"({"x":1})"), any, SerializerSettings{}));
    EXPECT_EQ(any.ToString(), "class EnumEntriesRegion {\n}\n");
}
