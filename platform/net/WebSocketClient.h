#pragma once
// A plain WebSocket client for push channels that the game only listens to: connect to an
// address ("ws://" or "wss://", path and query kept), receive text messages, close. The
// connection runs on a thread of its own and only queues what happens (opened, messages,
// errors, closed); the owner drains the queue on the main thread, once per frame, and its
// handlers run there in arrival order. A secure address speaks TLS and accepts only a server
// whose certificate chains to a trusted root (the system's, plus `caFile`) and names the host;
// otherwise the connection fails before the upgrade request (which may carry a token) is sent.
// A message larger than `maxMessageBytes` ends the connection with an error saying so; past
// `maxQueuedMessages` waiting for a drain, the oldest message is dropped.

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace Platform::Net {

enum class WebSocketState { Connecting, Open, Closing, Closed };

const char* ToString(WebSocketState state);

class WebSocketClient {
public:
    struct Options {
        // Certificates (PEM) trusted beside the system's roots; empty for the system's alone.
        std::string caFile;
        int connectTimeoutSeconds = 30;
        size_t maxMessageBytes = kDefaultMaxMessageBytes;
        size_t maxQueuedMessages = 1000;
    };
    static constexpr size_t kDefaultMaxMessageBytes = 1 << 20;

    WebSocketClient(std::string url, Options options);
    explicit WebSocketClient(std::string url) : WebSocketClient(std::move(url), Options{}) {}
    // Stops the connection thread at once (nothing queued is delivered afterwards).
    ~WebSocketClient();
    WebSocketClient(const WebSocketClient&) = delete;
    WebSocketClient& operator=(const WebSocketClient&) = delete;

    // Starts connecting and returns at once; a second call does nothing.
    void Connect();
    // Starts the closing handshake (or drops a connection still being made).
    void Close();
    WebSocketState State() const;

    // Runs the handlers for everything queued since the last drain, in order.
    void DispatchMessageQueue();

    std::function<void()> OnOpen;
    std::function<void(const std::string& error)> OnError;
    std::function<void(const std::string& text)> OnMessage;
    std::function<void()> OnClose;

    struct Connection;

private:
    std::string url_;
    Options options_;
    std::shared_ptr<Connection> connection_;
    std::thread thread_;
};

}  // namespace Platform::Net
