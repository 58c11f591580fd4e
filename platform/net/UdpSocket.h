#pragma once
// A UDP socket for IPv4 datagram exchanges (the network time query): name resolution, a
// connected socket with a send and a receive that waits at most a time-out, or a receive that
// never waits, for code that polls once per frame. Errors come back as values; nothing here
// throws. Close may be called from another thread: a receive waiting on this socket then
// returns at once.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Platform::Net {

struct Ipv4Address {
    uint32_t hostOrder = 0;  // 127.0.0.1 is 0x7F000001
    std::string ToString() const;
    friend bool operator==(const Ipv4Address&, const Ipv4Address&) = default;
};

struct ResolveResult {
    std::vector<Ipv4Address> addresses;  // in the resolver's order
    std::string error;                   // empty on success
};

// Resolves a host name or a dotted address; blocks (run it on a worker thread).
ResolveResult ResolveIpv4(const std::string& host);

enum class ReceiveStatus { Received, WouldBlock, TimedOut, Closed, Failed };

struct ReceiveResult {
    ReceiveStatus status = ReceiveStatus::Failed;
    size_t size = 0;    // bytes received
    std::string error;  // for TimedOut, Closed and Failed
};

class UdpSocket {
public:
    UdpSocket() = default;
    ~UdpSocket();
    UdpSocket(const UdpSocket&) = delete;
    UdpSocket& operator=(const UdpSocket&) = delete;

    // Opens an IPv4 UDP socket; false (with LastError) when the system refuses.
    bool Open();
    // Fixes the peer: sends go to it and only its datagrams are received.
    bool Connect(Ipv4Address address, uint16_t port);
    // Binds to a local address and port (0: any free port); for servers and tests.
    bool Bind(Ipv4Address address, uint16_t port);
    uint16_t LocalPort() const;

    // Sends one datagram to the connected peer; false when it could not be sent whole.
    bool Send(const void* data, size_t size);
    // Sends one datagram to an address (unconnected sockets).
    bool SendTo(const void* data, size_t size, Ipv4Address address, uint16_t port);
    // Waits up to `timeoutMilliseconds` (negative: without limit) for one datagram.
    ReceiveResult Receive(void* buffer, size_t capacity, int timeoutMilliseconds);
    // Takes a datagram that has already arrived, or answers WouldBlock.
    ReceiveResult TryReceive(void* buffer, size_t capacity);
    // Receives one datagram and where it came from (servers and tests).
    ReceiveResult ReceiveFrom(void* buffer, size_t capacity, int timeoutMilliseconds, Ipv4Address& from,
                              uint16_t& fromPort);

    // Ends the socket; a receive waiting on it returns Closed. Safe from any thread, repeatable.
    void Close();
    bool IsOpen() const;
    const std::string& LastError() const { return lastError_; }

private:
    ReceiveResult Wait(int timeoutMilliseconds);

    int fd_ = -1;
    int wake_ = -1;  // an event descriptor that Close signals
    std::string lastError_;
};

}  // namespace Platform::Net
