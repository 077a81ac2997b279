/*
 * Makes X.509 certificates in memory with OpenSSL and turns them into TLS server contexts. The
 * constructor builds a self-signed authority and keeps it only as PEM text. Issuing a server
 * certificate parses that text back, builds a certificate around a new key and signs it with the
 * authority's key. The resulting PEM pair is what serverContext loads. Failures caught by the
 * shared check surface as std::runtime_error carrying OpenSSL's reason.
 */
#include "support/TestCertificateAuthority.h"

#include <arpa/inet.h>
#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <fstream>
#include <stdexcept>

namespace doz::support {

namespace {

// OpenSSL objects must go back through their own free functions, which drop a reference; the plain
// delete of std::unique_ptr would be wrong for them. These deleters also release everything when a
// check throws halfway.
struct KeyDeleter {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertificateDeleter {
    void operator()(X509* certificate) const { X509_free(certificate); }
};
struct BioDeleter {
    void operator()(BIO* bio) const { BIO_free(bio); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, KeyDeleter>;
using CertificatePtr = std::unique_ptr<X509, CertificateDeleter>;
using BioPtr = std::unique_ptr<BIO, BioDeleter>;

// Takes the oldest entry off this thread's OpenSSL error queue. With an empty queue the code is 0
// and the message still forms, just without a useful reason.
[[noreturn]] void fail(const std::string& what) {
    char reason[256] = "";
    ERR_error_string_n(ERR_get_error(), reason, sizeof reason);
    throw std::runtime_error("test certificate authority: " + what + ": " + reason);
}

void check(bool ok, const char* what) {
    if (!ok) fail(what);
}

KeyPtr makeKey() {
    KeyPtr key(EVP_EC_gen("P-256"));
    check(key != nullptr, "key generation");
    return key;
}

std::string toPem(EVP_PKEY* key) {
    BioPtr bio(BIO_new(BIO_s_mem()));
    // The null cipher and password arguments write the key unencrypted, so keyFromPem can read it
    // back without a passphrase.
    check(bio && PEM_write_bio_PrivateKey(bio.get(), key, nullptr, nullptr, 0, nullptr, nullptr) == 1,
          "key to PEM");
    char* data = nullptr;
    const long length = BIO_get_mem_data(bio.get(), &data);
    // The data pointer belongs to the BIO, so the text is copied out before the BIO is freed on
    // return.
    return std::string(data, static_cast<size_t>(length));
}

std::string toPem(X509* certificate) {
    BioPtr bio(BIO_new(BIO_s_mem()));
    check(bio && PEM_write_bio_X509(bio.get(), certificate) == 1, "certificate to PEM");
    char* data = nullptr;
    const long length = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, static_cast<size_t>(length));
}

KeyPtr keyFromPem(const std::string& pem) {
    // The BIO reads straight from the string's memory without copying, so `pem` has to outlive it,
    // as it does here.
    BioPtr bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
    KeyPtr key(PEM_read_bio_PrivateKey(bio.get(), nullptr, nullptr, nullptr));
    check(key != nullptr, "key from PEM");
    return key;
}

CertificatePtr certificateFromPem(const std::string& pem) {
    BioPtr bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
    CertificatePtr certificate(PEM_read_bio_X509(bio.get(), nullptr, nullptr, nullptr));
    check(certificate != nullptr, "certificate from PEM");
    return certificate;
}

// Builds the extension from OpenSSL's configuration syntax. The context names both certificates
// because some values are computed from them: "hash" digests the subject's public key, and
// "keyid:always" reads the issuer's subject key identifier. The key must therefore be set before
// this is called.
void addExtension(X509* certificate, X509* issuer, int nid, const std::string& value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value.c_str());
    check(extension != nullptr, "certificate extension");
    // X509_add_ext stores a copy, so the extension is freed here in either case, and the result is
    // checked only afterwards so that a throw does not leak it.
    const bool added = X509_add_ext(certificate, extension, -1) == 1;
    X509_EXTENSION_free(extension);
    check(added, "adding an extension");
}

// A certificate for `key` named `commonName`, valid from an hour ago for a day, with a random
// serial; the caller adds extensions and signs it.
CertificatePtr makeCertificate(EVP_PKEY* key, const std::string& commonName) {
    CertificatePtr certificate(X509_new());
    check(certificate != nullptr, "certificate");
    // The field counts from zero: 2 means X.509 v3, the version that allows extensions.
    X509_set_version(certificate.get(), 2);
    unsigned char serial[16];
    check(RAND_bytes(serial, sizeof serial) == 1, "serial");
    // With the top bit clear the serial fits in 16 bytes of DER; a first byte of 0xff, for
    // example, becomes 0x7f and needs no leading zero byte to stay positive.
    serial[0] &= 0x7f;
    BIGNUM* number = BN_bin2bn(serial, sizeof serial, nullptr);
    check(number != nullptr && BN_to_ASN1_INTEGER(number, X509_get_serialNumber(certificate.get())) != nullptr,
          "serial");
    BN_free(number);
    // Both offsets are seconds from now, so the start lies 3600 seconds back, which tolerates
    // small clock differences, and the end 86400 ahead.
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 24 * 3600);
    check(X509_set_pubkey(certificate.get(), key) == 1, "public key");
    // This is the certificate's own name object, edited in place, so it is neither set back nor
    // freed.
    X509_NAME* name = X509_get_subject_name(certificate.get());
    check(X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8,
                                     reinterpret_cast<const unsigned char*>(commonName.c_str()), -1, -1, 0) == 1,
          "subject name");
    return certificate;
}

bool isIpAddress(const std::string& name) {
    // Sixteen bytes hold an IPv6 address, the larger of the two; the parsed bytes are discarded,
    // as only the success matters.
    unsigned char address[16];
    return inet_pton(AF_INET, name.c_str(), address) == 1 || inet_pton(AF_INET6, name.c_str(), address) == 1;
}

}  // namespace

