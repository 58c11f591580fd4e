/*
 * Drives the game API clients against a test server and checks what they send, what they make of
 * the answers and what they refuse to send. The main test is a table: for each row it sets an
 * answer, makes the call and compares the last recorded request with the row. The order matters,
 * because the checks read whatever request was recorded last. The other tests cover missing
 * arguments, the build key factory and the shapes an answer may take. The table test changes the
 * shared serializer defaults and resets them at the end.
 */
#include "tests/game/backend/RecordedRequests.h"

#include "game/api/game/api/EventLogRestControllerApi.h"
#include "game/api/game/api/GameSettingsApi.h"
#include "game/api/game/api/HelpInventoryRestControllerApi.h"
#include "game/api/game/api/HelpRestControllerApi.h"
#include "game/api/game/api/MemberRestControllerApi.h"
#include "game/api/game/api/MessageRestControllerApi.h"
#include "game/api/game/api/ParticipationRestControllerApi.h"
#include "game/api/game/api/QATestObservabilityApi.h"
#include "game/api/game/api/RankRestControllerApi.h"
#include "game/api/game/api/RewardRestControllerApi.h"
#include "game/api/game/api/RoomRestControllerApi.h"
#include "game/api/game/api/SessionRestControllerApi.h"
#include "game/api/game/api/TeamRestControllerApi.h"
#include "game/api/game/api/TournamentRestControllerApi.h"
#include "game/api/game/api/UserTagRestControllerApi.h"
#include "game/api/game/api/WalletRestControllerApi.h"

#include <functional>

using namespace Tarvo::BGameApi;
using namespace Tarvo::BGameApi::Api;
using Backend::Client::ApiException;
using Backend::Client::ArgumentException;
using Backend::Model::Guid;
using Backend::Model::JsonValue;

namespace {

// The two ids differ throughout, so swapped path arguments show up in the target. This one also
// stands in for member, reward, room and request ids, wherever an operation takes a single id.
constexpr const char* kTeam = "11111111-2222-3333-4444-555555555555";
constexpr const char* kOther = "aaaaaaaa-bbbb-cccc-dddd-eeeeeeeeeeee";

// The server, the recorder and the Target and Header helpers come from the base class; only the
// build key is added here.
class GameApiRequests : public TestNet::RecordedRequests {
protected:
    // Holds the build key next to the credentials from the base class, so an operation that picks
    // the wrong ones sends a visible header and does not merely lack one.
    std::shared_ptr<Client::Configuration> Config() const {
        auto config = Configured<Client::Configuration>();
        config->ApiKey["X-BUILD-KEY"] = "build-7";
        return config;
    }
};

// The two sets exclude each other: a row with one also asserts that the headers of the other are
// empty.
enum class Credentials { GameAndBearer, BuildKey };

}  // namespace

