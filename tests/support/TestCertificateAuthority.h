#pragma once

#include <memory>
#include <string>
#include <vector>

using ssl_ctx_st = struct ssl_ctx_st;

namespace doz::support {

/// A certificate and its private key, both PEM text.
struct TestCertificate {
    std::string certificatePem;
    std::string keyPem;
};

/// Owns an OpenSSL server context; freed with SSL_CTX_free.
struct SslContextDeleter {
    void operator()(ssl_ctx_st* context) const;
};
using SslContextPtr = std::unique_ptr<ssl_ctx_st, SslContextDeleter>;

/// A certificate authority made at test time (EC P-256 keys, valid from an hour ago for a day), so
/// TLS tests run real handshakes with every check on: the client trusts this authority's
/// certificate and nothing else. A second instance is an authority the client does not know.
class TestCertificateAuthority {
public:
    /// Makes a fresh key and self-signed authority certificate with the given common name.
    explicit TestCertificateAuthority(const std::string& commonName = "Test Authority");

    /// The authority's certificate (PEM), to hand to a client as its only trusted root.
    const std::string& certificatePem() const { return authority_.certificatePem; }

    /// A server certificate signed by this authority. Each name becomes a subject alternative name:
    /// an IP address ("127.0.0.1") as an IP entry, anything else as a DNS entry.
    TestCertificate issueServerCertificate(const std::vector<std::string>& names) const;

    /// Writes the authority's certificate to `path` (a CA file for libcurl or OpenSSL clients).
    void writeCertificate(const std::string& path) const;

    /// A server-side TLS context presenting `certificate` (TLS 1.2 and 1.3).
    static SslContextPtr serverContext(const TestCertificate& certificate);

private:
    TestCertificate authority_;
};

}  // namespace doz::support
