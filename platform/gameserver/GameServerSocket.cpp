/*
 * Carries requests and pushes between the game and its server over a WebSocket. WebSocketSocket is
 * the main thread's side; each connect gives it a fresh WebSocketConnection with an I/O thread of
 * its own, and StreamConnection supplies the plain or TLS stream. A request is registered under a
 * cid before it is sent, and the reply with that cid completes it from the I/O thread. Messages
 * without a cid are queued and delivered on the main thread. Finish ends a connection once: it
 * fails the waiting requests and lets the thread run out, so that it can be joined.
 */
#include "platform/gameserver/GameServerSocket.h"

#include "engine/async/Tasks.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/World.h"
#include "platform/net/BoundedInbox.h"
#include "platform/net/TlsClient.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <openssl/err.h>
#include <openssl/ssl.h>

#include <chrono>
#include <deque>
#include <functional>

namespace Platform::GameServer {

namespace beast = boost::beast;
namespace asio = boost::asio;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

namespace {

constexpr const char* kTag = "[GameServerSocket] ";
// Closing waits this long for the server's answer to the close, then drops the connection:
// a quit must not wait on a server that has stopped reading.
constexpr auto kCloseTimeout = std::chrono::milliseconds(500);

// The port stays text because the resolver takes it in that form.
struct Address {
    bool secure = false;
    std::string host;
    std::string port;
};

// "http://host:port" or "ws://host:port" for a plain socket, "https://" or "wss://" for one
// over TLS.
Address ParseAddress(const std::string& baseUrl) {
    struct Scheme {
        const char* prefix;
        bool secure;
    };
    static constexpr Scheme kSchemes[] = {{"http://", false}, {"ws://", false}, {"https://", true}, {"wss://", true}};
    std::string rest;
    Address out;
    for (const Scheme& scheme : kSchemes) {
        if (baseUrl.starts_with(scheme.prefix)) {
            rest = baseUrl.substr(std::string_view(scheme.prefix).size());
            out.secure = scheme.secure;
        }
    }
    // An unknown scheme and a known scheme with nothing after it both leave `rest` empty and end
    // here.
    if (rest.empty()) throw ConnectionException("the socket speaks ws:// or wss://, not to '" + baseUrl + "'");
    // Drops a path, so "host:7350/x" becomes "host:7350" before the port is split off.
    if (size_t slash = rest.find('/'); slash != std::string::npos) rest.resize(slash);
    if (size_t colon = rest.rfind(':'); colon != std::string::npos) {
        out.host = rest.substr(0, colon);
        out.port = rest.substr(colon + 1);
    } else {
        out.host = rest;
        out.port = out.secure ? "443" : "80";
    }
    if (out.host.empty() || out.port.empty()) throw ConnectionException("no host in '" + baseUrl + "'");
    return out;
}

// Drops the action when no world is current, as there is then no main-thread queue to run it.
void PostToMain(std::function<void()> action) {
    if (Engine::World::HasCurrent()) Engine::MainThread::Post(std::move(action));
}

}  // namespace

// One WebSocket connection on its own I/O thread. Everything of the stream runs on that
// thread; the main thread reaches it by posting. The waiting requests are shared with the
// main thread under a lock. The stream itself (plain or over TLS) is the subclass's.
class WebSocketConnection : public std::enable_shared_from_this<WebSocketConnection> {
public:
    using Completer = std::function<void(const Wire::Envelope*, std::exception_ptr)>;

    // The work guard keeps the I/O context's run() from returning at moments when no operation is
    // pending. Finish releases it.
    WebSocketConnection(std::weak_ptr<WebSocketSocket> owner, const SocketConfig& config)
        : maxIncomingBytes_(config.maxIncomingMessageBytes),
          owner_(std::move(owner)),
          guard_(asio::make_work_guard(ioc_)),
          pushes_(kTag, config.maxQueuedPushes) {}
    virtual ~WebSocketConnection() = default;

