/*
 * Sends and receives IPv4 datagrams, with waits that another thread can end. Open makes two
 * descriptors, the socket and an eventfd, and Wait polls both: data wakes it through the first,
 * Close through the second. Close only signals; the descriptors stay open until the destructor, so
 * a waiting thread never polls a number the system has reused. Opening, addressing and sending
 * leave their error text in lastError_, while receiving returns it in the result.
 */
#include "platform/net/UdpSocket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace Platform::Net {
namespace {

std::string ErrnoText(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

sockaddr_in ToSockaddr(Ipv4Address address, uint16_t port) {
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_port = htons(port);
    // Ipv4Address holds host byte order and the socket calls expect network order, so the
    // conversion happens here on the way in and with ntohl on the way out.
    sa.sin_addr.s_addr = htonl(address.hostOrder);
    return sa;
}

}  // namespace

std::string Ipv4Address::ToString() const {
    return std::to_string((hostOrder >> 24) & 0xFF) + "." + std::to_string((hostOrder >> 16) & 0xFF) + "." +
           std::to_string((hostOrder >> 8) & 0xFF) + "." + std::to_string(hostOrder & 0xFF);
}

ResolveResult ResolveIpv4(const std::string& host) {
    ResolveResult result;
    if (host.empty()) {
        result.error = "no host name given";
        return result;
    }
    addrinfo hints{};
    hints.ai_family = AF_INET;
    // Naming one socket type keeps getaddrinfo from listing the same address once for each type.
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* list = nullptr;
    int rc = getaddrinfo(host.c_str(), nullptr, &hints, &list);
    if (rc != 0) {
        // getaddrinfo returns its own error codes, which need gai_strerror; errno text would not
        // describe them.
        result.error = std::string("cannot resolve '") + host + "': " + gai_strerror(rc);
        return result;
    }
    for (addrinfo* a = list; a; a = a->ai_next) {
        if (a->ai_family != AF_INET || !a->ai_addr) continue;
        const auto* sa = reinterpret_cast<const sockaddr_in*>(a->ai_addr);
        result.addresses.push_back(Ipv4Address{ntohl(sa->sin_addr.s_addr)});
    }
    freeaddrinfo(list);
    if (result.addresses.empty()) result.error = "no IPv4 address for '" + host + "'";
    return result;
}

// No other thread may still be inside a call on this object: call Close, let the waiting thread
// return, then destroy.
UdpSocket::~UdpSocket() {
    if (fd_ >= 0) ::close(fd_);
    if (wake_ >= 0) ::close(wake_);
}

bool UdpSocket::Open() {
    if (fd_ >= 0) return true;
    fd_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0) {
        lastError_ = ErrnoText("socket");
        return false;
    }
    wake_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
    if (wake_ < 0) {
        // The text is taken before close, which may overwrite errno.
        lastError_ = ErrnoText("eventfd");
        ::close(fd_);
        // Back to -1, so the other methods see an unopened socket and a later Open can try again.
        fd_ = -1;
        return false;
    }
    return true;
}

bool UdpSocket::Connect(Ipv4Address address, uint16_t port) {
    if (fd_ < 0) {
        lastError_ = "the socket is not open";
        return false;
    }
    sockaddr_in sa = ToSockaddr(address, port);
    // For UDP this sends nothing: it fixes the peer that Send uses and drops datagrams from other
    // senders. Success does not show that the peer is reachable.
    if (::connect(fd_, reinterpret_cast<const sockaddr*>(&sa), sizeof sa) != 0) {
        lastError_ = ErrnoText("connect");
        return false;
    }
    return true;
}

bool UdpSocket::Bind(Ipv4Address address, uint16_t port) {
    if (fd_ < 0) {
        lastError_ = "the socket is not open";
        return false;
    }
    // Port 0 lets the system choose a free port, which LocalPort then reports.
    sockaddr_in sa = ToSockaddr(address, port);
    if (::bind(fd_, reinterpret_cast<const sockaddr*>(&sa), sizeof sa) != 0) {
        lastError_ = ErrnoText("bind");
        return false;
    }
    return true;
}

uint16_t UdpSocket::LocalPort() const {
    if (fd_ < 0) return 0;
    sockaddr_in sa{};
    socklen_t len = sizeof sa;
    if (::getsockname(fd_, reinterpret_cast<sockaddr*>(&sa), &len) != 0) return 0;
    return ntohs(sa.sin_port);
}

bool UdpSocket::Send(const void* data, size_t size) {
    if (fd_ < 0) {
        lastError_ = "the socket is not open";
        return false;
    }
    ssize_t sent = ::send(fd_, data, size, MSG_NOSIGNAL);
    if (sent < 0 || static_cast<size_t>(sent) != size) {
        lastError_ = sent < 0 ? ErrnoText("send") : "the datagram was cut short";
        return false;
    }
    return true;
}

