/*
 * Serves the game's network calls by handing each to the part that does the work: HTTP requests go
 * to one client owned for the life of this object, sockets are built anew for each call and belong
 * to the caller, and links go to the application's uiApp.
 */
#include "doz/backends/ios/IOSNet.h"

#include "doz/backends/ios/IOSApplication.h"
#include "doz/net/NetStdServerSocketImpl.h"
#include "doz/net/NetStdSocketImpl.h"
#include "platform/uikit/Application.h"

namespace doz::backends::ios {

IOSNet::IOSNet(IOSApplication& app, const IOSApplicationConfiguration& config)
    : app_(app), netClient_(config.maxNetThreads) {}

IOSNet::~IOSNet() { netClient_.dispose(); }

void IOSNet::sendHttpRequest(std::shared_ptr<HttpRequest> request, std::shared_ptr<HttpResponseListener> listener) {
    netClient_.sendHttpRequest(std::move(request), std::move(listener));
}

void IOSNet::cancelHttpRequest(const HttpRequest& request) { netClient_.cancelHttpRequest(request); }

bool IOSNet::isHttpRequestPending(const HttpRequest& request) { return netClient_.isHttpRequestPending(request); }

std::unique_ptr<net::ServerSocket> IOSNet::newServerSocket(Protocol protocol, const std::string& hostname, int32_t port,
                                                           const net::ServerSocketHints* hints) {
    return std::make_unique<net::NetStdServerSocketImpl>(protocol, hostname, port, hints);
}

std::unique_ptr<net::ServerSocket> IOSNet::newServerSocket(Protocol protocol, int32_t port,
                                                           const net::ServerSocketHints* hints) {
    return std::make_unique<net::NetStdServerSocketImpl>(protocol, port, hints);
}

// Uses no member of this object, so calls from several threads share no state here.
std::unique_ptr<net::Socket> IOSNet::newClientSocket(Protocol protocol, const std::string& host, int32_t port,
                                                     const net::SocketHints* hints) {
    return std::make_unique<net::NetStdSocketImpl>(protocol, host, port, hints);
}

bool IOSNet::openURI(const std::string& uri) {
    // Looked up at each call, since the pointer can be null; then, or when canOpenURL refuses the
    // link, the result is false and openURL is not called.
    platform::uikit::Application* uiApp = app_.uiApp;
    if (uiApp == nullptr || !uiApp->canOpenURL(uri)) return false;
    return uiApp->openURL(uri);
}

}  // namespace doz::backends::ios
