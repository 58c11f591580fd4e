#pragma once
// The game server's realtime socket: one WebSocket carrying JSON envelopes. Requests get a
// cid (counted from 1 on each connection) and their reply is matched by it, in whatever
// order replies come; a reply that does not come within the send time-out fails its request,
// and closing (either side, or a dropped connection) fails every request still waiting.
// Pushes (notifications, presence events) come without a cid.
//
// The connection runs on a thread of its own (Boost.Beast); the socket's events are raised on
// the main thread, in a later frame than the message that caused them, and its tasks resume
// there. A secure address ("https://" or "wss://") speaks TLS and accepts only a server whose
// certificate chains to a trusted root and names the host.

#include "engine/async/Task.h"
#include "engine/core/Event.h"
#include "platform/gameserver/GameServerTypes.h"
#include "platform/gameserver/GameServerWire.h"
#include "platform/gameserver/Session.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace Platform::GameServer {

// An error message of the socket protocol, or one of ours for a request the socket could not
// complete.
struct SocketError {
    int code = 0;
    std::string message;
    std::map<std::string, std::string> context;
};

class SocketException : public std::runtime_error {
public:
    // Our codes, beside the server's 0..7.
    static constexpr int kDisconnected = -1;
    static constexpr int kTimedOut = -2;
    static constexpr int kTooLarge = -3;

    SocketException(int code, const std::string& message) : std::runtime_error(message), Code(code) {}
    int Code;
};

class ISocket {
public:
    virtual ~ISocket() = default;

    // Connects with the session's token; fails with the reason (an ApiResponseException with
    // the status when the server declines the upgrade). Connecting an open socket closes it first.
    virtual Engine::Task<void> ConnectAsync(std::shared_ptr<Session> session, bool appearOnline,
                                            int connectTimeoutSeconds, std::string langTag) = 0;
    virtual Engine::Task<void> CloseAsync() = 0;
    virtual bool IsConnected() const = 0;
    // A procedure over the socket (the payload travels as plain text, encoded once).
    virtual Engine::Task<ApiRpc> RpcAsync(std::string id, std::string payload) = 0;
    // The application's ping; ends with the pong.
    virtual Engine::Task<void> PingAsync() = 0;

    Engine::Event<> Connected;
    Engine::Event<> Closed;
    Engine::Event<const ApiNotification&> ReceivedNotification;
    // A push other than notifications ("status_presence_event", "status", ...).
    Engine::Event<const Wire::Envelope&> ReceivedPush;
    // An error message without a cid.
    Engine::Event<const SocketError&> ReceivedError;
};

struct SocketConfig {
    // The game server's base address ("http://host:port"); the socket speaks to "/ws" there.
    std::string baseUrl;
    int sendTimeoutMilliseconds = 10000;
    // The largest message the server takes in.
    size_t maxMessageBytes = 4096;
    // The largest message taken from the server: a larger one ends the connection.
    size_t maxIncomingMessageBytes = 1 << 20;
    // Pushes waiting for the main thread; past this the oldest is dropped.
    size_t maxQueuedPushes = 1000;
    // Certificates (PEM) trusted for a secure address beside the system's roots; empty for
    // the system's alone.
    std::string caFile;
};

class WebSocketConnection;

class WebSocketSocket final : public ISocket, public std::enable_shared_from_this<WebSocketSocket> {
public:
    static std::shared_ptr<WebSocketSocket> Create(SocketConfig config);
    ~WebSocketSocket() override;

    Engine::Task<void> ConnectAsync(std::shared_ptr<Session> session, bool appearOnline, int connectTimeoutSeconds,
                                    std::string langTag) override;
    Engine::Task<void> CloseAsync() override;
    bool IsConnected() const override;
    Engine::Task<ApiRpc> RpcAsync(std::string id, std::string payload) override;
    Engine::Task<void> PingAsync() override;

    // Runs a message from the connection thread on the main thread (public for the connection).
    void Deliver(const Wire::Envelope& envelope);
    void DeliverClosed();

private:
    explicit WebSocketSocket(SocketConfig config) : config_(std::move(config)) {}
    static Engine::Task<void> ConnectBody(std::shared_ptr<WebSocketSocket> self, std::shared_ptr<Session> session,
                                          bool appearOnline, int connectTimeoutSeconds, std::string langTag);
    static Engine::Task<Wire::Envelope> RequestBody(std::shared_ptr<WebSocketSocket> self,
                                                    std::shared_ptr<WebSocketConnection> connection, std::string kind,
                                                    nlohmann::json body);
    void JoinFinished();

    SocketConfig config_;
    std::shared_ptr<WebSocketConnection> connection_;
    std::vector<std::thread> threads_;
};

}  // namespace Platform::GameServer