    asio::io_context& Context() { return ioc_; }
    bool IsOpen() const { return open_.load(); }

    // Counts from "1" on each connection. Numbers may repeat across connections, which does no
    // harm because replies are looked up in their own connection's map.
    std::string NextCid() { return std::to_string(++cid_); }

    // Registers a request; false when the connection is already gone.
    bool AddPending(const std::string& cid, Completer completer) {
        // Uses the lock under which Finish takes the map. A request is thus either in the map when
        // Finish empties it, and fails there, or is turned away here; none is left waiting on an
        // ended connection.
        std::lock_guard lock(mutex_);
        if (finished_) return false;
        pending_[cid] = std::move(completer);
        return true;
    }
    // Called after a time-out. A reply that still arrives finds no entry and is just logged; an
    // unknown cid is ignored.
    void RemovePending(const std::string& cid) {
        std::lock_guard lock(mutex_);
        pending_.erase(cid);
    }

    // Writes the connection's fields without a lock, so it must run before the thread that drives
    // Context() starts. The callbacks hold a shared pointer to keep the connection alive until the
    // connect has ended.
    void Start(Address address, std::string target, int timeoutSeconds, Engine::TaskCompletionSource<void> done) {
        connectDone_ = std::move(done);
        address_ = std::move(address);
        target_ = std::move(target);
        // Zero or a negative time-out means 30 seconds.
        timeout_ = std::chrono::seconds(timeoutSeconds > 0 ? timeoutSeconds : 30);
        auto self = shared_from_this();
        resolver_ = std::make_unique<tcp::resolver>(ioc_);
        resolver_->async_resolve(address_.host, address_.port,
                                 [self](beast::error_code ec, tcp::resolver::results_type results) {
                                     self->OnResolved(ec, std::move(results));
                                 });
    }

    // Hands the text to the I/O thread, which alone touches the write queue. Text that arrives
    // when the connection is not open is dropped.
    void Send(std::string text) {
        auto self = shared_from_this();
        PostWhileRunning([self, text = std::move(text)]() mutable {
            if (!self->open_) return;
            self->writes_.push_back(std::move(text));
            // Beast allows one write at a time. A size of 1 means the queue was empty and nothing
            // is being written; otherwise the end of the current write starts the next.
            if (self->writes_.size() == 1) self->WriteNext();
        });
    }

    void Close(Engine::TaskCompletionSource<void> done) {
        auto self = shared_from_this();
        bool posted = PostWhileRunning([self, done]() mutable {
            if (!self->open_) {
                self->Finish("closed");
                done.TrySetResult();
                return;
            }
            self->closeDone_ = done;
            // Closing may also end the pending read, whose error calls Finish as well. Whichever
            // comes first does the work, and Finish completes `closeDone_`.
            self->AsyncClose([self] { self->Finish("closed"); });
        });
        // The connection had already finished, so there is nothing to wait for.
        if (!posted) done.TrySetResult();
    }

    // Stops at once (the owner is going away).
    void Abort() {
        // Closing the transport makes pending stream operations end with an error, so that the I/O
        // thread can run out and the socket's destructor can join it.
        auto self = shared_from_this();
        PostWhileRunning([self] {
            self->CloseTransport();
            self->Finish("the socket was destroyed");
        });
    }

protected:
    // The stream's steps, run on the I/O thread.
    virtual void AsyncConnect(const tcp::resolver::results_type& results, std::function<void(beast::error_code)> next) = 0;
    // What follows the TCP connection before the WebSocket handshake (the TLS handshake).
    virtual void AsyncSecure(std::function<void(beast::error_code)> next) = 0;
    virtual void AsyncHandshake(std::function<void(beast::error_code)> next) = 0;
    virtual void AsyncRead(std::function<void(beast::error_code)> next) = 0;
    virtual void AsyncWrite(const std::string& text, std::function<void(beast::error_code)> next) = 0;
    virtual void AsyncClose(std::function<void()> next) = 0;
    virtual void CloseTransport() = 0;
    // After the handshake: no more connect time-out, the WebSocket's own keep-alive settings.
    virtual void SetOpenOptions() = 0;

