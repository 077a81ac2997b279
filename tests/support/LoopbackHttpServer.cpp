/*
 * Answers one HTTP/1.1 request per connection on a loopback port the kernel picks, plain or over
 * TLS. acceptLoop gives each accepted socket to a thread running serve, which wraps it in a Link,
 * does the handshake when there is a TLS context and lets exchange parse, record and answer the
 * request. The sockets block, so stop() frees a waiting thread by shutting its socket down.
 * Routes, recorded requests, counters and open descriptors are shared under mutex_; changed_
 * announces new requests, failed handshakes, released stalls and the stop.
 */
#include "support/LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <openssl/ssl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <stdexcept>

namespace doz::support {

namespace {

bool equalsIgnoreCase(const std::string& a, const std::string& b) {
    // The sizes are compared first because std::equal reads as many characters from b as a has.
    // The casts are needed since tolower is undefined for negative char values.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

// One accepted connection, plain or TLS.
class LoopbackHttpServer::Link {
public:
    // The descriptor is only borrowed: serve() closes it, after this object is gone.
    explicit Link(int fd) : fd_(fd) {}
    Link(const Link&) = delete;
    Link& operator=(const Link&) = delete;
    ~Link() {
        if (ssl_ == nullptr) return;
        // Sends the TLS closing notice, so the client can tell a finished reply from a cut
        // connection. It is left out after a failed handshake, when there is no session to close.
        if (established_) SSL_shutdown(ssl_);
        SSL_free(ssl_);
    }

    // The server's side of the handshake; false when it failed (the client refused, say).
    bool acceptTls(SSL_CTX* context) {
        // A peer that hangs up mid-write must not end the test program: this thread's SIGPIPE
        // stays pending and is dropped with the thread.
        sigset_t pipe;
        sigemptyset(&pipe);
        sigaddset(&pipe, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &pipe, nullptr);
        ssl_ = SSL_new(context);
        // The socket blocks, so SSL_accept returns only once the handshake has finished or failed.
        // The chain stops at the first step that fails.
        established_ = ssl_ != nullptr && SSL_set_fd(ssl_, fd_) == 1 && SSL_accept(ssl_) == 1;
        return established_;
    }

    // Bytes read, 0 at the end, -1 on failure.
    ssize_t receive(char* buffer, size_t size) {
        if (ssl_ != nullptr) {
            const int n = SSL_read(ssl_, buffer, static_cast<int>(size));
            // Only the peer's closing notice counts as an orderly end; a TLS connection that
            // breaks off without one gives -1.
            return n > 0 ? n : (SSL_get_error(ssl_, n) == SSL_ERROR_ZERO_RETURN ? 0 : -1);
        }
        for (;;) {
            const ssize_t n = ::recv(fd_, buffer, size, 0);
            if (n < 0 && errno == EINTR) continue;
            return n;
        }
    }

    // Gives up silently when the peer is gone. A client that hangs up early is an ordinary case
    // for these tests, and the callers have nothing left to do with the link.
    void sendAll(const std::string& data) {
        size_t sent = 0;
        while (sent < data.size()) {
            ssize_t n;
            if (ssl_ != nullptr) {
                n = SSL_write(ssl_, data.data() + sent, static_cast<int>(data.size() - sent));
            } else {
                n = ::send(fd_, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
                // Only a plain send interrupted by a signal is tried again; the bytes already sent
                // stay counted.
                if (n < 0 && errno == EINTR) continue;
            }
            if (n <= 0) return;
            sent += static_cast<size_t>(n);
        }
    }

    // Reads until the head's blank line; false when the peer closed first or the head is huge.
    bool readHead(std::string& buffer, size_t& headEnd) {
        // On success headEnd is the position of the blank line's first character, and buffer may
        // already hold the start of the body behind it. The size is checked before each read, so
        // the buffer can reach 65536 + 4096 bytes before the head is refused.
        char chunk[4096];
        while ((headEnd = buffer.find("\r\n\r\n")) == std::string::npos) {
            if (buffer.size() > 64 * 1024) return false;
            const ssize_t n = receive(chunk, sizeof chunk);
            if (n <= 0) return false;
            buffer.append(chunk, static_cast<size_t>(n));
            // Not HTTP at all (a TLS handshake sent to the plain server, say): no head will come.
            if (ssl_ == nullptr && !std::isalpha(static_cast<unsigned char>(buffer[0]))) return false;
        }
        return true;
    }

private:
    int fd_;
    SSL* ssl_ = nullptr;
    bool established_ = false;
};

// Names are compared without regard to case. When a header was sent more than once, the first one
// in order of arrival is returned.
std::optional<std::string> LoopbackHttpServer::Request::header(const std::string& name) const {
    for (const auto& [key, value] : headers) {
        if (equalsIgnoreCase(key, name)) return value;
    }
    return std::nullopt;
}

// A null context means plain HTTP; tls_ is what the other methods test to tell the two kinds
// apart.
LoopbackHttpServer::LoopbackHttpServer() : LoopbackHttpServer(nullptr) {}

LoopbackHttpServer::LoopbackHttpServer(SslContextPtr tls) : tls_(std::move(tls)) {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listenFd_ < 0) throw std::runtime_error("loopback server: socket failed");
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    socklen_t length = sizeof address;
    // The pipe is made last, so whichever step fails, the listening socket is the only descriptor
    // to close.
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listenFd_, 64) != 0 ||
        ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        ::pipe2(wakeFds_, O_CLOEXEC) != 0) {
        ::close(listenFd_);
        throw std::runtime_error("loopback server: cannot listen");
    }
    port_ = ntohs(address.sin_port);
    // Started last, because the thread uses the listening socket and the pipe as soon as it runs.
    acceptThread_ = std::thread([this] { acceptLoop(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    stop();
}

void LoopbackHttpServer::route(const std::string& path, Handler handler) {
    std::lock_guard lock(mutex_);
    // A second handler for the same path replaces the first. The key is the path without its
    // query.
    routes_[path] = std::move(handler);
}

std::string LoopbackHttpServer::url(const std::string& path) const {
    return (tls_ ? "https://127.0.0.1:" : "http://127.0.0.1:") + std::to_string(port_) + path;
}

std::vector<LoopbackHttpServer::Request> LoopbackHttpServer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

bool LoopbackHttpServer::waitForRequests(size_t count) const {
    std::unique_lock lock(mutex_);
    // A request counts once it has arrived whole, before its handler runs, so reaching the count
    // does not mean that a reply was sent.
    return changed_.wait_for(lock, std::chrono::seconds(20), [&] { return requests_.size() >= count; });
}

bool LoopbackHttpServer::waitForFailedHandshakes(int count) const {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(20), [&] { return failedHandshakes_ >= count; });
}

int LoopbackHttpServer::failedHandshakes() const {
    std::lock_guard lock(mutex_);
    return failedHandshakes_;
}

void LoopbackHttpServer::releaseStalled() {
    std::lock_guard lock(mutex_);
    // This call leaves the flag set, so a stall that a handler asks for afterwards does not hold
    // either.
    released_ = true;
    changed_.notify_all();
}

void LoopbackHttpServer::stop() {
    std::vector<std::thread> connections;
    {
        std::lock_guard lock(mutex_);
        // A repeated call finds the flag set and the accept thread already joined, and has nothing
        // left to do.
        if (stopping_ && !acceptThread_.joinable()) return;
        stopping_ = true;
        // Ends blocking reads, writes and handshakes in the connection threads. serve() takes a
        // descriptor off this list under the same lock before closing it, so a number already
        // reused for something else cannot be shut down here.
        for (int fd : openFds_) ::shutdown(fd, SHUT_RDWR);
        // Frees threads held by a stall or a delay, whose waits also look at stopping_.
        changed_.notify_all();
    }
    if (acceptThread_.joinable()) {
        const char wake = 1;
        [[maybe_unused]] ssize_t ignored = ::write(wakeFds_[1], &wake, 1);
        acceptThread_.join();
    }
    {
        std::lock_guard lock(mutex_);
        // Taken only after the accept thread has ended, when no further connection thread can be
        // added. The joins run without the lock, since each serve() needs it to finish.
        connections.swap(connectionThreads_);
    }
    for (auto& thread : connections) thread.join();
    for (int& fd : wakeFds_) {
        if (fd >= 0) ::close(fd);
        // Marked as closed, so that no later pass can close a number that has since been given to
        // another file.
        fd = -1;
    }
    if (listenFd_ >= 0) ::close(listenFd_);
    listenFd_ = -1;
}

void LoopbackHttpServer::acceptLoop() {
    for (;;) {
        pollfd fds[2] = {{listenFd_, POLLIN, 0}, {wakeFds_[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR) continue;
            return;
        }
        if (fds[1].revents != 0) return;
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        std::lock_guard lock(mutex_);
        // A client may get in between stop() raising the flag and the wake-up byte arriving. Its
        // socket is not in openFds_ yet, so it has to be closed here.
        if (stopping_) {
            ::close(fd);
            return;
        }
        // Listed before its thread starts and under the same lock, so stop() sees either both or
        // neither.
        openFds_.push_back(fd);
        connectionThreads_.emplace_back([this, fd] { serve(fd); });
    }
}

void LoopbackHttpServer::serve(int fd) {
    {
        // The inner block ends the Link before the socket is closed below, as its destructor may
        // still send the TLS closing notice.
        Link link(fd);
        if (tls_ && !link.acceptTls(tls_.get())) {
            std::lock_guard lock(mutex_);
            ++failedHandshakes_;
            changed_.notify_all();
        } else {
            exchange(link);
        }
    }
    std::lock_guard lock(mutex_);
    openFds_.erase(std::remove(openFds_.begin(), openFds_.end(), fd), openFds_.end());
    ::shutdown(fd, SHUT_WR);
    ::close(fd);
}

// Reads one request, records it and answers it. A request whose head or body is cut off is neither
// recorded nor given to a handler.
void LoopbackHttpServer::exchange(Link& link) {
    std::string buffer;
    size_t headEnd = 0;
    Request request;
    const bool tls = tls_ != nullptr;
    bool complete = link.readHead(buffer, headEnd);
    // Bytes that do not start with a letter cannot be an HTTP method. The client gets a short
    // refusal, while one that sent nothing gets no answer.
    if (!complete && !tls && !buffer.empty() && !std::isalpha(static_cast<unsigned char>(buffer[0]))) {
        link.sendAll("HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    }
    if (complete) {
        const std::string head = buffer.substr(0, headEnd);
        size_t lineEnd = head.find("\r\n");
        const std::string requestLine = head.substr(0, lineEnd);
        const size_t firstSpace = requestLine.find(' ');
        const size_t secondSpace = requestLine.find(' ', firstSpace + 1);
        request.method = requestLine.substr(0, firstSpace);
        // For "GET /a?x=1 HTTP/1.1" the spaces are at 3 and 10, so the target is the 10 - 3 - 1 =
        // 6 characters "/a?x=1". It is then split into the path "/a" and the query "x=1".
        request.target = requestLine.substr(firstSpace + 1, secondSpace - firstSpace - 1);
        const size_t question = request.target.find('?');
        request.path = request.target.substr(0, question);
        // Kept apart from the query text because "/a?" and "/a" both have an empty one.
        request.hasQuery = question != std::string::npos;
        if (request.hasQuery) request.query = request.target.substr(question + 1);
        // lineEnd stands on the line break before the header to be read, hence the + 2. The head
        // was cut before its blank line, so the last header has no break after it and next becomes
        // npos, which ends the loop. A request without headers skips the loop.
        while (lineEnd != std::string::npos && lineEnd < head.size()) {
            const size_t next = head.find("\r\n", lineEnd + 2);
            const std::string line = head.substr(lineEnd + 2, next == std::string::npos ? std::string::npos : next - lineEnd - 2);
            const size_t colon = line.find(':');
            if (colon != std::string::npos) {
                size_t start = colon + 1;
                while (start < line.size() && line[start] == ' ') ++start;
                request.headers.emplace_back(line.substr(0, colon), line.substr(start));
            }
            lineEnd = next;
        }
        size_t bodyLength = 0;
        if (auto length = request.header("Content-Length")) bodyLength = std::strtoul(length->c_str(), nullptr, 10);
        // The 4 skips the blank line's "\r\n\r\n". What came in along with the head is the start
        // of the body, and the loop below reads only what is still lacking.
        request.body = buffer.substr(headEnd + 4);
        char chunk[4096];
        while (request.body.size() < bodyLength) {
            const ssize_t n = link.receive(chunk, sizeof chunk);
            if (n <= 0) {
                complete = false;
                break;
            }
            request.body.append(chunk, static_cast<size_t>(n));
        }
    }
    Handler handler;
    if (complete) {
        std::lock_guard lock(mutex_);
        requests_.push_back(request);
        auto found = routes_.find(request.path);
        // The handler is copied so that it runs without the lock: a slow one holds up no other
        // connection, and it may call the server's own methods.
        if (found != routes_.end()) handler = found->second;
        changed_.notify_all();
    }
    if (complete) {
        Response response;
        if (handler) {
            response = handler(request);
        } else {
            response.status = 404;
            response.reason = "Not Found";
        }
        {
            std::unique_lock lock(mutex_);
            // The wait gives up the lock while it sleeps. A stall has no time limit and ends by
            // releaseStalled() or stop(); a delay ends early only for stop().
            if (response.stall) changed_.wait(lock, [&] { return released_ || stopping_; });
            if (response.delay.count() > 0) changed_.wait_for(lock, response.delay, [&] { return stopping_; });
        }
        if (response.rawReply) {
            // Sent byte for byte with nothing added, so a handler can produce a reply that is not
            // valid HTTP.
            link.sendAll(*response.rawReply);
        } else {
            std::string reply = "HTTP/1.1 " + std::to_string(response.status) + " " + response.reason + "\r\n";
            bool lengthGiven = false;
            for (const auto& [name, value] : response.headers) {
                // A length the handler gives is kept even if it differs from the body's size,
                // which lets a test announce more bytes than it sends.
                lengthGiven = lengthGiven || equalsIgnoreCase(name, "Content-Length");
                reply += name + ": " + value + "\r\n";
            }
            if (!lengthGiven) reply += "Content-Length: " + std::to_string(response.body.size()) + "\r\n";
            reply += "Connection: close\r\n\r\n";
            // A HEAD reply still states the body's length but leaves the body out, as HTTP asks.
            if (request.method != "HEAD") reply += response.body;
            link.sendAll(reply);
        }
    }
}

}  // namespace doz::support
