/*
 * Checks the static ApiUtil facade that builds configured API clients. The fixture points the
 * backend root at a local server and calls Init with a scratch folder; tests then write
 * tokenData.dat or user.dat there and see how later calls pick them up. Some tests read the
 * configuration of a made client, others send a request and inspect its headers, and the rest
 * check built addresses and argument errors. Because the facade, the root and the JSON defaults
 * are shared by the whole process, TearDown has to put them back.
 */
#include "tests/game/backend/RecordedRequests.h"
#include "tests/support/ScratchDir.h"

#include "game/api/ad_event/AdEventRestControllerApi.h"
#include "game/api/config/BuildInfoRestControllerApi.h"
#include "game/api/config/GameConfigRestControllerApi.h"
#include "game/api/config/LibraryVersionRestControllerApi.h"
#include "game/api/config/ProfilerLogRestControllerApi.h"
#include "game/api/cross_promotion/CrossPromotionRestControllerV2Api.h"
#include "game/api/external_event/ExternalEventRestControllerApi.h"
#include "game/api/facade/ApiUtil.h"
#include "game/api/game/api/EventLogRestControllerApi.h"
#include "game/api/game/api/GameSettingsApi.h"
#include "game/api/game/api/HelpInventoryRestControllerApi.h"
#include "game/api/game/api/HelpRestControllerApi.h"
#include "game/api/game/api/MemberRestControllerApi.h"
#include "game/api/game/api/MessageRestControllerApi.h"
#include "game/api/game/api/ParticipationRestControllerApi.h"
#include "game/api/game/api/QATestObservabilityApi.h"
#include "game/api/game/api/RewardRestControllerApi.h"
#include "game/api/game/api/RoomRestControllerApi.h"
#include "game/api/game/api/SessionRestControllerApi.h"
#include "game/api/game/api/TeamRestControllerApi.h"
#include "game/api/game/api/TournamentRestControllerApi.h"
#include "game/api/game/api/UserTagRestControllerApi.h"
#include "game/api/game/api/WalletRestControllerApi.h"
#include "game/api/leaderboard/LeaderboardRestControllerApi.h"
#include "game/api/level/ProgressLogRestControllerV2Api.h"
#include "game/api/profile/ProfileRestControllerApi.h"
#include "game/api/tournament/TournamentRestControllerApi.h"

#include <filesystem>
#include <fstream>

using TarvoApiClient::ApiUtil;
using Backend::Client::ReadableConfiguration;

namespace {

// Kept in lower case, since the tests compare it as text with ids the client has parsed and
// written again.
constexpr const char* kGameId = "b94e07fd-1c5b-4f8a-9e26-3d80c5f1a7b4";

class Facade : public TestNet::RecordedRequests {
protected:
    // The server's address is needed for the root, so the base set-up runs first. The folder is
    // created before Init receives its path and before any test writes a file into it.
    void SetUp() override {
        RecordedRequests::SetUp();
        std::filesystem::create_directories(folder);
        Backend::Client::SetBackendRoot(server.Url("/"));
        ApiUtil::Init(kGameId, folder.string(), nullptr);
    }
    // Undoes the process-wide state set by SetUp and by the tests, such as the https root in the
    // socket test; otherwise it would carry over into later tests. The base fixture is torn down
    // last, mirroring SetUp.
    void TearDown() override {
        ApiUtil::ResetForTests();
        Backend::Client::SetBackendRoot("");
        Backend::Model::SerializerSettings::SetDefaults({});
        std::filesystem::remove_all(folder);
        RecordedRequests::TearDown();
    }
    // The stream is a temporary, so the file is flushed and closed before this returns and the
    // next factory call can read it. The token is pasted in without JSON escaping, so it must not
    // contain quotes or backslashes.
    void StoreToken(const std::string& token) {
        std::ofstream(folder / "tokenData.dat") << R"({"access_token":")" << token << R"(","refresh_token":"r"})";
    }
    // Has no trailing slash, unlike the root given to SetBackendRoot. Expected addresses add their
    // own, so a doubled slash in a client's address would show up.
    std::string Root() const { return server.Url(""); }
    // Only the request counts: an empty answer may not read as the operation's record.
    static void Send(const std::function<void()>& call) {
        // Swallowing the exception keeps the test going to its checks on the request. A call that
        // fails before sending is not noticed here, only by those later checks.
        try {
            call();
        } catch (const std::exception&) {
        }
    }

    std::filesystem::path folder = TestSupport::ScratchDir("facade-");
};

}  // namespace

