#pragma once
// What the loopback fakes share: a listening socket on a free port of 127.0.0.1, a WebSocket
// peer's queue of texts written one after another, and the base64 of the tokens they sign.

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>

#include <cstdint>
#include <memory>
#include <string>

namespace TestSupport {

// Opens `acceptor` on a free port of 127.0.0.1 and listens; returns the port.
inline int ListenOnLoopback(boost::asio::ip::tcp::acceptor& acceptor) {
    boost::asio::ip::tcp::endpoint endpoint(boost::asio::ip::make_address("127.0.0.1"), 0);
    acceptor.open(endpoint.protocol());
    acceptor.set_option(boost::asio::socket_base::reuse_address(true));
    acceptor.bind(endpoint);
    acceptor.listen();
    return acceptor.local_endpoint().port();
}

// A WebSocket peer (`ws`, a deque of `writes`, `Drop()`) writes one text at a time, in order;
// a write that fails drops the peer. Runs on the peer's I/O thread.
template <typename Peer>
void WriteNext(const std::shared_ptr<Peer>& self) {
    self->ws.async_write(boost::asio::buffer(self->writes.front()), [self](boost::beast::error_code ec, size_t) {
        if (ec) return self->Drop();
        self->writes.pop_front();
        if (!self->writes.empty()) WriteNext(self);
    });
}

template <typename Peer>
void QueueWrite(const std::shared_ptr<Peer>& self, std::string text) {
    self->writes.push_back(std::move(text));
    if (self->writes.size() == 1) WriteNext(self);
}

// base64url without padding, as token claims are written.
inline std::string Base64Url(const std::string& bytes) {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::string out;
    uint32_t buffer = 0;
    int bits = 0;
    for (unsigned char c : bytes) {
        buffer = (buffer << 8) | c;
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            out += kAlphabet[(buffer >> bits) & 63];
        }
    }
    if (bits > 0) out += kAlphabet[(buffer << (6 - bits)) & 63];
    return out;
}

}  // namespace TestSupport
