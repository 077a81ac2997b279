/*
 * Accepts links on one thread and gives each a thread of its own, which does the handshake, cuts
 * the incoming bytes into frames and writes the replies. Callers on other threads move no data on
 * a link themselves: they change flags or fill an outbox under mutex_, then write to an eventfd
 * where a sleeping thread has to look again. Frames and finished links are recorded under the same
 * mutex and announced through changed_, on which the wait methods sleep. stop() raises stopping_
 * and wakes the threads before it joins them, since their polls have no time limit.
 */
#include "support/LoopbackFrameServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <openssl/err.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <deque>
#include <stdexcept>

namespace doz::support {

namespace {

// Adds 1 to an eventfd's counter, which makes it readable and so ends a poll on it. Wakes that
// come before the next drain merge into one, so a woken thread must look at the shared state again
// and not count wake-ups.
void wake(int fd) {
    const uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(fd, &one, sizeof one);
}

// The TLS library writes without MSG_NOSIGNAL: a write to a closed peer must fail, not kill.
void ignoreBrokenPipes() {
    // The mask belongs to the calling thread alone, so each connection thread has to set it before
    // its first TLS write.
    sigset_t brokenPipe;
    sigemptyset(&brokenPipe);
    sigaddset(&brokenPipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &brokenPipe, nullptr);
}

// Reads the counter back to zero so that the next poll can sleep. The descriptors drained here are
// non-blocking: with no wake waiting, the read fails at once instead of hanging.
void drain(int fd) {
    uint64_t count = 0;
    [[maybe_unused]] const ssize_t read = ::read(fd, &count, sizeof count);
}

}  // namespace

// The state of one link, shared by its serving thread and the server's live_ list. Since live_
// keeps its entry until stop() has joined the threads, the descriptors stay open, and their
// numbers cannot be reused, while other threads may still shut them down or wake them.
struct LoopbackFrameServer::Connection {
    ~Connection() {
        // SSL_set_fd leaves the socket's ownership here, so the socket is closed separately, after
        // the TLS object that uses it.
        if (ssl != nullptr) SSL_free(ssl);
        if (fd >= 0) ::close(fd);
        ::close(wakeFd);
    }

    int fd = -1;
    int wakeFd = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    SSL* ssl = nullptr;
    // Guarded by the server's mutex.
    std::deque<std::string> outbox;
    // Set by the serving thread when it ends, or by dropConnections() and stop() to make it end.
    // sendRaw() passes over links marked so.
    bool closed = false;
};

LoopbackFrameServer::LoopbackFrameServer(int32_t port) { start(port); }

LoopbackFrameServer::LoopbackFrameServer(const TestCertificate& certificate, int32_t port)
    : tls_(TestCertificateAuthority::serverContext(certificate)) {
    // Partial writes let SSL_write_ex report success after part of a piece, and writeAll continues
    // from the count it gets.
    SSL_CTX_set_mode(tls_.get(), SSL_MODE_ENABLE_PARTIAL_WRITE | SSL_MODE_ACCEPT_MOVING_WRITE_BUFFER);
    start(port);
}

LoopbackFrameServer::~LoopbackFrameServer() { stop(); }

// Writes the length with the highest byte first: a payload of 258 bytes gets the header 00 00 01
// 02, as 258 is 1 * 256 + 2. The length covers the payload only, not the 4 header bytes. An empty
// payload gives a frame of just four zero bytes.
std::string LoopbackFrameServer::frame(std::string_view payload) {
    const auto length = static_cast<uint32_t>(payload.size());
    std::string bytes{static_cast<char>(length >> 24), static_cast<char>(length >> 16), static_cast<char>(length >> 8),
                      static_cast<char>(length)};
    bytes += payload;
    return bytes;
}

void LoopbackFrameServer::start(int32_t port) {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    wakeFd_ = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (listenFd_ < 0 || wakeFd_ < 0) throw std::runtime_error("frame server: socket failed");
    const int on = 1;
    ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || ::listen(listenFd_, 16) != 0) {
        throw std::runtime_error(std::string("frame server: bind failed: ") + std::strerror(errno));
    }
    // With port 0 the kernel chose the number at bind, so it is read back here. This comes before
    // the thread starts, and port_ is not written again, which is why port() can read it without
    // the lock.
    socklen_t length = sizeof address;
    ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    acceptThread_ = std::thread([this] { acceptLoop(); });
}

