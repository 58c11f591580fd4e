/*
 * Checks the tournament and region calls on the wire, then how answers and errors come back, and
 * finally how nested tournament records are read and written. The request test builds a table of
 * expected shapes for ExpectShapes, then queues one server answer before each further call. The
 * record tests build their JSON from two shared fragments, a user and a date range, so a change to
 * either fragment reaches several records at once.
 */
#include "tests/game/api/RecordJson.h"
#include "tests/game/backend/RecordedRequests.h"

#include "game/api/tournament/TournamentRestControllerApi.h"

using namespace Tarvo::BTournamentApi;
using namespace Backend::Model;

namespace {

using TestRecords::Read;
using TestRecords::Write;

// Has no platform member, and its profile has only two members; the player checks below rely on
// both the absence and the small profile being readable.
const char* kUser = R"({"id":"0f8fad5b-d9cb-469f-a165-70867728950e","username":"u","deviceId":"d","vendorAdId":"v","region":"WORLD_WIDE",)"
                    R"("game":"g","profile":{"displayName":"Ann","avatarIconUrl":"3"},"gameData":{}})";
// Every time ends in Z, which is what makes the Kind check on EndDate below expect Utc.
const char* kRange = R"({"startDate":"2026-12-27T10:00:00Z","endDate":"2026-12-28T10:00:00Z","remainingTime":5,"currentUtcTime":"2026-12-27T11:00:00Z"})";

}  // namespace

class TournamentRequests : public TestNet::RecordedRequests {};

TEST_F(TournamentRequests, EveryOperationsMethodPathAndHeaders) {
    Api::TournamentRestControllerApi api(Configured<Client::Configuration>());
    Api::RegionRestControllerApi regions(Configured<Client::Configuration>());
    const Guid t = *Guid::Parse("0f8fad5b-d9cb-469f-a165-70867728950e");
    const std::string id = t.ToString();
    const std::vector<std::pair<std::string, std::string>> both = {{"X-GAME-ID", "game-1 "}, {"Authorization", "Bearer tok"}};
    // The operations on a tournament or player take the id in the path, while SubmitScore posts
    // without a body and puts both values in the query. The negative row also shows that an
    // all-zero Guid is sent and not taken for a missing argument. Regions is the one row that must
    // go out without the two credential headers.
    std::vector<Shape> shapes = {
        {"ActiveEvent", [&] { api.ActiveEvent(t); }, "GET", "/v1/tournaments/active-event/" + id, both, {}, nullptr},
        {"ActivePlayer", [&] { api.ActivePlayer(t); }, "GET", "/v1/tournaments/active-player/" + id, both, {}, nullptr},
        {"EventInfo", [&] { api.EventInfo(t); }, "GET", "/v1/tournaments/event-info/" + id, both, {}, nullptr},
        {"JoinTournament", [&] { api.JoinTournament(t); }, "GET", "/v1/tournaments/join/" + id, both, {}, nullptr},
        {"LastMatch", [&] { api.LastMatch(t); }, "GET", "/v1/tournaments/last-match/" + id, both, {}, nullptr},
        {"LeaveTournament", [&] { api.LeaveTournament(t); }, "GET", "/v1/tournaments/leave/" + id, both, {}, nullptr},
        {"Match", [&] { api.Match(t); }, "GET", "/v1/tournaments/match/" + id, both, {}, nullptr},
        {"Matches", [&] { api.Matches(t); }, "GET", "/v1/tournaments/matches/" + id, both, {}, nullptr},
        {"NextEvent", [&] { api.NextEvent(t); }, "GET", "/v1/tournaments/next-event/" + id, both, {}, nullptr},
        {"PreviousEvent", [&] { api.PreviousEvent(t); }, "GET", "/v1/tournaments/previous-event/" + id, both, {}, nullptr},
        {"RanksOfMatch", [&] { api.RanksOfMatch(t); }, "GET", "/v1/tournaments/ranks/" + id, both, {}, nullptr},
        {"SubmitScore", [&] { api.SubmitScore(t, int64_t{1}); }, "POST", "/v1/tournaments/submit-score?player=" + id + "&score=1", both, {},
         nullptr},
        {"SubmitScore negative", [&] { api.SubmitScore(Guid(), int64_t{-3}); }, "POST",
         "/v1/tournaments/submit-score?player=00000000-0000-0000-0000-000000000000&score=-3", both, {}, nullptr},
        {"Tournaments", [&] { api.Tournaments(); }, "GET", "/v1/tournaments", both, {}, nullptr},
        {"TournamentsOfMine", [&] { api.TournamentsOfMine(); }, "GET", "/v1/tournaments/mine", both, {}, nullptr},
        {"Regions", [&] { regions.Regions(); }, "GET", "/regions", {}, {"X-GAME-ID", "Authorization"}, nullptr},
    };
    ExpectShapes(shapes);

    // An empty answer is no result; the leave call has none to read.
    server.Answer(200, "", "application/json");
    // With status 200 and an empty body the call returns a null result and does not throw.
    EXPECT_FALSE(api.LastMatch(t));
    server.Answer(200, R"({"any":1})", "application/json");
    // The body fits no tournament record, yet the call must succeed because it does not read an
    // answer.
    EXPECT_NO_THROW(api.LeaveTournament(t));
    server.Answer(404, "missing", "text/plain");
    try {
        api.JoinTournament(t);
        // Stops the test if no exception came, since the checks in the handler would otherwise be
        // skipped silently.
        FAIL();
    } catch (const Backend::Client::ApiException& error) {
        EXPECT_EQ(error.ErrorCode, 404);
        // The message joins the operation's name and the raw body of the error answer, and the
        // status is kept apart in ErrorCode.
        EXPECT_STREQ(error.what(), "Error calling JoinTournament: missing");
    }
}

