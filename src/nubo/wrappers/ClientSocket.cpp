/*
 * Opens TCP connections, with TLS on top when a context is given, and offers reads with a time-out
 * and writes that finish or throw. Sockets are non-blocking, so waiting happens in poll(), which
 * also watches an eventfd: a Waker cancels a connect or interrupts a read, and shutdown() ends
 * waiting reads and writes from another thread. The reader and the writer share one TLS session,
 * so tlsLock_ guards each call into it but is released before waiting.
 */
#include "nubo/wrappers/ClientSocket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "doz/io/IOException.h"
#include "doz/net/NetStdSocketImpl.h"
#include "doz/net/SocketHints.h"
#include "platform/http/TrustedRoots.h"

namespace nubo::wrappers {
namespace {

using doz::io::IOException;
using Clock = std::chrono::steady_clock;

// Clamped at 0 because poll() takes a negative time-out as "wait for ever". Part milliseconds are
// cut off, so 0.9 ms left counts as 0.
int32_t millisLeft(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int32_t>(left) : 0;
}

std::string tlsErrorText() {
    // Takes the oldest entry off this thread's error queue.
    const unsigned long error = ERR_get_error();
    if (error == 0) return "unknown error";
    char text[256];
    ERR_error_string_n(error, text, sizeof text);
    return text;
}

// The failure of a TLS call: the library's reason, or the system's for a failed system call.
IOException tlsFailure(const char* what, int error) {
    // An empty queue means the reason is in errno. If that is 0 too, ECONNRESET stands in, so the
    // message still names a failure.
    if (error == SSL_ERROR_SYSCALL && ERR_peek_error() == 0) {
        return IOException(doz::io::errnoMessage(what, errno != 0 ? errno : ECONNRESET));
    }
    return IOException(std::string(what) + ": " + tlsErrorText());
}

bool isAddress(const std::string& host) {
    // The 16 bytes of an IPv6 address also have room for the 4 of an IPv4 one; only the success of
    // parsing matters.
    in6_addr address{};
    return ::inet_pton(AF_INET, host.c_str(), &address) == 1 || ::inet_pton(AF_INET6, host.c_str(), &address) == 1;
}

// Closes a descriptor unless released.
class FdGuard {
public:
    explicit FdGuard(int fd) : fd_(fd) {}
    ~FdGuard() {
        if (fd_ >= 0) ::close(fd_);
    }
    FdGuard(const FdGuard&) = delete;
    FdGuard& operator=(const FdGuard&) = delete;
    int get() const { return fd_; }
    int release() {
        const int fd = fd_;
        // A negative value makes the destructor leave the descriptor to its new owner.
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

// Waits for `events` on fd or for the cancel signal; 1 ready, 0 time-out, throws when cancelled.
int waitOrCancel(int fd, short events, int32_t timeoutMs, Waker& cancel) {
    pollfd fds[2] = {{fd, events, 0}, {cancel.fd(), POLLIN, 0}};
    int result;
    do {
        result = ::poll(fds, 2, timeoutMs);
    } while (result < 0 && errno == EINTR);
    if (result < 0) throw IOException(doz::io::errnoMessage("Wait failed", errno));
    // Looked at before the result, so a cancel wins even when fd is ready too. The signal is not
    // drained and stays set for later waits.
    if (fds[1].revents != 0) throw ConnectCancelled();
    return result;
}

// Connects a non-blocking socket to one address within the time left; 0 or the failure's errno.
int connectOne(int fd, const addrinfo& address, Clock::time_point deadline, Waker& cancel) {
    if (::connect(fd, address.ai_addr, address.ai_addrlen) == 0) return 0;
    // EINPROGRESS is the normal start of a non-blocking connect; any other error is final for this
    // address.
    if (errno != EINPROGRESS) return errno;
    if (waitOrCancel(fd, POLLOUT, millisLeft(deadline), cancel) == 0) return ETIMEDOUT;
    // A writable socket only says that the attempt has ended; SO_ERROR tells whether it succeeded,
    // with 0 for success.
    int error = 0;
    socklen_t length = sizeof error;
    if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0) return errno;
    return error;
}

// Why the server's certificate was refused: the verifier's reason, and for a certificate made
// out to other names, which name it lacks.
std::string refusalReason(long verification, const std::string& host) {
    std::string reason = X509_verify_cert_error_string(verification);
    if (verification == X509_V_ERR_HOSTNAME_MISMATCH || verification == X509_V_ERR_IP_ADDRESS_MISMATCH) {
        reason += " (it does not name " + host + ")";
    }
    return reason;
}

void handshake(SSL* ssl, int fd, const std::string& host, int32_t waitMs, Waker& cancel) {
    for (;;) {
        // SSL_get_error also looks at this thread's error queue, so an entry left by an earlier
        // call would distort its answer.
        ERR_clear_error();
        const int result = SSL_connect(ssl);
        if (result == 1) return;
        const int error = SSL_get_error(ssl, result);
        if (error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE) {
            // The handshake may need either direction at any step. waitMs limits each wait afresh,
            // not the handshake as a whole: with 5000, two waits of 3000 ms each pass.
            if (waitOrCancel(fd, error == SSL_ERROR_WANT_READ ? POLLIN : POLLOUT, waitMs, cancel) == 0) {
                throw IOException("TLS handshake timed out");
            }
            continue;
        }
        // A refused certificate surfaces as a general TLS error, so the verifier's result is asked
        // first to throw the more specific type.
        const long verification = SSL_get_verify_result(ssl);
        if (verification != X509_V_OK) {
            throw CertificateRefused("TLS handshake failed: server certificate refused: " + refusalReason(verification, host));
        }
        throw IOException("TLS handshake failed: " + tlsErrorText());
    }
}

}  // namespace

// The eventfd is a counter that polls readable while above 0. Being non-blocking, it lets drain()
// return at once when nothing was signalled.
Waker::Waker() : fd_(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {
    if (fd_ < 0) throw IOException(doz::io::errnoMessage("Cannot make a wake-up signal", errno));
}

Waker::~Waker() { ::close(fd_); }

void Waker::wake() {
    // Wakes add up: three before a drain() leave the counter at 3, and one drain() clears them
    // all. A write fails for a full counter, but then the signal is already set.
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(fd_, &one, sizeof one);
}

void Waker::drain() {
    uint64_t count = 0;
    [[maybe_unused]] const ssize_t read = ::read(fd_, &count, sizeof count);
}

bool Waker::await(int32_t milliseconds) const {
    // A fixed deadline keeps interrupted polls from lengthening the wait. The signal is not
    // consumed, so a second await() returns true at once unless drain() ran.
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(milliseconds);
    pollfd woken{fd_, POLLIN, 0};
    for (;;) {
        const int result = ::poll(&woken, 1, millisLeft(deadline));
        if (result >= 0 || errno != EINTR) return result > 0;
    }
}

ClientSocket::ClientSocket(int fd, ssl_st* ssl) : fd_(fd), ssl_(ssl) {}

ClientSocket::~ClientSocket() {
    if (ssl_ != nullptr) {
        ERR_clear_error();
        // Sends the closing alert without waiting for the peer's. SSL_free leaves the descriptor
        // open because SSL_set_fd does not pass on ownership, hence the separate close.
        SSL_shutdown(ssl_);
        SSL_free(ssl_);
    }
    ::close(fd_);
}

std::unique_ptr<ClientSocket> ClientSocket::connect(const std::string& host, int32_t port,
                                                    const doz::net::SocketHints& hints, ssl_ctx_st* tls,
                                                    int32_t handshakeWaitMs, Waker& cancel) {
    const std::string endpoint = host + ":" + std::to_string(port);
    if (host.empty() || port < 1 || port > 65535) throw IOException("Invalid endpoint: " + endpoint);
    addrinfo wanted{};
    wanted.ai_family = AF_UNSPEC;
    wanted.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const int lookup = ::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &wanted, &found);
    if (lookup != 0) throw IOException("Unknown host: " + host + " (" + ::gai_strerror(lookup) + ")");
    std::unique_ptr<addrinfo, void (*)(addrinfo*)> addresses(found, ::freeaddrinfo);

    // Starts after the name lookup and is shared by all addresses: with 10000 ms, a first address
    // that fails after 4000 leaves 6000 for the rest.
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(hints.connectTimeout);
    int lastError = ECONNREFUSED;
    for (const addrinfo* address = addresses.get(); address != nullptr; address = address->ai_next) {
        // Closes the socket on each `continue` and each throw below, until release() hands it on.
        FdGuard fd(::socket(address->ai_family, SOCK_STREAM | SOCK_CLOEXEC, 0));
        if (fd.get() < 0) {
            lastError = errno;
            continue;
        }
        doz::net::NetStdSocketImpl::applyHints(fd.get(), hints);
        const int flags = ::fcntl(fd.get(), F_GETFL);
        if (flags < 0 || ::fcntl(fd.get(), F_SETFL, flags | O_NONBLOCK) != 0) {
            lastError = errno;
            continue;
        }
        // A cancel leaves the loop as an exception instead of moving on to the next address.
        lastError = connectOne(fd.get(), *address, deadline, cancel);
        if (lastError != 0) continue;
        if (tls == nullptr) return std::unique_ptr<ClientSocket>(new ClientSocket(fd.release(), nullptr));

        // From here on a failure throws: only failed sockets and TCP connects fall through to the
        // next address.
        SSL* ssl = SSL_new(tls);
        if (ssl == nullptr) throw IOException("TLS session failed: " + tlsErrorText());
        // Declared after the guard, so on a throw the session is freed before its descriptor is
        // closed.
        std::unique_ptr<SSL, void (*)(SSL*)> session(ssl, SSL_free);
        SSL_set_fd(ssl, fd.get());
        // Ties the certificate to this host; without it any certificate with a valid chain would
        // pass. An address is matched against the certificate's IP entries. A name is also sent as
        // SNI, which does not allow literal addresses.
        const bool named = isAddress(host) ? X509_VERIFY_PARAM_set1_ip_asc(SSL_get0_param(ssl), host.c_str()) == 1
                                           : SSL_set_tlsext_host_name(ssl, host.c_str()) == 1 &&
                                                 SSL_set1_host(ssl, host.c_str()) == 1;
        if (!named) throw IOException("TLS host name not accepted: " + host);
        handshake(ssl, fd.get(), host, handshakeWaitMs, cancel);
        return std::unique_ptr<ClientSocket>(new ClientSocket(fd.release(), session.release()));
    }
    // The cause holds the error of the last address tried; those of earlier addresses are dropped.
    throw IOException("Error making a socket connection to " + endpoint,
                      std::make_exception_ptr(IOException(doz::io::errnoMessage("Connect failed", lastError))));
}

bool ClientSocket::wait(short events, int32_t timeoutMs, Waker* waker) {
    // poll() skips a negative descriptor, so a null waker simply leaves its slot silent.
    pollfd fds[3] = {{fd_, events, 0}, {closed_.fd(), POLLIN, 0}, {waker != nullptr ? waker->fd() : -1, POLLIN, 0}};
    const int result = ::poll(fds, 3, timeoutMs);
    // An interrupted poll passes as true below, and the caller just tries its transfer again.
    if (result < 0 && errno != EINTR) throw IOException(doz::io::errnoMessage("Wait failed", errno));
    if (fds[1].revents != 0 || shutDown_) throw IOException("Socket closed");
    // A wake wins over ready data: it is consumed and false returned, while the data stays for the
    // next read.
    if (waker != nullptr && fds[2].revents != 0) {
        waker->drain();
        return false;
    }
    return result != 0;
}

// Gives the byte count, -1 at the end of the stream, or 0 after a time-out or a wake. It tries
// before it waits, because the TLS session may hold decrypted bytes while the socket itself is
// quiet. A time-out of 0 therefore means one attempt without waiting.
int32_t ClientSocket::read(std::span<uint8_t> into, int32_t timeoutMs, Waker* waker) {
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (shutDown_) throw IOException("Socket closed");
        short events = POLLIN;
        if (ssl_ != nullptr) {
            std::lock_guard guard(tlsLock_);
            ERR_clear_error();
            size_t count = 0;
            const int result = SSL_read_ex(ssl_, into.data(), into.size(), &count);
            if (result == 1) return static_cast<int32_t>(count);
            const int error = SSL_get_error(ssl_, result);
            if (error == SSL_ERROR_ZERO_RETURN) return -1;
            // TLS may have to send protocol data before it can read on, so the wait then is for
            // room to write.
            if (error == SSL_ERROR_WANT_WRITE) {
                events = POLLOUT;
            } else if (error != SSL_ERROR_WANT_READ) {
                throw tlsFailure("TLS read failed", error);
            }
        } else {
            const ssize_t count = ::recv(fd_, into.data(), into.size(), MSG_DONTWAIT);
            if (count > 0) return static_cast<int32_t>(count);
            // `into` must not be empty: recv() gives 0 for an empty buffer too, which would pass
            // for the end of the stream.
            if (count == 0) return -1;
            if (errno == EINTR) continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK) throw IOException(doz::io::errnoMessage("Read failed", errno));
        }
        const int32_t left = millisLeft(deadline);
        if (left == 0 || !wait(events, left, waker)) return 0;
    }
}