// Runs until wakeFd_ becomes readable. That descriptor is not drained here, so one wake from
// stop() is enough even when it comes before the poll.
void LoopbackFrameServer::acceptLoop() {
    for (;;) {
        pollfd fds[2] = {{listenFd_, POLLIN, 0}, {wakeFd_, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0 && errno != EINTR) return;
        if (fds[1].revents != 0) return;
        // Reached after an interrupted poll, where neither descriptor reported anything.
        if (fds[0].revents == 0) continue;
        // The accepted socket is non-blocking because its thread must also react to wake-ups: it
        // may sleep in poll, but not inside a read, a write or a handshake.
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) continue;
        // Without this the kernel could hold back small writes and join them, which would undo the
        // separate pieces a test asks for in sendRaw().
        const int on = 1;
        ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        auto connection = std::make_shared<Connection>();
        connection->fd = fd;
        std::lock_guard<std::mutex> guard(mutex_);
        // Checked under the lock that stop() holds while it takes threads_ away, so no thread can
        // be added that stop() would not join. The connection has no other owner yet, and its
        // destructor closes the socket.
        if (stopping_) return;
        live_.push_back(connection);
        threads_.emplace_back([this, connection] { serve(connection); });
    }
}

// Handshake first, then a loop that on each round looks at the flags, then the outbox, then the
// socket. Only this thread uses the link's SSL object, so that object needs no lock.
void LoopbackFrameServer::serve(std::shared_ptr<Connection> connection) {
    ignoreBrokenPipes();
    // Waits for the socket or a wake-up; false once the link is to end.
    auto waitFor = [&](short events) {
        pollfd fds[2] = {{connection->fd, events, 0}, {connection->wakeFd, POLLIN, 0}};
        ::poll(fds, 2, -1);
        // Drained before the flags are read. In the opposite order, a wake sent between the two
        // steps would be swallowed and its change missed until some other event.
        drain(connection->wakeFd);
        std::lock_guard<std::mutex> guard(mutex_);
        return !stopping_ && !connection->closed;
    };
    auto stalled = [&] {
        std::lock_guard<std::mutex> guard(mutex_);
        return stalled_;
    };
    auto over = [&] {
        std::lock_guard<std::mutex> guard(mutex_);
        return stopping_ || connection->closed;
    };

    if (tls_) {
        connection->ssl = SSL_new(tls_.get());
        SSL_set_fd(connection->ssl, connection->fd);
        for (;;) {
            if (over()) return;
            // Only the wake-up descriptor is polled while stalled. Polling the socket too would
            // return at once, again and again, as soon as the client had sent something.
            if (stalled()) {
                pollfd wakeOnly{connection->wakeFd, POLLIN, 0};
                ::poll(&wakeOnly, 1, -1);
                drain(connection->wakeFd);
                continue;
            }
            // SSL_get_error also looks at this thread's error queue, so an old entry left there
            // could make a mere "try again" look like a failure.
            ERR_clear_error();
            const int result = SSL_accept(connection->ssl);
            if (result == 1) break;
            const int error = SSL_get_error(connection->ssl, result);
            if (error != SSL_ERROR_WANT_READ && error != SSL_ERROR_WANT_WRITE) return;
            // A non-blocking handshake stops whenever it needs the peer. The error tells which
            // direction to wait for, and SSL_accept then resumes where it stopped.
            if (!waitFor(error == SSL_ERROR_WANT_READ ? POLLIN : POLLOUT)) return;
        }
    }
    {
        std::lock_guard<std::mutex> guard(mutex_);
        ++connections_;
    }
    changed_.notify_all();

    // Reads what is there: the count, 0 when nothing is, -1 at the end or on a failure.
    auto readSome = [&](char* into, size_t size) -> ssize_t {
        if (connection->ssl != nullptr) {
            ERR_clear_error();
            size_t count = 0;
            if (SSL_read_ex(connection->ssl, into, size, &count) == 1) return static_cast<ssize_t>(count);
            const int error = SSL_get_error(connection->ssl, 0);
            return error == SSL_ERROR_WANT_READ || error == SSL_ERROR_WANT_WRITE ? 0 : -1;
        }
        const ssize_t count = ::recv(connection->fd, into, size, 0);
        // A recv of 0 means the peer has closed its side, so it falls through to -1, while an
        // empty but open socket gives 0.
        if (count > 0) return count;
        return count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) ? 0 : -1;
    };
    // Writes one piece whole; false on a failure.
    auto writeAll = [&](const std::string& piece) {
        size_t written = 0;
        while (written < piece.size()) {
            ssize_t count;
            if (connection->ssl != nullptr) {
                ERR_clear_error();
                size_t n = 0;
                count = SSL_write_ex(connection->ssl, piece.data() + written, piece.size() - written, &n) == 1
                            ? static_cast<ssize_t>(n)
                            : 0;
                if (count == 0) {
                    const int error = SSL_get_error(connection->ssl, 0);
                    if (error != SSL_ERROR_WANT_WRITE && error != SSL_ERROR_WANT_READ) return false;
                }
            } else {
                count = ::send(connection->fd, piece.data() + written, piece.size() - written, MSG_NOSIGNAL);
                if (count < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) return false;
                if (count < 0) count = 0;
            }
            // A count of 0 means that nothing could be taken now: the loop sleeps until there is
            // room and offers the same bytes again. A stop or a dropped link ends the wait, and
            // with it the write.
            written += static_cast<size_t>(count);
            if (count == 0 && !waitFor(POLLOUT)) return false;
        }
        return true;
    };

    // Bytes received but not yet cut into frames. It outlives the single read, because a frame may
    // arrive in several parts.
    std::string pending;
    char buffer[16384];
    for (;;) {
        bool isStalled;
        bool hasOutput;
        {
            std::lock_guard<std::mutex> guard(mutex_);
            if (stopping_ || connection->closed) break;
            isStalled = stalled_;
            hasOutput = !connection->outbox.empty();
        }
        if (isStalled) {
            pollfd wakeOnly{connection->wakeFd, POLLIN, 0};
            ::poll(&wakeOnly, 1, -1);
            drain(connection->wakeFd);
            continue;
        }
        if (hasOutput) {
            std::deque<std::string> pieces;
            {
                std::lock_guard<std::mutex> guard(mutex_);
                // Taking the whole queue at once keeps the order of the pieces and lets the slow
                // writing happen without the lock, so callers can go on queueing.
                pieces.swap(connection->outbox);
            }
            bool ok = true;
            // After the first failure the remaining pieces are skipped, as ok is tested before
            // writeAll is called.
            for (const std::string& piece : pieces) ok = ok && writeAll(piece);
            if (!ok) break;
            continue;
        }
        // Bytes the TLS library has already decrypted no longer make the socket readable. Polling
        // while some are left could sleep although there is data to read.
        const bool buffered = connection->ssl != nullptr && SSL_pending(connection->ssl) > 0;
        if (!buffered && !waitFor(POLLIN)) break;
        const ssize_t count = readSome(buffer, sizeof buffer);
        if (count < 0) break;
        pending.append(buffer, static_cast<size_t>(count));
        // One read may hold several frames or only part of one. The frame 00 00 00 03 'a' 'b' 'c'
        // takes 7 bytes: with 6 of them here the inner check breaks and keeps them for the next
        // read.
        while (pending.size() >= 4) {
            // Each byte goes through uint8_t first, since a plain char of 0x80 or more can be
            // negative and would set the higher bits too.
            const uint32_t length = (static_cast<uint32_t>(static_cast<uint8_t>(pending[0])) << 24) |
                                    (static_cast<uint32_t>(static_cast<uint8_t>(pending[1])) << 16) |
                                    (static_cast<uint32_t>(static_cast<uint8_t>(pending[2])) << 8) |
                                    static_cast<uint32_t>(static_cast<uint8_t>(pending[3]));
            if (pending.size() < 4 + static_cast<size_t>(length)) break;
            std::string payload = pending.substr(4, length);
            pending.erase(0, 4 + static_cast<size_t>(length));
            std::function<void()> listener;
            {
                std::lock_guard<std::mutex> guard(mutex_);
                received_.push_back(payload);
                // The echo needs no wake: this same thread looks at the outbox again before it
                // next sleeps.
                if (echo_) connection->outbox.push_back(frame(payload));
                // Copied so that it can be called without the lock. A listener may therefore call
                // the server's locking methods, but not stop(), which would make this thread join
                // itself.
                listener = frameListener_;
            }
            changed_.notify_all();
            if (listener) listener();
        }
    }
    std::lock_guard<std::mutex> guard(mutex_);
    connection->closed = true;
    ::shutdown(connection->fd, SHUT_RDWR);
}