    const Address& address() const { return address_; }
    const std::string& target() const { return target_; }
    std::chrono::seconds timeout() const { return timeout_; }
    // The server's HTTP answer to the handshake, kept so that OnHandshake can read a refusal's
    // status and body.
    websocket::response_type response_;
    beast::flat_buffer buffer_;
    const size_t maxIncomingBytes_;

    // Declared before the guard and the resolver, which are built on it: members are constructed
    // in order of declaration and destroyed in reverse.
    asio::io_context ioc_;

private:
    // The I/O thread runs until the connection has finished; after that nothing posted would
    // run, so nothing is posted (false).
    template <typename F>
    bool PostWhileRunning(F&& action) {
        // Finish sets `finished_` under this lock before it releases the work guard, so an action
        // posted here still finds the guard in place and the context running.
        std::lock_guard lock(mutex_);
        if (finished_) return false;
        asio::post(ioc_, std::forward<F>(action));
        return true;
    }

    // First link of the connect chain: resolve, connect, secure, handshake. Each step starts the
    // next on success, and the first error goes to FailConnect, which ends the chain.
    void OnResolved(beast::error_code ec, tcp::resolver::results_type results) {
        if (ec) return FailConnect(ConnectionException("cannot resolve the game server: " + ec.message()));
        auto self = shared_from_this();
        AsyncConnect(results, [self](beast::error_code error) { self->OnConnected(error); });
    }

    void OnConnected(beast::error_code ec) {
        if (ec) return FailConnect(ConnectionException("cannot reach the game server's socket: " + ec.message()));
        auto self = shared_from_this();
        AsyncSecure([self](beast::error_code error) { self->OnSecured(error); });
    }

    void OnSecured(beast::error_code ec) {
        if (ec) return FailConnect(ConnectionException("the game server's TLS handshake failed: " + ec.message()));
        auto self = shared_from_this();
        AsyncHandshake([self](beast::error_code error) { self->OnHandshake(error); });
    }

    void OnHandshake(beast::error_code ec) {
        if (ec) {
            // A status of 400 or more is the server's own refusal, for example 401 for a bad
            // token. It becomes the same kind of error as a refused HTTP call; anything else is
            // reported as a connection failure.
            long status = static_cast<long>(response_.result_int());
            if (status >= 400) return FailConnect(Wire::ParseError(status, response_.body()));
            return FailConnect(ConnectionException("the socket handshake failed: " + ec.message()));
        }
        SetOpenOptions();
        // Set before the connect task completes, so that whoever awaits it finds IsConnected()
        // true.
        open_ = true;
        connectDone_.TrySetResult();
        Read();
    }

    template <typename E>
    void FailConnect(E error) {
        // Works for both ConnectionException and the parsed refusal. The connect task carries the
        // error, and the `false` passed to Finish keeps the owner from hearing of a close for a
        // connection that was not open.
        connectDone_.TrySetException(std::make_exception_ptr(std::move(error)));
        CloseTransport();
        Finish("not connected", false);
    }

    // Keeps one read in flight: the next starts after the previous message has been dispatched,
    // and the first error ends the loop.
    void Read() {
        auto self = shared_from_this();
        AsyncRead([self](beast::error_code ec) { self->OnRead(ec); });
    }

    void OnRead(beast::error_code ec) {
        if (ec == websocket::error::message_too_big)
            return Finish("a message larger than " + std::to_string(maxIncomingBytes_) + " bytes");
        if (ec) return Finish(ec == websocket::error::closed ? "closed by the server" : ec.message());
        std::string text = beast::buffers_to_string(buffer_.data());
        // Beast appends to the buffer, so without this the next message would begin with the text
        // of this one.
        buffer_.consume(buffer_.size());
        Dispatch(text);
        Read();
    }

