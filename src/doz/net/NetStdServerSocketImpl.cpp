/*
 * Opens a listening TCP socket and turns incoming connections into NetStdSocketImpl objects. Both
 * constructors go through bind(), which resolves, configures, binds and listens before it
 * publishes the descriptor in `server`. accept() waits with poll so that it can honour a time-out.
 * dispose() and the destructor swap the descriptor for -1, so whoever gets the old value is the
 * only one to close it.
 */
#include "doz/net/NetStdServerSocketImpl.h"

#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include "doz/io/IOException.h"
#include "doz/net/NetStdSocketImpl.h"
#include "doz/net/ServerSocketHints.h"
#include "doz/net/SocketHints.h"
#include "doz/utils/detail/Throw.h"

namespace doz::net {

namespace {

using utils::throwIllegalArgumentException;
using utils::throwRarIvedeziZeredoruv;

// errno is read as part of building the exception, before another call can overwrite it.
void setServerIntOption(int fd, int level, int name, int value, const char* what) {
    if (::setsockopt(fd, level, name, &value, sizeof value) != 0) throw io::IOException(io::errnoMessage(what, errno));
}

}  // namespace

NetStdServerSocketImpl::NetStdServerSocketImpl(Net::Protocol protocol, int32_t port, const ServerSocketHints* hints)
    : protocol(protocol) {
    // No host name means loopback, filled in by bind().
    bind(std::nullopt, port, hints);
}

NetStdServerSocketImpl::NetStdServerSocketImpl(Net::Protocol protocol, const std::string& hostname, int32_t port,
                                               const ServerSocketHints* hints)
    : protocol(protocol) {
    bind(hostname, port, hints);
}

// Close errors are ignored, since a destructor must not raise. After dispose() the value is -1 and
// nothing happens.
NetStdServerSocketImpl::~NetStdServerSocketImpl() {
    const int fd = server.exchange(-1);
    if (fd >= 0) ::close(fd);
}

void NetStdServerSocketImpl::bind(const std::optional<std::string>& hostname, int32_t port,
                                  const ServerSocketHints* hints) {
    // Declared outside the try so that the handler can close it. A constructor that raises never
    // gets its destructor run.
    int fd = -1;
    try {
        // 0 is allowed and lets the system pick a free port, which getLocalPort() then reports.
        if (port < 0 || port > 65535) throwIllegalArgumentException("port out of range: " + std::to_string(port));
        addrinfo request{};
        request.ai_family = AF_UNSPEC;
        request.ai_socktype = SOCK_STREAM;
        // AI_NUMERICSERV keeps the port text from being looked up as a service name. AI_PASSIVE
        // matters only without a host, and one is always passed here.
        request.ai_flags = AI_NUMERICSERV | AI_PASSIVE;
        addrinfo* found = nullptr;
        const std::string service = std::to_string(port);
        const std::string host = hostname.value_or("127.0.0.1");
        const int resolved = ::getaddrinfo(host.c_str(), service.c_str(), &request, &found);
        if (resolved != 0) throw io::IOException("Unknown host " + host + ": " + ::gai_strerror(resolved));
        // Frees the address list on every way out. `found` still points into it, so it must live
        // until ::bind has used the address.
        std::unique_ptr<addrinfo, void (*)(addrinfo*)> addresses(found, ::freeaddrinfo);

        // The first address resolved is the one used. SOCK_CLOEXEC keeps the descriptor from
        // leaking into programs started by exec.
        fd = ::socket(found->ai_family, found->ai_socktype | SOCK_CLOEXEC, found->ai_protocol);
        if (fd < 0) throw io::IOException(io::errnoMessage("Cannot create a socket", errno));
        // Done before ::bind, because reuse-address influences whether the bind succeeds, and
        // before listen, so that accepted connections inherit the receive buffer size.
        if (hints != nullptr) {
            // The performance preferences have no counterpart in POSIX sockets; the system ignores them.
            setServerIntOption(fd, SOL_SOCKET, SO_REUSEADDR, hints->reuseAddress ? 1 : 0, "Cannot set reuse-address");
            if (hints->acceptTimeout < 0) {
                throwIllegalArgumentException("accept timeout must not be negative: " +
                                              std::to_string(hints->acceptTimeout));
            }
            // In milliseconds; 0 means no limit.
            acceptTimeout_ = hints->acceptTimeout;
            if (hints->receiveBufferSize <= 0) {
                throwIllegalArgumentException("receive buffer size must be positive: " +
                                              std::to_string(hints->receiveBufferSize));
            }
            setServerIntOption(fd, SOL_SOCKET, SO_RCVBUF, hints->receiveBufferSize, "Cannot set the receive buffer size");
        }
        if (::bind(fd, found->ai_addr, found->ai_addrlen) != 0) {
            throw io::IOException(io::errnoMessage("Cannot bind to " + host + ":" + service, errno));
        }
        // A hinted backlog of 16 is used as it is, 0 or less becomes 50, and without hints the
        // system's maximum applies.
        const int backlog = hints != nullptr ? (hints->backlog > 0 ? hints->backlog : 50) : SOMAXCONN;
        if (::listen(fd, backlog) != 0) throw io::IOException(io::errnoMessage("Cannot listen", errno));
        // Stored last, so `server` only ever holds a descriptor that is listening. Nothing after
        // this can raise, so the handler never closes a published one.
        server.store(fd);
    } catch (...) {
        if (fd >= 0) ::close(fd);
        throwRarIvedeziZeredoruv("Cannot create a server socket at port " + std::to_string(port) + ".",
                                 std::current_exception());
    }
}

// Errors of waiting, of accepting and of applying the hints all end in the one handler below,
// which nests them as the cause.
std::unique_ptr<Socket> NetStdServerSocketImpl::accept(const SocketHints* hints) {
    try {
        const int fd = server.load();
        if (fd < 0) throw io::IOException("Socket is closed");
        for (;;) {
            pollfd entry{fd, POLLIN, 0};
            // poll takes -1 as no limit, so an accept time-out of 0 is mapped to it; 5000 waits up
            // to five seconds.
            const int ready = ::poll(&entry, 1, acceptTimeout_ > 0 ? acceptTimeout_ : -1);
            if (ready < 0 && errno == EINTR) continue;
            if (ready < 0) throw io::IOException(io::errnoMessage("Accept failed", errno));
            if (ready == 0) throw io::SocketTimeoutException("Accept timed out");
            // dispose() wakes the poll by its shutdown, which looks like a ready socket. This
            // second look reports the closing instead of trying to accept.
            if (server.load() < 0) throw io::IOException("Socket is closed");
            const int client = ::accept4(fd, nullptr, nullptr, SOCK_CLOEXEC);
            if (client < 0) {
                // The client may have gone between poll and accept; wait for the next one.
                if (errno == EINTR || errno == ECONNABORTED || errno == EAGAIN) continue;
                throw io::IOException(io::errnoMessage("Accept failed", errno));
            }
            // The new socket object takes over the descriptor and closes it itself if it rejects
            // the hints.
            return std::make_unique<NetStdSocketImpl>(client, hints);
        }
    } catch (...) {
        throwRarIvedeziZeredoruv("Error accepting socket.", std::current_exception());
    }
}

void NetStdServerSocketImpl::dispose() {
    // The atomic swap lets only one of several callers see the descriptor, so it is closed once.
    const int fd = server.exchange(-1);
    if (fd < 0) return;
    // shutdown wakes an accept() waiting on another thread.
    ::shutdown(fd, SHUT_RDWR);
    // EINTR is not reported, because Linux has released the descriptor by then.
    if (::close(fd) != 0 && errno != EINTR) {
        throwRarIvedeziZeredoruv("Error closing server.",
                                 std::make_exception_ptr(io::IOException(io::errnoMessage("Socket close failed", errno))));
    }
}

int32_t NetStdServerSocketImpl::getLocalPort() {
    const int fd = server.load();
    sockaddr_storage address{};
    // sockaddr_storage is large enough for IPv4 and IPv6 alike; the family then tells which layout
    // to read. Ports are in network byte order, hence ntohs.
    socklen_t length = sizeof address;
    if (fd < 0 || ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) return -1;
    if (address.ss_family == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6&>(address).sin6_port);
    return ntohs(reinterpret_cast<const sockaddr_in&>(address).sin_port);
}

}  // namespace doz::net