void LoopbackFrameServer::setFrameListener(std::function<void()> listener) {
    std::lock_guard<std::mutex> guard(mutex_);
    frameListener_ = std::move(listener);
}

void LoopbackFrameServer::setEcho(bool echo) {
    std::lock_guard<std::mutex> guard(mutex_);
    echo_ = echo;
}

void LoopbackFrameServer::setStalled(bool stalled) {
    std::lock_guard<std::mutex> guard(mutex_);
    stalled_ = stalled;
    // A thread asleep on a stall polls nothing but its wake-up descriptor, so releasing the stall
    // depends on this.
    for (const auto& connection : live_) wake(connection->wakeFd);
}

bool LoopbackFrameServer::sendRaw(std::string bytes, size_t pieceSize) {
    std::lock_guard<std::mutex> guard(mutex_);
    for (auto it = live_.rbegin(); it != live_.rend(); ++it) {
        Connection& connection = **it;
        if (connection.closed) continue;
        if (pieceSize == 0) pieceSize = bytes.size();
        // Ten bytes with a pieceSize of 4 are queued as 4, 4 and 2. Empty input queues nothing,
        // yet still returns true when there is a live link.
        for (size_t at = 0; at < bytes.size(); at += pieceSize) connection.outbox.push_back(bytes.substr(at, pieceSize));
        wake(connection.wakeFd);
        return true;
    }
    return false;
}

