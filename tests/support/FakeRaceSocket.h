#pragma once
// A loopback stand-in for the race's notification socket: a WebSocket server on 127.0.0.1
// that takes every upgrade (recording its target, where the token and game id travel), sends
// each new connection the scripted messages, and pushes a test's messages to every open
// connection. It can also lose its connections as a network would (no closing handshake) and
// turn new ones away for a while. Everything runs on one I/O thread of its own.

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace TestSupport {

class FakeRaceSocket {
public:
    FakeRaceSocket();
    ~FakeRaceSocket();
    FakeRaceSocket(const FakeRaceSocket&) = delete;
    FakeRaceSocket& operator=(const FakeRaceSocket&) = delete;

    int Port() const { return port_; }
    // Sent, in order, to every connection as soon as it opens.
    void Script(std::vector<std::string> messages);
    // Sent to every open connection.
    void Push(const std::string& text);
    // The request targets of the upgrades taken so far.
    std::vector<std::string> Targets() const;
    int OpenConnections() const;
    // Cuts every open connection at once, as a dropped network does.
    void DropConnections();
    // While refusing, a new connection is cut before its upgrade (a connect fails).
    void RefuseConnections(bool refuse) { refusing_ = refuse; }

private:
    struct Io;
    struct Peer;
    void Accept();

    std::unique_ptr<Io> io_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::vector<std::string> script_;
    std::vector<std::string> targets_;
    std::vector<std::weak_ptr<Peer>> peers_;
    std::atomic<bool> refusing_{false};
    std::thread thread_;
};

}  // namespace TestSupport
