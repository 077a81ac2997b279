/*
 * Connects or adopts a TCP socket and offers it as an input and an output stream. The descriptor
 * lives in the atomic `socket`, -1 meaning closed, and both streams load it afresh on each call,
 * so a close through any of them or through dispose() is seen by all. Hints are applied before the
 * descriptor is published, so a socket whose hints were rejected never becomes usable. Inside,
 * failures are I/O or argument exceptions; the public constructors and methods wrap them, while
 * the streams raise them as they are.
 */
#include "doz/net/NetStdSocketImpl.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

#include "doz/io/IOException.h"
#include "doz/io/InputStream.h"
#include "doz/io/OutputStream.h"
#include "doz/net/SocketHints.h"
#include "doz/utils/detail/Throw.h"

namespace doz::net {

namespace {

using utils::throwIllegalArgumentException;
using utils::throwRarIvedeziZeredoruv;

void setOption(int fd, int level, int name, const void* value, socklen_t length, const char* what) {
    if (::setsockopt(fd, level, name, value, length) != 0) throw io::IOException(io::errnoMessage(what, errno));
}

void setIntOption(int fd, int level, int name, int value, const char* what) {
    setOption(fd, level, name, &value, sizeof value, what);
}

// applyHints needs the family because IPv4 and IPv6 set the traffic class through different
// options.
int socketFamily(int fd) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    if (::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        throw io::IOException(io::errnoMessage("Cannot read the socket's address", errno));
    }
    return address.ss_family;
}

// IPv6 hosts are put in brackets, since their own colons would otherwise run into the one before
// the port.
std::string endpointText(const sockaddr_storage& address) {
    // Long enough for either family with its terminator, and zeroed, so a failed conversion leaves
    // an empty host rather than garbage.
    char host[INET6_ADDRSTRLEN] = {};
    if (address.ss_family == AF_INET6) {
        const auto& v6 = reinterpret_cast<const sockaddr_in6&>(address);
        ::inet_ntop(AF_INET6, &v6.sin6_addr, host, sizeof host);
        return std::string("[").append(host).append("]:").append(std::to_string(ntohs(v6.sin6_port)));
    }
    const auto& v4 = reinterpret_cast<const sockaddr_in&>(address);
    ::inet_ntop(AF_INET, &v4.sin_addr, host, sizeof host);
    return std::string(host) + ":" + std::to_string(ntohs(v4.sin_port));
}

std::string peerText(int fd) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    // An unknown peer gives an empty text and no failure: the connection may already be gone, and
    // the address is only information.
    if (::getpeername(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) return "";
    return endpointText(address);
}

// Connects a blocking socket, waiting at most timeoutMs (negative: no limit of our own).
void connectWithin(int fd, const sockaddr* address, socklen_t length, int32_t timeoutMs) {
    if (timeoutMs < 0) {
        int result;
        do {
            result = ::connect(fd, address, length);
        } while (result != 0 && errno == EINTR);
        // An interrupted connect goes on in the background; EISCONN then means it succeeded.
        if (result != 0 && errno != EISCONN) throw io::IOException(io::errnoMessage("Connect failed", errno));
        return;
    }
    // The old flags are put back at the end. The streams rely on a blocking socket: on a
    // non-blocking one recv would report EAGAIN at once, which read() takes for a time-out.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) != 0) {
        throw io::IOException(io::errnoMessage("Connect failed", errno));
    }
    // A connect that succeeds at once skips the waiting altogether.
    if (::connect(fd, address, length) != 0) {
        // Both codes mean that the attempt goes on in the background; anything else is final.
        if (errno != EINPROGRESS && errno != EINTR) throw io::IOException(io::errnoMessage("Connect failed", errno));
        // Fixed once, so that interruptions don't stretch the wait: with 5000 ms and a signal
        // after 2000, the next poll waits about 3000.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            // Stays -1, no limit, when the time-out is 0.
            int waitMs = -1;
            if (timeoutMs > 0) {
                const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                    deadline - std::chrono::steady_clock::now());
                // Clamped at 0, because poll would take a negative number as waiting forever.
                waitMs = static_cast<int>(std::max<int64_t>(0, left.count()));
            }
            pollfd entry{fd, POLLOUT, 0};
            const int ready = ::poll(&entry, 1, waitMs);
            if (ready < 0 && errno == EINTR) continue;
            if (ready < 0) throw io::IOException(io::errnoMessage("Connect failed", errno));
            if (ready == 0) throw io::SocketTimeoutException("Connect timed out");
            break;
        }
        // poll reports the socket as writable after a failed attempt too; only SO_ERROR tells
        // whether the connection was made.
        int error = 0;
        socklen_t errorLength = sizeof error;
        if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &errorLength) != 0) error = errno;
        if (error != 0) throw io::IOException(io::errnoMessage("Connect failed", error));
    }
    // Reached only on success. The failures above leave the socket non-blocking, which doesn't
    // matter as the caller closes it.
    if (::fcntl(fd, F_SETFL, flags) != 0) throw io::IOException(io::errnoMessage("Connect failed", errno));
}

}  // namespace

