#pragma once
// A TLS front for a loopback test server: it accepts TLS connections on a port of its own,
// with a certificate made when the test runs, and passes the bytes to and from the server
// behind it in the clear. A client that speaks TLS to the front speaks to the server.

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace TestSupport {

class TlsTunnel {
public:
    struct Certificate {
        std::string certificatePem;
        std::string privateKeyPem;
    };
    // A self-signed certificate (its own root) naming `names`: DNS names or IP addresses.
    static Certificate MakeCertificate(const std::vector<std::string>& names);

    TlsTunnel(int targetPort, Certificate certificate);
    ~TlsTunnel();
    TlsTunnel(const TlsTunnel&) = delete;
    TlsTunnel& operator=(const TlsTunnel&) = delete;

    int Port() const { return port_; }
    // The certificate in a PEM file of its own, for a client to trust.
    const std::filesystem::path& CertificateFile() const { return certificateFile_; }
    // TLS handshakes the front has completed.
    int Handshakes() const { return handshakes_.load(); }

private:
    struct Io;
    struct Link;
    void Accept();
    void OnAccepted(std::shared_ptr<Link> link);

    std::unique_ptr<Io> io_;
    int targetPort_ = 0;
    int port_ = 0;
    std::filesystem::path certificateFile_;
    std::atomic<int> handshakes_{0};
    std::thread thread_;
};

}  // namespace TestSupport
