#include "platform/gameserver/GameServerClient.h"
#include "platform/gameserver/GameServerSocket.h"
#include "tests/support/AwaitTask.h"
#include "tests/support/FakeGameServer.h"
#include "tests/support/TlsTunnel.h"

#include "engine/core/World.h"

#include <gtest/gtest.h>

using namespace Platform::GameServer;
using TestSupport::AwaitTask;
using TestSupport::FakeGameServer;
using TestSupport::TlsTunnel;

namespace {

class GameServerSocketTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClientConfig config;
        config.baseUrl = server_.Url();
        config.serverKey = server_.ServerKey();
        config.unixNow = [this] { return server_.Now(); };
        client_ = GameServerClient::Create(config);
        auto signIn = client_->AuthenticateDeviceAsync("device-0000001", true);
        ASSERT_TRUE(AwaitTask(world_, signIn));
        session_ = signIn.Result();
        server_.SetProcedure("echo", [](const std::string&, const std::string& payload) {
            return FakeGameServer::Reply{200, payload, {}};
        });
        socket_ = client_->NewSocket();
    }

    void Connect() {
        auto connect = socket_->ConnectAsync(session_, false, 30, "en");
        ASSERT_TRUE(AwaitTask(world_, connect));
        ASSERT_TRUE(connect.IsCompletedSuccessfully());
        ASSERT_TRUE(socket_->IsConnected());
    }

    template <typename T>
    int SocketErrorCode(const Engine::Task<T>& task) {
        EXPECT_TRUE(AwaitTask(world_, task));
        try {
            task.Result();
        } catch (const SocketException& e) {
            return e.Code;
        }
        return 100;
    }

    Engine::World world_;
    FakeGameServer server_;
    std::shared_ptr<GameServerClient> client_;
    std::shared_ptr<Session> session_;
    std::shared_ptr<ISocket> socket_;
};

}  // namespace

TEST_F(GameServerSocketTest, ConnectsWithTheTokenAndAnswersPingAndProcedures) {
    Connect();
    auto query = server_.Requests().back().query;
    EXPECT_NE(query.find("lang=en"), std::string::npos);
    EXPECT_NE(query.find("status=false"), std::string::npos);
    EXPECT_NE(query.find("token="), std::string::npos);

    auto ping = socket_->PingAsync();
    ASSERT_TRUE(AwaitTask(world_, ping));
    EXPECT_TRUE(ping.IsCompletedSuccessfully());
    auto rpc = socket_->RpcAsync("echo", R"({"a":1})");
    ASSERT_TRUE(AwaitTask(world_, rpc));
    EXPECT_EQ(rpc.Result().Payload, R"({"a":1})");

    auto sent = server_.SocketMessages();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(nlohmann::json::parse(sent[0]), nlohmann::json::parse(R"({"cid":"1","ping":{}})"));
    // Over the socket the payload is plain text, encoded once.
    EXPECT_EQ(nlohmann::json::parse(sent[1]), nlohmann::json::parse(R"({"cid":"2","rpc":{"id":"echo","payload":"{\"a\":1}"}})"));

    auto missing = socket_->RpcAsync("nothing", "{}");
    EXPECT_EQ(SocketErrorCode(missing), 6);
}

TEST_F(GameServerSocketTest, RepliesOutOfOrderReachTheirOwnRequests) {
    Connect();
    server_.HoldSocketReplies(2);
    auto first = socket_->RpcAsync("echo", R"({"n":1})");
    auto second = socket_->RpcAsync("echo", R"({"n":2})");
    ASSERT_TRUE(AwaitTask(world_, first));
    ASSERT_TRUE(AwaitTask(world_, second));
    EXPECT_EQ(first.Result().Payload, R"({"n":1})");
    EXPECT_EQ(second.Result().Payload, R"({"n":2})");
}