// Holds a plain reference to its socket, which owns it, so it must not be used after the socket
// object is destroyed.
class NetStdSocketImpl::SocketInputStream : public io::InputStream {
public:
    explicit SocketInputStream(NetStdSocketImpl& owner) : owner_(owner) {}

    using io::InputStream::read;
    // Returns as soon as some bytes are there, from 1 up to count, so callers that need a full
    // buffer must loop. -1 is the end of the stream.
    int32_t read(std::span<uint8_t> buffer, int32_t offset, int32_t count) override {
        io::checkRange(buffer.size(), offset, count);
        // Answered before recv, whose result of 0 would be read as the end of the stream.
        if (count == 0) return 0;
        const int fd = owner_.socket.load();
        if (fd < 0) throw io::IOException("Socket is closed");
        for (;;) {
            const ssize_t n = ::recv(fd, buffer.data() + offset, static_cast<size_t>(count), 0);
            if (n > 0) return static_cast<int32_t>(n);
            // The peer has finished sending, or closeSocket() on another thread has shut the
            // connection down.
            if (n == 0) return -1;
            if (errno == EINTR) continue;
            // On a blocking socket this means that the receive time-out set by applyHints has run
            // out. Nothing was consumed, so the read can be tried again.
            if (errno == EAGAIN || errno == EWOULDBLOCK) throw io::SocketTimeoutException("Read timed out");
            throw io::IOException(io::errnoMessage("Socket read failed", errno));
        }
    }

    // The number of bytes readable without waiting. A closed socket or a failed query gives 0, not
    // an exception, so 0 does not prove that the connection is alive.
    int32_t available() override {
        const int fd = owner_.socket.load();
        int pending = 0;
        if (fd < 0 || ::ioctl(fd, FIONREAD, &pending) != 0) return 0;
        return pending;
    }

    // Closes the whole socket, so the output stream stops working as well.
    void close() override { owner_.closeSocket(); }

private:
    NetStdSocketImpl& owner_;
};

class NetStdSocketImpl::SocketOutputStream : public io::OutputStream {
public:
    explicit SocketOutputStream(NetStdSocketImpl& owner) : owner_(owner) {}

    using io::OutputStream::write;
    // Returns only when all bytes are handed to the system, which does not mean that the peer has
    // them. After a failure, part of the data may already have gone out.
    void write(std::span<const uint8_t> buffer, int32_t offset, int32_t count) override {
        io::checkRange(buffer.size(), offset, count);
        const int fd = owner_.socket.load();
        if (fd < 0) throw io::IOException("Socket is closed");
        size_t sent = 0;
        while (sent < static_cast<size_t>(count)) {
            // send may take less than asked: if 6000 of 10000 bytes go, the next turn starts at
            // offset + 6000 with 4000 left. Without MSG_NOSIGNAL, writing to a connection the peer
            // has closed would raise SIGPIPE, which ends the process by default; with it, the loop
            // gets an error code.
            const ssize_t n = ::send(fd, buffer.data() + offset + sent, static_cast<size_t>(count) - sent, MSG_NOSIGNAL);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) throw io::IOException(io::errnoMessage("Socket write failed", errno));
            sent += static_cast<size_t>(n);
        }
    }

    void close() override { owner_.closeSocket(); }

private:
    NetStdSocketImpl& owner_;
};