TEST(TournamentRecords, RealShapedAnswersReadAsTheRaceReadsThem) {
    // The fragments are spliced into the text: the first closing brace at the end belongs to the
    // match, the second to the player.
    auto player = Read<Model::Player>(std::string(R"({"id":"7b6e04df-8502-684a-ca38-675e7640c24f","score":5,"status":"ACTIVE","user":)") + kUser +
                                      R"(,"match":{"id":"0F8FAD5B-D9CB-469F-A165-70867728950E","name":"m","status":"STARTED","dateRange":)" +
                                      kRange + "}}");
    EXPECT_EQ(player.Score, 5);
    // The id came in upper case; a Guid prints in lower case, so ids must be compared as Guids or
    // through ToString, not against the received text.
    EXPECT_EQ(player.Match->Id.ToString(), "0f8fad5b-d9cb-469f-a165-70867728950e");
    EXPECT_EQ(player.Match->Status, Model::Match::StatusEnum::STARTED);
    // The JSON name WORLD_WIDE maps to the differently spelled member WORLDWIDE, whose number is
    // pinned on the next line.
    EXPECT_EQ(player.User->Region, Model::User::RegionEnum::WORLDWIDE);
    EXPECT_EQ(static_cast<int>(player.User->Region), 45);
    EXPECT_FALSE(player.User->Platform);
    EXPECT_EQ(player.User->Profile->DisplayName, "Ann");
    // A platform that was absent when read must stay absent when written, not come back as null.
    EXPECT_EQ(WriteRecord(*player.User, SerializerSettings{NullValues::Ignore}).Dump().find("platform"), std::string::npos);
    EXPECT_EQ(player.Match->DateRange->EndDate.Kind(), Engine::DateTimeKind::Utc);

    auto tournament = Read<Model::Tournament>(std::string(R"({"id":"0f8fad5b-d9cb-469f-a165-70867728950e","name":"t","eventDays":["MONDAY","SUNDAY"],)"
                                                          R"("eventDuration":1,"matchDuration":2,"region":"AE","dateRange":)") +
                                              kRange + R"(,"matchType":"FIRST_TO_SCORE","scoreSubmissionType":"TEAM_BASED"})");
    ASSERT_EQ(tournament.EventDays->size(), 2u);
    // Weekdays count from Monday as 1 to Sunday as 7, unlike numberings that start with Sunday as
    // 0.
    EXPECT_EQ(static_cast<int>((*tournament.EventDays)[0]), 1);
    EXPECT_EQ(static_cast<int>((*tournament.EventDays)[1]), 7);
    std::string written = WriteRecord(tournament, SerializerSettings{NullValues::Ignore}).Dump();
    // rfind with position 0 tests for a prefix: it yields 0 only if the text starts with these
    // members. The enums are written first, ahead of id, whatever order they were read in.
    EXPECT_EQ(written.rfind(R"({"region":"AE","matchType":"FIRST_TO_SCORE","scoreSubmissionType":"TEAM_BASED","id":)", 0), 0u) << written;

    auto rank = Read<Model::Rank>(std::string(R"({"rank":2,"score":3,"createdAt":"2026-12-27T10:00:00Z","updatedAt":"2026-12-27T10:00:00Z","user":)") +
                                  kUser + "}");
    // The member is called VarRank in C++ but "rank" in JSON, so both directions are checked.
    EXPECT_EQ(rank.VarRank, 2);
    EXPECT_NE(WriteRecord(rank, SerializerSettings{NullValues::Ignore}).Dump().find(R"("rank":2)"), std::string::npos);

    struct Bad {
        const char* name;
        // Owns its text because the rows are concatenated at run time; a pointer into such a
        // temporary would dangle.
        std::string json;
    };
    // Both texts are valid JSON, so the error must come from the record's rules: a name that is
    // absent, or a status the enum does not know.
    for (const Bad& bad : {Bad{"match without a name", std::string(R"({"id":"0f8fad5b-d9cb-469f-a165-70867728950e","status":"STARTED","dateRange":)") + kRange + "}"},
                           Bad{"unknown status", std::string(R"({"id":"0f8fad5b-d9cb-469f-a165-70867728950e","name":"m","status":"PAUSED","dateRange":)") + kRange + "}"}})
        EXPECT_THROW(Read<Model::Match>(bad.json), JsonReadError) << bad.name;
    // Differs from the first bad row only in that name is present with a null value. The key is
    // required, but null is accepted for it.
    auto nullName = Read<Model::Match>(std::string(R"({"id":"0f8fad5b-d9cb-469f-a165-70867728950e","name":null,"status":"FINISHED","dateRange":)") + kRange + "}");
    EXPECT_FALSE(nullName.Name);
    EXPECT_THROW(Model::User::Create(Guid(), Text(), Text("d")), Backend::Client::ArgumentNullException);
}
