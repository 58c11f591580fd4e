/*
 * Drives the game server client against a fake server that records requests and can be told to
 * fail, delay or revoke. Calls return tasks, which the tests complete by stepping a world before
 * they read the result or the exception. Most tests sign in by device first and pass the resulting
 * session to later calls, and they check both what the client returned and what the server
 * received. Time is under the tests' control: token expiry can follow the server's own clock,
 * which a test can advance, and retry delays are measured on the world's clock.
 */
#include "platform/gameserver/GameServerClient.h"
#include "tests/support/AwaitTask.h"
#include "tests/support/FakeGameServer.h"

#include "engine/core/Time.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

using namespace Platform::GameServer;
using TestSupport::AwaitTask;
using TestSupport::FakeGameServer;

namespace {

class GameServerClientTest : public ::testing::Test {
protected:
    // The client reads the time from the fake server, so both agree on when a token expires.
    // Jitter fixed at 1.0 makes the retry delays predictable. Tests that look at single requests
    // pass a window of 0, since with the default of 300 s a token living 60 s would be refreshed
    // before the call and add a request of its own.
    std::shared_ptr<GameServerClient> MakeClient(int64_t refreshWindow = 300) {
        ClientConfig config;
        config.baseUrl = server_.Url();
        config.serverKey = server_.ServerKey();
        config.timeoutMilliseconds = 3000;
        config.autoRefreshWindowSeconds = refreshWindow;
        config.unixNow = [this] { return server_.Now(); };
        config.jitter = [] { return 1.0; };
        return GameServerClient::Create(config);
    }

    // A failed task still counts as finished here; its exception comes out of Result().
    template <typename T>
    T Await(const Engine::Task<T>& task) {
        EXPECT_TRUE(AwaitTask(world_, task));
        return task.Result();
    }

    // Turns the outcome into a number: 0 for success, the HTTP status for an answer that refuses
    // the call, and -1 for other exceptions, such as a failed connection.
    template <typename T>
    long StatusOf(const Engine::Task<T>& task) {
        EXPECT_TRUE(AwaitTask(world_, task));
        try {
            task.Result();
        } catch (const ApiResponseException& e) {
            return e.StatusCode;
        } catch (...) {
            return -1;
        }
        return 0;
    }

    // Passes true so that an unknown device gets an account; with false the server answers 404.
    std::shared_ptr<Session> SignIn(GameServerClient& client, const std::string& device = "device-0000001") {
        return Await(client.AuthenticateDeviceAsync(device, true));
    }

    Engine::World world_;
    FakeGameServer server_{"mosprigent"};
};

}  // namespace

TEST_F(GameServerClientTest, DeviceSignInIsRefusedWith404ThenCreatesTheAccount) {
    auto client = MakeClient();
    EXPECT_EQ(StatusOf(client->AuthenticateDeviceAsync("device-0000001", false)), 404);
    EXPECT_FALSE(server_.AccountOfDevice("device-0000001"));

    std::shared_ptr<Session> created = SignIn(*client);
    ASSERT_TRUE(created);
    EXPECT_TRUE(created->Created());
    auto account = server_.AccountOfDevice("device-0000001");
    ASSERT_TRUE(account);
    EXPECT_EQ(created->UserId(), account->userId);

    // The device is known now, so the call that was refused above succeeds, returns the same user
    // and reports nothing created.
    std::shared_ptr<Session> again = Await(client->AuthenticateDeviceAsync("device-0000001", false));
    EXPECT_FALSE(again->Created());
    EXPECT_EQ(again->UserId(), account->userId);

    auto requests = server_.Requests();
    // The front request is the first, refused sign-in. It carries the server key scheme "Basic",
    // as there is no session token yet.
    EXPECT_EQ(requests.front().query, "create=false");
    EXPECT_TRUE(requests.front().authorization.starts_with("Basic "));
    EXPECT_EQ(nlohmann::json::parse(requests.front().body)["id"], "device-0000001");
}

TEST_F(GameServerClientTest, AWrongServerKeyOrABadDeviceIdIsRefused) {
    auto client = MakeClient();
    EXPECT_EQ(StatusOf(client->AuthenticateDeviceAsync("short", true)), 400);
    // Starting from the working client's settings leaves the key as the one difference, so the 401
    // can only come from it.
    ClientConfig config = client->Config();
    config.serverKey = "wrong";
    EXPECT_EQ(StatusOf(GameServerClient::Create(config)->AuthenticateDeviceAsync("device-0000001", true)), 401);
}