// The streams are created first and merely store the reference to this object, so it does not
// matter that the socket isn't open yet. The protocol argument is not used.
NetStdSocketImpl::NetStdSocketImpl(Net::Protocol, const std::string& host, int32_t port, const SocketHints* hints)
    : input_(std::make_unique<SocketInputStream>(*this)), output_(std::make_unique<SocketOutputStream>(*this)) {
    try {
        if (port < 0 || port > 65535) throwIllegalArgumentException("port out of range: " + std::to_string(port));
        addrinfo request{};
        request.ai_family = AF_UNSPEC;
        request.ai_socktype = SOCK_STREAM;
        request.ai_flags = AI_NUMERICSERV;
        addrinfo* found = nullptr;
        const std::string service = std::to_string(port);
        const int resolved = ::getaddrinfo(host.c_str(), service.c_str(), &request, &found);
        if (resolved != 0) throw io::IOException("Unknown host " + host + ": " + ::gai_strerror(resolved));
        std::unique_ptr<addrinfo, void (*)(addrinfo*)> addresses(found, ::freeaddrinfo);

        // Only the failure of the last address tried survives to be reported.
        std::exception_ptr lastFailure;
        // Tries the addresses in the order the resolver gives: if an IPv6 address refuses, a
        // following IPv4 address can still succeed. Each attempt needs a fresh socket, as the
        // family may differ.
        for (const addrinfo* address = found; address != nullptr; address = address->ai_next) {
            const int fd = ::socket(address->ai_family, address->ai_socktype | SOCK_CLOEXEC, address->ai_protocol);
            if (fd < 0) {
                lastFailure = std::make_exception_ptr(io::IOException(io::errnoMessage("Cannot create a socket", errno)));
                continue;
            }
            try {
                // Rejected hints end the attempt at once; another address would reject them too.
                if (hints != nullptr) applyHints(fd, *hints);
            } catch (...) {
                ::close(fd);
                throw;
            }
            try {
                // Without hints -1 leaves the limit to the system. With hints, a time-out of 0
                // waits without limit and a positive one applies to each address anew.
                connectWithin(fd, address->ai_addr, address->ai_addrlen, hints != nullptr ? hints->connectTimeout : -1);
            } catch (...) {
                ::close(fd);
                lastFailure = std::current_exception();
                continue;
            }
            // Published only once connected. Until then the descriptor is local and the handlers
            // above close it.
            socket.store(fd);
            // Remembered now, because the peer can't be asked for once the descriptor is closed.
            remoteAddress_ = peerText(fd);
            return;
        }
        if (!lastFailure) throw io::IOException("No address for host " + host);
        std::rethrow_exception(lastFailure);
    } catch (...) {
        // Rejected hints arrive here already wrapped by applyHints, so their cause is nested two
        // levels deep.
        throwRarIvedeziZeredoruv("Error making a socket connection to " + host + ":" + std::to_string(port),
                                 std::current_exception());
    }
}

// Takes ownership of the descriptor from the first moment and closes it even when it raises;
// accept() relies on this. The error is passed on as applyHints wrapped it.
NetStdSocketImpl::NetStdSocketImpl(int connectedSocket, const SocketHints* hints)
    : input_(std::make_unique<SocketInputStream>(*this)), output_(std::make_unique<SocketOutputStream>(*this)) {
    try {
        if (hints != nullptr) applyHints(connectedSocket, *hints);
    } catch (...) {
        ::close(connectedSocket);
        throw;
    }
    socket.store(connectedSocket);
    remoteAddress_ = peerText(connectedSocket);
}

// Closes without shutdown and ignores errors. After dispose() or a stream's close the value is -1
// and nothing is left to do.
NetStdSocketImpl::~NetStdSocketImpl() {
    const int fd = socket.exchange(-1);
    if (fd >= 0) ::close(fd);
}