TEST_F(GameServerSocketTest, PushesAreRaisedOnTheMainThread) {
    Connect();
    std::vector<ApiNotification> received;
    auto token = socket_->ReceivedNotification.Subscribe([&](const ApiNotification& n) { received.push_back(n); });
    server_.PushNotification(session_->UserId(), "season over", R"({"prize":100})");
    ASSERT_TRUE(TestSupport::StepUntil(world_, [&] { return !received.empty(); }));
    EXPECT_EQ(received[0].subject, "season over");
    EXPECT_EQ(received[0].content, R"({"prize":100})");
}

TEST_F(GameServerSocketTest, ADroppedSocketFailsWaitingRequestsAndSaysItClosed) {
    Connect();
    int closed = 0;
    auto token = socket_->Closed.Subscribe([&] { ++closed; });
    server_.HoldSocketReplies(2);
    auto waiting = socket_->RpcAsync("echo", "{}");
    ASSERT_TRUE(TestSupport::StepUntil(world_, [&] { return server_.SocketMessages().size() == 1; }));
    server_.DropSockets();
    EXPECT_EQ(SocketErrorCode(waiting), SocketException::kDisconnected);
    ASSERT_TRUE(TestSupport::StepUntil(world_, [&] { return closed == 1; }));
    EXPECT_FALSE(socket_->IsConnected());
    EXPECT_EQ(SocketErrorCode(socket_->PingAsync()), SocketException::kDisconnected);

    Connect();  // the same socket connects again
    EXPECT_EQ(server_.SocketCount(), 1);
}

TEST_F(GameServerSocketTest, ClosingFailsWaitingRequestsAndAReplyThatNeverComesTimesOut) {
    Connect();
    // More held replies than requests: none of them is ever answered.
    server_.HoldSocketReplies(3);
    auto unanswered = socket_->RpcAsync("echo", "{}");
    // Ten seconds of the virtual clock.
    EXPECT_EQ(SocketErrorCode(unanswered), SocketException::kTimedOut);

    auto waiting = socket_->RpcAsync("echo", "{}");
    auto close = socket_->CloseAsync();
    ASSERT_TRUE(AwaitTask(world_, close));
    EXPECT_EQ(SocketErrorCode(waiting), SocketException::kDisconnected);
    EXPECT_FALSE(socket_->IsConnected());
}

TEST_F(GameServerSocketTest, ARefusedTokenOrAnOversizedMessageFails) {
    Connect();
    EXPECT_EQ(SocketErrorCode(socket_->RpcAsync("echo", std::string(5000, 'x'))), SocketException::kTooLarge);

    server_.RevokeSessions();
    auto other = client_->NewSocket();
    auto connect = other->ConnectAsync(session_, false, 30, "en");
    ASSERT_TRUE(AwaitTask(world_, connect));
    try {
        connect.Result();
        ADD_FAILURE() << "connected with a revoked token";
    } catch (const ApiResponseException& e) {
        EXPECT_EQ(e.StatusCode, 401);
    }
    EXPECT_FALSE(other->IsConnected());
}

namespace {

// The fake behind a TLS front: the client signs in over plain HTTP and opens its socket
// through the front as "wss://".
class SecureSocketTest : public GameServerSocketTest {
protected:
    static int PortOf(const std::string& url) { return std::stoi(url.substr(url.rfind(':') + 1)); }

    std::shared_ptr<ISocket> SecureSocket(const TlsTunnel& tunnel, const std::string& host, bool trusted) {
        SocketConfig config;
        config.baseUrl = "wss://" + host + ":" + std::to_string(tunnel.Port());
        // Replies over TLS can take a while on a loaded machine; no reply here should time out.
        config.sendTimeoutMilliseconds = 600000;
        if (trusted) config.caFile = tunnel.CertificateFile().string();
        return WebSocketSocket::Create(config);
    }
};

}  // namespace