    // Runs on the I/O thread. A message with a cid answers a waiting request; one without is a
    // push for the main thread. Garbled text is logged and skipped, and the connection stays up.
    void Dispatch(const std::string& text) {
        Wire::Envelope envelope;
        try {
            envelope = Wire::ParseEnvelope(text);
        } catch (const std::exception& e) {
            Engine::Log::ErrorF("{}Ignoring a garbled message: {}", kTag, e.what());
            return;
        }
        if (!envelope.cid.empty()) {
            // The completer is moved out under the lock but called after it is released, so code
            // it sets off may use this connection without a deadlock. Erasing the entry means that
            // a second reply with the same cid finds nothing.
            Completer completer;
            {
                std::lock_guard lock(mutex_);
                auto it = pending_.find(envelope.cid);
                if (it != pending_.end()) {
                    completer = std::move(it->second);
                    pending_.erase(it);
                }
            }
            if (completer) {
                completer(&envelope, nullptr);
                return;
            }
            Engine::Log::WarningF("{}A reply to no waiting request (cid {})", kTag, envelope.cid);
            return;
        }
        // One drain on the main thread takes whatever has come by then.
        if (!pushes_.Push(std::move(envelope))) return;
        // Weak pointers keep a drain waiting on the main thread from prolonging the life of the
        // socket or the connection; if the connection is gone, its pushes go with it.
        std::weak_ptr<WebSocketSocket> owner = owner_;
        std::weak_ptr<WebSocketConnection> weakSelf = weak_from_this();
        PostToMain([owner, weakSelf] {
            auto self = weakSelf.lock();
            if (!self) return;
            for (const Wire::Envelope& push : self->pushes_.Take()) {
                // The owner is looked up anew for each push, because a listener may let go of the
                // socket while handling the one before.
                if (auto socket = owner.lock()) socket->Deliver(push);
            }
        });
    }

    // The message being written stays in the queue until its write has ended, even when the
    // connection finishes meanwhile: the stream still reads from it.
    void WriteNext() {
        auto self = shared_from_this();
        writing_ = true;
        // Passes the front of the deque by reference. Send may push more behind it meanwhile,
        // since push_back leaves references to a deque's elements valid.
        AsyncWrite(writes_.front(), [self](beast::error_code ec) {
            self->writing_ = false;
            if (ec) return self->Finish(ec.message());
            // The connection finished during this write. Finish left the queue alone for the
            // stream's sake, so it is emptied here.
            if (!self->open_) {
                self->writes_.clear();
                return;
            }
            self->writes_.pop_front();
            if (!self->writes_.empty()) self->WriteNext();
        });
    }

    // Ends the connection once: every waiting request fails and the owner hears of the close.
    void Finish(const std::string& reason, bool wasOpen = true) {
        // Taken out under the lock and completed outside it, so a completer does not run with the
        // mutex held.
        std::map<std::string, Completer> waiting;
        {
            std::lock_guard lock(mutex_);
            if (finished_) return;
            finished_ = true;
            waiting.swap(pending_);
        }
        // True only when the connection had really been open, so a failed connect raises no Closed
        // event.
        bool announce = open_.exchange(false) && wasOpen;
        if (!writing_) writes_.clear();
        auto error = std::make_exception_ptr(SocketException(SocketException::kDisconnected, "socket closed: " + reason));
        for (auto& [cid, completer] : waiting) completer(nullptr, error);
        if (closeDone_) closeDone_->TrySetResult();
        // With the guard gone, run() returns once the remaining handlers are through. The thread
        // then ends and waits to be joined.
        guard_.reset();
        if (announce) {
            std::weak_ptr<WebSocketSocket> owner = owner_;
            PostToMain([owner] {
                if (auto socket = owner.lock()) socket->DeliverClosed();
            });
        }
    }