// A new operation needs a row in the table and a higher count at the end; a further variant of a
// known operation needs only the row.
TEST_F(GameApiRequests, EveryOperationSendsItsRequest) {
    auto config = Config();
    // Parse gives a result that must be dereferenced, which relies on both constants being
    // well-formed ids.
    Guid team = *Guid::Parse(kTeam), other = *Guid::Parse(kOther);
    // The rows' lambdas capture these clients by reference, so the clients must be declared before
    // the table and outlive the loop.
    UserTagRestControllerApi userTag(config);
    WalletRestControllerApi wallet(config);
    GameSettingsApi settings(config);
    TournamentRestControllerApi tournament(config);
    RankRestControllerApi rank(config);
    RewardRestControllerApi reward(config);
    TeamRestControllerApi teams(config);
    MemberRestControllerApi members(config);
    ParticipationRestControllerApi participation(config);
    HelpRestControllerApi help(config);
    HelpInventoryRestControllerApi inventory(config);
    RoomRestControllerApi rooms(config);
    MessageRestControllerApi messages(config);
    QATestObservabilityApi qa(config);
    EventLogRestControllerApi eventLog(config);
    SessionRestControllerApi session(config);

    // Serves as every non-empty free-form map in the table and appears in the bodies as {"Key":1}.
    std::map<std::string, JsonValue> free{{"Key", 1}};
    // Only name, description and avatar are given. The expected body therefore shows the defaults:
    // type PUBLIC and required level 0 are sent, while the region is not.
    auto createTeam = std::make_shared<Model::TeamCreateRequest>(Model::TeamCreateRequest::Create("n", "d", "a"));
    // Sends only the description, because a required level of 0 is left out of an update.
    auto updateTeam = std::make_shared<Model::TeamUpdateRequest>(Model::TeamUpdateRequest::Create("d"));
    auto message = std::make_shared<Model::SendMessageRequest>(Model::SendMessageRequest::Create("hi"));
    auto pair = std::make_shared<Model::PairDeviceRequest>(Model::PairDeviceRequest::Create("c", "d", "a", "b", "m", "p", "o"));
    // The default date passed as the third argument does not appear in the expected body, so an
    // unset time is not sent.
    auto snapshot = std::make_shared<Model::RemoteConfigSnapshotRequest>(
        Model::RemoteConfigSnapshotRequest::Create("s", "f", Backend::Model::DateTime(), free, free));
    // No platform is passed, yet the expected body has "platform":"IOS", which is therefore the
    // default.
    auto sessionRequest = std::make_shared<Model::SessionCreateRequest>(Model::SessionCreateRequest::Create("d", free, "i", "v", 3, "1.0"));
    // std::string copies, because joining a literal such as "/v1/team/" to another const char*
    // with + would not compile.
    std::string t = kTeam, o = kOther;

    // One expected request. Return values are dropped inside the lambda, so operations with
    // different results fit one table.
    struct Case {
        // The text up to the first space is the operation; anything after it names a variant and
        // is not counted separately.
        const char* name;
        std::function<void()> call;
        const char* method;
        // Path and query as sent, with percent-encoding already applied.
        std::string target;
        Credentials credentials;
        const char* body;  // null: no body and no Content-Type
    };
    // Several rows pin down edge cases. A space becomes %20 and a slash inside an argument becomes
    // %2F, so "a/b" stays one path segment. An absent optional argument drops its key, as in
    // "?company=c", while an empty or zero one is still sent: "?query=", "&reason=" and
    // "?score=0". An empty wallet key leaves the path ending in a slash, and an empty Guid is sent
    // as zeros. Joining and leaving a tournament are GET requests. KickMember puts its id in the
    // query, not in the path.
    const Case cases[] = {
        {"UserTag.Get", [&] { (void)userTag.Get(); }, "GET", "/v1/user-tags", Credentials::GameAndBearer, nullptr},
        {"UserTag.Save", [&] { (void)userTag.Save("a b", "c"); }, "POST", "/v1/user-tags?tag=a%20b&company=c", Credentials::GameAndBearer, nullptr},
        {"UserTag.Save company only", [&] { (void)userTag.Save(std::nullopt, "c"); }, "POST", "/v1/user-tags?company=c", Credentials::GameAndBearer, nullptr},
        {"Wallet.DebugHeaders", [&] { (void)wallet.DebugHeaders(); }, "GET", "/v1/wallet/debug", Credentials::GameAndBearer, nullptr},
        {"Wallet.DeleteValue", [&] { (void)wallet.DeleteValue("a/b"); }, "DELETE", "/v1/wallet/a%2Fb", Credentials::GameAndBearer, nullptr},
        {"Wallet.GetData", [&] { (void)wallet.GetData(); }, "GET", "/v1/wallet", Credentials::GameAndBearer, nullptr},
        {"Wallet.GetValue", [&] { (void)wallet.GetValue(""); }, "GET", "/v1/wallet/", Credentials::GameAndBearer, nullptr},
        {"Wallet.UpdateData", [&] { (void)wallet.UpdateData(free); }, "PUT", "/v1/wallet", Credentials::GameAndBearer, R"({"Key":1})"},
        {"GameSettings.Configs", [&] { (void)settings.Configs(); }, "GET", "/v1/mediation-configs", Credentials::BuildKey, nullptr},
        {"GameSettings.LibraryVersions", [&] { (void)settings.LibraryVersions(team); }, "GET", "/v1/game-settings/" + t + "/library-versions",
         Credentials::BuildKey, nullptr},
        {"GameSettings.Networks", [&] { (void)settings.Networks(team); }, "GET", "/v1/game-settings/" + t + "/networks", Credentials::BuildKey, nullptr},
        {"GameSettings.Settings", [&] { (void)settings.Settings(Guid()); }, "GET", "/v1/game-settings/00000000-0000-0000-0000-000000000000",
         Credentials::BuildKey, nullptr},
        {"GameSettings.Validation", [&] { (void)settings.Validation(team); }, "GET", "/v1/game-settings/" + t + "/validation",
         Credentials::BuildKey, nullptr},
        {"Tournament.ActiveEvent", [&] { (void)tournament.ActiveEvent(team); }, "GET", "/v1/team/tournaments/active-event/" + t,
         Credentials::GameAndBearer, nullptr},
        {"Tournament.JoinTournament", [&] { tournament.JoinTournament(team, other); }, "GET", "/v1/team/tournaments/join/" + t + "/" + o,
         Credentials::GameAndBearer, nullptr},
        {"Tournament.LeaveTournament", [&] { tournament.LeaveTournament(team, other); }, "GET", "/v1/team/tournaments/leave/" + t + "/" + o,
         Credentials::GameAndBearer, nullptr},
        {"Tournament.NextEvent", [&] { (void)tournament.NextEvent(team); }, "GET", "/v1/team/tournaments/next-event/" + t,
         Credentials::GameAndBearer, nullptr},
        {"Tournament.PreviousEvent", [&] { (void)tournament.PreviousEvent(team); }, "GET", "/v1/team/tournaments/previous-event/" + t,
         Credentials::GameAndBearer, nullptr},
        {"Tournament.SubmitScore", [&] { tournament.SubmitScore(team, other, int64_t{0}); }, "POST",
         "/v1/team/tournaments/submit-score/" + t + "/" + o + "?score=0", Credentials::GameAndBearer, nullptr},
        {"Tournament.Tournaments", [&] { (void)tournament.Tournaments(); }, "GET", "/v1/team/tournaments", Credentials::GameAndBearer, nullptr},
        {"Tournament.TournamentsOfTeam", [&] { (void)tournament.TournamentsOfTeam(team); }, "GET",
         "/v1/team/tournaments/team-active-tournaments/" + t, Credentials::GameAndBearer, nullptr},
        {"Rank.ClaimReward1", [&] { (void)rank.ClaimReward1(team); }, "POST", "/v1/team/rank/" + t + "/claim", Credentials::GameAndBearer, nullptr},
        {"Rank.GetTeamRankInfo", [&] { (void)rank.GetTeamRankInfo(team); }, "GET", "/v1/team/rank/" + t, Credentials::GameAndBearer, nullptr},
        {"Reward.ClaimReward", [&] { reward.ClaimReward(team); }, "POST", "/v1/team/tournaments/rewards/claim/" + t, Credentials::GameAndBearer,
         nullptr},
        {"Reward.GetEligibleRewardsForCurrentMember", [&] { (void)reward.GetEligibleRewardsForCurrentMember(); }, "GET",
         "/v1/team/tournaments/rewards", Credentials::GameAndBearer, nullptr},
        {"Team.CreateTeam", [&] { (void)teams.CreateTeam(createTeam); }, "POST", "/v1/team/create", Credentials::GameAndBearer,
         R"({"type":"PUBLIC","name":"n","description":"d","avatarUrl":"a","requiredLevel":0})"},
        {"Team.GetRandomTeams", [&] { (void)teams.GetRandomTeams(5); }, "GET", "/v1/team/random?count=5", Credentials::GameAndBearer, nullptr},
        {"Team.GetRandomTeams region", [&] { (void)teams.GetRandomTeams(5, "US"); }, "GET", "/v1/team/random?count=5&region=US",
         Credentials::GameAndBearer, nullptr},
        {"Team.GetTeamInfo", [&] { (void)teams.GetTeamInfo(team); }, "GET", "/v1/team/" + t + "/info", Credentials::GameAndBearer, nullptr},
        {"Team.GetTopTeams", [&] { (void)teams.GetTopTeams(0, 20); }, "GET", "/v1/team/top?page=0&size=20", Credentials::GameAndBearer, nullptr},
        {"Team.SearchTeams", [&] { (void)teams.SearchTeams(""); }, "GET", "/v1/team/search?query=", Credentials::GameAndBearer, nullptr},
        {"Team.UpdateTeam", [&] { (void)teams.UpdateTeam(team, updateTeam); }, "PUT", "/v1/team/" + t + "/update", Credentials::GameAndBearer,
         R"({"description":"d"})"},
        {"Member.ChangeRole", [&] { members.ChangeRole(team, "CO_LEADER"); }, "POST", "/v1/team/members/" + t + "/role?role=CO_LEADER",
         Credentials::GameAndBearer, nullptr},
        {"Member.GetMemberList", [&] { (void)members.GetMemberList(team); }, "GET", "/v1/team/members/" + t + "/list",
         Credentials::GameAndBearer, nullptr},
        {"Participation.CreateRequest", [&] { (void)participation.CreateRequest(team); }, "POST", "/v1/team/participation/" + t + "/join",
         Credentials::GameAndBearer, nullptr},
        {"Participation.GetPendingRequests", [&] { (void)participation.GetPendingRequests(team); }, "GET",
         "/v1/team/participation/" + t + "/requests", Credentials::GameAndBearer, nullptr},
        {"Participation.HandleRequest", [&] { (void)participation.HandleRequest(team, "APPROVED"); }, "POST",
         "/v1/team/participation/" + t + "/handle?status=APPROVED", Credentials::GameAndBearer, nullptr},
        {"Participation.KickMember", [&] { participation.KickMember(team, ""); }, "POST", "/v1/team/participation/kick?memberId=" + t + "&reason=",
         Credentials::GameAndBearer, nullptr},
        {"Participation.LeaveTeam", [&] { participation.LeaveTeam(); }, "POST", "/v1/team/participation/leave", Credentials::GameAndBearer, nullptr},
        {"Help.CreateHelpRequest", [&] { help.CreateHelpRequest(3, "LIFE"); }, "POST", "/v1/team/help/request?amount=3&type=LIFE",
         Credentials::GameAndBearer, nullptr},
        {"Help.GetAllActiveRequestsByTeam", [&] { (void)help.GetAllActiveRequestsByTeam(team); }, "GET", "/v1/team/help/" + t + "/requests",
         Credentials::GameAndBearer, nullptr},
        {"Help.GetWeeklyHelpResponseCount", [&] { (void)help.GetWeeklyHelpResponseCount(team); }, "GET", "/v1/team/help/" + t + "/count",
         Credentials::GameAndBearer, nullptr},
        {"Help.GetWeeklyHelpResponseCount user", [&] { (void)help.GetWeeklyHelpResponseCount(team, other); }, "GET",
         "/v1/team/help/" + t + "/count?userId=" + o, Credentials::GameAndBearer, nullptr},
        {"Help.ResponseToRequest", [&] { help.ResponseToRequest(team); }, "POST", "/v1/team/help/" + t + "/response", Credentials::GameAndBearer,
         nullptr},
        {"HelpInventory.GetUserActiveInventoryList", [&] { (void)inventory.GetUserActiveInventoryList(); }, "GET", "/v1/team/help/inventory/list",
         Credentials::GameAndBearer, nullptr},
        {"HelpInventory.UseInventory", [&] { inventory.UseInventory(team); }, "POST", "/v1/team/help/inventory/" + t + "/use",
         Credentials::GameAndBearer, nullptr},
        {"Room.GetMembers", [&] { (void)rooms.GetMembers(team); }, "GET", "/v1/rooms/" + t + "/members", Credentials::GameAndBearer, nullptr},
        {"Room.GetRoom", [&] { (void)rooms.GetRoom(team); }, "GET", "/v1/rooms/" + t + "/room", Credentials::GameAndBearer, nullptr},
        {"Message.GetMessages", [&] { (void)messages.GetMessages(team); }, "GET", "/v1/messages/" + t + "/get-messages",
         Credentials::GameAndBearer, nullptr},
        {"Message.SendMessage", [&] { (void)messages.SendMessage(team, message); }, "POST", "/v1/messages/" + t + "/send",
         Credentials::GameAndBearer, R"({"content":"hi"})"},
        {"QA.Logs", [&] { (void)qa.Logs(std::vector<Model::TestLogRequest>{}); }, "POST", "/v1/qa/logs", Credentials::GameAndBearer, "[]"},
        {"QA.Pair", [&] { (void)qa.Pair(pair); }, "POST", "/v1/qa/pairing", Credentials::GameAndBearer,
         R"({"code":"c","deviceId":"d","deviceAlias":"a","brand":"b","model":"m","platform":"p","osVersion":"o"})"},
        {"QA.RemoteConfig", [&] { (void)qa.RemoteConfig(snapshot); }, "POST", "/v1/qa/remote-config", Credentials::GameAndBearer,
         R"({"sessionId":"s","fetchId":"f","beforeFetch":{"Key":1},"afterFetch":{"Key":1}})"},
        {"QA.Status", [&] { (void)qa.Status("my phone"); }, "GET", "/v1/qa/pairing?deviceId=my%20phone", Credentials::GameAndBearer, nullptr},
        {"EventLog.IndexAdEvent", [&] { (void)eventLog.IndexAdEvent(free); }, "POST", "/v1/eventlog/index", Credentials::GameAndBearer,
         R"({"Key":1})"},
        {"EventLog.IndexEvent", [&] { (void)eventLog.IndexEvent("a b/c", std::map<std::string, JsonValue>{}); }, "POST",
         "/v1/eventlog/index/a%20b%2Fc", Credentials::GameAndBearer, "{}"},
        {"Session.Create", [&] { (void)session.Create(sessionRequest); }, "POST", "/v1/eventlog/session", Credentials::GameAndBearer,
         R"({"platform":"IOS","deviceId":"d","deviceInfo":{"Key":1},"idfv":"i","vendorId":"v","gameVersionCode":3,"gameVersionName":"1.0"})"},
    };
    // The clients serialize with shared defaults, unlike the record tests, which pass their
    // settings explicitly. Ignoring nulls is what the expected bodies are written for.
    Backend::Model::SerializerSettings::SetDefaults({Backend::Model::NullValues::Ignore});
    // A set, so variants of one operation count once.
    std::set<std::string> operations;
    for (const Case& c : cases) {
        // "UserTag.Save company only" is cut to "UserTag.Save". A name without a space gives npos,
        // and substr then keeps the whole name.
        operations.insert(std::string(c.name).substr(0, std::string(c.name).find(' ')));
        // Must come before the call, which uses the answer at once. The empty body suits
        // operations that return nothing, while those that expect a value may throw after sending.
        server.Answer(200, "", "application/json");
        // Catches only ApiException, so any other exception still fails the test. By the time an
        // answer is rejected, the request has been recorded.
        try {
            c.call();
        } catch (const ApiException&) {
            // Only the request counts here; an empty answer is no number.
        }
        // Taken after the call, so it is this row's request, even when the call threw.
        const auto& request = recorder->Last();
        EXPECT_EQ(Platform::Net::Http::MethodName(request.method), c.method) << c.name;
        EXPECT_EQ(Target(), c.target) << c.name;
        EXPECT_EQ(Header("Accept"), "application/json") << c.name;
        bool bearer = c.credentials == Credentials::GameAndBearer;
        // The expected game id keeps its trailing space, so the header must carry the configured
        // value untrimmed.
        EXPECT_EQ(Header("X-GAME-ID"), bearer ? "game-1 " : "") << c.name;
        EXPECT_EQ(Header("Authorization"), bearer ? "Bearer tok" : "") << c.name;
        // An expected empty text stands for a credential that this operation must not send.
        EXPECT_EQ(Header("X-BUILD-KEY"), bearer ? "" : "build-7") << c.name;
        // Tests presence and not value. Rows with "[]" or "{}" still have a body and need the
        // header; a POST with a null body must not have it.
        EXPECT_EQ(HasHeader("Content-Type"), c.body != nullptr) << c.name;
        EXPECT_EQ(request.body, c.body ? c.body : "") << c.name;
    }
    // Back to value-initialized settings, so that later tests in the same process do not inherit
    // the change. An early return from the loop, as an ASSERT macro would cause, would skip this
    // line.
    Backend::Model::SerializerSettings::SetDefaults({});
    // The table has 57 rows, three of them variants: Save with a company only, random teams with a
    // region, and the help count for one user. That leaves 54 operations, and a row removed by
    // mistake shows up here.
    EXPECT_EQ(operations.size(), 54u);
}

