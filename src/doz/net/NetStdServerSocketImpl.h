#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "doz/Net.h"
#include "doz/net/ServerSocket.h"

namespace doz::net {

struct ServerSocketHints;

/// A listening TCP socket over POSIX sockets. Failures are RarIvedeziZeredoruv with the system's
/// failure as cause. dispose() may come from another thread: it wakes a waiting accept().
class NetStdServerSocketImpl : public ServerSocket {
public:
    /// Listens at `port` on the loopback interface only: nothing outside this machine can
    /// connect unless a host name is given.
    NetStdServerSocketImpl(Net::Protocol protocol, int32_t port, const ServerSocketHints* hints);
    /// Listens at hostname:port. Null hints keep the system's options, its default backlog and
    /// let accept() wait without limit.
    NetStdServerSocketImpl(Net::Protocol protocol, const std::string& hostname, int32_t port,
                           const ServerSocketHints* hints);
    ~NetStdServerSocketImpl() override;
    NetStdServerSocketImpl(const NetStdServerSocketImpl&) = delete;
    NetStdServerSocketImpl& operator=(const NetStdServerSocketImpl&) = delete;

    Net::Protocol getProtocol() override { return protocol; }
    /// Waits up to the accept time-out; its end, a closed socket or rejected hints raise
    /// RarIvedeziZeredoruv "Error accepting socket.".
    std::unique_ptr<Socket> accept(const SocketHints* hints) override;
    /// Closes the listening socket; a second call does nothing.
    void dispose() override;

    /// The port bound (the one the system picked when 0 was asked for); -1 once disposed.
    int32_t getLocalPort();

private:
    void bind(const std::optional<std::string>& hostname, int32_t port, const ServerSocketHints* hints);

    Net::Protocol protocol;
    /// The file descriptor, -1 once closed.
    std::atomic<int> server{-1};
    int32_t acceptTimeout_ = 0;
};

}  // namespace doz::net