    // Weak because the socket holds the connection; a shared pointer back would keep both alive
    // for good.
    std::weak_ptr<WebSocketSocket> owner_;
    asio::executor_work_guard<asio::io_context::executor_type> guard_;
    std::unique_ptr<tcp::resolver> resolver_;
    std::deque<std::string> writes_;
    Address address_;
    std::string target_;
    std::chrono::seconds timeout_{30};
    Engine::TaskCompletionSource<void> connectDone_;
    // Holds a value only once Close has begun a closing handshake.
    std::optional<Engine::TaskCompletionSource<void>> closeDone_;
    // Changed on the I/O thread and read by the main thread without the mutex, hence atomic.
    std::atomic<bool> open_{false};
    std::atomic<uint64_t> cid_{0};
    // Guards `finished_` and `pending_`, which both threads use.
    std::mutex mutex_;
    bool finished_ = false;
    bool writing_ = false;  // I/O thread only
    std::map<std::string, Completer> pending_;
    Platform::Net::BoundedInbox<Wire::Envelope> pushes_;
};

namespace {

// The stream of a connection: a plain TCP stream, or TLS over it. Over TLS the server's
// certificate must chain to a trusted root (the system's, plus the configured file) and name
// the host connected to; otherwise the connection fails before anything is sent.
template <bool Secure>
class StreamConnection final : public WebSocketConnection {
public:
    using Transport = std::conditional_t<Secure, beast::ssl_stream<beast::tcp_stream>, beast::tcp_stream>;

    StreamConnection(std::weak_ptr<WebSocketSocket> owner, const SocketConfig& config,
                     std::shared_ptr<asio::ssl::context> tls)
        : WebSocketConnection(std::move(owner), config), tls_(std::move(tls)), ws_(MakeStream()) {
        // A longer message fails the read with message_too_big, which OnRead turns into the reason
        // for the close.
        ws_->read_message_max(maxIncomingBytes_);
    }

private:
    std::unique_ptr<websocket::stream<Transport>> MakeStream() {
        if constexpr (Secure) {
            return std::make_unique<websocket::stream<Transport>>(ioc_, *tls_);
        } else {
            return std::make_unique<websocket::stream<Transport>>(ioc_);
        }
    }

    // The lowest layer is a tcp_stream in both variants, so time-outs and closing need no separate
    // code for TLS.
    beast::tcp_stream& Tcp() { return beast::get_lowest_layer(*ws_); }

    void AsyncConnect(const tcp::resolver::results_type& results, std::function<void(beast::error_code)> next) override {
        // One deadline for the TCP connect, the TLS handshake and the WebSocket handshake
        // together: with 10 seconds, a TCP connect that takes 4 leaves 6 for the rest. Resolving
        // the name comes earlier and is not counted.
        Tcp().expires_after(timeout());
        Tcp().async_connect(results, [next](beast::error_code ec, const tcp::endpoint&) { next(ec); });
    }

    void AsyncSecure(std::function<void(beast::error_code)> next) override {
        if constexpr (Secure) {
            auto& tls = ws_->next_layer();
            if (!Platform::Net::PrepareTlsClient(tls, address().host)) {
                // A failed preparation is read from OpenSSL's error queue and passed on like a
                // failed handshake, so OnSecured handles both in one way.
                return next(beast::error_code(static_cast<int>(::ERR_get_error()), asio::error::get_ssl_category()));
            }
            tls.async_handshake(asio::ssl::stream_base::client, [next](beast::error_code ec) { next(ec); });
        } else {
            // A plain socket has nothing to secure and goes straight on to the WebSocket
            // handshake.
            next({});
        }
    }

    void AsyncHandshake(std::function<void(beast::error_code)> next) override {
        ws_->async_handshake(response_, address().host + ":" + address().port, target(),
                             [next](beast::error_code ec) { next(ec); });
    }