void SslContextDeleter::operator()(ssl_ctx_st* context) const {
    SSL_CTX_free(context);
}

TestCertificateAuthority::TestCertificateAuthority(const std::string& commonName) {
    KeyPtr key = makeKey();
    CertificatePtr certificate = makeCertificate(key.get(), commonName);
    // Issuer equal to subject is what makes this a self-signed root.
    check(X509_set_issuer_name(certificate.get(), X509_get_subject_name(certificate.get())) == 1, "issuer");
    addExtension(certificate.get(), certificate.get(), NID_basic_constraints, "critical,CA:TRUE");
    addExtension(certificate.get(), certificate.get(), NID_key_usage, "critical,keyCertSign,cRLSign");
    addExtension(certificate.get(), certificate.get(), NID_subject_key_identifier, "hash");
    // Signing comes last because the signature covers the name, key and extensions; a later change
    // would invalidate it.
    check(X509_sign(certificate.get(), key.get(), EVP_sha256()) > 0, "signing the authority");
    authority_ = {toPem(certificate.get()), toPem(key.get())};
}

TestCertificate TestCertificateAuthority::issueServerCertificate(const std::vector<std::string>& names) const {
    if (names.empty()) throw std::invalid_argument("a server certificate needs at least one name");
    const KeyPtr authorityKey = keyFromPem(authority_.keyPem);
    const CertificatePtr authority = certificateFromPem(authority_.certificatePem);

    KeyPtr key = makeKey();
    // The first name doubles as the common name, while the loop below lists it among the
    // alternatives too.
    CertificatePtr certificate = makeCertificate(key.get(), names.front());
    check(X509_set_issuer_name(certificate.get(), X509_get_subject_name(authority.get())) == 1, "issuer");
    std::string alternatives;
    for (const std::string& name : names) {
        if (!alternatives.empty()) alternatives += ",";
        alternatives += (isIpAddress(name) ? "IP:" : "DNS:") + name;
    }
    addExtension(certificate.get(), authority.get(), NID_basic_constraints, "critical,CA:FALSE");
    addExtension(certificate.get(), authority.get(), NID_key_usage, "critical,digitalSignature");
    addExtension(certificate.get(), authority.get(), NID_ext_key_usage, "serverAuth");
    addExtension(certificate.get(), authority.get(), NID_subject_alt_name, alternatives);
    // This works because the constructor gave the authority a subject key identifier; without one,
    // "keyid:always" fails.
    addExtension(certificate.get(), authority.get(), NID_authority_key_identifier, "keyid:always");
    check(X509_sign(certificate.get(), authorityKey.get(), EVP_sha256()) > 0, "signing a server certificate");
    return {toPem(certificate.get()), toPem(key.get())};
}

void TestCertificateAuthority::writeCertificate(const std::string& path) const {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << authority_.certificatePem;
    // A failed open also leaves the stream in a failed state, so this one test covers it.
    if (!out) throw std::runtime_error("cannot write " + path);
}

SslContextPtr TestCertificateAuthority::serverContext(const TestCertificate& certificate) {
    SslContextPtr context(SSL_CTX_new(TLS_server_method()));
    check(context != nullptr, "server context");
    SSL_CTX_set_min_proto_version(context.get(), TLS1_2_VERSION);
    const CertificatePtr leaf = certificateFromPem(certificate.certificatePem);
    const KeyPtr key = keyFromPem(certificate.keyPem);
    // The context takes its own references to certificate and key, so the local owners may free
    // theirs on return.
    check(SSL_CTX_use_certificate(context.get(), leaf.get()) == 1, "server certificate");
    check(SSL_CTX_use_PrivateKey(context.get(), key.get()) == 1, "server key");
    check(SSL_CTX_check_private_key(context.get()) == 1, "server key check");
    return context;
}

}  // namespace doz::support