// Returns once all bytes are handed over, with no time-out of its own; shutdown() from another
// thread ends it with an exception. After a throw, part of the bytes may already have been sent.
void ClientSocket::write(std::span<const uint8_t> bytes) {
    size_t written = 0;
    while (written < bytes.size()) {
        if (shutDown_) throw IOException("Socket closed");
        short events = POLLOUT;
        if (ssl_ != nullptr) {
            std::lock_guard guard(tlsLock_);
            ERR_clear_error();
            size_t count = 0;
            const int result = SSL_write_ex(ssl_, bytes.data() + written, bytes.size() - written, &count);
            if (result == 1) {
                // Partial writes are normal: if 4096 of 10000 bytes were taken, the next round
                // offers 5904 from offset 4096.
                written += count;
                continue;
            }
            const int error = SSL_get_error(ssl_, result);
            if (error == SSL_ERROR_WANT_READ) {
                events = POLLIN;
            } else if (error != SSL_ERROR_WANT_WRITE) {
                throw tlsFailure("TLS write failed", error);
            }
        } else {
            // MSG_NOSIGNAL turns a broken connection into EPIPE instead of a SIGPIPE that could
            // end the process.
            const ssize_t count = ::send(fd_, bytes.data() + written, bytes.size() - written, MSG_NOSIGNAL | MSG_DONTWAIT);
            if (count > 0) {
                written += static_cast<size_t>(count);
                continue;
            }
            if (count < 0 && errno == EINTR) continue;
            if (count < 0 && errno != EAGAIN && errno != EWOULDBLOCK) {
                throw IOException(doz::io::errnoMessage("Write failed", errno));
            }
        }
        // Data the session waits for may be taken by the reader meanwhile: look again soon.
        wait(events, events == POLLIN ? 50 : -1, nullptr);
    }
}

