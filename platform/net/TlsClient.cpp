/*
 * Builds the shared TLS context and tells IP addresses from host names, so that PrepareTlsClient
 * sends a server name only for a name.
 */
#include "platform/net/TlsClient.h"

#include "engine/core/Log.h"

#include <boost/asio/ip/address.hpp>

#include <stdexcept>

namespace Platform::Net {

// Sets up protocols and trusted roots only; the peer checks are switched on per stream by
// PrepareTlsClient, which must run before the handshake.
std::shared_ptr<boost::asio::ssl::context> MakeTlsClientContext(const std::string& caFile) {
    namespace ssl = boost::asio::ssl;
    auto tls = std::make_shared<ssl::context>(ssl::context::tls_client);
    tls->set_options(ssl::context::default_workarounds | ssl::context::no_sslv2 | ssl::context::no_sslv3 |
                     ssl::context::no_tlsv1 | ssl::context::no_tlsv1_1);
    boost::system::error_code ec;
    tls->set_default_verify_paths(ec);
    // Not fatal, since the certificates in `caFile` may be enough on their own.
    if (ec) Engine::Log::WarningF("[TLS] No system certificates: {}", ec.message());
    if (!caFile.empty()) {
        tls->load_verify_file(caFile, ec);
        if (ec) throw std::runtime_error("cannot read the trusted certificates '" + caFile + "': " + ec.message());
    }
    return tls;
}

bool IsIpAddress(const std::string& host) {
    boost::system::error_code ec;
    boost::asio::ip::make_address(host, ec);
    return !ec;
}

}  // namespace Platform::Net
