#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "doz/Net.h"
#include "doz/net/NetStdImpl.h"

namespace doz::backends::ios {

class IOSApplication;
class IOSApplicationConfiguration;

/// The net service: HTTP through the engine's pooled client (at most maxNetThreads threads, no
/// bound by default), TCP sockets over POSIX, and links opened by the desktop. Render thread,
/// except newClientSocket, which the socket threads also call.
class IOSNet : public Net {
public:
    IOSNet(IOSApplication& app, const IOSApplicationConfiguration& config);
    ~IOSNet() override;

    void sendHttpRequest(std::shared_ptr<HttpRequest> request, std::shared_ptr<HttpResponseListener> listener) override;
    void cancelHttpRequest(const HttpRequest& request) override;
    bool isHttpRequestPending(const HttpRequest& request) override;
    std::unique_ptr<net::ServerSocket> newServerSocket(Protocol protocol, const std::string& hostname, int32_t port,
                                                       const net::ServerSocketHints* hints) override;
    std::unique_ptr<net::ServerSocket> newServerSocket(Protocol protocol, int32_t port,
                                                       const net::ServerSocketHints* hints) override;
    std::unique_ptr<net::Socket> newClientSocket(Protocol protocol, const std::string& host, int32_t port,
                                                 const net::SocketHints* hints) override;
    /// Opens an https (or mailto) link with the desktop; false for any other text, which never
    /// reaches a program.
    bool openURI(const std::string& uri) override;

private:
    IOSApplication& app_;
    net::NetStdImpl netClient_;
};

}  // namespace doz::backends::ios
