/*
 * Runs a WebSocket server on its own I/O thread, where each connection passes from accept through
 * the HTTP upgrade to an endless read loop. Public calls come from other threads: they touch the
 * shared lists under the mutex and post socket work to the I/O thread. Peers are held only weakly
 * in the list, so a connection lives as long as a pending handler holds it.
 */
#include "tests/support/FakeRaceSocket.h"

#include "tests/support/Loopback.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include <deque>

namespace TestSupport {

namespace beast = boost::beast;
namespace asio = boost::asio;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

struct FakeRaceSocket::Io {
    // Declared first so that it is destroyed last, after the acceptor and guard that refer to it.
    asio::io_context context;
    tcp::acceptor acceptor{context};
    asio::executor_work_guard<asio::io_context::executor_type> guard = asio::make_work_guard(context);
};

// One connection; everything of it runs on the server's I/O thread.
struct FakeRaceSocket::Peer : std::enable_shared_from_this<FakeRaceSocket::Peer> {
    explicit Peer(tcp::socket socket) : ws(std::move(socket)) {}

    void Write(std::string text) { QueueWrite(shared_from_this(), std::move(text)); }
    // Incoming messages are discarded, but a read must stay pending: it answers control frames,
    // notices a lost connection and keeps the peer alive.
    void Read() {
        auto self = shared_from_this();
        ws.async_read(in, [self](beast::error_code ec, size_t) {
            if (ec) return self->Drop();
            self->in.consume(self->in.size());
            self->Read();
        });
    }
    // Closes the TCP socket beneath the WebSocket, so no close frame is sent. The pending read
    // then fails and calls this again, which does no harm.
    void Drop() {
        open = false;
        beast::error_code ignored;
        ws.next_layer().close(ignored);
    }

    websocket::stream<tcp::socket> ws;
    beast::flat_buffer buffer;
    beast::flat_buffer in;
    http::request<http::string_body> request;
    std::deque<std::string> writes;
    std::atomic<bool> open{false};
};

FakeRaceSocket::FakeRaceSocket() : io_(std::make_unique<Io>()) {
    port_ = ListenOnLoopback(io_->acceptor);
    // Queued before the thread starts, so run() finds an accept waiting.
    Accept();
    thread_ = std::thread([this] { io_->context.run(); });
}

FakeRaceSocket::~FakeRaceSocket() {
    io_->context.stop();
    if (thread_.joinable()) thread_.join();
}

void FakeRaceSocket::Accept() {
    io_->acceptor.async_accept([this](beast::error_code ec, tcp::socket socket) {
        if (ec) return;
        if (refusing_) {
            beast::error_code ignored;
            socket.close(ignored);
            Accept();
            return;
        }
        auto peer = std::make_shared<Peer>(std::move(socket));
        http::async_read(peer->ws.next_layer(), peer->buffer, peer->request, [this, peer](beast::error_code error, size_t) {
            // Returning releases the last reference to the peer, which closes its socket.
            if (error || !websocket::is_upgrade(peer->request)) return;
            {
                std::lock_guard lock(mutex_);
                targets_.push_back(std::string(peer->request.target()));
            }
            peer->ws.async_accept(peer->request, [this, peer](beast::error_code accepted) {
                if (accepted) return;
                peer->open = true;
                std::vector<std::string> script;
                {
                    std::lock_guard lock(mutex_);
                    // A Push that finds this peer posts its write behind the running handler, so
                    // the scripted messages are queued first.
                    peers_.push_back(peer);
                    script = script_;
                }
                for (std::string& message : script) peer->Write(std::move(message));
                peer->Read();
            });
        });
        // Accepts the next client without waiting for this one's handshake.
        Accept();
    });
}

void FakeRaceSocket::Script(std::vector<std::string> messages) {
    std::lock_guard lock(mutex_);
    script_ = std::move(messages);
}

void FakeRaceSocket::Push(const std::string& text) {
    std::vector<std::shared_ptr<Peer>> open;
    {
        std::lock_guard lock(mutex_);
        for (const auto& weak : peers_) {
            if (auto peer = weak.lock(); peer && peer->open) open.push_back(peer);
        }
    }
    for (auto& peer : open) asio::post(io_->context, [peer, text] { peer->Write(text); });
}

void FakeRaceSocket::DropConnections() {
    std::vector<std::shared_ptr<Peer>> open;
    {
        std::lock_guard lock(mutex_);
        for (const auto& weak : peers_) {
            if (auto peer = weak.lock(); peer && peer->open) open.push_back(peer);
        }
    }
    for (auto& peer : open) {
        // Cleared here, not just in Drop, so OpenConnections stops counting the peer before the
        // I/O thread closes it.
        peer->open = false;
        asio::post(io_->context, [peer] { peer->Drop(); });
    }
}

std::vector<std::string> FakeRaceSocket::Targets() const {
    std::lock_guard lock(mutex_);
    return targets_;
}

int FakeRaceSocket::OpenConnections() const {
    std::lock_guard lock(mutex_);
    int count = 0;
    for (const auto& weak : peers_) {
        // Entries of finished connections stay in the list; lock() gives null for them.
        if (auto peer = weak.lock(); peer && peer->open) ++count;
    }
    return count;
}

}  // namespace TestSupport