void LoopbackFrameServer::dropConnections() {
    std::lock_guard<std::mutex> guard(mutex_);
    for (const auto& connection : live_) {
        if (connection->closed) continue;
        connection->closed = true;
        ::shutdown(connection->fd, SHUT_RDWR);
        wake(connection->wakeFd);
    }
}

int32_t LoopbackFrameServer::connections() const {
    std::lock_guard<std::mutex> guard(mutex_);
    return connections_;
}

std::vector<std::string> LoopbackFrameServer::received() const {
    std::lock_guard<std::mutex> guard(mutex_);
    return received_;
}

bool LoopbackFrameServer::waitForConnections(int32_t count) const {
    std::unique_lock<std::mutex> guard(mutex_);
    return changed_.wait_for(guard, std::chrono::seconds(20), [&] { return connections_ >= count; });
}

bool LoopbackFrameServer::waitForFrames(size_t count) const {
    std::unique_lock<std::mutex> guard(mutex_);
    return changed_.wait_for(guard, std::chrono::seconds(20), [&] { return received_.size() >= count; });
}

void LoopbackFrameServer::stop() {
    std::vector<std::thread> threads;
    {
        std::lock_guard<std::mutex> guard(mutex_);
        if (stopping_) return;
        stopping_ = true;
        for (const auto& connection : live_) {
            connection->closed = true;
            ::shutdown(connection->fd, SHUT_RDWR);
            wake(connection->wakeFd);
        }
        // Moved out so that the joins below run without the lock, which the connection threads
        // need in order to finish.
        threads.swap(threads_);
    }
    wake(wakeFd_);
    if (acceptThread_.joinable()) acceptThread_.join();
    for (std::thread& thread : threads) thread.join();
    {
        // Only now, with the threads joined, may the connections go: dropping the last reference
        // closes their descriptors.
        std::lock_guard<std::mutex> guard(mutex_);
        live_.clear();
    }
    ::close(listenFd_);
    ::close(wakeFd_);
    changed_.notify_all();
}

int32_t unusedLoopbackPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // Binding is enough to be given a port. The socket never listens, so no connection can be left
    // over on it.
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        throw std::runtime_error("no free loopback port");
    }
    ::close(fd);
    return ntohs(address.sin_port);
}

}  // namespace doz::support
