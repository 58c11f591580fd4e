/*
 * Runs one WebSocket connection on its own thread and hands its events to the owner through a
 * queue. Connect parses the address, builds a plain or TLS stream and starts a chain of
 * asynchronous steps (resolve, connect, TLS where asked for, upgrade, read loop), where each step
 * starts the next or calls Finish. The two threads share the inbox and the atomic state; once the
 * thread runs, the stream is touched only from its handlers, so Close posts its work there.
 * DispatchMessageQueue empties the inbox on the caller's thread and runs the handlers.
 */
#include "platform/net/WebSocketClient.h"

#include "engine/core/Log.h"
#include "platform/net/BoundedInbox.h"
#include "platform/net/TlsClient.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>

#include <atomic>
#include <chrono>
#include <stdexcept>

namespace Platform::Net {

namespace beast = boost::beast;
namespace asio = boost::asio;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

const char* ToString(WebSocketState state) {
    switch (state) {
        case WebSocketState::Connecting: return "Connecting";
        case WebSocketState::Open: return "Open";
        case WebSocketState::Closing: return "Closing";
        case WebSocketState::Closed: return "Closed";
    }
    return "Closed";
}

namespace {

struct Address {
    bool secure = false;
    std::string host;
    std::string port;
    std::string target = "/";
};

// Splits an address into its parts and throws std::invalid_argument when the scheme is neither ws
// nor wss, or the host or port is empty. After the scheme, "host:8080/a?b" gives host "host", port
// "8080" and target "/a?b". Connect catches the exception and turns it into queued events.
Address ParseAddress(const std::string& url) {
    Address out;
    std::string rest;
    if (url.starts_with("wss://")) {
        out.secure = true;
        rest = url.substr(6);
    } else if (url.starts_with("ws://")) {
        rest = url.substr(5);
    } else {
        throw std::invalid_argument("a WebSocket address starts with ws:// or wss://");
    }
    if (size_t slash = rest.find_first_of("/?"); slash != std::string::npos) {
        out.target = rest.substr(slash);
        // A query without a path still needs a leading slash in the request: "host?x=1" gives the
        // target "/?x=1".
        if (out.target.front() == '?') out.target.insert(out.target.begin(), '/');
        rest.resize(slash);
    }
    // Searched after the target has been cut off, so a colon inside a path or query is not taken
    // for the port mark.
    if (size_t colon = rest.rfind(':'); colon != std::string::npos) {
        out.host = rest.substr(0, colon);
        out.port = rest.substr(colon + 1);
    } else {
        out.host = rest;
        out.port = out.secure ? "443" : "80";
    }
    if (out.host.empty() || out.port.empty()) throw std::invalid_argument("a WebSocket address needs a host");
    return out;
}

}  // namespace

// The connection's side shared by both threads: the event queue and the state. Everything of
// the stream runs on the connection thread.
struct WebSocketClient::Connection : std::enable_shared_from_this<WebSocketClient::Connection> {
    enum class Kind { Open, Message, Error, Close };
    struct Item {
        Kind kind;
        std::string text;
    };

    Connection(Address where, const WebSocketClient::Options& options)
        : address(std::move(where)),
          maxMessageBytes(options.maxMessageBytes),
          items("[WebSocketClient] " + address.host + ":" + address.port, options.maxQueuedMessages) {}
    virtual ~Connection() = default;

    virtual void Start(std::chrono::seconds timeout) = 0;
    virtual void StartClose() = 0;

    void Queue(Kind kind, std::string text = {}) { items.Push({kind, std::move(text)}, kind == Kind::Message); }
    std::deque<Item> Take() { return items.Take(); }
    // Ends the connection once: an error first when there is one, then the close.
    void Finish(const std::string& error) {
        // The exchange lets just the first caller through. An aborted read and the close handler
        // may both arrive here, yet the owner gets a single close event. The state is Closed
        // before that event is queued, so State can say Closed before OnClose has run.
        if (state.exchange(WebSocketState::Closed) == WebSocketState::Closed) return;
        if (!error.empty()) Queue(Kind::Error, error);
        Queue(Kind::Close);
    }

