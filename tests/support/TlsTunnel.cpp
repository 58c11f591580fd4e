/*
 * Ends TLS on a loopback port and relays the decrypted bytes to a plain server on 127.0.0.1. A
 * certificate is built in memory with OpenSSL, and the constructor loads it, listens, writes it to
 * a PEM file and starts one thread running the io_context. From there each step starts the next in
 * its completion handler: accept, handshake, connect to the server, then two copy loops, one per
 * direction. The handlers hold the connection's shared_ptr, so a connection lives as long as it
 * has an operation pending.
 */
#include "tests/support/TlsTunnel.h"

#include "tests/support/Loopback.h"
#include "tests/support/ScratchDir.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/write.hpp>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <array>
#include <fstream>
#include <functional>
#include <stdexcept>

namespace TestSupport {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

namespace {

template <typename T, void (*Free)(T*)>
struct Deleter {
    void operator()(T* p) const { Free(p); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, Deleter<EVP_PKEY, EVP_PKEY_free>>;
using CertPtr = std::unique_ptr<X509, Deleter<X509, X509_free>>;
using BioPtr = std::unique_ptr<BIO, Deleter<BIO, BIO_free_all>>;

void Check(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("making the test certificate: ") + what);
}

// The certificate is passed as both issuer and subject because it signs itself. X509_add_ext
// stores a copy, so the extension made here is still ours to free.
void AddExtension(X509* cert, int nid, const std::string& value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, cert, cert, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
    Check(extension != nullptr, "an extension");
    X509_add_ext(cert, extension, -1);
    X509_EXTENSION_free(extension);
}

std::string ToPem(const std::function<int(BIO*)>& write) {
    BioPtr bio(BIO_new(BIO_s_mem()));
    Check(bio && write(bio.get()) == 1, "PEM output");
    char* data = nullptr;
    // The pointer leads into the BIO's own memory, so the text is copied out before the BIO is
    // freed.
    long size = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, static_cast<size_t>(size));
}

}  // namespace

TlsTunnel::Certificate TlsTunnel::MakeCertificate(const std::vector<std::string>& names) {
    KeyPtr key(EVP_EC_gen("P-256"));
    Check(key != nullptr, "a key");
    CertPtr cert(X509_new());
    Check(cert != nullptr, "a certificate");
    // Versions count from zero: 2 means X.509 v3, the version that allows extensions.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
    // Valid from a minute ago until a day from now, which leaves room for a small clock
    // difference.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 24 * 3600);
    X509_set_pubkey(cert.get(), key.get());
    X509_NAME* subject = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(subject, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("test game server"),
                               -1, -1, 0);
    X509_set_issuer_name(cert.get(), subject);
    std::string alternatives;
    for (const std::string& name : names) {
        boost::system::error_code ec;
        asio::ip::make_address(name, ec);
        alternatives += (alternatives.empty() ? "" : ",") + std::string(ec ? "DNS:" : "IP:") + name;
    }
    AddExtension(cert.get(), NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(cert.get(), NID_key_usage, "critical,digitalSignature,keyCertSign");
    if (!alternatives.empty()) AddExtension(cert.get(), NID_subject_alt_name, alternatives);
    // Signing comes last because the signature covers all the fields and extensions set above.
    // X509_sign returns the signature's length, or 0 on failure.
    Check(X509_sign(cert.get(), key.get(), EVP_sha256()) > 0, "the signature");

    Certificate out;
    out.certificatePem = ToPem([&](BIO* bio) { return PEM_write_bio_X509(bio, cert.get()); });
    out.privateKeyPem = ToPem(
        [&](BIO* bio) { return PEM_write_bio_PrivateKey(bio, key.get(), nullptr, nullptr, 0, nullptr, nullptr); });
    return out;
}

struct TlsTunnel::Io {
    // Declared first so that it is destroyed last: the acceptor refers to it.
    asio::io_context context;
    asio::ssl::context tls{asio::ssl::context::tls_server};
    tcp::acceptor acceptor{context};
};

// One client: its TLS stream in front, the plain connection to the server behind. Everything
// runs on the tunnel's one thread.
struct TlsTunnel::Link : std::enable_shared_from_this<TlsTunnel::Link> {
    Link(asio::io_context& context, asio::ssl::context& tls) : front(context, tls), back(context) {}

    asio::ssl::stream<tcp::socket> front;
    tcp::socket back;
    std::array<char, 16384> fromFront{};
    std::array<char, 16384> fromBack{};

    // Closing both sockets ends the other direction's pending operation with an error, so Stop
    // runs again; the ignored error code makes that harmless.
    void Stop() {
        boost::system::error_code ignored;
        front.lowest_layer().close(ignored);
        back.close(ignored);
    }
    // Copies what one side sends to the other until either side ends.
    template <typename From, typename To>
    void Pump(From& from, To& to, std::array<char, 16384>& buffer) {
        auto self = shared_from_this();
        // The next read starts only after the whole write is done, so the buffer is never
        // overwritten while in use and each stream has one write at a time.
        from.async_read_some(asio::buffer(buffer), [self, &from, &to, &buffer](boost::system::error_code ec, size_t n) {
            if (ec) return self->Stop();
            asio::async_write(to, asio::buffer(buffer.data(), n), [self, &from, &to, &buffer](boost::system::error_code error, size_t) {
                if (error) return self->Stop();
                self->Pump(from, to, buffer);
            });
        });
    }
};

TlsTunnel::TlsTunnel(int targetPort, Certificate certificate) : io_(std::make_unique<Io>()), targetPort_(targetPort) {
    io_->tls.use_certificate_chain(asio::buffer(certificate.certificatePem));
    io_->tls.use_private_key(asio::buffer(certificate.privateKeyPem), asio::ssl::context::pem);
    port_ = ListenOnLoopback(io_->acceptor);

    std::filesystem::path folder = ScratchDir("tls-");
    std::filesystem::create_directories(folder);
    certificateFile_ = folder / "server.pem";
    std::ofstream(certificateFile_) << certificate.certificatePem;

    // Queued before the thread starts, since run() returns at once when it has no work.
    Accept();
    thread_ = std::thread([this] { io_->context.run(); });
}

TlsTunnel::~TlsTunnel() {
    // The thread is joined before any member goes, as its handlers use them.
    io_->context.stop();
    if (thread_.joinable()) thread_.join();
    std::error_code ignored;
    std::filesystem::remove_all(certificateFile_.parent_path(), ignored);
}

void TlsTunnel::Accept() {
    auto link = std::make_shared<Link>(io_->context, io_->tls);
    io_->acceptor.async_accept(link->front.lowest_layer(), [this, link](boost::system::error_code ec) {
        if (ec) return;
        OnAccepted(link);
        // Accepts the next client without waiting for this one's handshake.
        Accept();
    });
}

void TlsTunnel::OnAccepted(std::shared_ptr<Link> link) {
    link->front.async_handshake(asio::ssl::stream_base::server, [this, link](boost::system::error_code ec) {
        if (ec) return link->Stop();
        // Counted before the server is contacted, so a failed connection behind still leaves the
        // handshake counted.
        ++handshakes_;
        tcp::endpoint server(asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(targetPort_));
        link->back.async_connect(server, [link](boost::system::error_code error) {
            if (error) return link->Stop();
            link->Pump(link->front, link->back, link->fromFront);
            link->Pump(link->back, link->front, link->fromBack);
        });
    });
}

}  // namespace TestSupport