// The error must name both the parameter and the operation, and it must come before any request is
// sent.
TEST_F(GameApiRequests, MissingRequiredArgumentsNameTheClassAndOperation) {
    auto config = Config();
    struct Case {
        // The client is built inside the lambda, so each case starts with a new one; only the
        // configuration is shared.
        std::function<void()> call;
        const char* message;
    };
    // Passes nullopt, a null pointer or nothing at all; CreateHelpRequest(3) simply omits the
    // type. IndexEvent lacks both arguments, and the error names the index name. KickMember gets
    // an empty Guid, yet the error names only the missing reason, so an empty id is not treated as
    // missing.
    const Case cases[] = {
        {[&] { (void)WalletRestControllerApi(config).GetValue(std::nullopt); }, "Missing required parameter 'key' when calling WalletRestControllerApi->GetValue"},
        {[&] { (void)WalletRestControllerApi(config).UpdateData(std::nullopt); },
         "Missing required parameter 'requestBody' when calling WalletRestControllerApi->UpdateData"},
        {[&] { (void)TeamRestControllerApi(config).SearchTeams(std::nullopt); }, "Missing required parameter 'query' when calling TeamRestControllerApi->SearchTeams"},
        {[&] { ParticipationRestControllerApi(config).KickMember(Guid(), std::nullopt); },
         "Missing required parameter 'reason' when calling ParticipationRestControllerApi->KickMember"},
        {[&] { HelpRestControllerApi(config).CreateHelpRequest(3); }, "Missing required parameter 'type' when calling HelpRestControllerApi->CreateHelpRequest"},
        {[&] { (void)QATestObservabilityApi(config).Logs(std::nullopt); }, "Missing required parameter 'testLogRequest' when calling QATestObservabilityApi->Logs"},
        {[&] { (void)EventLogRestControllerApi(config).IndexEvent(std::nullopt, std::nullopt); },
         "Missing required parameter 'indexName' when calling EventLogRestControllerApi->IndexEvent"},
        {[&] { (void)SessionRestControllerApi(config).Create(nullptr); },
         "Missing required parameter 'sessionCreateRequest' when calling SessionRestControllerApi->Create"},
    };
    for (const Case& c : cases) {
        try {
            c.call();
            // Adds the expected message, because the cases have no names to tell them apart.
            ADD_FAILURE() << "no error: " << c.message;
        } catch (const ApiException& error) {
            // This 400 is made by the client itself: the request count below shows that no server
            // answered.
            EXPECT_EQ(error.ErrorCode, 400);
            EXPECT_STREQ(error.what(), c.message);
        }
    }
    // Checked once after the loop, so it covers all the cases together.
    EXPECT_EQ(server.RequestCount(), 0);
}

