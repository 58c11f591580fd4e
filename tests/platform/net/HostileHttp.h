#pragma once
// A loopback HTTP server that misbehaves on purpose, written on plain sockets so that it can
// send what no well-made server would: bodies without end, a small gzip stream that inflates
// to hundreds of megabytes, redirects to itself, or nothing at all. Each connection has a
// thread; the behaviour gets the socket after every request head and returns whether to read
// another request on it. Everything stops in the destructor. Only 127.0.0.1 is used.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace TestNet {

class HostileHttpServer {
public:
    using Behaviour = std::function<bool(int fd, const std::string& requestHead)>;

    explicit HostileHttpServer(Behaviour behaviour) : behaviour_(std::move(behaviour)) {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in sa{};
        sa.sin_family = AF_INET;
        sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof sa;
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0 || ::listen(fd_, 16) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&sa), &len) != 0)
            throw std::runtime_error("no loopback port for the hostile server");
        port_ = ntohs(sa.sin_port);
        acceptor_ = std::thread([this] { Accept(); });
    }
    ~HostileHttpServer() {
        stopping_ = true;
        ::shutdown(fd_, SHUT_RDWR);
        if (acceptor_.joinable()) acceptor_.join();
        {
            std::lock_guard lock(mutex_);
            for (int client : clients_) ::shutdown(client, SHUT_RDWR);
        }
        for (std::thread& t : connections_) t.join();
        for (int client : clients_) ::close(client);
        ::close(fd_);
    }
    HostileHttpServer(const HostileHttpServer&) = delete;
    HostileHttpServer& operator=(const HostileHttpServer&) = delete;

    std::string Url(const std::string& path = "/") const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    int Requests() const { return requests_.load(); }
    bool Stopping() const { return stopping_.load(); }

    // Sends all of `bytes`; false once the client has gone.
    static bool SendAll(int fd, const std::string& bytes) {
        size_t sent = 0;
        while (sent < bytes.size()) {
            ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return false;
            sent += static_cast<size_t>(n);
        }
        return true;
    }

private:
    void Accept() {
        while (!stopping_) {
            int client = ::accept4(fd_, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) return;
            std::lock_guard lock(mutex_);
            clients_.push_back(client);
            connections_.emplace_back([this, client] { Serve(client); });
        }
    }

    void Serve(int client) {
        std::string pending;
        char buffer[4096];
        while (!stopping_) {
            size_t end = pending.find("\r\n\r\n");
            if (end == std::string::npos) {
                ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
                if (n <= 0) return;
                pending.append(buffer, static_cast<size_t>(n));
                continue;
            }
            std::string head = pending.substr(0, end + 4);
            pending.erase(0, end + 4);
            ++requests_;
            if (!behaviour_(client, head)) return;
        }
    }

    Behaviour behaviour_;
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> requests_{0};
    std::thread acceptor_;
    std::mutex mutex_;
    std::vector<int> clients_;
    std::vector<std::thread> connections_;
};

// A gzip stream that inflates to about 160 times its size: a deflate block of fixed codes that
// repeats "the 258 bytes before" over and over. No end block and no trailer: the stream is cut
// wherever the test stops sending.
inline std::string GzipBomb(size_t bytes) {
    std::string out("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03", 10);
    uint32_t bits = 0;
    int count = 0;
    auto put = [&](uint32_t value, int n) {  // LSB first
        bits |= value << count;
        count += n;
        while (count >= 8) {
            out.push_back(static_cast<char>(bits & 0xff));
            bits >>= 8;
            count -= 8;
        }
    };
    auto code = [&](uint32_t value, int n) {  // Huffman codes go most significant bit first
        for (int i = n - 1; i >= 0; --i) put((value >> i) & 1, 1);
    };
    put(0, 1);          // not the final block
    put(1, 2);          // fixed codes
    code(0x30 + 'x', 8);  // one literal to copy from
    while (out.size() < bytes) {
        code(0xC5, 8);  // length 258
        code(0, 5);     // distance 1
    }
    return out;
}

// The largest the process has been, in bytes.
inline size_t PeakResidentBytes() {
    rusage usage{};
    ::getrusage(RUSAGE_SELF, &usage);
    return static_cast<size_t>(usage.ru_maxrss) * 1024;
}

}  // namespace TestNet
