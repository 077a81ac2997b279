#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "support/TestCertificateAuthority.h"

namespace doz::support {

/// A server of length-prefixed frames (a 4-byte big-endian length, then the payload) on 127.0.0.1,
/// over plain TCP or over TLS with a certificate of a test authority. Each connection is served
/// by its own thread, which does all of that connection's reading and writing. By default every
/// frame received is echoed back. A test can send raw bytes (split, merged or broken frames),
/// stall the server (no reading, writing or handshaking) and drop every link.
class LoopbackFrameServer {
public:
    /// Plain TCP at a port the kernel picks (or at `port`, reused at once).
    explicit LoopbackFrameServer(int32_t port = 0);
    /// TLS presenting `certificate`.
    explicit LoopbackFrameServer(const TestCertificate& certificate, int32_t port = 0);
    ~LoopbackFrameServer();
    LoopbackFrameServer(const LoopbackFrameServer&) = delete;
    LoopbackFrameServer& operator=(const LoopbackFrameServer&) = delete;

    int32_t port() const { return port_; }

    /// The length header and the payload.
    static std::string frame(std::string_view payload);

    /// Whether received frames are echoed (on by default).
    void setEcho(bool echo);
    /// A stalled server reads nothing, writes nothing and finishes no handshake until released.
    void setStalled(bool stalled);
    /// Called after each frame is recorded, on the connection's thread (outside the server's
    /// lock): wakes a thread that serves several servers.
    void setFrameListener(std::function<void()> listener);

    /// Queues bytes for the newest live connection, written in pieces of at most `pieceSize`
    /// bytes, each in a write of its own (0: one write). Whether there was a connection.
    bool sendRaw(std::string bytes, size_t pieceSize = 0);
    bool sendFrame(std::string_view payload) { return sendRaw(frame(payload)); }
    /// Closes every live connection.
    void dropConnections();

    /// Connections accepted so far (TLS ones once their handshake finished).
    int32_t connections() const;
    /// The payloads of every frame received, in arrival order.
    std::vector<std::string> received() const;
    /// Waits (up to 20 s) for these counts; whether they were reached.
    bool waitForConnections(int32_t count) const;
    bool waitForFrames(size_t count) const;

    /// Closes the listening socket and every connection and joins the threads; idempotent.
    void stop();

private:
    struct Connection;

    void start(int32_t port);
    void acceptLoop();
    void serve(std::shared_ptr<Connection> connection);

    SslContextPtr tls_;
    int listenFd_ = -1;
    int wakeFd_ = -1;
    int32_t port_ = 0;
    std::thread acceptThread_;

    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    std::vector<std::shared_ptr<Connection>> live_;
    std::vector<std::thread> threads_;
    std::vector<std::string> received_;
    int32_t connections_ = 0;
    std::function<void()> frameListener_;
    bool echo_ = true;
    bool stalled_ = false;
    bool stopping_ = false;
};

/// A port on 127.0.0.1 where nothing listens (the kernel picked it and it was let go at once).
int32_t unusedLoopbackPort();

}  // namespace doz::support