    void SetOpenOptions() override {
        // The connect deadline would otherwise still be running and would cut off the open
        // connection when it passed.
        Tcp().expires_never();
        auto timeouts = websocket::stream_base::timeout::suggested(beast::role_type::client);
        // The opening handshake is done; this now bounds the closing one, so a server that
        // stops reading cannot hold a close (or the quit) for long.
        timeouts.handshake_timeout = kCloseTimeout;
        ws_->set_option(timeouts);
        // Marks outgoing messages as text, which fits the JSON envelopes they carry.
        ws_->text(true);
    }

    void AsyncRead(std::function<void(beast::error_code)> next) override {
        ws_->async_read(buffer_, [next](beast::error_code ec, size_t) { next(ec); });
    }

    void AsyncWrite(const std::string& text, std::function<void(beast::error_code)> next) override {
        // asio::buffer only points at the text, so the caller must keep it until `next` runs;
        // WriteNext does so by leaving it at the front of the queue.
        ws_->async_write(asio::buffer(text), [next](beast::error_code ec, size_t) { next(ec); });
    }

    void AsyncClose(std::function<void()> next) override {
        // The error is dropped, because the connection is finished whether or not the server
        // answered the close.
        ws_->async_close(websocket::close_code::normal, [next](beast::error_code) { next(); });
    }

    void CloseTransport() override {
        beast::error_code ignored;
        // Closes the TCP socket without a closing handshake. An error is ignored, as there is
        // nothing left to do with the socket.
        Tcp().socket().close(ignored);
    }

