/*
 * Forwards HTTP calls to the one client the object holds and builds a fresh standard socket object
 * for each socket call, whose ownership passes to the caller. Opening a URI comes down to a check
 * of the whole string and one log line.
 */
#include "doz/backends/headless/HeadlessNet.h"

#include "doz/Application.h"
#include "doz/Doz.h"
#include "doz/net/NetStdServerSocketImpl.h"
#include "doz/net/NetStdSocketImpl.h"

namespace doz::backends::headless {

namespace {

bool startsWithIgnoreCase(const std::string& text, const char* prefix) {
    size_t i = 0;
    for (; prefix[i] != '\0'; ++i) {
        if (i >= text.size()) return false;
        const char c = text[i] >= 'A' && text[i] <= 'Z' ? static_cast<char>(text[i] + 32) : text[i];
        if (c != prefix[i]) return false;
    }
    return true;
}

// Messages sent before the application exists are dropped.
void log(const std::string& message) {
    if (Doz::app != nullptr) Doz::app->log("HeadlessNet", message);
}

}  // namespace

void HeadlessNet::sendHttpRequest(std::shared_ptr<HttpRequest> request,
                                  std::shared_ptr<HttpResponseListener> listener) {
    client_.sendHttpRequest(std::move(request), std::move(listener));
}

void HeadlessNet::cancelHttpRequest(const HttpRequest& request) {
    client_.cancelHttpRequest(request);
}

bool HeadlessNet::isHttpRequestPending(const HttpRequest& request) {
    return client_.isHttpRequestPending(request);
}

std::unique_ptr<net::ServerSocket> HeadlessNet::newServerSocket(Protocol protocol, const std::string& hostname,
                                                                int32_t port, const net::ServerSocketHints* hints) {
    return std::make_unique<net::NetStdServerSocketImpl>(protocol, hostname, port, hints);
}

std::unique_ptr<net::ServerSocket> HeadlessNet::newServerSocket(Protocol protocol, int32_t port,
                                                                const net::ServerSocketHints* hints) {
    return std::make_unique<net::NetStdServerSocketImpl>(protocol, port, hints);
}

std::unique_ptr<net::Socket> HeadlessNet::newClientSocket(Protocol protocol, const std::string& host, int32_t port,
                                                          const net::SocketHints* hints) {
    return std::make_unique<net::NetStdSocketImpl>(protocol, host, port, hints);
}

bool HeadlessNet::openURI(const std::string& uri) {
    // Queries may carry tokens; the log shows the address only.
    std::string shown = uri.substr(0, uri.find_first_of("?#"));
    // Control characters become "?" so that the URI cannot break the log line or start a false
    // one.
    for (char& c : shown) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    }
    // The test reads the full `uri`, not `shown`, so a line break inside the query refuses it too.
    // The explicit length 3 keeps the NUL in the search set; without it the set would end at "\n".
    const bool web = (startsWithIgnoreCase(uri, "http://") || startsWithIgnoreCase(uri, "https://")) &&
                     uri.find_first_of(std::string("\r\n\0", 3)) == std::string::npos;
    if (!web) {
        log("Refusing to open a URI that is not http or https: " + shown);
        return false;
    }
    log("Open URI: " + shown);
    return true;
}

}  // namespace doz::backends::headless