TEST_F(GameApiRequests, GameSettingsFactoryTakesATrimmedBuildKeyAndRefusesABlankOne) {
    // A key of spaces only is refused just like an empty one, so trimming has to come before the
    // blank check or be part of it.
    for (const char* blank : {"", "   "}) {
        try {
            (void)GameSettingsApi::ForBuildKey(blank);
            ADD_FAILURE() << "accepted a blank key";
        } catch (const ArgumentException& error) {
            EXPECT_STREQ(error.what(), "A build key is required for the Game Settings API.");
            // The parameter name is carried separately and is not part of the message checked
            // above.
            EXPECT_EQ(error.ParamName(), "buildKey");
        }
    }
    // The spaces on both sides are removed, so "  key-1 " is stored as "key-1". Without this, a
    // key pasted with a stray space would go out in the header as it is.
    GameSettingsApi api = GameSettingsApi::ForBuildKey("  key-1 ");
    EXPECT_EQ(api.GetConfiguration()->ApiKey.at("X-BUILD-KEY"), "key-1");
    // The factory sets no access token, which fits the table above, where build key operations
    // send no Authorization header.
    EXPECT_FALSE(api.GetConfiguration()->AccessToken);
}

// Contrasts three ways of reading an answer: as any JSON value, as raw text and as a number.
TEST_F(GameApiRequests, AnswersOfAnyJsonValueAndRawText) {
    auto config = Config();
    EventLogRestControllerApi eventLog(config);
    // Written in the compact form that Dump produces; "[1, 2]" with a space would be the same
    // value but fail the comparison. A bare null is a valid answer too and must not be taken for a
    // missing one.
    for (const char* body : {"[1,2]", "3", "{}", "\"text\"", "null"}) {
        server.Answer(200, body, "application/json");
        EXPECT_EQ(eventLog.IndexAdEvent(std::map<std::string, JsonValue>{}).Dump(), body);
    }
    // Stays in place for more than one call: the session request below gets the same text without
    // a new Answer.
    server.Answer(200, "not json", "text/plain");
    // The status is 200, so it is the body that is not JSON, not the status, that leads to the
    // error.
    EXPECT_THROW((void)eventLog.IndexAdEvent(std::map<std::string, JsonValue>{}), ApiException);
    SessionRestControllerApi session(config);
    auto request = std::make_shared<Model::SessionCreateRequest>(Model::SessionCreateRequest::Create("d", std::map<std::string, JsonValue>{}, "i", "v", 1, "1.0"));
    // The same text that failed as JSON is returned unchanged here, because this operation hands
    // back the body as text.
    EXPECT_EQ(session.Create(request), "not json");
    server.Answer(200, "\"quoted\"", "application/json");
    // The quotes are kept, so the body is not decoded even when its content type says JSON. A
    // caller that wants the bare text has to remove them.
    EXPECT_EQ(session.Create(request), "\"quoted\"");
    server.Answer(200, "7", "application/json");
    // A bare JSON number becomes the return value. The empty answer used in the table test is no
    // number, which is why that loop has to catch ApiException.
    EXPECT_EQ(HelpRestControllerApi(config).GetWeeklyHelpResponseCount(Guid()), 7);
}
