#pragma once
// The TLS client settings every secure connection of the game shares: TLS 1.2 or later, the
// system's roots plus an optional file of trusted certificates (a test server's), and the
// checks on a server: its certificate must chain to a trusted root and name the host.

#include <boost/asio/ssl.hpp>
#include <openssl/ssl.h>

#include <memory>
#include <string>

namespace Platform::Net {

// Throws std::runtime_error when `caFile` is set and cannot be read.
std::shared_ptr<boost::asio::ssl::context> MakeTlsClientContext(const std::string& caFile);

bool IsIpAddress(const std::string& host);

// Before a stream's handshake: the server name (for names only; an address is checked
// against the certificate's IP entries) and the peer checks. False when the name cannot be set.
template <typename TlsStream>
bool PrepareTlsClient(TlsStream& tls, const std::string& host) {
    if (!IsIpAddress(host) && !SSL_set_tlsext_host_name(tls.native_handle(), host.c_str())) return false;
    tls.set_verify_mode(boost::asio::ssl::verify_peer);
    tls.set_verify_callback(boost::asio::ssl::host_name_verification(host));
    return true;
}

}  // namespace Platform::Net