bool UdpSocket::SendTo(const void* data, size_t size, Ipv4Address address, uint16_t port) {
    if (fd_ < 0) {
        lastError_ = "the socket is not open";
        return false;
    }
    sockaddr_in sa = ToSockaddr(address, port);
    ssize_t sent = ::sendto(fd_, data, size, MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&sa), sizeof sa);
    if (sent < 0 || static_cast<size_t>(sent) != size) {
        lastError_ = sent < 0 ? ErrnoText("sendto") : "the datagram was cut short";
        return false;
    }
    return true;
}

// Blocks until the socket has something to report, Close is called or the time is up; a negative
// time-out waits without limit. It reads no data, so Received means only that the caller should
// now read.
ReceiveResult UdpSocket::Wait(int timeoutMilliseconds) {
    ReceiveResult result;
    pollfd fds[2] = {{fd_, POLLIN, 0}, {wake_, POLLIN, 0}};
    // A fixed deadline keeps interrupted polls from restarting the time-out: with 1000 ms, a
    // signal after 300 ms leaves about 700 ms for the next poll.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMilliseconds);
    for (;;) {
        int wait = timeoutMilliseconds;
        if (timeoutMilliseconds >= 0) {
            auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            // Held at 0 once the deadline has passed, because poll takes a negative time as "wait
            // forever".
            wait = left.count() > 0 ? static_cast<int>(left.count()) : 0;
        }
        int rc = ::poll(fds, 2, wait);
        if (rc < 0 && errno == EINTR) continue;
        if (rc < 0) {
            result.status = ReceiveStatus::Failed;
            result.error = ErrnoText("poll");
            return result;
        }
        // Tested ahead of the time-out and the data, so a closed socket reports Closed even when a
        // datagram is waiting.
        if (fds[1].revents) {
            result.status = ReceiveStatus::Closed;
            result.error = "the socket was closed";
            return result;
        }
        if (rc == 0) {
            result.status = ReceiveStatus::TimedOut;
            result.error = "no answer within " + std::to_string(timeoutMilliseconds) + " ms";
            return result;
        }
        result.status = ReceiveStatus::Received;
        return result;
    }
}

ReceiveResult UdpSocket::Receive(void* buffer, size_t capacity, int timeoutMilliseconds) {
    Ipv4Address from;
    uint16_t port = 0;
    return ReceiveFrom(buffer, capacity, timeoutMilliseconds, from, port);
}

ReceiveResult UdpSocket::TryReceive(void* buffer, size_t capacity) {
    ReceiveResult result;
    if (!IsOpen()) {
        result.status = ReceiveStatus::Closed;
        result.error = fd_ < 0 ? "the socket is not open" : "the socket was closed";
        return result;
    }
    ssize_t got = ::recv(fd_, buffer, capacity, MSG_DONTWAIT);
    // Zero is a valid size, since a datagram may be empty. One longer than `capacity` is cut to
    // fit and its remainder is lost.
    if (got >= 0) {
        result.status = ReceiveStatus::Received;
        result.size = static_cast<size_t>(got);
    } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
        result.status = ReceiveStatus::WouldBlock;
    } else {
        result.status = ReceiveStatus::Failed;
        result.error = ErrnoText("recv");
    }
    return result;
}

ReceiveResult UdpSocket::ReceiveFrom(void* buffer, size_t capacity, int timeoutMilliseconds, Ipv4Address& from,
                                     uint16_t& fromPort) {
    if (!IsOpen()) {
        ReceiveResult closed;
        closed.status = ReceiveStatus::Closed;
        closed.error = fd_ < 0 ? "the socket is not open" : "the socket was closed";
        return closed;
    }
    ReceiveResult result = Wait(timeoutMilliseconds);
    if (result.status != ReceiveStatus::Received) return result;
    sockaddr_in sa{};
    socklen_t len = sizeof sa;
    // poll can report a datagram that the kernel then discards. MSG_DONTWAIT makes the call fail
    // in that case instead of blocking where Close could not wake it.
    ssize_t got = ::recvfrom(fd_, buffer, capacity, MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&sa), &len);
    if (got < 0) {
        result.status = ReceiveStatus::Failed;
        result.error = ErrnoText("recv");
        return result;
    }
    result.size = static_cast<size_t>(got);
    // The sender is written only on success; on every other outcome `from` and `fromPort` keep the
    // caller's values.
    from = Ipv4Address{ntohl(sa.sin_addr.s_addr)};
    fromPort = ntohs(sa.sin_port);
    return result;
}

void UdpSocket::Close() {
    if (wake_ >= 0) {
        uint64_t one = 1;
        // An eventfd takes exactly an 8-byte integer. Nobody reads it back, so the signal stays
        // set: every current and later wait ends, and the object stays closed for good.
        ssize_t ignored = ::write(wake_, &one, sizeof one);
        (void)ignored;
    }
}

bool UdpSocket::IsOpen() const {
    if (fd_ < 0 || wake_ < 0) return false;
    pollfd p{wake_, POLLIN, 0};
    // A zero time-out makes this a peek that leaves the signal in place; a result of 0 means Close
    // has not been called.
    return ::poll(&p, 1, 0) == 0;
}

}  // namespace Platform::Net
