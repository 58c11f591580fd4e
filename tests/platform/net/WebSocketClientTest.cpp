/*
 * Drives a WebSocket client against a scripted server on this machine and checks which events its
 * handlers see, and in what order. The connection works on a thread of its own and queues what
 * happens; the handlers run when the test calls DispatchMessageQueue. The recorded events are
 * therefore touched on the test's thread alone and need no lock. Each test sets its handlers
 * before Connect and then drains until the expected events are in.
 */
#include "platform/net/WebSocketClient.h"
#include "tests/support/FakeRaceSocket.h"
#include "tests/support/TlsTunnel.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

using Platform::Net::WebSocketClient;
using Platform::Net::WebSocketState;
using TestSupport::FakeRaceSocket;
using TestSupport::TlsTunnel;

namespace {

// What the handlers saw, in order.
struct Recorder {
    // The handlers keep this recorder's address, so it must stay in place for as long as the
    // client is drained. Error texts are dropped, because the tests using it compare only kinds
    // and order.
    explicit Recorder(WebSocketClient& client) {
        client.OnOpen = [this] { events.push_back("open"); };
        client.OnMessage = [this](const std::string& text) { events.push_back("message " + text); };
        client.OnError = [this](const std::string&) { events.push_back("error"); };
        client.OnClose = [this] { events.push_back("close"); };
    }
    std::vector<std::string> events;
};

// Drains the client (as a frame would) until `done`, for at most ten seconds of wall time:
// the connection runs on a thread of its own.
bool DrainUntil(WebSocketClient& client, const std::function<bool()>& done) {
    // The condition is asked right after each drain, so it sees the newest events. False means
    // that the limit ran out, which the callers turn into a failed ASSERT.
    auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < limit) {
        client.DispatchMessageQueue();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

}  // namespace

TEST(WebSocketClientTest, QueuesOpenMessagesAndCloseUntilTheOwnerDrainsThem) {
    FakeRaceSocket server;
    server.Script({"first", "second"});
    // %2B is an escaped plus sign. The target compared below must still hold it, so the client
    // passes the query on without decoding it.
    WebSocketClient client("ws://127.0.0.1:" + std::to_string(server.Port()) + "/v1/ws?token=a%2Bb&gameId=g");
    Recorder seen(client);
    EXPECT_EQ(client.State(), WebSocketState::Closed);
    client.Connect();
    // Waits on the state without draining, which shows that the connection opens by itself while
    // its events stay queued.
    auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (client.State() != WebSocketState::Open && std::chrono::steady_clock::now() < limit) std::this_thread::yield();
    EXPECT_TRUE(seen.events.empty()) << "nothing runs before the drain";
    ASSERT_TRUE(DrainUntil(client, [&] { return seen.events.size() == 3; }));
    EXPECT_EQ(seen.events, (std::vector<std::string>{"open", "message first", "message second"}));
    EXPECT_EQ(server.Targets(), std::vector<std::string>{"/v1/ws?token=a%2Bb&gameId=g"});

    // The first two messages were scripted before the connection; this one is sent over it while
    // it is open.
    server.Push("third");
    ASSERT_TRUE(DrainUntil(client, [&] { return seen.events.size() == 4; }));
    client.Close();
    // The owner's own Close is reported through the queue as well, so OnClose still needs a drain.
    ASSERT_TRUE(DrainUntil(client, [&] { return seen.events.size() == 5; }));
    EXPECT_EQ(seen.events.back(), "close");
    EXPECT_EQ(client.State(), WebSocketState::Closed);
}

TEST(WebSocketClientTest, ARefusedConnectionReportsAnErrorThenTheClose) {
    // Relies on nothing listening on port 9 of this machine.
    WebSocketClient client("ws://127.0.0.1:9/ws");
    Recorder seen(client);
    client.Connect();
    ASSERT_TRUE(DrainUntil(client, [&] { return seen.events.size() == 2; }));
    EXPECT_EQ(seen.events, (std::vector<std::string>{"error", "close"}));
    WebSocketClient bad("http://127.0.0.1:9/ws");
    Recorder badSeen(bad);
    bad.Connect();
    // A single drain is enough: the wrong scheme is found within Connect, so both events are
    // queued by the time it returns.
    bad.DispatchMessageQueue();
    EXPECT_EQ(badSeen.events, (std::vector<std::string>{"error", "close"}));
}

TEST(WebSocketClientTest, ASecureAddressSpeaksTlsOnlyToATrustedServerOfThatName) {
    // The scripted server speaks plain WebSocket; the tunnel in front of it handles TLS with a
    // certificate made for these names.
    FakeRaceSocket server;
    server.Script({"over tls"});
    TlsTunnel tunnel(server.Port(), TlsTunnel::MakeCertificate({"localhost", "127.0.0.1"}));
    {
        // The tunnel's own certificate file is given as the root to trust, and localhost is among
        // its names, so both checks pass.
        WebSocketClient client("wss://localhost:" + std::to_string(tunnel.Port()) + "/ws?token=t",
                               WebSocketClient::Options{tunnel.CertificateFile().string(), 30});
        Recorder seen(client);
        client.Connect();
        ASSERT_TRUE(DrainUntil(client, [&] { return seen.events.size() == 2; }));
        EXPECT_EQ(seen.events, (std::vector<std::string>{"open", "message over tls"}));
    }
    struct Case {
        const char* what;
        std::vector<std::string> names;
        bool trusted;
    };
    // Each case breaks one condition and keeps the other: the first has the right name but no
    // trusted root, the second a trusted root but a name other than 127.0.0.1.
    for (const Case& c : {Case{"a certificate no root vouches for", {"127.0.0.1"}, false},
                          Case{"a trusted certificate for another host", {"race.example.org"}, true}}) {
        SCOPED_TRACE(c.what);
        TlsTunnel other(server.Port(), TlsTunnel::MakeCertificate(c.names));
        WebSocketClient client("wss://127.0.0.1:" + std::to_string(other.Port()) + "/ws?token=secret",
                               WebSocketClient::Options{c.trusted ? other.CertificateFile().string() : "", 30});
        Recorder seen(client);
        client.Connect();
        ASSERT_TRUE(DrainUntil(client, [&] { return seen.events.size() == 2; }));
        EXPECT_EQ(seen.events, (std::vector<std::string>{"error", "close"}));
        // The client gives up before the TLS handshake completes, so the token in its address is
        // never sent.
        EXPECT_EQ(other.Handshakes(), 0);
    }
    // The upgrade request, which carries the token, went out only over the trusted tunnel.
    EXPECT_EQ(server.Targets().size(), 1u);
}

// A message over the bound ends the connection with an error that says so, before the rest of
// it is read; one within it comes through whole.
TEST(WebSocketClientTest, AMessageLargerThanTheBoundEndsTheConnectionWithAClearError) {
    FakeRaceSocket server;
    const std::string fits(1000, 'a');
    // Against a bound of 4096, 1000 fits and 5000 does not. The third message shows that nothing
    // behind the refused one is delivered.
    server.Script({fits, std::string(5000, 'b'), "never"});
    WebSocketClient::Options options;
    options.maxMessageBytes = 4096;
    WebSocketClient client("ws://127.0.0.1:" + std::to_string(server.Port()) + "/ws", options);
    std::vector<std::string> events;
    client.OnOpen = [&] { events.push_back("open"); };
    // Notes the length instead of the text; the error handler keeps its full text, since the
    // wording is part of what is checked.
    client.OnMessage = [&](const std::string& text) { events.push_back("message of " + std::to_string(text.size())); };
    client.OnError = [&](const std::string& error) { events.push_back("error " + error); };
    client.OnClose = [&] { events.push_back("close"); };
    client.Connect();
    // Waits for the close rather than for a count, so a message wrongly delivered before it would
    // appear in the list compared below.
    ASSERT_TRUE(DrainUntil(client, [&] { return !events.empty() && events.back() == "close"; }));
    EXPECT_EQ(events, (std::vector<std::string>{"open", "message of 1000", "error a message larger than 4096 bytes",
                                                "close"}));
}
