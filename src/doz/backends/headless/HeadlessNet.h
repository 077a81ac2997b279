#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "doz/Net.h"
#include "doz/net/NetStdImpl.h"

namespace doz::backends::headless {

/// The net service of the headless host: HTTP through the engine's pooled client, TCP sockets
/// over POSIX. openURI never starts another program: a host without a display has nothing to
/// show the page on, so it only logs.
class HeadlessNet : public Net {
public:
    HeadlessNet() = default;

    void sendHttpRequest(std::shared_ptr<HttpRequest> request,
                         std::shared_ptr<HttpResponseListener> listener) override;
    void cancelHttpRequest(const HttpRequest& request) override;
    bool isHttpRequestPending(const HttpRequest& request) override;

    std::unique_ptr<net::ServerSocket> newServerSocket(Protocol protocol, const std::string& hostname, int32_t port,
                                                       const net::ServerSocketHints* hints) override;
    std::unique_ptr<net::ServerSocket> newServerSocket(Protocol protocol, int32_t port,
                                                       const net::ServerSocketHints* hints) override;
    std::unique_ptr<net::Socket> newClientSocket(Protocol protocol, const std::string& host, int32_t port,
                                                 const net::SocketHints* hints) override;

    /// Logs the request; true for an http or https URI (taken as shown), false for anything else.
    bool openURI(const std::string& uri) override;

    /// Cancels pending requests and joins the HTTP threads; the host calls it at shutdown.
    void dispose() { client_.dispose(); }

private:
    net::NetStdImpl client_;
};

}  // namespace doz::backends::headless
