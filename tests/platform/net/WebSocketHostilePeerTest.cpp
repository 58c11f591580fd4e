// The WebSocket client against peers that misbehave on purpose: one that floods messages faster
// than the game drains them, and one that takes the upgrade and then never reads again (so the
// client's closing handshake is never answered).

#include "platform/net/WebSocketClient.h"

#include <gtest/gtest.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's allocator statistics (g++ ships the runtime but not this declaration's header).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

#include <algorithm>
#include <atomic>
#include <chrono>
#include <future>
#include <string>
#include <thread>

using Platform::Net::WebSocketClient;
using Platform::Net::WebSocketState;

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

constexpr size_t kMiB = 1024 * 1024;

// Bytes the heap holds for live allocations. Under AddressSanitizer the freed blocks wait in its
// quarantine, so the process's resident size would grow with every dropped message; the
// allocator's own count of live bytes is what a bounded queue bounds.
size_t LiveHeapBytes() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

// Takes one upgrade on a loopback port, then either floods or plays deaf until the test ends.
class HostilePeer {
public:
    enum class Mode { Flood, Deaf };

    HostilePeer(Mode mode, size_t messages = 0, size_t messageBytes = 0)
        : mode_(mode), messages_(messages), messageBytes_(messageBytes) {
        acceptor_.open(tcp::v4());
        acceptor_.set_option(asio::socket_base::reuse_address(true));
        acceptor_.bind({asio::ip::make_address("127.0.0.1"), 0});
        acceptor_.listen();
        port_ = acceptor_.local_endpoint().port();
        thread_ = std::thread([this] { Serve(); });
    }
    ~HostilePeer() {
        release_.set_value();
        thread_.join();
    }

    int Port() const { return port_; }
    size_t Sent() const { return sent_.load(); }
    bool FloodDone() const { return floodDone_.load(); }

private:
    void Serve() {
        beast::error_code ec;
        tcp::socket socket(context_);
        acceptor_.accept(socket, ec);
        if (ec) return;
        websocket::stream<tcp::socket> ws(std::move(socket));
        ws.accept(ec);
        if (ec) return;
        if (mode_ == Mode::Flood) {
            const std::string payload(messageBytes_, 'f');
            for (size_t i = 0; i < messages_ && !ec; ++i) {
                ws.write(asio::buffer(payload), ec);
                if (!ec) ++sent_;
            }
            floodDone_ = true;
        }
        // Deaf from here on: nothing is read, not even a close frame; the socket stays open
        // until the test lets go.
        release_.get_future().wait();
    }

    Mode mode_;
    size_t messages_;
    size_t messageBytes_;
    asio::io_context context_;
    tcp::acceptor acceptor_{context_};
    int port_ = 0;
    std::atomic<size_t> sent_{0};
    std::atomic<bool> floodDone_{false};
    std::promise<void> release_;
    std::thread thread_;
};

std::string AddressOf(const HostilePeer& peer) { return "ws://127.0.0.1:" + std::to_string(peer.Port()) + "/ws"; }

bool WaitFor(const std::function<bool()>& done, std::chrono::seconds limit) {
    auto end = Clock::now() + limit;
    while (Clock::now() < end) {
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

}  // namespace

// 64 MB of messages arrive while the game drains nothing (a long frame, a stalled main thread):
// the client keeps only the newest messages up to its bound, so the heap stays a few megabytes
// above where it started, and the newest messages are the ones the drain hands over.
TEST(WebSocketHostilePeerTest, AFloodThatIsNeverDrainedKeepsTheHeapBounded) {
    constexpr size_t kMessages = 16 * 1024;
    constexpr size_t kBytes = 4096;
    HostilePeer peer(HostilePeer::Mode::Flood, kMessages, kBytes);
    WebSocketClient::Options options;
    options.maxQueuedMessages = 500;  // 2 MB of messages at most
    WebSocketClient client(AddressOf(peer), options);
    size_t received = 0;
    client.OnMessage = [&](const std::string&) { ++received; };

    const size_t before = LiveHeapBytes();
    std::atomic<size_t> peak{before};
    std::atomic<bool> sampling{true};
    std::thread sampler([&] {
        while (sampling) {
            peak = std::max(peak.load(), LiveHeapBytes());
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    });
    client.Connect();
    ASSERT_TRUE(WaitFor([&] { return peer.FloodDone(); }, std::chrono::seconds(60)));
    // The last messages may still sit in the socket; give the client a moment to read them in.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    sampling = false;
    sampler.join();

    EXPECT_EQ(peer.Sent(), kMessages) << "the peer wrote every message, so the client kept reading";
    EXPECT_LT(peak.load() - before, 16 * kMiB) << "live heap grew by " << (peak.load() - before) / kMiB << " MB";
    client.DispatchMessageQueue();
    EXPECT_EQ(received, options.maxQueuedMessages) << "the newest messages up to the bound survive";
    EXPECT_EQ(client.State(), WebSocketState::Open);
}

// The peer stops reading: the closing handshake is never answered. Quitting must not wait on it:
// the close gives up after its short handshake time-out and reports the close, and destroying
// the client (as the game does at quit) returns at once either way.
TEST(WebSocketHostilePeerTest, APeerThatStopsReadingDoesNotHoldUpTheQuit) {
    for (bool closeFirst : {true, false}) {
        SCOPED_TRACE(closeFirst ? "close, then quit" : "quit with the connection open");
        HostilePeer peer(HostilePeer::Mode::Deaf);
        auto client = std::make_unique<WebSocketClient>(AddressOf(peer));
        bool closed = false;
        client->OnClose = [&] { closed = true; };
        client->Connect();
        ASSERT_TRUE(WaitFor([&] { return client->State() == WebSocketState::Open; }, std::chrono::seconds(10)));
        auto start = Clock::now();
        if (closeFirst) {
            client->Close();
            EXPECT_TRUE(WaitFor(
                [&] {
                    client->DispatchMessageQueue();
                    return closed;
                },
                std::chrono::seconds(1)))
                << "the unanswered close handshake ends within a second";
        }
        client.reset();
        EXPECT_LT(Clock::now() - start, std::chrono::seconds(1));
    }
}