TEST_F(SecureSocketTest, SpeaksOverTlsToATrustedServer) {
    TlsTunnel tunnel(PortOf(server_.Url()), TlsTunnel::MakeCertificate({"localhost", "127.0.0.1"}));
    for (const std::string host : {"127.0.0.1", "localhost"}) {
        SCOPED_TRACE(host);
        socket_ = SecureSocket(tunnel, host, true);
        Connect();
        auto rpc = socket_->RpcAsync("echo", R"({"over":"tls"})");
        ASSERT_TRUE(AwaitTask(world_, rpc));
        EXPECT_EQ(rpc.Result().Payload, R"({"over":"tls"})");
        auto close = socket_->CloseAsync();
        ASSERT_TRUE(AwaitTask(world_, close));
    }
    EXPECT_EQ(tunnel.Handshakes(), 2);
    EXPECT_EQ(server_.Count("GET", "/ws"), 2);
}

TEST_F(SecureSocketTest, RefusesAnUntrustedOrMisnamedServerBeforeSendingTheToken) {
    struct Case {
        const char* what;
        std::vector<std::string> names;
        bool trusted;
    };
    const Case cases[] = {
        {"a certificate no root vouches for", {"127.0.0.1"}, false},
        {"a trusted certificate for another host", {"game.example.org"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TlsTunnel tunnel(PortOf(server_.Url()), TlsTunnel::MakeCertificate(c.names));
        auto socket = SecureSocket(tunnel, "127.0.0.1", c.trusted);
        auto connect = socket->ConnectAsync(session_, false, 30, "en");
        ASSERT_TRUE(AwaitTask(world_, connect));
        EXPECT_THROW(connect.Result(), ConnectionException);
        EXPECT_FALSE(socket->IsConnected());
        EXPECT_EQ(tunnel.Handshakes(), 0);
    }
    // The upgrade request, which carries the session token, never went out.
    EXPECT_EQ(server_.Count("GET", "/ws"), 0);
}

// A push over the bound for incoming messages ends the connection, and what was waiting fails
// with a reason that says why; the game hears of the close.
TEST_F(GameServerSocketTest, APushLargerThanTheBoundClosesTheSocketWithAClearReason) {
    Connect();
    int closed = 0;
    auto token = socket_->Closed.Subscribe([&] { ++closed; });
    server_.HoldSocketReplies(2);  // more than are sent: the one request waits
    auto waiting = socket_->RpcAsync("echo", "{}");
    ASSERT_TRUE(TestSupport::StepUntil(world_, [&] { return server_.SocketMessages().size() == 1; }));
    server_.PushNotification(session_->UserId(), "huge", "\"" + std::string(2 << 20, 'x') + "\"");
    ASSERT_TRUE(AwaitTask(world_, waiting));
    try {
        waiting.Result();
        ADD_FAILURE() << "the request was answered";
    } catch (const SocketException& e) {
        EXPECT_EQ(e.Code, SocketException::kDisconnected);
        EXPECT_NE(std::string(e.what()).find("a message larger than 1048576 bytes"), std::string::npos) << e.what();
    }
    ASSERT_TRUE(TestSupport::StepUntil(world_, [&] { return closed == 1; }));
    EXPECT_FALSE(socket_->IsConnected());
}

// Pushes faster than the frames take them: the newest always comes through, in order, and
// no more than were sent.
TEST_F(GameServerSocketTest, AFloodOfPushesKeepsTheNewestInOrder) {
    Connect();
    std::vector<std::string> subjects;
    auto token = socket_->ReceivedNotification.Subscribe([&](const ApiNotification& n) { subjects.push_back(n.subject); });
    for (int i = 0; i < 3000; ++i) server_.PushNotification(session_->UserId(), std::to_string(i), "{}");
    server_.PushNotification(session_->UserId(), "last", "{}");
    ASSERT_TRUE(TestSupport::StepUntil(world_, [&] { return !subjects.empty() && subjects.back() == "last"; }));
    EXPECT_LE(subjects.size(), 3001u);
    for (size_t i = 1; i + 1 < subjects.size(); ++i) EXPECT_LT(std::stoi(subjects[i - 1]), std::stoi(subjects[i]));
}
