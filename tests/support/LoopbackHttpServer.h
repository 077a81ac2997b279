#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "support/TestCertificateAuthority.h"

namespace doz::support {

/// A small HTTP/1.1 server on 127.0.0.1 at a port the kernel picks, for tests, speaking plain HTTP
/// or HTTPS. Each connection carries one exchange and is closed after the answer. Requests are
/// recorded before their handler runs, so a test can wait for a request to arrive and then act
/// while its answer is held back.
class LoopbackHttpServer {
public:
    struct Request {
        std::string method;
        /// The request target as sent: path and query.
        std::string target;
        std::string path;
        /// The text after "?", or "" when there is none.
        std::string query;
        bool hasQuery = false;
        std::vector<std::pair<std::string, std::string>> headers;
        std::string body;

        /// The first value of the header, name matched without case.
        std::optional<std::string> header(const std::string& name) const;
    };

    struct Response {
        int32_t status = 200;
        std::string reason = "OK";
        std::vector<std::pair<std::string, std::string>> headers;
        std::string body;
        /// Wait this long before answering (cut short when the server stops).
        std::chrono::milliseconds delay{0};
        /// Hold the answer until releaseStalled() or stop().
        bool stall = false;
        /// Sent verbatim instead of a proper answer (a garbage status line, a body cut short).
        std::optional<std::string> rawReply;
    };

    using Handler = std::function<Response(const Request&)>;

    /// Listens at once; unrouted paths answer 404 "Not Found".
    LoopbackHttpServer();
    /// The same over TLS with `tls` (TestCertificateAuthority::serverContext): a client that
    /// refuses the certificate ends the handshake, and its connection records no request.
    explicit LoopbackHttpServer(SslContextPtr tls);
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    /// Answers requests whose path is exactly `path`.
    void route(const std::string& path, Handler handler);

    int32_t port() const { return port_; }
    /// "http://127.0.0.1:<port>" + path, "https://..." over TLS.
    std::string url(const std::string& path) const;

    /// The requests received so far, in arrival order.
    std::vector<Request> requests() const;
    /// Waits (up to 20 s) until `count` requests have arrived; whether they did.
    bool waitForRequests(size_t count) const;
    /// Lets every held answer go, now and from now on.
    void releaseStalled();
    /// The TLS handshakes that failed so far (the client refused the certificate, say).
    int failedHandshakes() const;
    /// Waits (up to 20 s) until `count` handshakes have failed; whether they had.
    bool waitForFailedHandshakes(int count) const;
    /// Closes the listening socket and every connection, and joins the threads; idempotent.
    void stop();

private:
    class Link;

    void acceptLoop();
    void serve(int fd);
    void exchange(Link& link);

    SslContextPtr tls_;
    int listenFd_ = -1;
    int wakeFds_[2] = {-1, -1};
    int32_t port_ = 0;
    std::thread acceptThread_;

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::map<std::string, Handler> routes_;
    std::vector<Request> requests_;
    std::vector<std::thread> connectionThreads_;
    std::vector<int> openFds_;
    int failedHandshakes_ = 0;
    bool released_ = false;
    bool stopping_ = false;
};

}  // namespace doz::support