// Checks and sets option by option, so a bad value found late leaves the earlier options set. Both
// constructors close the socket in that case. When connecting, this runs before connect, so the
// buffer sizes are in place for the TCP handshake.
void NetStdSocketImpl::applyHints(int fd, const SocketHints& hints) {
    try {
        // The performance preferences have no counterpart in POSIX sockets; the system ignores them.
        if (hints.trafficClass < 0 || hints.trafficClass > 255) {
            throwIllegalArgumentException("traffic class out of range 0 to 255: " + std::to_string(hints.trafficClass));
        }
        if (socketFamily(fd) == AF_INET6) {
            setIntOption(fd, IPPROTO_IPV6, IPV6_TCLASS, hints.trafficClass, "Cannot set the traffic class");
        } else {
            setIntOption(fd, IPPROTO_IP, IP_TOS, hints.trafficClass, "Cannot set the traffic class");
        }
        // No-delay switches off Nagle's algorithm, so small writes go out at once instead of being
        // gathered.
        setIntOption(fd, IPPROTO_TCP, TCP_NODELAY, hints.tcpNoDelay ? 1 : 0, "Cannot set TCP no-delay");
        setIntOption(fd, SOL_SOCKET, SO_KEEPALIVE, hints.keepAlive ? 1 : 0, "Cannot set keep-alive");
        if (hints.sendBufferSize <= 0) {
            throwIllegalArgumentException("send buffer size must be positive: " + std::to_string(hints.sendBufferSize));
        }
        setIntOption(fd, SOL_SOCKET, SO_SNDBUF, hints.sendBufferSize, "Cannot set the send buffer size");
        if (hints.receiveBufferSize <= 0) {
            throwIllegalArgumentException("receive buffer size must be positive: " +
                                          std::to_string(hints.receiveBufferSize));
        }
        setIntOption(fd, SOL_SOCKET, SO_RCVBUF, hints.receiveBufferSize, "Cannot set the receive buffer size");
        // Zeroed means lingering off, and it is set even then, so the result doesn't depend on
        // what the socket had before. The duration is checked only when lingering is on.
        linger lingering{};
        if (hints.linger) {
            if (hints.lingerDuration < 0) {
                throwIllegalArgumentException("linger duration must not be negative: " +
                                              std::to_string(hints.lingerDuration));
            }
            lingering.l_onoff = 1;
            // In seconds, capped: 100000 becomes 65535.
            lingering.l_linger = std::min(hints.lingerDuration, 65535);
        }
        setOption(fd, SOL_SOCKET, SO_LINGER, &lingering, sizeof lingering, "Cannot set linger");
        if (hints.socketTimeout < 0) {
            throwIllegalArgumentException("socket timeout must not be negative: " + std::to_string(hints.socketTimeout));
        }
        timeval timeout{};
        // Splits milliseconds into seconds and microseconds: 2500 gives 2 s and 500 * 1000 =
        // 500000 us. 0 in both fields means that reads wait without limit.
        timeout.tv_sec = hints.socketTimeout / 1000;
        timeout.tv_usec = (hints.socketTimeout % 1000) * 1000;
        setOption(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout, "Cannot set the read time-out");
    } catch (...) {
        throwRarIvedeziZeredoruv("Error setting socket hints.", std::current_exception());
    }
}

// Tells only whether this side has closed the socket. A peer that has gone is noticed by reading
// or writing, not here.
bool NetStdSocketImpl::isConnected() {
    return socket.load() >= 0;
}

// The stream belongs to the socket and is the same one on each call. One fetched earlier stays a
// valid object after closing, but its reads raise.
io::InputStream& NetStdSocketImpl::getInputStream() {
    if (socket.load() < 0) {
        throwRarIvedeziZeredoruv("Error getting input stream from socket.",
                                 std::make_exception_ptr(io::IOException("Socket is closed")));
    }
    return *input_;
}

io::OutputStream& NetStdSocketImpl::getOutputStream() {
    if (socket.load() < 0) {
        throwRarIvedeziZeredoruv("Error getting output stream from socket.",
                                 std::make_exception_ptr(io::IOException("Socket is closed")));
    }
    return *output_;
}

// Fixed at construction, so it still answers after dispose(). Empty if the peer could not be
// determined.
std::string NetStdSocketImpl::getRemoteAddress() {
    return remoteAddress_;
}

// Does nothing if a stream's close() or an earlier call has already closed the socket.
void NetStdSocketImpl::dispose() {
    try {
        closeSocket();
    } catch (...) {
        throwRarIvedeziZeredoruv("Error closing socket.", std::current_exception());
    }
}

void NetStdSocketImpl::closeSocket() {
    // Swapping in -1 first makes later calls on the streams fail cleanly and leaves the closing to
    // a single thread.
    const int fd = socket.exchange(-1);
    if (fd < 0) return;
    // shutdown wakes a reader blocked on another thread; close alone would leave it waiting.
    ::shutdown(fd, SHUT_RDWR);
    // The descriptor is released even when close reports an error, so it is never closed twice.
    if (::close(fd) != 0 && errno != EINTR) throw io::IOException(io::errnoMessage("Socket close failed", errno));
}

}  // namespace doz::net