// Every factory row: the service's address under the root, the token stored at the moment of
// the call (or none), and the game id as the X-GAME-ID prefix.
TEST_F(Facade, EachFactoryCarriesTheTokenOfTheMomentAndTheGameId) {
    struct Row {
        const char* name;
        std::function<ReadableConfiguration()> make;
        std::string folder;
        bool token;
    };
    // Generic because each factory returns a different client type; they need only share
    // GetConfiguration.
    auto config = [](auto api) { return api->GetConfiguration(); };
    // The factories are wrapped in lambdas so that each pass of the loop below makes a new client.
    // Calling them here would fix every configuration before any token was stored. GameConfigApi
    // is the one row that must carry no token.
    const std::vector<Row> rows = {
        {"UserApi", [&] { return config(ApiUtil::UserApi()); }, "/auth-server", true},
        {"ProfileApi", [&] { return config(ApiUtil::ProfileApi()); }, "/profile-api", true},
        {"WalletApi", [&] { return config(ApiUtil::WalletApi()); }, "/game-api", true},
        {"ProgressLogApi", [&] { return config(ApiUtil::ProgressLogApi()); }, "/level-api", true},
        {"CrossPromotionApi", [&] { return config(ApiUtil::CrossPromotionApi()); }, "/cross-promotion-api", true},
        {"TournamentApi", [&] { return config(ApiUtil::TournamentApi()); }, "/tournament-api", true},
        {"GameConfigApi", [&] { return config(ApiUtil::GameConfigApi()); }, "/config-api", false},
        {"BuildInfoApi", [&] { return config(ApiUtil::BuildInfoApi()); }, "/config-api", true},
        {"ProfilerApi", [&] { return config(ApiUtil::ProfilerApi()); }, "/config-api", true},
        {"UserTagApi", [&] { return config(ApiUtil::UserTagApi()); }, "/game-api", true},
        {"LeaderboardApi", [&] { return config(ApiUtil::LeaderboardApi()); }, "/leaderboard-api", true},
        {"RankingApi", [&] { return config(ApiUtil::RankingApi()); }, "/leaderboard-api", true},
        {"ScoresApi", [&] { return config(ApiUtil::ScoresApi()); }, "/leaderboard-api", true},
        {"ExternalEventApi", [&] { return config(ApiUtil::ExternalEventApi()); }, "/external-event-api", true},
        {"AdEventApi", [&] { return config(ApiUtil::AdEventApi()); }, "/ad-event-service/ad-events", true},
        {"TeamApi", [&] { return config(ApiUtil::TeamApi()); }, "/game-api", true},
        {"TeamTournamentApi", [&] { return config(ApiUtil::TeamTournamentApi()); }, "/game-api", true},
        {"TeamParticipationApi", [&] { return config(ApiUtil::TeamParticipationApi()); }, "/game-api", true},
        {"TeamMemberApi", [&] { return config(ApiUtil::TeamMemberApi()); }, "/game-api", true},
        {"TeamHelpApi", [&] { return config(ApiUtil::TeamHelpApi()); }, "/game-api", true},
        {"TeamHelpInventoryApi", [&] { return config(ApiUtil::TeamHelpInventoryApi()); }, "/game-api", true},
        {"TeamRewardApi", [&] { return config(ApiUtil::TeamRewardApi()); }, "/game-api", true},
        {"MessageRoomApi", [&] { return config(ApiUtil::MessageRoomApi()); }, "/game-api", true},
        {"MessageApi", [&] { return config(ApiUtil::MessageApi()); }, "/game-api", true},
        {"SessionApi", [&] { return config(ApiUtil::SessionApi()); }, "/game-api", true},
        {"EventLogApi", [&] { return config(ApiUtil::EventLogApi()); }, "/game-api", true},
        {"TestObservabilityApi", [&] { return config(ApiUtil::TestObservabilityApi()); }, "/game-api", true},
    };
    // The empty token has to come first: it means no file has been written yet, and nothing in the
    // loop deletes the file again. Going from tok-1 to tok-2 then shows that a factory doesn't
    // hold on to the first token it read.
    for (const char* token : {"", "tok-1", "tok-2"}) {
        if (*token) StoreToken(token);
        for (const Row& row : rows) {
            ReadableConfiguration made = row.make();
            EXPECT_EQ(made->BasePath, Root() + row.folder) << row.name;
            // The composed value ends in a space, which is part of the comparison.
            EXPECT_EQ(made->GetApiKeyWithPrefix("X-GAME-ID"), std::string(kGameId) + " ") << row.name;
            // An unset token and an empty one count as equal here. For a row without a token the
            // expected value stays empty even while tok-1 is stored.
            EXPECT_EQ(made->AccessToken.value_or(""), row.token ? token : "") << row.name << " with " << token;
        }
    }
}

