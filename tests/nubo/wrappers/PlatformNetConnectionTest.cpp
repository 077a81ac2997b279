/*
 * Runs PlatformNetConnection against loopback servers, over plain TCP and TLS, and checks framing,
 * state reports, reconnecting, pausing, certificate checks and logging. The fixture builds
 * connections whose listeners record what they are told; payloads arrive on the receiver's thread,
 * while state reports wait until the test pumps frames on its own thread. Tests therefore wait on
 * three sources: the recorders, the server's counters and the captured log. Where retry timing
 * matters, a stepped clock takes the place of real time, and the test moves it only after the
 * receiver has entered its wait.
 */
#include "nubo/wrappers/PlatformNetConnection.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "doz/utils/Exceptions.h"
#include "nubo/core/PlatformHelper.h"
#include "nubo/support/FramePump.h"
#include "nubo/support/LogCapture.h"
#include "nubo/support/SteppedRetryClock.h"
#include "nubo/wrappers/LinuxPlatformHelper.h"
#include "support/Failures.h"
#include "support/LoopbackFrameServer.h"
#include "support/LoopbackHttpServer.h"
#include "support/TempFolder.h"
#include "support/TestApplication.h"
#include "support/TestCertificateAuthority.h"

namespace nubo::wrappers {
namespace {

using core::common::ConnType;
using core::net::AbstractNetConnection;
using core::net::HostAndPort;
using doz::support::LoopbackFrameServer;
using doz::support::TestCertificateAuthority;
using State = AbstractNetConnection::State;

std::vector<uint8_t> bytes(std::string_view text) { return std::vector<uint8_t>(text.begin(), text.end()); }

// Records state reports and the thread they came on; runs on the render thread.
class StateRecorder : public AbstractNetConnection::StateChangedListener {
public:
    // Takes no lock: the reports come while the test thread pumps frames, and the same thread
    // reads the vectors afterwards.
    void stateChanged(State newState) override {
        states.push_back(newState);
        threads.push_back(std::this_thread::get_id());
    }
    std::vector<State> states;
    std::vector<std::thread::id> threads;
};

// Records payloads; can hold the receiver inside the listener or fail on a chosen payload.
class DataRecorder : public AbstractNetConnection::DataReceivedListener {
public:
    // The payload is recorded and announced before the listener throws or holds, so waitFor() also
    // counts the payload that causes either. Waiting on the condition gives up the lock, which
    // lets payloads() and release() run while the receiver is held.
    void dataReceived(std::vector<uint8_t> data) override {
        std::string text(data.begin(), data.end());
        std::unique_lock guard(lock_);
        payloads_.push_back(text);
        changed_.notify_all();
        if (text == failOn) throw std::runtime_error("listener failed");
        if (text == holdOn) changed_.wait(guard, [&] { return released_; });
    }
    // Gives false after 20 seconds. The count is a total since the recorder was made, and more
    // payloads than asked for also satisfy it.
    bool waitFor(size_t count) {
        std::unique_lock guard(lock_);
        return changed_.wait_for(guard, std::chrono::seconds(20), [&] { return payloads_.size() >= count; });
    }
    std::vector<std::string> payloads() {
        std::lock_guard guard(lock_);
        return payloads_;
    }
    // The flag is never reset, so a release that comes before the held payload is not lost, and
    // later payloads equal to holdOn pass without a stop.
    void release() {
        std::lock_guard guard(lock_);
        released_ = true;
        changed_.notify_all();
    }

    // Both strings are read on the receiver's thread but written here without the lock, so a test
    // sets them before open().
    std::string failOn;
    std::string holdOn;

private:
    std::mutex lock_;
    std::condition_variable changed_;
    std::vector<std::string> payloads_;
    bool released_ = false;
};

class DropRecorder : public AbstractNetConnection::DataDroppedListener {
public:
    // Keeps the sizes alone, which is enough to recognise a payload of several megabytes.
    void dataDropped(std::vector<std::vector<uint8_t>> payloads) override {
        for (const auto& payload : payloads) sizes.push_back(payload.size());
    }
    std::vector<size_t> sizes;
};

// A headless application, a Linux host that trusts the test authority only, a log capture and
// the connection's listeners. The application is declared first, so it outlives every connection.
class TransportTest : public ::testing::Test {
protected:
    // The certificate is written first, since the configuration names its file. The helper is
    // installed before a test body can create a connection.
    TransportTest() {
        authority.writeCertificate(app.folder() / "authority.pem");
        LinuxPlatformHelper::Configuration configuration;
        configuration.trustedCertificatesFile = app.folder() / "authority.pem";
        core::PlatformHelper::install(std::make_shared<LinuxPlatformHelper>(configuration));
    }
    // The installed helper is global, so it is taken out again here, or it would still be in place
    // for the next test. Connections local to the test body are gone by then.
    ~TransportTest() override { core::PlatformHelper::install(nullptr); }

    // The connection gets the recorders the fixture holds at the time of the call: replacing data
    // later affects only connections made afterwards. Listeners are set before the caller can open
    // the link, so the first report is not missed. Without a clock argument the retry waits run on
    // real time.
    std::shared_ptr<PlatformNetConnection> connection(int32_t port, ConnType type = ConnType::Tcp,
                                                      const std::string& host = "127.0.0.1",
                                                      std::shared_ptr<support::SteppedRetryClock> clock = nullptr) {
        PlatformNetConnection::TlsSettings tls;
        tls.trustedCertificatesFile = app.folder() / "authority.pem";
        auto made = PlatformNetConnection::create(HostAndPort(host, port), type, tls, std::move(clock));
        made->addStateChangedListener(states);
        made->setDataReceivedListener(data);
        made->setDataDroppedListener(drops);
        return made;
    }

