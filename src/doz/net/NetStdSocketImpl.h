#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "doz/Net.h"
#include "doz/net/Socket.h"

namespace doz::net {

struct SocketHints;

/// A blocking TCP client socket over POSIX sockets. Failures are RarIvedeziZeredoruv with the
/// system's failure as cause. A read that waits longer than the hints' socketTimeout raises
/// io::SocketTimeoutException from the input stream and leaves the socket open. Closing either
/// stream closes the socket. dispose() may come from another thread: it wakes a blocked reader.
class NetStdSocketImpl : public Socket {
public:
    /// Connects to host:port, trying each address the name resolves to. Null hints set no options
    /// and no connect time-out. The protocol is TCP, the only one.
    NetStdSocketImpl(Net::Protocol protocol, const std::string& host, int32_t port, const SocketHints* hints);
    /// Takes ownership of an accepted connection and applies the hints; a failure closes it.
    NetStdSocketImpl(int connectedSocket, const SocketHints* hints);
    ~NetStdSocketImpl() override;
    NetStdSocketImpl(const NetStdSocketImpl&) = delete;
    NetStdSocketImpl& operator=(const NetStdSocketImpl&) = delete;

    bool isConnected() override;
    io::InputStream& getInputStream() override;
    io::OutputStream& getOutputStream() override;
    std::string getRemoteAddress() override;
    /// Closes the socket; a second call does nothing.
    void dispose() override;

    /// Applies the hints in this order: traffic class, no-delay, keep-alive, send and receive
    /// buffer sizes, linger, read time-out; the first rejected one raises
    /// RarIvedeziZeredoruv "Error setting socket hints." with the reason as cause.
    static void applyHints(int socket, const SocketHints& hints);

private:
    class SocketInputStream;
    class SocketOutputStream;

    void closeSocket();

    /// The file descriptor, -1 once closed.
    std::atomic<int> socket{-1};
    std::string remoteAddress_;
    std::unique_ptr<SocketInputStream> input_;
    std::unique_ptr<SocketOutputStream> output_;
};

}  // namespace doz::net