void ClientSocket::shutdown() {
    // Set before the wake, so that a thread roused from poll() finds it; threads not waiting see
    // it at their next check. The descriptor stays open until the destructor, so its number cannot
    // be reused under a running read.
    shutDown_ = true;
    closed_.wake();
}

// Needed on threads that use TLS, since OpenSSL writes to the socket without MSG_NOSIGNAL. With
// the signal blocked, such a write fails with EPIPE.
void ignoreBrokenPipesOnThisThread() {
    sigset_t brokenPipe;
    sigemptyset(&brokenPipe);
    sigaddset(&brokenPipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &brokenPipe, nullptr);
}

// The caller owns the result and releases it with freeTlsContext(). The raw pointer has no guard,
// so each failure path frees it before throwing.
ssl_ctx_st* newClientTlsContext(const std::string& trustedCertificatesFile, const std::string& additionalCertificates) {
    SSL_CTX* context = SSL_CTX_new(TLS_client_method());
    if (context == nullptr) throw IOException("TLS context failed: " + tlsErrorText());
    SSL_CTX_set_min_proto_version(context, TLS1_2_VERSION);
    // Makes a client abort the handshake when the server's certificate fails verification.
    SSL_CTX_set_verify(context, SSL_VERIFY_PEER, nullptr);
    // Partial writes let SSL_write_ex return after a record, so write() gives up the lock between
    // records. The moving buffer allows a retry from another address, which OpenSSL otherwise
    // reports as an error.
    SSL_CTX_set_mode(context, SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
    // A peer that closes without the TLS closing alert then counts as a normal end, which read()
    // gives as -1.
    SSL_CTX_set_options(context, SSL_OP_IGNORE_UNEXPECTED_EOF);
    const int loaded = trustedCertificatesFile.empty()
                           ? SSL_CTX_set_default_verify_paths(context)
                           : SSL_CTX_load_verify_locations(context, trustedCertificatesFile.c_str(), nullptr);
    if (loaded != 1) {
        SSL_CTX_free(context);
        throw IOException("Cannot load trusted certificates: " +
                          (trustedCertificatesFile.empty() ? std::string("system store") : trustedCertificatesFile));
    }
    // More roots in the same store, from text in memory: the checks stay what they are.
    if (!additionalCertificates.empty()) {
        const int32_t added = platform::http::addTrustedRoots(SSL_CTX_get_cert_store(context), additionalCertificates);
        // Text that adds nothing is an error even though the main store has loaded.
        if (added == 0) {
            SSL_CTX_free(context);
            throw IOException("Cannot load trusted certificates: the added authorities hold no certificate");
        }
    }
    return context;
}

void freeTlsContext(ssl_ctx_st* context) { SSL_CTX_free(context); }

}  // namespace nubo::wrappers