    // Must stay declared before items, whose label is built from the host and port in the
    // constructor's initialiser list.
    Address address;
    size_t maxMessageBytes;
    asio::io_context ioc;
    std::atomic<WebSocketState> state{WebSocketState::Connecting};
    BoundedInbox<Item> items;
};

namespace {

// Secure picks the transport at compile time: TLS over TCP, or TCP alone. The steps that need TLS
// sit behind if constexpr because the plain stream has no TLS layer to call; there tls_ is null
// and never dereferenced.
template <bool Secure>
class StreamConnection final : public WebSocketClient::Connection {
public:
    using Transport = std::conditional_t<Secure, beast::ssl_stream<beast::tcp_stream>, beast::tcp_stream>;

    StreamConnection(Address where, const WebSocketClient::Options& options, std::shared_ptr<asio::ssl::context> tls)
        : Connection(std::move(where), options), tls_(std::move(tls)), resolver_(ioc), ws_(MakeStream()) {
        // A limit of 0 does not mean unlimited: it selects the default of 1 << 20, or 1048576
        // bytes.
        ws_->read_message_max(maxMessageBytes > 0 ? maxMessageBytes : WebSocketClient::kDefaultMaxMessageBytes);
    }

    void Start(std::chrono::seconds timeout) override {
        // Each handler holds this shared pointer, which keeps the connection alive while an
        // operation is outstanding.
        auto self = Self();
        resolver_.async_resolve(address.host, address.port,
                                [self, timeout](beast::error_code ec, tcp::resolver::results_type results) {
                                    if (ec) return self->Finish("cannot resolve " + self->address.host + ": " + ec.message());
                                    // One deadline covers the TCP connect, the TLS handshake and
                                    // the upgrade together, as it is not renewed between them.
                                    // Name resolution comes before it and is not counted.
                                    self->Tcp().expires_after(timeout);
                                    self->Tcp().async_connect(results, [self](beast::error_code error, const tcp::endpoint&) {
                                        if (error) return self->Finish("cannot connect: " + error.message());
                                        self->StartTls();
                                    });
                                });
    }

    void StartClose() override {
        auto self = Self();
        asio::post(ioc, [self] {
            // Reached while still connecting, and also by a second Close during the closing
            // handshake, which then drops the socket at once. Operations cut off by this complete
            // later with an error, but Finish has already set Closed, so they queue nothing.
            if (self->state.load() != WebSocketState::Open) {
                beast::error_code ignored;
                self->Tcp().socket().close(ignored);
                self->Finish("");
                return;
            }
            // Set before the close starts, so that a read ended by it is seen as part of closing
            // and not reported as an error.
            self->state = WebSocketState::Closing;
            self->ws_->async_close(websocket::close_code::normal, [self](beast::error_code) { self->Finish(""); });
        });
    }

private:
    std::shared_ptr<StreamConnection> Self() { return std::static_pointer_cast<StreamConnection>(shared_from_this()); }

    std::unique_ptr<websocket::stream<Transport>> MakeStream() {
        if constexpr (Secure) {
            return std::make_unique<websocket::stream<Transport>>(ioc, *tls_);
        } else {
            return std::make_unique<websocket::stream<Transport>>(ioc);
        }
    }

    // Reaches the TCP layer below WebSocket and, if present, TLS, so deadlines and closing the
    // socket need one version of the code.
    beast::tcp_stream& Tcp() { return beast::get_lowest_layer(*ws_); }

    void StartTls() {
        auto self = Self();
        if constexpr (Secure) {
            auto& tls = ws_->next_layer();
            // Has to come before the handshake, since the server name is sent in the client's
            // first TLS message.
            if (!PrepareTlsClient(tls, address.host)) return Finish("cannot set the TLS server name");
            tls.async_handshake(asio::ssl::stream_base::client, [self](beast::error_code ec) {
                if (ec) return self->Finish("the TLS handshake failed: " + ec.message());
                self->Handshake();
            });
        } else {
            Handshake();
        }
    }

    void Handshake() {
        auto self = Self();
        ws_->async_handshake(address.host + ":" + address.port, address.target, [self](beast::error_code ec) {
            if (ec) return self->Finish("the WebSocket handshake failed: " + ec.message());
            // Lifts the connect deadline; left in place, it would end an open connection that is
            // merely quiet. The suggested client settings have no idle time-out either, so the
            // channel may stay silent for any length of time.
            self->Tcp().expires_never();
            auto timeouts = websocket::stream_base::timeout::suggested(beast::role_type::client);
            // From here it bounds the closing handshake: a peer that stops reading cannot
            // hold a close for long.
            timeouts.handshake_timeout = std::chrono::milliseconds(500);
            self->ws_->set_option(timeouts);
            WebSocketState expected = WebSocketState::Connecting;
            // A Close handled just before this handler has already set Closed. A plain store would
            // bring the finished connection back to Open; the failed exchange leaves it closed and
            // starts no read.
            if (!self->state.compare_exchange_strong(expected, WebSocketState::Open)) return;
            self->Queue(Kind::Open);
            self->Read();
        });
    }

