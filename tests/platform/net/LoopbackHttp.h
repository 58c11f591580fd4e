#pragma once
// Loopback HTTP servers for network tests: a cpp-httplib server on 127.0.0.1 whose answer the
// test chooses (a status and body, or an answer held back until released), and a TCP server
// that answers every connection with bytes that are not HTTP. Both pick a free port and stop
// in their destructors. Nothing here talks to any other address.

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace TestNet {

class LoopbackHttpServer {
public:
    LoopbackHttpServer() {
        auto handler = [this](const httplib::Request& req, httplib::Response& res) { Handle(req, res); };
        server_.Get(".*", handler);
        server_.Post(".*", handler);
        server_.Put(".*", handler);
        server_.Delete(".*", handler);
        server_.Patch(".*", handler);
        server_.Options(".*", handler);
        // cpp-httplib answers HEAD through the GET handlers.
        port_ = server_.bind_to_any_port("127.0.0.1");
        if (port_ <= 0) throw std::runtime_error("no loopback port for the test server");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // Stopping a server whose thread has not started listening yet would leave it listening
        // for ever, so wait (bounded) until it runs, however busy the machine is.
        auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!server_.is_running() && std::chrono::steady_clock::now() < limit) std::this_thread::yield();
    }
    ~LoopbackHttpServer() {
        Release();
        server_.stop();
        if (thread_.joinable()) thread_.join();
    }
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    int Port() const { return port_; }
    std::string Url(const std::string& path = "/") const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    void Answer(int status, std::string body = {}, std::string contentType = "text/plain") {
        std::lock_guard lock(mutex_);
        status_ = status;
        body_ = std::move(body);
        contentType_ = std::move(contentType);
    }
    // Extra headers of every later answer.
    void AnswerHeader(std::string name, std::string value) {
        std::lock_guard lock(mutex_);
        answerHeaders_.emplace_back(std::move(name), std::move(value));
    }
    // Requests wait without an answer until Release (the client's time-out ends them first).
    void Hold() {
        std::lock_guard lock(mutex_);
        held_ = true;
    }
    void Release() {
        {
            std::lock_guard lock(mutex_);
            held_ = false;
        }
        changed_.notify_all();
    }

    int RequestCount() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    // Blocks (bounded) until `count` requests have arrived.
    bool WaitForRequests(int count, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, limit, [&] { return requests_ >= count; });
    }
    std::string LastMethod() const {
        std::lock_guard lock(mutex_);
        return lastMethod_;
    }
    std::string LastHeader(const std::string& name) const {
        std::lock_guard lock(mutex_);
        auto it = lastHeaders_.find(name);
        return it == lastHeaders_.end() ? std::string() : it->second;
    }
    // The request target as sent: the path and the query.
    std::string LastTarget() const {
        std::lock_guard lock(mutex_);
        return lastTarget_;
    }
    httplib::Headers LastHeaders() const {
        std::lock_guard lock(mutex_);
        return lastHeaders_;
    }
    std::string LastBody() const {
        std::lock_guard lock(mutex_);
        return lastBody_;
    }

private:
    void Handle(const httplib::Request& req, httplib::Response& res) {
        std::unique_lock lock(mutex_);
        ++requests_;
        lastMethod_ = req.method;
        lastHeaders_ = req.headers;
        lastBody_ = req.body;
        lastTarget_ = req.target;
        changed_.notify_all();
        changed_.wait(lock, [&] { return !held_; });
        res.status = status_;
        if (status_ == 302) {
            res.set_header("Location", "/redirected");
            status_ = 200;  // the follow-up request gets the ordinary answer
        }
        for (const auto& [name, value] : answerHeaders_) res.set_header(name.c_str(), value);
        res.set_content(body_, contentType_.c_str());
    }

    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    int status_ = 200;
    std::string body_;
    std::string contentType_ = "text/plain";
    bool held_ = false;
    int requests_ = 0;
    std::string lastMethod_;
    httplib::Headers lastHeaders_;
    std::string lastBody_;
    std::string lastTarget_;
    std::vector<std::pair<std::string, std::string>> answerHeaders_;
};

// Accepts TCP connections on 127.0.0.1 and answers each with bytes that are not HTTP.
class GarbledTcpServer {
public:
    explicit GarbledTcpServer(std::string reply = "\x01\x02 not an answer at all \xff\r\n\r\n") : reply_(std::move(reply)) {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in sa{};
        sa.sin_family = AF_INET;
        sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        sa.sin_port = 0;
        socklen_t len = sizeof sa;
        if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0 || ::listen(fd_, 8) != 0 ||
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&sa), &len) != 0)
            throw std::runtime_error("no loopback port for the garbled server");
        port_ = ntohs(sa.sin_port);
        thread_ = std::thread([this] { Run(); });
    }
    ~GarbledTcpServer() {
        stopping_ = true;
        ::shutdown(fd_, SHUT_RDWR);
        if (thread_.joinable()) thread_.join();
        ::close(fd_);
    }
    GarbledTcpServer(const GarbledTcpServer&) = delete;
    GarbledTcpServer& operator=(const GarbledTcpServer&) = delete;

    std::string Url(const std::string& path = "/") const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

private:
    void Run() {
        while (!stopping_) {
            int client = ::accept(fd_, nullptr, nullptr);
            if (client < 0) return;
            char buffer[1024];
            ssize_t got = ::recv(client, buffer, sizeof buffer, 0);
            (void)got;
            ssize_t sent = ::send(client, reply_.data(), reply_.size(), MSG_NOSIGNAL);
            (void)sent;
            ::close(client);
        }
    }

    std::string reply_;
    int fd_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::thread thread_;
};

// A loopback port on which nothing listens (connections are refused).
inline int UnusedLoopbackPort() {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t len = sizeof sa;
    ::bind(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&sa), &len);
    int port = ntohs(sa.sin_port);
    ::close(fd);
    return port;
}

}  // namespace TestNet
