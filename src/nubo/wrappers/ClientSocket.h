#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>

#include "doz/io/IOException.h"

using ssl_st = struct ssl_st;
using ssl_ctx_st = struct ssl_ctx_st;

namespace doz::net {
struct SocketHints;
}

namespace nubo::wrappers {

/// A wake-up signal for threads blocked in a socket wait: wake() makes the next wait (or the one
/// under way) return at once. Any thread.
class Waker {
public:
    Waker();
    ~Waker();
    Waker(const Waker&) = delete;
    Waker& operator=(const Waker&) = delete;

    void wake();
    /// Takes the pending wake-up, if any.
    void drain();
    /// Waits at most `milliseconds` for a wake-up and leaves it pending; whether one came.
    bool await(int32_t milliseconds) const;
    int fd() const { return fd_; }

private:
    int fd_;
};

/// A connect attempt ended early by its cancel signal.
class ConnectCancelled : public doz::io::IOException {
public:
    ConnectCancelled() : IOException("Cancelled") {}
};

/// A TLS handshake that ended because the client refused the server's certificate: an authority
/// it does not trust, a certificate that does not name the host, one out of date, ... No retry
/// mends that until the server's certificate or the trusted roots change.
class CertificateRefused : public doz::io::IOException {
public:
    using IOException::IOException;
};

/// A connected TCP client socket, with TLS on top when made with a TLS context. Waits are bounded
/// and can be woken; one thread may read while another writes. A TLS session is never entered by
/// two threads at once: each TLS call holds the socket's lock, and no wait happens under it, so a
/// writer never waits for a reader's time-out. Failures are io::IOException.
class ClientSocket {
public:
    /// Connects to host:port within the hints' connect time-out, applying the hints; with `tls`,
    /// then runs the handshake, each of its waits bounded by `handshakeWaitMs`, checking the
    /// server's certificate chain against the context's roots and its name against `host`
    /// (CertificateRefused, naming the check that failed). `cancel` ends the attempt early
    /// (ConnectCancelled).
    static std::unique_ptr<ClientSocket> connect(const std::string& host, int32_t port, const doz::net::SocketHints& hints,
                                                 ssl_ctx_st* tls, int32_t handshakeWaitMs, Waker& cancel);
    ~ClientSocket();
    ClientSocket(const ClientSocket&) = delete;
    ClientSocket& operator=(const ClientSocket&) = delete;

    /// Reads at most `into.size()` bytes, waiting at most timeoutMs: the count read, 0 when the
    /// wait ended without data (time-out, or a wake-up of `waker`), -1 at the end of the stream.
    int32_t read(std::span<uint8_t> into, int32_t timeoutMs, Waker* waker);
    /// Writes every byte, waiting as long as the peer takes to accept them.
    void write(std::span<const uint8_t> bytes);
    /// Ends every wait under way and fails later reads and writes; any thread.
    void shutdown();

private:
    ClientSocket(int fd, ssl_st* ssl);
    /// Waits for `events` on the socket, at most timeoutMs (negative: no limit); false when the
    /// time ran out or the waker woke it. Throws once the socket is shut down.
    bool wait(short events, int32_t timeoutMs, Waker* waker);

    int fd_;
    ssl_st* ssl_;
    Waker closed_;
    std::atomic<bool> shutDown_{false};
    std::mutex tlsLock_;
};

/// Keeps the calling thread from being killed by a write to a socket its peer has closed (the TLS
/// library writes without asking for that): the write fails with EPIPE instead. Call it at the
/// start of every thread that connects, reads or writes.
void ignoreBrokenPipesOnThisThread();

/// A client TLS context: TLS 1.2 or newer, peer verification on, trusting the PEM file given or,
/// when it is empty, the system's store, and besides them the roots of the PEM text
/// `additionalCertificates` (read once by whoever configures the connection) when it holds any.
/// IOException when the roots cannot be loaded, or when that text holds no certificate.
ssl_ctx_st* newClientTlsContext(const std::string& trustedCertificatesFile,
                                const std::string& additionalCertificates = {});
void freeTlsContext(ssl_ctx_st* context);

}  // namespace nubo::wrappers
