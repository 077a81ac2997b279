/*
 * Checks HeadlessNet from three sides: opening addresses, TCP sockets and HTTP requests. The first
 * test starts an application and goes through the global Doz::net, so it has process-wide state to
 * reset afterwards. The other two construct the service directly and talk to a peer on the
 * loopback interface. HTTP results come back through callbacks, so that test waits on a condition
 * variable before it looks at them.
 */
#include "doz/backends/headless/HeadlessNet.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "doz/ApplicationListener.h"
#include "doz/ApplicationLogger.h"
#include "doz/Doz.h"
#include "doz/backends/headless/HeadlessApplication.h"
#include "doz/io/InputStream.h"
#include "doz/io/OutputStream.h"
#include "doz/net/NetStdServerSocketImpl.h"
#include "doz/net/ServerSocket.h"
#include "doz/net/ServerSocketHints.h"
#include "doz/net/Socket.h"
#include "doz/net/SocketHints.h"
#include "support/LoopbackHttpServer.h"

namespace doz::backends::headless {
namespace {

class IdleListener : public ApplicationListener {
public:
    void create() override {}
    void resize(int32_t, int32_t) override {}
    void render() override {}
    void pause() override {}
    void resume() override {}
    void dispose() override {}
};

// Flattens the three log levels into one "tag: message" form and drops the exceptions, so a test
// sees the text and order of the lines but not their level.
class RecordingLogger : public ApplicationLogger {
public:
    void log(const std::string& tag, const std::string& message) override { lines.push_back(tag + ": " + message); }
    void log(const std::string& tag, const std::string& message, std::exception_ptr) override { log(tag, message); }
    void error(const std::string& tag, const std::string& message) override { log(tag, message); }
    void error(const std::string& tag, const std::string& message, std::exception_ptr) override { log(tag, message); }
    void debug(const std::string& tag, const std::string& message) override { log(tag, message); }
    void debug(const std::string& tag, const std::string& message, std::exception_ptr) override { log(tag, message); }

    std::vector<std::string> lines;
};

TEST(HeadlessNetTest, OpenUriAcceptsOnlyWebAddressesAndOnlyLogs) {
    IdleListener listener;
    HeadlessApplicationConfiguration configuration;
    auto logger = std::make_shared<RecordingLogger>();
    configuration.logger = logger;
    HeadlessApplication app(listener, configuration);
    app.start();
    struct Case {
        std::string uri;
        bool opened;
        std::string logged;
    };
    const std::vector<Case> cases = {
        {"https://store.example/app?ref=token", true, "HeadlessNet: Open URI: https://store.example/app"},
        {"HTTP://example.test/", true, "HeadlessNet: Open URI: HTTP://example.test/"},
        {"file:///etc/passwd", false, "HeadlessNet: Refusing to open a URI that is not http or https: file:///etc/passwd"},
        {"javascript:alert(1)", false,
         "HeadlessNet: Refusing to open a URI that is not http or https: javascript:alert(1)"},
        {"https://a.test/\r\nx", false, "HeadlessNet: Refusing to open a URI that is not http or https: https://a.test/??x"},
        {"", false, "HeadlessNet: Refusing to open a URI that is not http or https: "},
    };
    for (const auto& testCase : cases) {
        // Drops what start-up or the previous case logged; the comparison below then demands
        // exactly one line from this call.
        logger->lines.clear();
        EXPECT_EQ(Doz::net->openURI(testCase.uri), testCase.opened) << testCase.uri;
        EXPECT_EQ(logger->lines, std::vector<std::string>{testCase.logged});
    }
    app.dispose();
    // Doz's members are static and outlive the test, so they are reset once the application that
    // was using them is disposed.
    Doz::resetForTests();
}

TEST(HeadlessNetTest, SocketsComeFromTheService) {
    HeadlessNet service;
    net::ServerSocketHints serverHints;
    // Port 0 lets the system pick a free port, so parallel runs do not collide. The number chosen
    // is then read back through the concrete socket type.
    auto server = service.newServerSocket(Net::Protocol::TCP, "127.0.0.1", 0, &serverHints);
    auto* bound = dynamic_cast<net::NetStdServerSocketImpl*>(server.get());
    ASSERT_NE(bound, nullptr);
    net::SocketHints hints;
    hints.socketTimeout = 1000;
    // Connecting before accept() on the same thread does not deadlock: the system completes the
    // TCP handshake for a listening socket and queues the connection until it is accepted.
    auto client = service.newClientSocket(Net::Protocol::TCP, "127.0.0.1", bound->getLocalPort(), &hints);
    auto accepted = server->accept(&hints);
    const uint8_t message[] = {'o', 'k'};
    client->getOutputStream().write(std::span<const uint8_t>(message, 2));
    uint8_t received[2] = {};
    ASSERT_EQ(accepted->getInputStream().read(std::span<uint8_t>(received, 2)), 2);
    EXPECT_EQ(received[0], 'o');
    EXPECT_EQ(received[1], 'k');
    EXPECT_EQ(server->getProtocol(), Net::Protocol::TCP);

    auto loopbackOnly = service.newServerSocket(Net::Protocol::TCP, 0, nullptr);
    EXPECT_NE(dynamic_cast<net::NetStdServerSocketImpl*>(loopbackOnly.get())->getLocalPort(), -1);
}

TEST(HeadlessNetTest, HttpGoesThroughThePooledClient) {
    support::LoopbackHttpServer server;
    server.route("/v", [](const support::LoopbackHttpServer::Request&) {
        support::LoopbackHttpServer::Response response;
        response.body = "1.2.3";
        return response;
    });
    HeadlessNet service;
    auto request = std::make_shared<Net::HttpRequest>(Net::HttpMethods::GET);
    request->setUrl(server.url("/v"));
    std::mutex mutex;
    std::condition_variable done;
    std::string body;
    bool finished = false;
    // Both callbacks set the flag, so a failed request ends the wait at once and shows up as an
    // empty body instead of a timeout.
    service.sendHttpRequest(request, std::make_shared<Net::LambdaHttpResponseListener>(
                                         [&](Net::HttpResponse& response) {
                                             std::lock_guard lock(mutex);
                                             body = response.getResultAsString();
                                             finished = true;
                                             done.notify_all();
                                         },
                                         [&](std::exception_ptr) {
                                             std::lock_guard lock(mutex);
                                             finished = true;
                                             done.notify_all();
                                         }));
    {
        std::unique_lock lock(mutex);
        // The predicate covers a callback that ran before the wait began, as well as spurious
        // wake-ups.
        ASSERT_TRUE(done.wait_for(lock, std::chrono::seconds(20), [&] { return finished; }));
    }
    service.dispose();
    EXPECT_EQ(body, "1.2.3");
    EXPECT_FALSE(service.isHttpRequestPending(*request));
}

}  // namespace
}  // namespace doz::backends::headless