    // Must stay ahead of `ws_`: the constructor builds the TLS stream from this context, and the
    // stream is then destroyed first.
    std::shared_ptr<asio::ssl::context> tls_;
    std::unique_ptr<websocket::stream<Transport>> ws_;
};

// The client's TLS settings: the system's roots, plus those of `caFile` when set.
std::shared_ptr<asio::ssl::context> MakeTlsContext(const std::string& caFile) {
    try {
        return Platform::Net::MakeTlsClientContext(caFile);
    } catch (const std::runtime_error& e) {
        // Turned into the error type used for other connect failures, so callers need not handle a
        // separate one for TLS settings.
        throw ConnectionException(e.what());
    }
}

std::shared_ptr<WebSocketConnection> MakeConnection(std::weak_ptr<WebSocketSocket> owner, const Address& address,
                                                    const SocketConfig& config) {
    if (address.secure)
        return std::make_shared<StreamConnection<true>>(std::move(owner), config, MakeTlsContext(config.caFile));
    // The plain stream gets no TLS context; MakeStream does not touch it in that variant.
    return std::make_shared<StreamConnection<false>>(std::move(owner), config, nullptr);
}

}  // namespace

std::shared_ptr<WebSocketSocket> WebSocketSocket::Create(SocketConfig config) {
    return std::shared_ptr<WebSocketSocket>(new WebSocketSocket(std::move(config)));
}

// Abort comes first, or joining would wait for as long as the server kept the connection up. The
// join is required: destroying a std::thread that is still joinable ends the program.
WebSocketSocket::~WebSocketSocket() {
    if (connection_) connection_->Abort();
    for (std::thread& thread : threads_) {
        if (thread.joinable()) thread.join();
    }
}

// The pointer alone is not enough, since a closed or failed connection stays in `connection_`
// until the next connect.
bool WebSocketSocket::IsConnected() const { return connection_ && connection_->IsOpen(); }

// Blocks until the threads have ended, so earlier connections must be closed before the call;
// ConnectBody awaits CloseAsync first.
void WebSocketSocket::JoinFinished() {
    // Earlier connections end on their own once closed; their threads are joined here, on
    // the main thread, when a new one starts.
    for (std::thread& thread : threads_) {
        if (thread.joinable()) thread.join();
    }
    threads_.clear();
}

Engine::Task<void> WebSocketSocket::ConnectAsync(std::shared_ptr<Session> session, bool appearOnline,
                                                 int connectTimeoutSeconds, std::string langTag) {
    return ConnectBody(shared_from_this(), std::move(session), appearOnline, connectTimeoutSeconds, std::move(langTag));
}

Engine::Task<void> WebSocketSocket::ConnectBody(std::shared_ptr<WebSocketSocket> self, std::shared_ptr<Session> session,
                                                bool appearOnline, int connectTimeoutSeconds, std::string langTag) {
    if (!session) throw std::invalid_argument("connecting the socket needs a session");
    // The session and the address are checked before the old connection is closed, so a bad
    // argument leaves a working connection as it was.
    Address address = ParseAddress(self->config_.baseUrl);
    if (self->connection_) {
        Engine::Task<void> closing = self->CloseAsync();
        co_await closing;
    }
    self->JoinFinished();
    // For "en" and appearing online this gives "/ws?lang=en&status=true&token=...". The token is
    // the one the session holds at this moment; a later refresh does not alter the open
    // connection.
    std::string target = "/ws?lang=" + Wire::UrlEncode(langTag) + "&status=" + (appearOnline ? "true" : "false") +
                         "&token=" + Wire::UrlEncode(session->AuthToken());
    std::shared_ptr<WebSocketConnection> connection = MakeConnection(self, address, self->config_);
    self->connection_ = connection;
    Engine::TaskCompletionSource<void> connected;
    // Start queues the name lookup before the thread runs the context, so its fields are set with
    // no other thread looking. The thread's own pointer keeps the connection alive until run()
    // returns.
    connection->Start(address, target, connectTimeoutSeconds, connected);
    self->threads_.emplace_back([connection] { connection->Context().run(); });
    Engine::Task<void> done = connected.Task();
    co_await done;
    // Reached only after a successful handshake; a failed connect has thrown at the await above.
    self->Connected.Invoke();
}

Engine::Task<void> WebSocketSocket::CloseAsync() {
    if (!connection_) return Engine::Tasks::CompletedTask();
    Engine::TaskCompletionSource<void> closed;
    connection_->Close(closed);
    return closed.Task();
}

// Takes the connection as an argument instead of reading it from the socket, so a reconnect during
// the wait cannot mix up the cid or the waiting entry of two connections.
Engine::Task<Wire::Envelope> WebSocketSocket::RequestBody(std::shared_ptr<WebSocketSocket> self,
                                                          std::shared_ptr<WebSocketConnection> connection,
                                                          std::string kind, nlohmann::json body) {
    std::string cid = connection->NextCid();
    std::string text = Wire::FormatEnvelope(cid, kind, body);
    // Measures the whole formatted envelope, not just the body. As nothing is registered yet, the
    // throw leaves nothing to clean up.
    if (text.size() > self->config_.maxMessageBytes) {
        throw SocketException(SocketException::kTooLarge, "a socket message of " + std::to_string(text.size()) +
                                                              " bytes is over the server's limit; use HTTP");
    }
    Engine::TaskCompletionSource<Wire::Envelope> reply;
    // Registered before sending, because the reply arrives on another thread and could otherwise
    // come before its entry. The completer runs on the I/O thread, and the envelope it is given
    // belongs to Dispatch and lasts only for that call.
    bool added = connection->AddPending(cid, [reply](const Wire::Envelope* envelope, std::exception_ptr error) mutable {
        if (envelope) {
            reply.TrySetResult(*envelope);
        } else {
            reply.TrySetException(error);
        }
    });
    if (!added) throw SocketException(SocketException::kDisconnected, "the socket is not connected");
    connection->Send(std::move(text));
    Engine::Task<Wire::Envelope> answer = reply.Task();
    // The wait runs in real time, so a paused or scaled game clock does not stretch it.
    Engine::Task<void> timeout = Engine::Tasks::Delay(self->config_.sendTimeoutMilliseconds, Engine::DelayType::Realtime);
    Engine::Task<int> first = Engine::Tasks::WhenAny(answer, timeout);
    int which = co_await first;
    // Index 0 is the answer and 1 the delay. On a time-out the entry is removed, or it would stay
    // in the map until the connection ended.
    if (which != 0) {
        connection->RemovePending(cid);
        throw SocketException(SocketException::kTimedOut, "no reply to socket request " + cid);
    }
    // Yields the envelope, or throws the error the completer stored when the connection ended.
    Wire::Envelope envelope = co_await answer;
    // A reply of kind "error" fails the request with the server's code. Missing fields fall back
    // to code 0 and a general message.
    if (envelope.kind == "error") {
        SocketError error;
        error.code = envelope.body.value("code", 0);
        error.message = envelope.body.value("message", std::string());
        throw SocketException(error.code, error.message.empty() ? "the server refused the request" : error.message);
    }
    co_return envelope;
}

namespace {

// Takes the request as a task, so a time-out, a disconnect or a refusal passes through to the
// caller unchanged. A missing id gives an empty one, and a payload that is not a string is left at
// its default.
Engine::Task<ApiRpc> RpcReply(Engine::Task<Wire::Envelope> request) {
    Wire::Envelope envelope = co_await request;
    if (envelope.kind != "rpc" || !envelope.body.is_object()) throw WireFormatError("the reply to a procedure is not rpc");
    ApiRpc out;
    out.Id = envelope.body.value("id", std::string());
    auto payload = envelope.body.find("payload");
    if (payload != envelope.body.end() && payload->is_string()) out.Payload = payload->get<std::string>();
    co_return out;
}

// Only the kind of the reply matters; its body is not looked at.
Engine::Task<void> PongReply(Engine::Task<Wire::Envelope> request) {
    Wire::Envelope envelope = co_await request;
    if (envelope.kind != "pong") throw WireFormatError("the reply to a ping is not a pong");
}

}  // namespace

// A socket that is not open gives a failed task instead of throwing at the call, and no cid is
// used up.
Engine::Task<ApiRpc> WebSocketSocket::RpcAsync(std::string id, std::string payload) {
    if (!IsConnected()) {
        return Engine::Tasks::FromException<ApiRpc>(
            std::make_exception_ptr(SocketException(SocketException::kDisconnected, "the socket is not connected")));
    }
    // The payload travels as a JSON string, not as nested JSON: {"a":1} is sent as "{\"a\":1}".
    nlohmann::json body = {{"id", id}, {"payload", payload}};
    return RpcReply(RequestBody(shared_from_this(), connection_, "rpc", std::move(body)));
}

Engine::Task<void> WebSocketSocket::PingAsync() {
    if (!IsConnected()) {
        return Engine::Tasks::FromException<void>(
            std::make_exception_ptr(SocketException(SocketException::kDisconnected, "the socket is not connected")));
    }
    return PongReply(RequestBody(shared_from_this(), connection_, "ping", nlohmann::json::object()));
}

// Runs on the main thread, called from the connection's drain. A push of the wrong form is logged
// and dropped without affecting those after it; in a list of notifications, the ones before the
// faulty item have already been delivered.
void WebSocketSocket::Deliver(const Wire::Envelope& envelope) {
    try {
        if (envelope.kind == "notifications") {
            const nlohmann::json& list = envelope.body.at("notifications");
            for (const nlohmann::json& item : list) ReceivedNotification.Invoke(Wire::ParseNotification(item));
        } else if (envelope.kind == "error") {
            // An error without a cid belongs to no request, so it goes to the listeners instead of
            // failing a task.
            SocketError error;
            error.code = envelope.body.value("code", 0);
            error.message = envelope.body.value("message", std::string());
            ReceivedError.Invoke(error);
        } else {
            ReceivedPush.Invoke(envelope);
        }
    } catch (const std::exception& e) {
        Engine::Log::ErrorF("{}Ignoring a push of the wrong form: {}", kTag, e.what());
    }
}

// Posted by Finish for a connection that had been open, whether the game or the server closed it.
void WebSocketSocket::DeliverClosed() { Closed.Invoke(); }

}  // namespace Platform::GameServer