// Follows the settings onto the wire, where a token held by a configuration may still go unsent.
// Each block sets an answer, sends one call and reads the headers of that latest request, so the
// order inside a block matters.
TEST_F(Facade, TheWireHeadersFollowEachFactorysAuthentication) {
    StoreToken("tok-1");
    server.Answer(200, "{}", "application/json");
    Send([] { (void)ApiUtil::UserTagApi()->Get(); });
    EXPECT_EQ(Target(), "/game-api/v1/user-tags");
    EXPECT_EQ(Header("X-GAME-ID"), std::string(kGameId) + " ");
    EXPECT_EQ(Header("Authorization"), "Bearer tok-1");

    server.Answer(200, "{}", "application/json");
    Send([] { (void)ApiUtil::GameConfigApi()->GameConfig(std::string("main")); });
    EXPECT_EQ(Target(), "/config-api/configs/main");
    EXPECT_TRUE(HasHeader("X-GAME-ID"));
    // The token is still stored at this point, so its absence comes from the factory or the
    // operation, not from the folder.
    EXPECT_FALSE(HasHeader("Authorization"));

    server.Answer(200, "[]", "application/json");
    Send([] { (void)ApiUtil::LibraryVersionApi()->GetAllLibraryVersions(*Backend::Model::Guid::Parse(kGameId)); });
    EXPECT_EQ(Target(), std::string("/config-api/v1/library-version/") + kGameId);
    // This call identifies itself by the id in its path alone and sends neither header.
    EXPECT_FALSE(HasHeader("X-GAME-ID"));
    EXPECT_FALSE(HasHeader("Authorization"));

    server.Answer(200, "[]", "application/json");
    Send([] { (void)ApiUtil::GameSettingsApi("  build-key  ")->Configs(); });
    // Surrounding blanks are trimmed from the key, and this header replaces both of the usual
    // ones. A key of blanks only is refused when the client is made, before any request.
    EXPECT_EQ(Header("X-BUILD-KEY"), "build-key");
    EXPECT_FALSE(HasHeader("X-GAME-ID"));
    EXPECT_FALSE(HasHeader("Authorization"));
    EXPECT_THROW(ApiUtil::GameSettingsApi("   "), Backend::Client::ArgumentException);

    // No token stored: the game id still goes out, the authorization does not.
    std::filesystem::remove(folder / "tokenData.dat");
    server.Answer(200, "{}", "application/json");
    Send([] { (void)ApiUtil::WalletApi()->DebugHeaders(); });
    EXPECT_TRUE(HasHeader("X-GAME-ID"));
    EXPECT_FALSE(HasHeader("Authorization"));
}

// The socket address is built from the backend root with the scheme swapped: http gives ws and
// https gives wss. Without a stored token the parameter stays in place but empty.
TEST_F(Facade, TheRaceSocketAddressEscapesTokenAndGameId) {
    EXPECT_EQ(ApiUtil::TournamentApiWebSocketUrl(),
              "ws://127.0.0.1:" + std::to_string(server.Port()) + "/tournament-notification/v1.0.11/ws?token=&gameId=" + kGameId);
    StoreToken("a+b/c=&d");
    // The token holds characters with a meaning in a query. Left unescaped, its & would end the
    // token after "a+b/c=" and start a new parameter named d.
    EXPECT_NE(ApiUtil::TournamentApiWebSocketUrl().find("/ws?token=a%2Bb%2Fc%3D%26d&gameId="), std::string::npos);
    // The root changes after Init, so the address must be worked out at each call. The search is
    // pinned to position 0, which makes it a prefix test.
    Backend::Client::SetBackendRoot("https://backend.example");
    EXPECT_EQ(ApiUtil::TournamentApiWebSocketUrl().rfind("wss://backend.example/tournament-notification/v1.0.11/ws?token=", 0), 0u);
}

TEST_F(Facade, InitChecksItsArgumentsAndInstallsTheJsonDefaults) {
    struct Case {
        std::string gameId, folder, message;
    };
    // A folder of "x" stands for the fixture's real folder, so only the game id is at fault in
    // those rows. An empty id and a blank one are refused with different messages.
    for (const Case& c : {Case{"", "x", "gameId cannot be null or empty"}, Case{"g", "", "dataDirectory cannot be null or empty"},
                          Case{"  ", "x", "Game ID cannot be null or empty."}}) {
        try {
            ApiUtil::Init(c.gameId, c.folder == "x" ? folder.string() : c.folder, nullptr);
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << c.message;
        } catch (const Backend::Client::ArgumentException& error) {
            EXPECT_EQ(error.what(), c.message);
        }
    }
    // These values come from the successful Init in SetUp. They are read after three refused
    // calls, so a refused Init must not replace the game id already in place.
    EXPECT_EQ(Backend::Model::SerializerSettings::Defaults().nulls, Backend::Model::NullValues::Ignore);
    EXPECT_EQ(ApiUtil::GetApiKeyPrefix(), (std::map<std::string, std::string>{{"X-GAME-ID", kGameId}}));
}

TEST_F(Facade, TheRewardCallsNeedAnAccountWithAUser) {
    // No user.dat exists yet, so there is no account to name in the address and the call throws.
    // Once the file is written the same call works without another Init.
    EXPECT_THROW(ApiUtil::GetClaimOfferUrl(), Backend::Client::InvalidOperationException);
    std::ofstream(folder / "user.dat") << R"({"id":"0f8fad5b-d9cb-469f-a165-70867728950e","deviceId":"dev 1"})";
    // The device id is escaped, so "dev 1" turns into dev%201, and the user's id goes out as
    // partnerUserId.
    EXPECT_EQ(ApiUtil::GetClaimOfferUrl(), Root() + "/reward/offer-claims/create/" + kGameId +
                                               "?deviceId=dev%201&partnerUserId=0f8fad5b-d9cb-469f-a165-70867728950e");
}