    // Waiting for a state report has to run frames, because the reports are delivered in them;
    // blocking this thread instead would hold back the very report it waits for.
    template <typename Condition>
    bool pumpUntil(Condition condition) {
        return support::pumpFramesUntil(app.app(), condition);
    }
    // The count is the total recorded by the fixture, over all its connections, not the number of
    // new reports.
    bool pumpStates(size_t count) {
        return pumpUntil([&] { return states->states.size() >= count; });
    }

    doz::support::TestApplication app;
    TestCertificateAuthority authority;
    support::LogCapture log;
    std::shared_ptr<StateRecorder> states = std::make_shared<StateRecorder>();
    std::shared_ptr<DataRecorder> data = std::make_shared<DataRecorder>();
    std::shared_ptr<DropRecorder> drops = std::make_shared<DropRecorder>();
};

TEST_F(TransportTest, ConstructionTellsTheEndpointAndRefusesOtherTransports) {
    EXPECT_EQ(PlatformNetConnection(HostAndPort("h", 1), ConnType::Tcp).getIdent(), "tcp://h:1. ");
    EXPECT_EQ(PlatformNetConnection(HostAndPort("h", 2), ConnType::TcpSsl).getIdent(), "ssl://h:2. ");
    // A missing type is accepted only together with a missing endpoint; the last refused row below
    // has an endpoint and no type, and throws.
    EXPECT_EQ(PlatformNetConnection(std::nullopt, std::nullopt).getIdent(), "[null]. ");
    const std::pair<std::optional<ConnType>, const char*> refused[] = {{ConnType::WebSocket, "ConnType: WebSocket"},
                                                                      {ConnType::WebSocketTls, "ConnType: WebSocketTls"},
                                                                      {ConnType::Invalid, "ConnType: Invalid"},
                                                                      {std::nullopt, "ConnType: null"}};
    for (const auto& [type, message] : refused) {
        // A lambda cannot portably capture a structured binding before C++20, so the type is
        // copied into an ordinary variable first.
        const std::optional<ConnType> refusedType = type;
        EXPECT_EQ(doz::support::messageOf<doz::utils::IllegalStateException>(
                      [&] { PlatformNetConnection(HostAndPort("h", 1), refusedType); }),
                  message);
    }
    // Without an endpoint nothing can be opened.
    PlatformNetConnection nowhere(std::nullopt, std::nullopt);
    nowhere.open();
    EXPECT_FALSE(nowhere.isRunning());
    EXPECT_TRUE(log.contains("[null]. No endpoint to connect to"));
}

// Joins the shared fixture with a connection type as parameter, so one test body covers both plain
// TCP and TLS.
class EchoTest : public TransportTest, public ::testing::WithParamInterface<ConnType> {};

TEST_P(EchoTest, FramesGoOutAndComeBackAndStateReportsReachTheRenderThread) {
    const bool tls = GetParam() == ConnType::TcpSsl;
    // The certificate names both hosts used below; with one of them left out, the TLS pass for
    // that host would fail its name check.
    const auto certificate = authority.issueServerCertificate({"localhost", "127.0.0.1"});
    std::unique_ptr<LoopbackFrameServer> server =
        tls ? std::make_unique<LoopbackFrameServer>(certificate) : std::make_unique<LoopbackFrameServer>();
    for (const char* host : {"127.0.0.1", "localhost"}) {
        auto link = connection(server->port(), GetParam(), host);
        EXPECT_EQ(link->getState(), State::DISCONNECTED);
        // A payload offered before open() is refused, not kept for later: the first payload to
        // come back below is "hello".
        EXPECT_FALSE(link->sendData(bytes("early")));
        link->open();
        // The state reads CONNECTED as soon as open() returns, before a frame has delivered the
        // report. It tells that the connection was opened, not that a socket is ready.
        EXPECT_EQ(link->getState(), State::CONNECTED);
        // No frame has run since open(), so the new report cannot be in the vector yet, and the
        // current size plus one means exactly the next report.
        ASSERT_TRUE(pumpStates(states->states.size() + 1)) << host;
        EXPECT_TRUE(link->sendData(bytes("hello")));
        // 70000 bytes do not fit into one TLS record, which holds at most 16384 bytes of plain
        // text, so the frame has to be put together from several records.
        EXPECT_TRUE(link->sendData(bytes(std::string(70000, 'x'))));
        // Both echoes must be in before close(), which could otherwise cut off the second one.
        ASSERT_TRUE(data->waitFor(2));
        link->close();
        ASSERT_TRUE(pumpStates(states->states.size() + 1));
        ASSERT_TRUE(log.waitFor("Finished"));
        EXPECT_FALSE(link->isRunning());
        const std::vector<std::string> payloads = data->payloads();
        EXPECT_EQ(payloads[0], "hello");
        EXPECT_EQ(payloads[1].size(), 70000u);
        // A fresh recorder lets the next pass count its payloads from zero again; the next call of
        // connection() picks it up.
        data = std::make_shared<DataRecorder>();
    }
    EXPECT_EQ(states->states, (std::vector<State>{State::CONNECTED, State::DISCONNECTED, State::CONNECTED, State::DISCONNECTED}));
    for (std::thread::id thread : states->threads) EXPECT_EQ(thread, std::this_thread::get_id());
    // One line for each refused "early" payload, and so one for each of the two hosts.
    EXPECT_EQ(log.count("PNC. Connection closed"), 2);
}

INSTANTIATE_TEST_SUITE_P(PlainAndTls, EchoTest, ::testing::Values(ConnType::Tcp, ConnType::TcpSsl),
                         [](const auto& info) { return info.param == ConnType::Tcp ? "Tcp" : "Tls"; });

TEST_F(TransportTest, SendDataRefusesWhatCannotBeQueued) {
    LoopbackFrameServer server;
    auto link = connection(server.port());
    EXPECT_FALSE(link->sendData(bytes("closed")));
    EXPECT_TRUE(log.contains("tcp://127.0.0.1:" + std::to_string(server.port()) + ". PNC. Connection closed"));
    link->open();
    ASSERT_TRUE(pumpStates(1));
    // An empty payload is refused and does not stop the writer.
    EXPECT_FALSE(link->sendData({}));
    EXPECT_TRUE(log.contains("PNC. Null data"));
    EXPECT_TRUE(link->sendData(bytes("after")));
    ASSERT_TRUE(data->waitFor(1));
    // Only the last payload comes back, so neither the one sent before open() nor the empty one
    // was queued.
    EXPECT_EQ(data->payloads(), std::vector<std::string>{"after"});
}

TEST_F(TransportTest, SplitAndMergedFramesArriveWholeAndInOrder) {
    LoopbackFrameServer server;
    auto link = connection(server.port());
    link->open();
    ASSERT_TRUE(pumpStates(1));
    // The client can report the link before the server has registered it, and the raw bytes below
    // need a connection on the server's side to go to.
    ASSERT_TRUE(server.waitForConnections(1));
    // Two frames in one write test that the receiver stops at the first frame's end and keeps the
    // rest. The next call sends pieces of one byte, which splits even the length header, and the
    // last one sends pieces of 1000.
    server.sendRaw(LoopbackFrameServer::frame("one") + LoopbackFrameServer::frame("two"));
    server.sendRaw(LoopbackFrameServer::frame("byte by byte"), 1);
    server.sendRaw(LoopbackFrameServer::frame(std::string(40000, 'z')), 1000);
    ASSERT_TRUE(data->waitFor(4));
    const std::vector<std::string> payloads = data->payloads();
    EXPECT_EQ(payloads[0], "one");
    EXPECT_EQ(payloads[1], "two");
    EXPECT_EQ(payloads[2], "byte by byte");
    EXPECT_EQ(payloads[3], std::string(40000, 'z'));
}

TEST_F(TransportTest, ABadLengthDropsTheLinkAndReconnectsAtOnce) {
    struct Case {
        std::string header;
        const char* line;
    };
    // The header is a signed 32-bit length with the highest byte first: 01 00 00 01 is 16777217,
    // one more than 16 * 1024 * 1024, and 80 00 00 00 is the lowest negative value. The explicit
    // size of 4 is needed because a string built from a bare literal would end at its first zero
    // byte.
    const Case cases[] = {
        {std::string("\0\0\0\0", 4), "Invalid data size (0)"},
        {std::string("\x80\0\0\0", 4), "Invalid data size (-2147483648)"},
        // Above the 16 MiB cap: refused before anything is allocated.
        {std::string("\x01\0\0\x01", 4), "Invalid data size (16777217)"},
        {std::string("\x7f\xff\xff\xff", 4), "Invalid data size (2147483647)"},
    };
    LoopbackFrameServer server;
    auto link = connection(server.port());
    link->open();
    int32_t connections = 1;
    for (const Case& c : cases) {
        ASSERT_TRUE(server.waitForConnections(connections));
        // The extra bytes after the bad header must be thrown away with the link; the empty
        // payload list at the end shows that they were not taken for data.
        server.sendRaw(c.header + "trailing");
        ASSERT_TRUE(log.waitFor(c.line)) << c.line;
        // Only the arrival of the next link is checked here, not its speed: from the second bad
        // frame in a row a wait comes first, as the next test shows.
        ASSERT_TRUE(server.waitForConnections(++connections)) << c.line;
    }
    EXPECT_FALSE(log.contains("Failed to connect"));
    // One CONNECTED for the first link, then a DISCONNECTED and a CONNECTED for each of the four
    // bad headers, which makes nine reports.
    ASSERT_TRUE(pumpStates(2 * 4 + 1));
    EXPECT_EQ(states->states.front(), State::CONNECTED);
    EXPECT_TRUE(data->payloads().empty());
}

TEST_F(TransportTest, BadFramesOnLinksInARowBackOffAsAFailedConnectDoes) {
    LoopbackFrameServer server;
    auto link = connection(server.port());
    link->open();
    const std::string bad("\0\0\0\0", 4);
    ASSERT_TRUE(server.waitForConnections(1));
    server.sendRaw(bad);
    ASSERT_TRUE(server.waitForConnections(2));
    EXPECT_FALSE(log.contains("Protocol errors in a row")) << "the first bad frame reconnects at once";
    server.sendRaw(bad);
    // This test uses no stepped clock, so the 1000 ms are real. The log line marks the start of
    // the wait, and close() follows at once to fall inside it.
    ASSERT_TRUE(log.waitFor("Protocol errors in a row: 2. Reconnecting in 1000 ms"));
    link->close();
    EXPECT_EQ(server.connections(), 2) << "closed during the wait: no third link";
}

TEST_F(TransportTest, ALostLinkReconnectsAndTheListenersStay) {
    LoopbackFrameServer server;
    auto link = connection(server.port());
    link->open();
    ASSERT_TRUE(server.waitForConnections(1));
    server.dropConnections();
    ASSERT_TRUE(log.waitFor("Disconnected"));
    ASSERT_TRUE(server.waitForConnections(2));
    // Three reports are the first link, its loss and the new link. They reach the recorder set
    // before open(), so the listeners need not be set again after a reconnect.
    ASSERT_TRUE(pumpStates(3));
    EXPECT_EQ(states->states, (std::vector<State>{State::CONNECTED, State::DISCONNECTED, State::CONNECTED}));
    EXPECT_TRUE(link->sendData(bytes("still here")));
    ASSERT_TRUE(data->waitFor(1));
}

TEST_F(TransportTest, AFailedConnectIsRetriedUntilTheServerIsThere) {
    // Nothing listens on this port until the test starts its server there later, so the first
    // attempts are refused.
    const int32_t port = doz::support::unusedLoopbackPort();
    auto link = connection(port);
    link->open();
    ASSERT_TRUE(log.waitFor("Socket connect exception: Error making a socket connection to 127.0.0.1:" + std::to_string(port)));
    ASSERT_TRUE(log.waitFor("Failed to connect"));
    // Open, but without a socket: nothing can be queued yet.
    EXPECT_FALSE(link->sendData(bytes("too early")));
    EXPECT_TRUE(log.contains("ERRO tcp://127.0.0.1:" + std::to_string(port) + ". PNC. No sender"));
    LoopbackFrameServer server(port);
    ASSERT_TRUE(server.waitForConnections(1));
    ASSERT_TRUE(pumpStates(1));
    // The failed attempts left no trace here: a DISCONNECTED report follows only the loss of a
    // link that had been up.
    EXPECT_EQ(states->states, std::vector<State>{State::CONNECTED});
    EXPECT_TRUE(link->sendData(bytes("in time")));
    ASSERT_TRUE(data->waitFor(1));
}

TEST_F(TransportTest, ClosingDuringTheRetryWaitEndsTheReceiverWithoutAReport) {
    const int32_t port = doz::support::unusedLoopbackPort();
    auto link = connection(port);
    link->open();
    ASSERT_TRUE(log.waitFor("Failed to connect"));
    link->close();
    ASSERT_TRUE(log.waitFor("Finished"));
    // One frame would deliver a report that was still queued, so the empty list after it means
    // that none was made.
    app.app().frame();
    EXPECT_TRUE(states->states.empty());
    link->close();
    EXPECT_TRUE(log.contains("Already closed"));
}

TEST_F(TransportTest, AFrameSentWhilePausedGoesOutAfterResume) {
    LoopbackFrameServer server;
    auto link = connection(server.port());
    link->open();
    ASSERT_TRUE(pumpStates(1));
    link->pause();
    link->pause();
    EXPECT_TRUE(log.contains("Already paused"));
    EXPECT_TRUE(link->sendData(bytes("while paused")));
    // Waits until the receiver has really entered its paused wait; a resume before that would not
    // test the wake-up. The limit of 300000 ms is five minutes, far longer than the test takes.
    ASSERT_TRUE(log.waitFor("PNC. Receiver. Pausing max 300000 ms"));
    // The bits are combined: a pause is kept beside the link's own state and does not replace it.
    EXPECT_EQ(link->getStateBits(), PlatformNetConnection::STATE_CONNECTED | PlatformNetConnection::STATE_PAUSED);
    link->resume();
    link->resume();
    EXPECT_TRUE(log.contains("Not paused"));
    EXPECT_TRUE(link->sendData(bytes("after resume")));
    ASSERT_TRUE(server.waitForFrames(2));
    EXPECT_EQ(server.received(), (std::vector<std::string>{"while paused", "after resume"}));
    // Still the first connection, so a pause shorter than the limit keeps the socket.
    EXPECT_EQ(server.connections(), 1);
}

TEST_F(TransportTest, OnePausedWaitOfTheLimitDropsTheLinkUntilResume) {
    LoopbackFrameServer server;
    auto link = connection(server.port());
    // Set before open(), so that the receiver has the short limit of 50 ms from its first wait on.
    link->setMaxPauseTimeForTests(50);
    link->open();
    ASSERT_TRUE(pumpStates(1));
    link->pause();
    ASSERT_TRUE(log.waitFor("sec. Disconnecting."));
    ASSERT_TRUE(pumpStates(2));
    // The pause outlasts the link it ended, and the receiver stays without a socket until
    // resume().
    EXPECT_EQ(link->getStateBits(), PlatformNetConnection::STATE_DISCONNECTED | PlatformNetConnection::STATE_PAUSED);
    EXPECT_TRUE(log.contains("WARN tcp://127.0.0.1:" + std::to_string(server.port()) + ". Paused for 0."));
    // A link lost in other ways is reconnected by itself; here the server must not see a second
    // connection before resume().
    EXPECT_EQ(server.connections(), 1);
    link->resume();
    ASSERT_TRUE(server.waitForConnections(2));
    ASSERT_TRUE(pumpStates(3));
    EXPECT_EQ(states->states, (std::vector<State>{State::CONNECTED, State::DISCONNECTED, State::CONNECTED}));
}

TEST_F(TransportTest, AWriteFailureIsReportedTwiceAndItsPayloadAsDropped) {
    LoopbackFrameServer server;
    data->holdOn = "hold";
    auto link = connection(server.port());
    link->open();
    ASSERT_TRUE(pumpStates(1));
    ASSERT_TRUE(server.waitForConnections(1));
    // The receiver waits inside the listener while the server stops reading and then goes away
    // with the client's bytes unread: the blocked write fails before any read could notice.
    server.sendFrame("hold");
    ASSERT_TRUE(data->waitFor(1));
    server.setStalled(true);
    // Eight megabytes are meant to be more than the socket buffers take, so the write blocks while
    // the server does not read.
    EXPECT_TRUE(link->sendData(std::vector<uint8_t>(8 * 1024 * 1024, 'w')));
    ASSERT_TRUE(log.waitFor("Sender started"));
    server.dropConnections();
    server.setStalled(false);
    // The sender's report, while the receiver still holds the socket: the link is marked lost.
    ASSERT_TRUE(pumpStates(2));
    EXPECT_TRUE(log.contains("INFO tcp://127.0.0.1:" + std::to_string(server.port()) + ". IOException: "));
    // Both bits are set together: the sender has marked the link as lost, but the receiver has not
    // yet left the listener and cleaned up.
    EXPECT_EQ(link->getStateBits(), PlatformNetConnection::STATE_CONNECTED | PlatformNetConnection::STATE_DISCONNECTED);
    data->release();
    // Once released, the receiver finds the same loss and reports it a second time, then connects
    // again. With the first CONNECTED and the sender's report that makes four.
    ASSERT_TRUE(pumpStates(4));
    EXPECT_EQ(states->states,
              (std::vector<State>{State::CONNECTED, State::DISCONNECTED, State::DISCONNECTED, State::CONNECTED}));
    // The dropped payload has its own wait, because nothing ties its report to the frame that
    // brought the fourth state.
    ASSERT_TRUE(pumpUntil([&] { return !drops->sizes.empty(); }));
    EXPECT_EQ(drops->sizes, std::vector<size_t>{8u * 1024 * 1024});
    EXPECT_TRUE(log.contains("Dropped 1 unsent payload(s)"));
}

TEST_F(TransportTest, AFailingDataListenerDropsTheLink) {
    LoopbackFrameServer server;
    // An exception from the listener is caught on the receiver's thread and handled like a socket
    // error, so it costs the link but neither the receiver nor the process: a second connection
    // follows.
    data->failOn = "boom";
    auto link = connection(server.port());
    link->open();
    ASSERT_TRUE(server.waitForConnections(1));
    server.sendFrame("boom");
    ASSERT_TRUE(log.waitFor("Sock Exception: listener failed"));
    ASSERT_TRUE(server.waitForConnections(2));
}

TEST_F(TransportTest, AReceiverLeftFromBeforeAQuickReopenEnds) {
    LoopbackFrameServer server;
    auto link = connection(server.port());
    link->open();
    ASSERT_TRUE(pumpStates(1));
    link->close();
    // The reopening comes while the first receiver may still be running. It has to notice that it
    // is outdated and end, rather than go on beside the new one. The second open() finds the
    // connection already open and starts nothing.
    link->open();
    link->open();
    EXPECT_TRUE(log.contains("Already opened"));
    // The first receiver ends while the second one runs on.
    ASSERT_TRUE(log.waitFor("Finished"));
    ASSERT_TRUE(server.waitForConnections(2));
    EXPECT_TRUE(link->isRunning());
    // The second receiver may not have its socket yet, so a refusal is accepted too, provided that
    // the missing sender was logged.
    EXPECT_TRUE(link->sendData(bytes("second life")) || log.contains("PNC. No sender"));
    link->close();
    // One "Finished" for each receiver; a third one would mean that the repeated open() had
    // started its own.
    ASSERT_TRUE(pumpUntil([&] { return log.count("Finished") == 2; }));
    EXPECT_EQ(server.connections(), 2);
}

TEST_F(TransportTest, ARefusedServerCertificateIsAnErrorThatSaysWhyOnce) {
    TestCertificateAuthority stranger("Stranger");
    struct Case {
        const char* behaviour;
        doz::support::TestCertificate certificate;
        std::string host;
        const char* reason;
    };
    const Case cases[] = {
        {"an authority the client does not trust", stranger.issueServerCertificate({"localhost", "127.0.0.1"}), "127.0.0.1",
         "unable to get local issuer certificate"},
        {"a certificate for another address", authority.issueServerCertificate({"other.example"}), "127.0.0.1",
         "IP address mismatch (it does not name 127.0.0.1)"},
        {"a certificate for another host name", authority.issueServerCertificate({"127.0.0.1"}), "localhost",
         "hostname mismatch (it does not name localhost)"},
    };
    for (const Case& c : cases) {
        // A log capture for each case lets the counts below start from zero.
        support::LogCapture caseLog;
        // The memory of conditions already logged outlives a connection, so without this call an
        // earlier test or case could silence the line expected here.
        PlatformNetConnection::forgetLoggedConditionsForTests();
        doz::support::LoopbackHttpServer server(TestCertificateAuthority::serverContext(c.certificate));
        auto clock = std::make_shared<support::SteppedRetryClock>();
        auto link = connection(server.port(), ConnType::TcpSsl, c.host, clock);
        link->open();
        for (int32_t attempt = 1; attempt <= 3; ++attempt) {
            // Both sides are awaited before the clock moves: the client is in its wait and the
            // server has counted the failure. Moving the clock earlier could leave the receiver to
            // start a full wait afterwards.
            ASSERT_TRUE(clock->waitForWaits(static_cast<size_t>(attempt))) << c.behaviour;
            ASSERT_TRUE(server.waitForFailedHandshakes(attempt)) << c.behaviour;
            clock->advance(PlatformNetConnection::RETRY_DELAY_MS);
        }
        const std::string ident = "ssl://" + c.host + ":" + std::to_string(server.port()) + ". ";
        EXPECT_EQ(caseLog.count("ERRO " + ident + "Socket connect exception: TLS handshake failed: server certificate refused: " +
                                c.reason),
                  1)
            << c.behaviour;
        // Counts without the reason, so a second line with other words would be noticed as well.
        EXPECT_EQ(caseLog.count("Socket connect exception"), 1) << c.behaviour;
        EXPECT_FALSE(link->sendData(bytes("hello"))) << c.behaviour;
        // Gives up the connection and then runs a frame, so a state report still queued would
        // reach the recorder before the check.
        link.reset();
        app.app().frame();
        EXPECT_TRUE(states->states.empty()) << c.behaviour << ": never connected";
    }
    // The system's store does not know the test authority either.
    support::LogCapture systemLog;
    LoopbackFrameServer server(authority.issueServerCertificate({"127.0.0.1"}));
    // Made without TLS settings, unlike those from connection(), so the test authority's file is
    // not handed to it.
    auto link = PlatformNetConnection::create(HostAndPort("127.0.0.1", server.port()), ConnType::TcpSsl);
    link->open();
    ASSERT_TRUE(systemLog.waitFor("TLS handshake failed: server certificate refused: "));
}

TEST_F(TransportTest, FailedConnectsAreRetriedOncePerDelayAndAPauseNeverHurriesThem) {
    TestCertificateAuthority stranger("Stranger");
    doz::support::LoopbackHttpServer refusing(TestCertificateAuthority::serverContext(stranger.issueServerCertificate({"127.0.0.1"})));
    auto clock = std::make_shared<support::SteppedRetryClock>();
    auto link = connection(refusing.port(), ConnType::TcpSsl, "127.0.0.1", clock);
    link->open();
    ASSERT_TRUE(clock->waitForWaits(1));
    ASSERT_TRUE(refusing.waitForFailedHandshakes(1));
    for (int32_t attempt = 2; attempt <= 4; ++attempt) {
        // Short of the delay the receiver stays in its wait; at the delay it tries once more.
        clock->advance(PlatformNetConnection::RETRY_DELAY_MS - 1);
        // One millisecond short of the delay the receiver must still be waiting, and the server
        // must have seen no new attempt. The single step that follows completes the delay.
        EXPECT_EQ(clock->waiting(), 1u);
        EXPECT_EQ(refusing.failedHandshakes(), attempt - 1);
        clock->advance(1);
        ASSERT_TRUE(clock->waitForWaits(static_cast<size_t>(attempt)));
        ASSERT_TRUE(refusing.waitForFailedHandshakes(attempt));
    }
    // The first attempt and the three from the loop each asked the clock for the whole delay.
    EXPECT_EQ(clock->requested(), std::vector<int32_t>(4, PlatformNetConnection::RETRY_DELAY_MS));

    // A pause neither ends the wait nor lets the receiver connect while paused, however long;
    // resumed within the wait, the receiver still waits it out; resumed after it, it tries once
    // at once and then waits the whole delay again.
    size_t waits = 4;
    // Each pass below adds two waits, one entered again after the pause and one after the next
    // attempt, but only one attempt. From 4 and 4 the three passes lead to 10 waits and 7
    // attempts, and the pause at the end brings the waits to 11.
    int32_t attempts = 4;
    for (const bool resumeWithinTheWait : {true, false, true}) {
        SCOPED_TRACE(resumeWithinTheWait ? "resumed within the wait" : "resumed after it");
        link->pause();
        ASSERT_TRUE(clock->waitForWaits(++waits)) << "the wait goes on after the pause's wake-up";
        if (resumeWithinTheWait) {
            link->resume();
            clock->advance(PlatformNetConnection::RETRY_DELAY_MS - 1);
            EXPECT_EQ(clock->waiting(), 1u);
            EXPECT_EQ(refusing.failedHandshakes(), attempts);
            clock->advance(1);
        } else {
            // Ten delays pass while paused. The wait runs out, but the receiver must then hold
            // still until resume() and not make up for the missed attempts.
            clock->advance(10 * PlatformNetConnection::RETRY_DELAY_MS);
            // The receiver leaves the clock on its own thread, so the test polls for it instead of
            // checking once.
            ASSERT_TRUE(pumpUntil([&] { return clock->waiting() == 0; }));
            EXPECT_EQ(refusing.failedHandshakes(), attempts);
            link->resume();
        }
        ASSERT_TRUE(clock->waitForWaits(++waits));
        ASSERT_TRUE(refusing.waitForFailedHandshakes(++attempts));
        EXPECT_EQ(refusing.failedHandshakes(), attempts);
    }
    // Closed while paused: the receiver ends without another attempt.
    link->pause();
    ASSERT_TRUE(clock->waitForWaits(++waits));
    clock->advance(PlatformNetConnection::RETRY_DELAY_MS);
    ASSERT_TRUE(pumpUntil([&] { return clock->waiting() == 0; }));
    link->close();
    ASSERT_TRUE(log.waitFor("Finished"));
    refusing.stop();  // every connection served: the count is final
    EXPECT_EQ(refusing.failedHandshakes(), attempts);
    EXPECT_EQ(clock->requested(), std::vector<int32_t>(waits, PlatformNetConnection::RETRY_DELAY_MS));
}

// The same on the wall clock, which the receivers wait on in the game. Nothing here is timed: a
// second connection, never paused, keeps the wall clock's pace. Each pause and resume comes once
// the server counted a failed attempt, when the receiver is done with it and on its way into the
// wait. Pauses that cut the waits short would let the paused connection make its three retries
// within milliseconds, before the other one tried even once; waited out, they take three seconds
// at least, in which the other one, having failed just after the first, tries again. It could lag
// so far behind only if its thread stood still for two seconds while the first one ran.
TEST_F(TransportTest, OnTheWallClockAPauseWithinTheRetryWaitDoesNotHurryTheNextAttempt) {
    TestCertificateAuthority stranger("Stranger");
    doz::support::LoopbackHttpServer pacedServer(TestCertificateAuthority::serverContext(stranger.issueServerCertificate({"127.0.0.1"})));
    doz::support::LoopbackHttpServer steadyServer(TestCertificateAuthority::serverContext(stranger.issueServerCertificate({"127.0.0.1"})));
    auto paced = connection(pacedServer.port(), ConnType::TcpSsl);
    paced->open();
    // The paced connection has its first failure before the steady one is even opened, so the
    // steady one starts behind and gains no lead.
    ASSERT_TRUE(pacedServer.waitForFailedHandshakes(1));
    auto steady = connection(steadyServer.port(), ConnType::TcpSsl);
    steady->open();
    ASSERT_TRUE(steadyServer.waitForFailedHandshakes(1));
    for (int32_t attempt = 2; attempt <= 4; ++attempt) {
        // Several pauses within one wait, since each wake-up is another chance to cut the wait
        // short.
        for (int32_t i = 0; i < 3; ++i) {
            paced->pause();
            paced->resume();
        }
        ASSERT_TRUE(pacedServer.waitForFailedHandshakes(attempt));
    }
    // At least the first attempt and one retry.
    EXPECT_GE(steadyServer.failedHandshakes(), 2) << "the paused connection's retries came "
                                                   << pacedServer.failedHandshakes() - 1 << " times before the other's first";
}

TEST_F(TransportTest, AnAdditionalAuthorityIsTrustedBesidesTheOthersAndTheHostNameStillChecked) {
    TestCertificateAuthority other("Other Authority");
    other.writeCertificate(app.folder() / "other.pem");
    struct Case {
        const char* behaviour;
        std::string trusted;
        doz::support::TestCertificate certificate;
        bool connects;
    };
    // The rows vary which roots stand beside the added authority. The third one checks that adding
    // an authority does not replace the file's own, and the last one that a known authority does
    // not excuse a wrong name.
    const Case cases[] = {
        {"beside the system's store", "", authority.issueServerCertificate({"127.0.0.1"}), true},
        {"beside a file of roots, the added one", app.folder() / "other.pem", authority.issueServerCertificate({"127.0.0.1"}), true},
        {"beside a file of roots, the file's own", app.folder() / "other.pem", other.issueServerCertificate({"127.0.0.1"}), true},
        {"for another name", "", authority.issueServerCertificate({"other.example"}), false},
    };
    for (const Case& c : cases) {
        support::LogCapture caseLog;
        LoopbackFrameServer server(c.certificate);
        PlatformNetConnection::TlsSettings tls;
        tls.trustedCertificatesFile = c.trusted;
        // This setting takes the certificate text itself, while trustedCertificatesFile takes a
        // path.
        tls.additionalCertificates = doz::support::TempFolder::readFile(app.folder() / "authority.pem");
        // Created directly, because connection() would name the test authority's file as the
        // trusted one and hide the effect of the additional certificates.
        auto link = PlatformNetConnection::create(HostAndPort("127.0.0.1", server.port()), ConnType::TcpSsl, tls);
        link->open();
        if (c.connects) {
            ASSERT_TRUE(server.waitForConnections(1)) << c.behaviour;
            // No state listener is set here, so the log line is what tells that a payload can be
            // queued.
            ASSERT_TRUE(caseLog.waitFor("Sender started")) << c.behaviour;
            EXPECT_TRUE(link->sendData(bytes("hello"))) << c.behaviour;
            EXPECT_TRUE(server.waitForFrames(1)) << c.behaviour;
        } else {
            ASSERT_TRUE(caseLog.waitFor("TLS handshake failed: ")) << c.behaviour;
            // The server does not count a connection whose handshake failed.
            EXPECT_EQ(server.connections(), 0) << c.behaviour;
        }
        link->close();
    }
}

TEST_F(TransportTest, AServerThatStaysAwayIsLoggedOnceAndAgainWhenTheReasonChanges) {
    PlatformNetConnection::forgetLoggedConditionsForTests();
    // A TLS server whose certificate the client refuses: every attempt fails its handshake alike.
    TestCertificateAuthority stranger("Stranger");
    auto refusing = std::make_unique<doz::support::LoopbackHttpServer>(
        TestCertificateAuthority::serverContext(stranger.issueServerCertificate({"127.0.0.1"})));
    const int32_t port = refusing->port();
    const std::string ident = "ssl://127.0.0.1:" + std::to_string(port) + ". ";
    // Both connections of this test share the clock, so the number of waits runs on from the first
    // to the second: three for the first, then the fourth and fifth, matched by five failed
    // handshakes.
    auto clock = std::make_shared<support::SteppedRetryClock>();
    size_t waits = 0;
    // Lets the receiver's current wait end and waits until it is in the next one.
    auto nextAttempt = [&] {
        clock->advance(PlatformNetConnection::RETRY_DELAY_MS);
        return clock->waitForWaits(++waits);
    };
    auto link = connection(port, ConnType::TcpSsl, "127.0.0.1", clock);
    link->open();
    ASSERT_TRUE(clock->waitForWaits(++waits));
    ASSERT_TRUE(nextAttempt());
    ASSERT_TRUE(nextAttempt());
    ASSERT_TRUE(refusing->waitForFailedHandshakes(3)) << "three attempts";
    EXPECT_EQ(log.count(ident + "Socket connect exception: TLS handshake failed"), 1);
    EXPECT_EQ(log.count(ident + "Failed to connect"), 1);
    // Three refused payloads give one line: this message is held back in the same way as the
    // connect errors.
    for (int32_t i = 0; i < 3; ++i) EXPECT_FALSE(link->sendData(bytes("ping")));
    EXPECT_EQ(log.count(ident + "PNC. No sender"), 1);
    // A reset makes a new connection to the same server: the condition is the same one.
    link->close();
    link = connection(port, ConnType::TcpSsl, "127.0.0.1", clock);
    link->open();
    ASSERT_TRUE(clock->waitForWaits(++waits));
    ASSERT_TRUE(nextAttempt());
    ASSERT_TRUE(refusing->waitForFailedHandshakes(5));
    EXPECT_FALSE(link->sendData(bytes("ping")));
    // Still one after five attempts on two connections, so the memory does not belong to a single
    // connection object.
    EXPECT_EQ(log.count(ident + "Socket connect exception"), 1);
    EXPECT_EQ(log.count(ident + "PNC. No sender"), 1);

    // Another reason is news.
    refusing->stop();
    refusing.reset();
    // The port is closed now, so the attempt fails at the TCP connect and not in the handshake,
    // which changes the reason.
    ASSERT_TRUE(nextAttempt());
    EXPECT_EQ(log.count(ident + "Socket connect exception: Error making a socket connection"), 1);
    // Once a link was up, a later loss is told again.
    {
        LoopbackFrameServer server(authority.issueServerCertificate({"127.0.0.1"}), port);
        // Only the clock is moved, without nextAttempt(): this attempt succeeds, so no further
        // wait would follow for it to see.
        clock->advance(PlatformNetConnection::RETRY_DELAY_MS);
        ASSERT_TRUE(server.waitForConnections(1));
        ASSERT_TRUE(pumpStates(1));
        EXPECT_TRUE(link->sendData(bytes("up")));
    }
    // The server's scope has ended and the link with it. The clock is not moved here, so reaching
    // another wait shows that an attempt was made without a delay first.
    ASSERT_TRUE(clock->waitForWaits(++waits)) << "the lost link is tried again at once";
    // That attempt may still meet the server going away; the next one finds nothing listening.
    if (log.count(ident + "Socket connect exception: Error making a socket connection") < 2) {
        ASSERT_TRUE(nextAttempt());
    }
    // One from before the server came up and one from after it went away: the working link in
    // between cleared the memory.
    EXPECT_EQ(log.count(ident + "Socket connect exception: Error making a socket connection"), 2);
    // Payloads may still be accepted until the loss is noticed, so the test keeps offering them
    // until one is refused.
    ASSERT_TRUE(pumpUntil([&] { return !link->sendData(bytes("down")); }));
    EXPECT_EQ(log.count(ident + "PNC. No sender"), 2);
}

TEST_F(TransportTest, AStalledHandshakeFailsTheConnectAttempt) {
    LoopbackFrameServer server(authority.issueServerCertificate({"127.0.0.1"}));
    // Stalled before open(), so the client reaches the server but gets no answer to its handshake.
    // The attempt has to end by its own time limit, or the receiver would hang there instead of
    // trying again.
    server.setStalled(true);
    auto link = connection(server.port(), ConnType::TcpSsl);
    link->open();
    ASSERT_TRUE(log.waitFor("Socket connect exception: TLS handshake timed out"));
    server.setStalled(false);
    ASSERT_TRUE(server.waitForConnections(1));
    ASSERT_TRUE(pumpStates(1));
}

TEST_F(TransportTest, PausedAndResumedDuringAConnectAttemptTheLinkStillComesUp) {
    LoopbackFrameServer server(authority.issueServerCertificate({"127.0.0.1"}));
    server.setStalled(true);
    auto link = connection(server.port(), ConnType::TcpSsl);
    link->open();
    // Paused at once, before the first attempt or during it (its handshake waits for the stalled
    // server, and the pause ends it).
    link->pause();
    server.setStalled(false);
    link->resume();
    ASSERT_TRUE(server.waitForConnections(1));
    ASSERT_TRUE(pumpStates(1));
    // Exactly one report: an attempt ended by the pause never counted as a link, so it reports no
    // loss.
    EXPECT_EQ(states->states, std::vector<State>{State::CONNECTED});
    EXPECT_TRUE(link->sendData(bytes("hello")));
    ASSERT_TRUE(data->waitFor(1));
}

TEST_F(TransportTest, ManyFramesBothWaysOverOneTlsSession) {
    LoopbackFrameServer server(authority.issueServerCertificate({"127.0.0.1"}));
    auto link = connection(server.port(), ConnType::TcpSsl);
    link->open();
    ASSERT_TRUE(pumpStates(1));
    constexpr int32_t count = 2000;
    // The frames are queued without waiting for echoes, so the sender writes while the receiver
    // reads on the same TLS session. The check after the loop compares each payload with its
    // number, which shows a lost, doubled or swapped frame.
    for (int32_t n = 0; n < count; ++n) ASSERT_TRUE(link->sendData(bytes("frame " + std::to_string(n))));
    ASSERT_TRUE(data->waitFor(count));
    const std::vector<std::string> payloads = data->payloads();
    for (int32_t n = 0; n < count; ++n) ASSERT_EQ(payloads[static_cast<size_t>(n)], "frame " + std::to_string(n));
}

}  // namespace
}  // namespace nubo::wrappers