TEST_F(GameServerClientTest, ProceduresSendTheirPayloadEncodedTwiceWithTheSessionToken) {
    auto client = MakeClient(0);
    // Registered as "echo" but called as "Echo": the fake server finds it regardless of case,
    // while the path and the answer's Id keep the caller's spelling. The handler receives the
    // payload already decoded once and splices it in unquoted, so "got" is an object and its
    // "word" can be read.
    server_.SetProcedure("echo", [](const std::string& user, const std::string& payload) {
        return FakeGameServer::Reply{200, R"({"user":")" + user + R"(","got":)" + payload + "}", {}};
    });
    std::shared_ptr<Session> session = SignIn(*client);
    ApiRpc answer = Await(client->RpcAsync(session, "Echo", R"({"word":"house"})"));
    EXPECT_EQ(answer.Id, "Echo");
    EXPECT_EQ(nlohmann::json::parse(answer.Payload)["got"]["word"], "house");
    auto last = server_.Requests().back();
    EXPECT_EQ(last.path, "/v2/rpc/Echo");
    // The payload is itself JSON text and travels as a JSON string, so its quotes arrive escaped.
    EXPECT_EQ(last.body, R"("{\"word\":\"house\"}")");
    EXPECT_EQ(last.authorization, "Bearer " + session->AuthToken());

    EXPECT_EQ(StatusOf(client->RpcAsync(session, "missing", "{}")), 404);
}

TEST_F(GameServerClientTest, ASessionNearItsExpiryIsRefreshedBeforeTheCall) {
    struct Case {
        int64_t window;
        int64_t clockAdvance;
        bool refreshes;
    };
    // Tokens live 60 s. The official five-minute window refreshes before every call; with a
    // window of 10 s only a token that has 10 s or less left is refreshed.
    for (Case c : {Case{300, 0, true}, Case{10, 0, false}, Case{10, 55, true}}) {
        // A server for each case, so the clock advance and the request counts of one case do not
        // reach the next.
        FakeGameServer server("mosprigent");
        ClientConfig config;
        config.baseUrl = server.Url();
        config.serverKey = "mosprigent";
        config.autoRefreshWindowSeconds = c.window;
        config.unixNow = [&server] { return server.Now(); };
        auto client = GameServerClient::Create(config);
        std::shared_ptr<Session> session = Await(client->AuthenticateDeviceAsync("device-0000001", true));
        std::string firstToken = session->AuthToken();
        // With 60 s tokens, advancing by 55 leaves 5 s, inside the window of 10, so a refresh is
        // due. Without the advance 60 s are left: outside 10, but inside 300.
        server.AdvanceClock(c.clockAdvance);
        ApiAccount account = Await(client->GetAccountAsync(session));
        EXPECT_EQ(account.user.id, session->UserId());
        EXPECT_EQ(server.Count("POST", "/v2/account/session/refresh"), c.refreshes ? 1 : 0) << c.window;
        // The refresh updates the caller's session object in place, so its holders see the new
        // token without signing in again. The old token had to be copied beforehand for this
        // comparison.
        EXPECT_EQ(session->AuthToken() != firstToken, c.refreshes);
        EXPECT_EQ(server.Requests().back().authorization, "Bearer " + session->AuthToken());
    }
}

TEST_F(GameServerClientTest, TransientAnswersAreRetriedWithinTheLimitOthersAreNot) {
    auto client = MakeClient(0);
    std::shared_ptr<Session> session = SignIn(*client);
    struct Case {
        int status;
        int failures;
        long outcome;  // 0 success
        int attempts;
    };
    // The limit is four attempts, the first and three retries: 500 three times still succeeds on
    // the fourth, 502 four times is reported. No case asks for more failures than its attempts use
    // up, so none are left over for the next one. 429 is not treated as transient.
    for (Case c : {Case{503, 2, 0, 3}, Case{500, 3, 0, 4}, Case{502, 4, 502, 4}, Case{504, 1, 0, 2}, Case{400, 1, 400, 1},
                   Case{404, 1, 404, 1}, Case{429, 1, 429, 1}}) {
        // The server's count keeps growing over the cases, so each one compares against its own
        // starting value.
        int before = server_.Count("GET", "/v2/account");
        double started = Engine::Time::unscaledTime();
        server_.FailNext("/v2/account", c.status, c.failures);
        EXPECT_EQ(StatusOf(client->GetAccountAsync(session)), c.outcome) << c.status;
        EXPECT_EQ(server_.Count("GET", "/v2/account") - before, c.attempts) << c.status;
        // Delays of 500, 1000 and 2000 ms (the jitter here is fixed at its top).
        double waited = Engine::Time::unscaledTime() - started;
        // Three attempts wait 0.5 + 1.0 = 1.5 s and four wait 3.5 s. This is a lower bound only,
        // because the requests themselves take time as well.
        double expected = (c.attempts > 1 ? 0.5 : 0) + (c.attempts > 2 ? 1.0 : 0) + (c.attempts > 3 ? 2.0 : 0);
        EXPECT_GE(waited, expected) << c.status;
    }
}

TEST_F(GameServerClientTest, NoAnswerIsAConnectionFailureWithoutRetry) {
    ClientConfig config;
    // A local port where no server is expected to answer, so the failure is a ConnectionException
    // and not an ApiResponseException with a status.
    config.baseUrl = "http://127.0.0.1:9";
    auto client = GameServerClient::Create(config);
    auto task = client->AuthenticateDeviceAsync("device-0000001", true);
    ASSERT_TRUE(AwaitTask(world_, task));
    EXPECT_THROW(task.Result(), ConnectionException);
}

TEST_F(GameServerClientTest, ASlowAnswerArrivesAndOnePastTheTimeOutFails) {
    auto client = MakeClient(0);
    std::shared_ptr<Session> session = SignIn(*client);
    server_.DelayNext("/v2/account", 200);
    EXPECT_EQ(Await(client->GetAccountAsync(session)).user.id, session->UserId());

    ClientConfig config = client->Config();
    // 100 ms is well below the 600 ms delay set for this client, as 200 ms was well below the
    // first client's 3000. The session comes from the first client and is used by the second,
    // since both talk to the same server.
    config.timeoutMilliseconds = 100;
    auto impatient = GameServerClient::Create(config);
    server_.DelayNext("/v2/account", 600);
    auto task = impatient->GetAccountAsync(session);
    ASSERT_TRUE(AwaitTask(world_, task));
    EXPECT_THROW(task.Result(), ConnectionException);
}

TEST_F(GameServerClientTest, ARefusedTokenIsReportedToTheListener) {
    auto client = MakeClient(0);
    std::shared_ptr<Session> session = SignIn(*client);
    std::shared_ptr<Session> reported;
    client->SetUnauthorizedListener([&](const std::shared_ptr<Session>& s) { reported = s; });
    server_.RevokeSessions();
    EXPECT_EQ(StatusOf(client->GetAccountAsync(session)), 401);
    // Compares pointers: the listener must be given the very session the caller used, not an equal
    // one.
    EXPECT_EQ(reported, session);
}

TEST_F(GameServerClientTest, AccountStorageAndRecordsRoundTrip) {
    auto client = MakeClient(0);
    std::shared_ptr<Session> session = SignIn(*client);
    ApiAccountUpdate update;
    update.displayName = "Guest_x";
    update.avatarUrl = "3";
    Await(client->UpdateAccountAsync(session, update));
    ApiAccount account = Await(client->GetAccountAsync(session));
    EXPECT_EQ(account.user.displayName, "Guest_x");
    EXPECT_EQ(account.user.avatarUrl, "3");
    // A field that was not part of the update reads back as an empty string.
    EXPECT_EQ(account.user.location, "");

    auto acks = Await(client->WriteStorageObjectsAsync(session, {{"tournament", "k1", R"({"Result":[1]})", "", 1, 1}}));
    ASSERT_EQ(acks.size(), 1u);
    EXPECT_EQ(acks[0].userId, session->UserId());
    auto objects = Await(client->ReadStorageObjectsAsync(session, {{"tournament", "k1", session->UserId(), ""}}));
    ASSERT_EQ(objects.size(), 1u);
    EXPECT_EQ(objects[0].value, R"({"Result":[1]})");
    // The delete names no user and still removes the object, so it acts on the session's own data.
    // Reading the object afterwards gives an empty list, not an error.
    Await(client->DeleteStorageObjectsAsync(session, {{"tournament", "k1", "", ""}}));
    EXPECT_TRUE(Await(client->ReadStorageObjectsAsync(session, {{"tournament", "k1", session->UserId(), ""}})).empty());

    // Scores and ranks are strings in this JSON, and the client turns them into numbers: "20" is
    // compared as 20 below.
    server_.SetRecords("season-1", nlohmann::json::parse(R"([{"owner_id":"a","score":"30","rank":"1"},
        {"owner_id":"b","score":"20","rank":"2"},{"owner_id":"c","score":"10","rank":"3"}])"));
    LeaderboardRecordList list = Await(client->ListTournamentRecordsAsync(session, "season-1", {}, 2, ""));
    ASSERT_EQ(list.records.size(), 2u);
    EXPECT_EQ(list.records[1].score, 20);
    // The limit of 2 cuts the records but not the rank count, which still covers all three owners.
    EXPECT_EQ(list.rankCount, 3);
    // The empty list and the empty last argument add nothing to the query.
    EXPECT_EQ(server_.Requests().back().query, "limit=2");
}