    void Read() {
        auto self = Self();
        ws_->async_read(buffer_, [self](beast::error_code ec, size_t) {
            if (ec) {
                // The peer's close frame, or any read error after our own Close, counts as a
                // normal end and gives OnClose without OnError.
                bool closedCleanly = ec == websocket::error::closed || self->state.load() == WebSocketState::Closing;
                if (ec == websocket::error::message_too_big)
                    return self->Finish(fmt::format("a message larger than {} bytes", self->maxMessageBytes));
                return self->Finish(closedCleanly ? "" : ec.message());
            }
            self->Queue(Kind::Message, beast::buffers_to_string(self->buffer_.data()));
            // The buffer must be emptied before the next read, which appends to it; otherwise the
            // next message would begin with this one's text.
            self->buffer_.consume(self->buffer_.size());
            // Keeps one read outstanding at a time, which also keeps the io_context busy. After an
            // error no new read starts, so run can return and the thread ends.
            self->Read();
        });
    }

    // Must stay declared before ws_: MakeStream dereferences it while the constructor initialises
    // ws_.
    std::shared_ptr<asio::ssl::context> tls_;
    tcp::resolver resolver_;
    std::unique_ptr<websocket::stream<Transport>> ws_;
    beast::flat_buffer buffer_;
};

}  // namespace

WebSocketClient::WebSocketClient(std::string url, Options options) : url_(std::move(url)), options_(std::move(options)) {}

WebSocketClient::~WebSocketClient() {
    // Stop makes run return without waiting for outstanding operations, so the join is not held up
    // by a silent peer. No closing handshake is sent here.
    if (connection_) connection_->ioc.stop();
    if (thread_.joinable()) thread_.join();
}

void WebSocketClient::Connect() {
    // The connection is kept after it closes, so a client connects once in its life; connecting
    // again takes a new object.
    if (connection_) return;
    try {
        Address address = ParseAddress(url_);
        if (address.secure) {
            connection_ =
                std::make_shared<StreamConnection<true>>(address, options_, MakeTlsClientContext(options_.caFile));
        } else {
            connection_ = std::make_shared<StreamConnection<false>>(address, options_, nullptr);
        }
    } catch (const std::exception& e) {
        // A connection that could not even start still reports through the queue.
        connection_ = std::make_shared<StreamConnection<false>>(Address{false, "invalid", "0", "/"}, options_, nullptr);
        connection_->Finish(e.what());
        return;
    }
    // Start must queue the resolve before the thread calls run, because run returns at once when
    // there is no work.
    connection_->Start(std::chrono::seconds(options_.connectTimeoutSeconds > 0 ? options_.connectTimeoutSeconds : 30));
    std::shared_ptr<Connection> connection = connection_;
    // The thread ends when the connection has nothing left to do, or when the client stops it.
    thread_ = std::thread([connection] { connection->ioc.run(); });
}

void WebSocketClient::Close() {
    // Once Closed, the io_context may have stopped running, and a posted close would find no
    // thread to handle it.
    if (connection_ && connection_->state.load() != WebSocketState::Closed) connection_->StartClose();
}

WebSocketState WebSocketClient::State() const {
    return connection_ ? connection_->state.load() : WebSocketState::Closed;
}

void WebSocketClient::DispatchMessageQueue() {
    if (!connection_) return;
    // Take is called once, before the loop, so events that arrive while the handlers run wait for
    // the next drain.
    for (Connection::Item& item : connection_->Take()) {
        // The try is inside the loop, so an exception from one handler is logged and the remaining
        // events are still delivered.
        try {
            switch (item.kind) {
                case Connection::Kind::Open:
                    if (OnOpen) OnOpen();
                    break;
                case Connection::Kind::Message:
                    if (OnMessage) OnMessage(item.text);
                    break;
                case Connection::Kind::Error:
                    if (OnError) OnError(item.text);
                    break;
                case Connection::Kind::Close:
                    if (OnClose) OnClose();
                    break;
            }
        } catch (const std::exception& e) {
            Engine::Log::ErrorF("[WebSocketClient] A handler failed: {}", e.what());
        }
    }
}

}  // namespace Platform::Net
