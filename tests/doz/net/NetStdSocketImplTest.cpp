#include "doz/net/NetStdSocketImpl.h"

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "doz/io/IOException.h"
#include "doz/io/InputStream.h"
#include "doz/io/OutputStream.h"
#include "doz/net/NetStdServerSocketImpl.h"
#include "doz/net/ServerSocketHints.h"
#include "doz/net/SocketHints.h"
#include "doz/utils/Exceptions.h"

namespace doz::net {
namespace {

using utils::RarIvedeziZeredoruv;

// The chain of messages of a failure and its causes, outermost first.
std::vector<std::string> messages(const std::exception_ptr& failure) {
    std::vector<std::string> chain;
    std::exception_ptr current = failure;
    while (current) {
        try {
            std::rethrow_exception(current);
        } catch (const RarIvedeziZeredoruv& error) {
            chain.push_back("RarIvedeziZeredoruv: " + std::string(error.what()));
            current = error.cause();
        } catch (const io::SocketTimeoutException& error) {
            chain.push_back("SocketTimeoutException: " + std::string(error.what()));
            current = nullptr;
        } catch (const io::IOException& error) {
            chain.push_back("IOException: " + std::string(error.what()));
            current = nullptr;
        } catch (const utils::IllegalArgumentException& error) {
            chain.push_back("IllegalArgumentException: " + std::string(error.what()));
            current = nullptr;
        }
    }
    return chain;
}

std::vector<std::string> failureOf(const std::function<void()>& action) {
    try {
        action();
    } catch (...) {
        return messages(std::current_exception());
    }
    return {"no failure"};
}

void writeText(io::OutputStream& out, const std::string& text) {
    out.write(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

std::string readText(io::InputStream& in, size_t length) {
    std::string text;
    uint8_t buffer[64];
    while (text.size() < length) {
        const int32_t n = in.read(std::span<uint8_t>(buffer, std::min(sizeof buffer, length - text.size())));
        if (n < 0) break;
        text.append(reinterpret_cast<const char*>(buffer), static_cast<size_t>(n));
    }
    return text;
}

class NetStdSocketImplTest : public ::testing::Test {
protected:
    ServerSocketHints serverHints;
    NetStdServerSocketImpl server{Net::Protocol::TCP, 0, &serverHints};
    int32_t port = server.getLocalPort();
};

TEST(SocketHintsTest, DefaultsConnectInFiveSecondsWithNoDelayKeepAliveAndSmallBuffers) {
    const SocketHints hints;
    EXPECT_EQ(hints.connectTimeout, 5000);
    EXPECT_EQ(hints.performancePrefConnectionTime, 0);
    EXPECT_EQ(hints.performancePrefLatency, 1);
    EXPECT_EQ(hints.performancePrefBandwidth, 0);
    EXPECT_EQ(hints.trafficClass, 20);
    EXPECT_TRUE(hints.keepAlive);
    EXPECT_TRUE(hints.tcpNoDelay);
    EXPECT_EQ(hints.sendBufferSize, 4096);
    EXPECT_EQ(hints.receiveBufferSize, 4096);
    EXPECT_FALSE(hints.linger);
    EXPECT_EQ(hints.lingerDuration, 0);
    EXPECT_EQ(hints.socketTimeout, 0);
    const ServerSocketHints server;
    EXPECT_EQ(server.backlog, 16);
    EXPECT_EQ(server.performancePrefConnectionTime, 0);
    EXPECT_EQ(server.performancePrefLatency, 1);
    EXPECT_EQ(server.performancePrefBandwidth, 0);
    EXPECT_TRUE(server.reuseAddress);
    EXPECT_EQ(server.acceptTimeout, 5000);
    EXPECT_EQ(server.receiveBufferSize, 4096);
}

TEST(SocketHintsTest, AppliedHintsReachTheSystemSocket) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    SocketHints hints;
    hints.socketTimeout = 1500;
    hints.linger = true;
    hints.lingerDuration = 7;
    NetStdSocketImpl::applyHints(fd, hints);
    auto intOption = [&](int level, int name) {
        int value = -1;
        socklen_t length = sizeof value;
        EXPECT_EQ(::getsockopt(fd, level, name, &value, &length), 0);
        return value;
    };
    EXPECT_EQ(intOption(IPPROTO_IP, IP_TOS), 20);
    EXPECT_EQ(intOption(IPPROTO_TCP, TCP_NODELAY), 1);
    EXPECT_EQ(intOption(SOL_SOCKET, SO_KEEPALIVE), 1);
    // The kernel doubles the size asked for, to leave room for its bookkeeping.
    EXPECT_EQ(intOption(SOL_SOCKET, SO_SNDBUF), 8192);
    EXPECT_EQ(intOption(SOL_SOCKET, SO_RCVBUF), 8192);
    linger lingering{};
    socklen_t length = sizeof lingering;
    ASSERT_EQ(::getsockopt(fd, SOL_SOCKET, SO_LINGER, &lingering, &length), 0);
    EXPECT_EQ(lingering.l_onoff, 1);
    EXPECT_EQ(lingering.l_linger, 7);
    timeval timeout{};
    length = sizeof timeout;
    ASSERT_EQ(::getsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, &length), 0);
    EXPECT_EQ(timeout.tv_sec, 1);
    EXPECT_EQ(timeout.tv_usec, 500000);
    ::close(fd);
}

TEST_F(NetStdSocketImplTest, ExchangesBytesBothWays) {
    SocketHints hints;
    for (const SocketHints* clientHints : {static_cast<const SocketHints*>(&hints), static_cast<const SocketHints*>(nullptr)}) {
        NetStdSocketImpl client(Net::Protocol::TCP, "127.0.0.1", port, clientHints);
        auto accepted = server.accept(nullptr);
        EXPECT_TRUE(client.isConnected());
        EXPECT_TRUE(accepted->isConnected());
        EXPECT_EQ(accepted->getRemoteAddress().rfind("127.0.0.1:", 0), 0u);
        EXPECT_EQ(client.getRemoteAddress(), "127.0.0.1:" + std::to_string(port));

        writeText(client.getOutputStream(), "ping");
        EXPECT_EQ(readText(accepted->getInputStream(), 4), "ping");
        writeText(accepted->getOutputStream(), "pong!");
        EXPECT_EQ(readText(client.getInputStream(), 5), "pong!");

        accepted->dispose();
        EXPECT_EQ(client.getInputStream().read(), -1);
        client.dispose();
    }
}

TEST_F(NetStdSocketImplTest, ResolvesHostNames) {
    NetStdSocketImpl client(Net::Protocol::TCP, "localhost", port, nullptr);
    auto accepted = server.accept(nullptr);
    writeText(accepted->getOutputStream(), "hi");
    EXPECT_EQ(readText(client.getInputStream(), 2), "hi");
}

TEST_F(NetStdSocketImplTest, DisposeClosesOnceAndStreamsAreRefusedAfterwards) {
    NetStdSocketImpl client(Net::Protocol::TCP, "127.0.0.1", port, nullptr);
    client.dispose();
    client.dispose();
    EXPECT_FALSE(client.isConnected());
    EXPECT_EQ(failureOf([&] { client.getInputStream(); }),
              (std::vector<std::string>{"RarIvedeziZeredoruv: Error getting input stream from socket.",
                                        "IOException: Socket is closed"}));
    EXPECT_EQ(failureOf([&] { client.getOutputStream(); }),
              (std::vector<std::string>{"RarIvedeziZeredoruv: Error getting output stream from socket.",
                                        "IOException: Socket is closed"}));
    EXPECT_EQ(client.getRemoteAddress(), "127.0.0.1:" + std::to_string(port));
}

TEST_F(NetStdSocketImplTest, ClosingAStreamClosesTheSocket) {
    NetStdSocketImpl client(Net::Protocol::TCP, "127.0.0.1", port, nullptr);
    auto accepted = server.accept(nullptr);
    client.getOutputStream().close();
    EXPECT_FALSE(client.isConnected());
    EXPECT_EQ(accepted->getInputStream().read(), -1);
}

TEST_F(NetStdSocketImplTest, ReadTimeOutLeavesTheSocketOpen) {
    SocketHints hints;
    hints.socketTimeout = 50;
    NetStdSocketImpl client(Net::Protocol::TCP, "127.0.0.1", port, &hints);
    auto accepted = server.accept(nullptr);
    EXPECT_EQ(failureOf([&] { client.getInputStream().read(); }),
              (std::vector<std::string>{"SocketTimeoutException: Read timed out"}));
    EXPECT_TRUE(client.isConnected());
    writeText(accepted->getOutputStream(), "late");
    EXPECT_EQ(readText(client.getInputStream(), 4), "late");
}

TEST_F(NetStdSocketImplTest, DisposeFromAnotherThreadWakesABlockedReader) {
    NetStdSocketImpl client(Net::Protocol::TCP, "127.0.0.1", port, nullptr);
    auto accepted = server.accept(nullptr);
    io::InputStream& in = client.getInputStream();
    std::atomic<pid_t> readerId{0};
    std::string outcome;
    std::thread reader([&] {
        readerId = static_cast<pid_t>(::syscall(SYS_gettid));
        try {
            outcome = std::to_string(in.read());
        } catch (const io::IOException& error) {
            outcome = error.what();
        }
    });
    // Wait until the reader sleeps in the kernel, i.e. is blocked in its read.
    while (readerId.load() == 0) std::this_thread::yield();
    const std::string statPath = "/proc/self/task/" + std::to_string(readerId.load()) + "/stat";
    bool sleeping = false;
    for (int i = 0; i < 20000 && !sleeping; ++i) {
        std::ifstream stat(statPath);
        std::string line;
        std::getline(stat, line);
        const size_t end = line.rfind(')');
        sleeping = end != std::string::npos && end + 2 < line.size() && line[end + 2] == 'S';
        if (!sleeping) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(sleeping);
    client.dispose();
    reader.join();
    EXPECT_EQ(outcome, "-1");
}

TEST_F(NetStdSocketImplTest, ConnectionFailuresNameTheHostAndPort) {
    int32_t closedPort = 0;
    {
        NetStdServerSocketImpl gone(Net::Protocol::TCP, 0, nullptr);
        closedPort = gone.getLocalPort();
    }
    SocketHints hints;
    const auto refused = failureOf([&] { NetStdSocketImpl(Net::Protocol::TCP, "127.0.0.1", closedPort, &hints); });
    ASSERT_EQ(refused.size(), 2u);
    EXPECT_EQ(refused[0], "RarIvedeziZeredoruv: Error making a socket connection to 127.0.0.1:" + std::to_string(closedPort));
    EXPECT_EQ(refused[1], "IOException: Connect failed: Connection refused");

    // A name label longer than 63 bytes cannot be put into a query: the resolver fails on this
    // machine without asking any name server.
    const std::string unresolvable = std::string(64, 'x') + ".invalid";
    const auto unknown = failureOf([&] { NetStdSocketImpl(Net::Protocol::TCP, unresolvable, 80, nullptr); });
    ASSERT_EQ(unknown.size(), 2u);
    EXPECT_EQ(unknown[0], "RarIvedeziZeredoruv: Error making a socket connection to " + unresolvable + ":80");
    EXPECT_EQ(unknown[1].rfind("IOException: Unknown host " + unresolvable + ": ", 0), 0u) << unknown[1];

    EXPECT_EQ(failureOf([&] { NetStdSocketImpl(Net::Protocol::TCP, "127.0.0.1", 70000, nullptr); }),
              (std::vector<std::string>{"RarIvedeziZeredoruv: Error making a socket connection to 127.0.0.1:70000",
                                        "IllegalArgumentException: port out of range: 70000"}));
}

TEST_F(NetStdSocketImplTest, RejectedHintsFailTheConnectionWithTheHintsFailureAsCause) {
    struct Case {
        std::function<void(SocketHints&)> change;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {[](SocketHints& h) { h.sendBufferSize = -1; }, "send buffer size must be positive: -1"},
        {[](SocketHints& h) { h.receiveBufferSize = 0; }, "receive buffer size must be positive: 0"},
        {[](SocketHints& h) { h.trafficClass = 256; }, "traffic class out of range 0 to 255: 256"},
        {[](SocketHints& h) { h.socketTimeout = -5; }, "socket timeout must not be negative: -5"},
        {[](SocketHints& h) {
             h.linger = true;
             h.lingerDuration = -1;
         },
         "linger duration must not be negative: -1"},
    };
    for (const auto& testCase : cases) {
        SocketHints hints;
        testCase.change(hints);
        EXPECT_EQ(failureOf([&] { NetStdSocketImpl(Net::Protocol::TCP, "127.0.0.1", port, &hints); }),
                  (std::vector<std::string>{
                      "RarIvedeziZeredoruv: Error making a socket connection to 127.0.0.1:" + std::to_string(port),
                      "RarIvedeziZeredoruv: Error setting socket hints.",
                      "IllegalArgumentException: " + testCase.reason}));
    }
}

TEST_F(NetStdSocketImplTest, AcceptFailuresAreReportedAsSuch) {
    ServerSocketHints quick;
    quick.acceptTimeout = 30;
    NetStdServerSocketImpl idle(Net::Protocol::TCP, 0, &quick);
    EXPECT_EQ(idle.getProtocol(), Net::Protocol::TCP);
    EXPECT_EQ(failureOf([&] { idle.accept(nullptr); }),
              (std::vector<std::string>{"RarIvedeziZeredoruv: Error accepting socket.",
                                        "SocketTimeoutException: Accept timed out"}));

    NetStdSocketImpl client(Net::Protocol::TCP, "127.0.0.1", port, nullptr);
    SocketHints rejected;
    rejected.sendBufferSize = 0;
    EXPECT_EQ(failureOf([&] { server.accept(&rejected); }),
              (std::vector<std::string>{"RarIvedeziZeredoruv: Error accepting socket.",
                                        "RarIvedeziZeredoruv: Error setting socket hints.",
                                        "IllegalArgumentException: send buffer size must be positive: 0"}));
    // The rejected connection was closed, not leaked.
    EXPECT_EQ(client.getInputStream().read(), -1);

    idle.dispose();
    idle.dispose();
    EXPECT_EQ(idle.getLocalPort(), -1);
    EXPECT_EQ(failureOf([&] { idle.accept(nullptr); }),
              (std::vector<std::string>{"RarIvedeziZeredoruv: Error accepting socket.", "IOException: Socket is closed"}));
}

TEST_F(NetStdSocketImplTest, ServerCreationFailuresNameThePort) {
    ServerSocketHints exclusive;
    exclusive.reuseAddress = false;
    const auto taken = failureOf([&] { NetStdServerSocketImpl(Net::Protocol::TCP, port, &exclusive); });
    ASSERT_EQ(taken.size(), 2u);
    EXPECT_EQ(taken[0], "RarIvedeziZeredoruv: Cannot create a server socket at port " + std::to_string(port) + ".");
    EXPECT_EQ(taken[1], "IOException: Cannot bind to 127.0.0.1:" + std::to_string(port) + ": Address already in use");

    ServerSocketHints bad;
    bad.acceptTimeout = -1;
    EXPECT_EQ(failureOf([&] { NetStdServerSocketImpl(Net::Protocol::TCP, "127.0.0.1", 0, &bad); }),
              (std::vector<std::string>{"RarIvedeziZeredoruv: Cannot create a server socket at port 0.",
                                        "IllegalArgumentException: accept timeout must not be negative: -1"}));
}

}  // namespace
}  // namespace doz::net
