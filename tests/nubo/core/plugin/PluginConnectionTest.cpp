/*
 * Runs a game server channel over real loopback sockets while the test controls two separate
 * clocks. Frame time, advanced by step(), decides when pings and watchdog looks are due; the wall
 * clock, a number the test sets, stamps the pings and measures round trips and silence. Link
 * changes and ping answers take effect in application frames, so they show up only after pumping,
 * while other frames reach the data hook directly on the receiver thread. Tests therefore wait for
 * a frame, a state or a log line before they move a clock or assert.
 */
#include "nubo/core/plugin/PluginConnection.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "nubo/core/plugin/ConnectionQuality.h"
#include "doz/utils/JsonValue.h"
#include "nubo/core/PlatformHelper.h"
#include "nubo/core/common/PeriodicTaskManager.h"
#include "nubo/core/plugin/AnnounceRequest.h"
#include "nubo/core/plugin/AnnounceResponse.h"
#include "nubo/core/plugin/ChatRequest.h"
#include "nubo/support/FramePump.h"
#include "nubo/support/LogCapture.h"
#include "nubo/wrappers/LinuxPlatformHelper.h"
#include "support/LoopbackFrameServer.h"
#include "support/TestApplication.h"
#include "support/TestCertificateAuthority.h"

namespace nubo::core::plugin {
namespace {

using nubo::core::plugin::ConnectionQuality;
using common::ConnType;
using doz::support::LoopbackFrameServer;
using net::HostAndPort;
using State = PluginConnection::State;

// A plugin channel that records its hooks; the data hook runs on the receiver thread.
class Probe : public PluginConnection {
public:
    using PluginConnection::PluginConnection;
    // Receiving has to end here, before the mutex, the condition variable and the list below are
    // destroyed, because the receiver thread uses them in onDataReceived. The base destructor
    // would run too late for that.
    ~Probe() override { stopReceiving(); }

    struct Received {
        std::string json;  // "none" without a tree
        std::string message;  // the message's JSON, "none" without one
        bool onReceiverThread;
    };

    // Not guarded by the lock, so the hooks that fill these two lists have to run on the test's
    // own thread, inside step() or pump().
    std::vector<int64_t> pingTimes;
    std::vector<ConnectionQuality> qualities;

    // Returns a copy made under the lock, so a test can walk it while the receiver thread goes on
    // adding entries.
    std::vector<Received> received() {
        std::lock_guard guard(lock);
        return data;
    }
    // Returns at once when enough entries are already there, and false when 20 seconds pass
    // without them. Testing the size again after a wake-up also covers spurious ones.
    bool waitForData(size_t count) {
        std::unique_lock guard(lock);
        return changed.wait_for(guard, std::chrono::seconds(20), [&] { return data.size() >= count; });
    }
    // Set while the probe is constructed, so it names the thread of the test that made it.
    std::thread::id renderThread = std::this_thread::get_id();

protected:
    void onPingTimeChanged(int64_t milliseconds) override { pingTimes.push_back(milliseconds); }
    void onConnectionQualityChanged(ConnectionQuality quality) override { qualities.push_back(quality); }
    void onDataReceived(const doz::utils::JsonValue* json, std::shared_ptr<packets::NetObject> message) override {
        // The tree comes as a bare pointer, so its text is kept and not the pointer. The entry is
        // built before the lock is taken, which keeps the locked part down to the append.
        Received entry{json ? json->toJson(doz::utils::JsonWriter::OutputType::json).value_or("?") : "none",
                       message ? message->toJson() : "none", std::this_thread::get_id() != renderThread};
        {
            std::lock_guard guard(lock);
            data.push_back(std::move(entry));
        }
        changed.notify_all();
    }

private:
    std::mutex lock;
    std::condition_variable changed;
    std::vector<Received> data;
};

class StateRecorder : public PluginConnection::StateChangedListener {
public:
    void stateChanged(State newState) override { states.push_back(newState); }
    std::vector<State> states;
};

// A headless application, a Linux host that trusts the test authority only, a TLS game server
// on loopback, a task manager stepped by the test and a wall clock the test sets.
class PluginConnectionTest : public ::testing::Test {
protected:
    PluginConnectionTest() {
        // The certificate is written before the helper is built from its path, so the file exists
        // whenever the helper reads it.
        authority.writeCertificate(app.folder() / "authority.pem");
        nubo::wrappers::LinuxPlatformHelper::Configuration configuration;
        configuration.trustedCertificatesFile = app.folder() / "authority.pem";
        PlatformHelper::install(std::make_shared<nubo::wrappers::LinuxPlatformHelper>(configuration));
        // The tests write the answers themselves; frames sent back by the server on its own would
        // upset their timing and counts.
        server.setEcho(false);
    }
    ~PluginConnectionTest() override {
        // The probe goes first, while the platform helper is still installed and the task manager
        // and clock it refers to still exist.
        probe.reset();
        PlatformHelper::install(nullptr);
    }

    std::unique_ptr<Probe> make(int32_t port, ConnType type = ConnType::TcpSsl) {
        auto made = std::make_unique<Probe>(HostAndPort("127.0.0.1", port), type, tasks, [this] { return clock.load(); });
        // Added before the channel is opened, so the first CONNECTED cannot be missed.
        made->addStateChangedListener(states);
        return made;
    }
    // Opens a channel to the server and waits for its link.
    void connect(ConnType type = ConnType::TcpSsl) {
        // Expects an empty recorder, since it waits for exactly one state. A failed assertion
        // leaves only this function, and the calling test runs on.
        probe = make(server.port(), type);
        ASSERT_TRUE(probe->open());
        ASSERT_TRUE(pump([&] { return states->states.size() == 1; }));
        ASSERT_EQ(states->states.back(), State::CONNECTED);
    }
    template <typename Condition>
    bool pump(Condition condition) {
        // Runs application frames only. The task manager does not move here, so no ping or
        // watchdog look becomes due unless the condition calls step() itself.
        return support::pumpFramesUntil(app.app(), condition);
    }
    // One frame of the task manager.
    void step(float seconds = 0.5f) { tasks.update(seconds); }

    doz::support::TestApplication app;
    doz::support::TestCertificateAuthority authority;
    // Declared after the authority that issues its certificate, as members are initialised in
    // order of declaration.
    LoopbackFrameServer server{authority.issueServerCertificate({"127.0.0.1"})};
    support::LogCapture log;
    common::PeriodicTaskManager tasks;
    std::atomic<int64_t> clock{1000};
    std::shared_ptr<StateRecorder> states = std::make_shared<StateRecorder>();
    std::unique_ptr<Probe> probe;
};

TEST_F(PluginConnectionTest, PingsFollowAnswersAndTheRoundTripIsTimedFromTheKeptSendTime) {
    connect();
    step();
    ASSERT_TRUE(server.waitForFrames(1));
    EXPECT_EQ(server.received()[0], R"({"request":255,"code":8,"ts":1000})");

    // 40 ms after the ping was stamped with 1000, which is the round trip reported below.
    clock = 1040;
    ASSERT_TRUE(server.sendFrame(R"({"request":255,"status":0,"code":8,"ts":1000})"));
    ASSERT_TRUE(pump([&] { return probe->pingTimes.size() == 1; }));
    EXPECT_EQ(probe->pingTimes, std::vector<int64_t>{40});
    EXPECT_EQ(probe->qualities, std::vector<ConnectionQuality>{ConnectionQuality::VeryGood});

    // The next ping goes out 2 s of frame time after the answer.
    for (int i = 0; i < 4; ++i) step();
    // Four steps are 2.0 s, and the ping is still not out; the fifth step sends it.
    EXPECT_EQ(server.received().size(), 1u);
    clock = 5000;
    step();
    ASSERT_TRUE(server.waitForFrames(2));
    EXPECT_EQ(server.received()[1], R"({"request":255,"code":8,"ts":5000})");

    // An answer without its time stamp: the round trip is still 300 ms, not the wall-clock time.
    clock = 5300;
    ASSERT_TRUE(server.sendFrame(R"({"request":255,"status":0,"code":8})"));
    ASSERT_TRUE(pump([&] { return probe->pingTimes.size() == 2; }));
    // 5300 - 5000, taken from the send time the channel kept, because the answer brought none.
    EXPECT_EQ(probe->pingTimes.back(), 300);
    EXPECT_EQ(probe->qualities.back(), ConnectionQuality::Good);

    // The same round trip again is not reported again, whatever the echo says.
    for (int i = 0; i < 4; ++i) step();
    clock = 9000;
    step();
    ASSERT_TRUE(server.waitForFrames(3));
    clock = 9300;
    ASSERT_TRUE(server.sendFrame(R"({"request":255,"status":0,"code":8,"ts":"x"})"));
    // Stepping inside the condition moves frame time on while the answer is still on its way. The
    // fourth ping proves that the answer was handled, and without that proof the unchanged count
    // of ping times would say nothing.
    ASSERT_TRUE(pump([&] {
        step();
        return server.received().size() == 4;
    })) << "the answer restarted the cycle";
    EXPECT_EQ(probe->pingTimes.size(), 2u);
    EXPECT_TRUE(probe->received().empty()) << "ping answers never reach the data hook";
}

TEST_F(PluginConnectionTest, ASilentServerIsReplacedOncePerEverLongerSilence) {
    connect();
    step();
    ASSERT_TRUE(server.waitForFrames(1));
    for (int i = 0; i < 5; ++i) step();  // the watchdog's first look, 2.5 s in: no silence yet
    clock = 6000;
    step();
    EXPECT_EQ(server.connections(), 1) << "exactly 5000 ms of silence is still fine";
    clock = 6001;
    step();
    EXPECT_TRUE(log.contains("WARN PingCheckTask. No ping for 5001 ms"));
    // The length of the silence is itself reported as a ping time, with the worst quality seen
    // here.
    EXPECT_EQ(probe->pingTimes, std::vector<int64_t>{5001});
    EXPECT_EQ(probe->qualities, std::vector<ConnectionQuality>{ConnectionQuality::VeryPoor});
    ASSERT_TRUE(server.waitForConnections(2));
    ASSERT_TRUE(pump([&] { return states->states.size() == 3; }));
    EXPECT_EQ(states->states, (std::vector<State>{State::CONNECTED, State::DISCONNECTED, State::CONNECTED}))
        << "a listener added before the replacement hears the new socket";

    // The new socket pings; the next replacement waits for twice the silence.
    step();
    ASSERT_TRUE(server.waitForFrames(2));
    for (int i = 0; i < 5; ++i) step();
    // The second socket's ping went out at 6001, so this is exactly 10000 ms of silence and not
    // yet too long; one millisecond more triggers the replacement.
    clock = 16001;
    step();
    EXPECT_EQ(server.connections(), 2);
    clock = 16002;
    step();
    EXPECT_TRUE(log.contains("WARN PingCheckTask. No ping for 10001 ms"));
    ASSERT_TRUE(server.waitForConnections(3));

    // An answer ends the back-off: the next silence is judged by 5 s again.
    ASSERT_TRUE(pump([&] { return states->states.size() == 5; }));
    step();
    ASSERT_TRUE(server.waitForFrames(3));
    // The third ping was sent at 16002 and the clock has not moved since, so its round trip is 0,
    // a value that no earlier entry has.
    ASSERT_TRUE(server.sendFrame(R"({"request":255,"status":0,"code":8,"ts":16002})"));
    ASSERT_TRUE(pump([&] { return probe->pingTimes.back() == 0; }));
    for (int i = 0; i < 4; ++i) step();
    step();
    ASSERT_TRUE(server.waitForFrames(4));
    // 5001 ms after the fourth ping. Had the back-off continued, this silence would be far too
    // short for a replacement.
    clock = 16002 + 5001;
    step();
    ASSERT_TRUE(server.waitForConnections(4));
}

TEST_F(PluginConnectionTest, AnUnreachableServerIsRetriedOncePerSilenceWithBackOff) {
    probe = make(doz::support::unusedLoopbackPort());
    ASSERT_TRUE(probe->open());
    probe->resume();  // the ping runs at once, before any link is up
    step();
    EXPECT_TRUE(log.contains("ERRO PGC. sendRequest. Failed: "));
    // Watchdog looks every 0.5 s of frame time; the wall clock moves with the frames.
    auto resetsAfter = [&](int64_t milliseconds) {
        // Frame time and wall clock advance together by 500 ms per turn. The returned count covers
        // the whole test so far, not just this call.
        for (int64_t passed = 0; passed < milliseconds; passed += 500) {
            clock += 500;
            step();
        }
        return log.count("WARN PC. resetConnection");
    };
    EXPECT_EQ(resetsAfter(5000), 0);
    EXPECT_EQ(resetsAfter(500), 1);
    EXPECT_EQ(resetsAfter(10000), 1) << "one reset per silence period, not one per look";
    EXPECT_EQ(resetsAfter(500), 2);
    EXPECT_EQ(resetsAfter(20000), 2);
    EXPECT_EQ(resetsAfter(500), 3);
    // The next two resets come 40.5 s and then 60.5 s later, 101 s in total, which fits into the
    // 120 s. Doubling on to 80 s would need 121 s and give only four resets.
    EXPECT_EQ(resetsAfter(120000), 5) << "the wait grows to a minute and stays there";
    EXPECT_TRUE(states->states.empty());
}

TEST_F(PluginConnectionTest, APingAnswerAfterPauseChangesNothing) {
    connect();
    step();
    ASSERT_TRUE(server.waitForFrames(1));
    ASSERT_TRUE(server.sendFrame(R"({"request":255,"status":0,"code":8,"ts":1000})"));
    ASSERT_TRUE(log.waitFor(R"(VERB { "request": 255, "status": 0, "code": 8, "ts": 1000 })")) << "read on the receiver thread";
    // The order matters: the answer has been read but no frame has handled it yet, so it meets a
    // channel whose ping is already off. Pumping before the pause would deliver it normally.
    probe->pause();
    ASSERT_TRUE(pump([&] { return log.contains("Ping answer while the ping is off. Ignored"); }));
    EXPECT_TRUE(probe->pingTimes.empty());
    // The pause removed the periodic tasks, and the late answer must not start the ping cycle
    // again.
    EXPECT_EQ(tasks.size(), 0);
}

TEST_F(PluginConnectionTest, OpenOnARunningSocketKeepsItAndForgetsTheLastPing) {
    connect();
    step();
    ASSERT_TRUE(server.waitForFrames(1));
    EXPECT_TRUE(probe->open());
    for (int i = 0; i < 6; ++i) step();
    // Measured from the first ping this would be 99 s of silence, enough for the watchdog had the
    // second open() not cleared that time.
    clock = 100000;
    step();
    EXPECT_FALSE(log.contains("PingCheckTask"));
    EXPECT_EQ(server.connections(), 1);
}

TEST_F(PluginConnectionTest, EveryOtherFrameReachesTheDataHookOnTheReceiverThread) {
    connect();
    // Three frames go out in one write, so the receiver has to split them itself, and the broken
    // first one must not cost the two behind it.
    ASSERT_TRUE(server.sendRaw(LoopbackFrameServer::frame("{broken") + LoopbackFrameServer::frame(R"({"hello":1})") +
                               LoopbackFrameServer::frame(R"({"request":0,"status":0})")));
    ASSERT_TRUE(probe->waitForData(3));
    const auto received = probe->received();
    EXPECT_EQ(received[0].json, "none");
    EXPECT_EQ(received[0].message, "none");
    // Valid JSON that is no known message still arrives as a tree, with a null message beside it.
    EXPECT_EQ(received[1].json, R"({"hello":1})");
    EXPECT_EQ(received[1].message, "none");
    EXPECT_EQ(received[2].message, R"({"status":0})");
    for (const auto& entry : received) EXPECT_TRUE(entry.onReceiverThread);
}

TEST_F(PluginConnectionTest, TheAnnounceGoesOnlyOverTlsAndItsSessionNeverReachesTheLog) {
    AnnounceRequest announce;
    announce.sessionId = "secret-session";
    announce.gameSessionId = "G-1";
    {
        LoopbackFrameServer plain;
        plain.setEcho(false);
        probe = make(plain.port(), ConnType::Tcp);
        ASSERT_TRUE(probe->open());
        ASSERT_TRUE(pump([&] { return states->states.size() == 1; }));
        EXPECT_FALSE(probe->sendRequest(&announce));
        EXPECT_TRUE(log.contains("ERRO PGC. sendRequest. Refused: the session goes over TLS only."));
        // The refusal concerns the announce alone: the same unencrypted channel stays open and
        // carries a chat message.
        const ChatRequest chat("hi");
        EXPECT_TRUE(probe->sendRequest(&chat));
        ASSERT_TRUE(plain.waitForFrames(1));
        EXPECT_EQ(plain.received(), std::vector<std::string>{R"({"request":255,"code":9,"msg":"hi"})"});
        // The channel has to go before the block ends and destroys the server it is connected to.
        probe.reset();
    }
    // The old recorder already holds a CONNECTED, with which connect() would take the new link for
    // established too early.
    states = std::make_shared<StateRecorder>();
    connect();
    ASSERT_TRUE(probe->sendRequest(&announce));
    ASSERT_TRUE(server.waitForFrames(1));
    EXPECT_EQ(server.received()[0], R"({"request":0,"sessionId":"secret-session","gameSessionId":"G-1","version":"1.6.0"})");
    EXPECT_TRUE(log.contains(R"(DEBG PGC. sendRequest. JSON: {"request":0,)"));
    // The expected log text above stops after the request number, so the lines are searched one by
    // one for the session itself.
    for (const std::string& line : log.recorder().lines()) EXPECT_EQ(line.find("secret-session"), std::string::npos) << line;
    EXPECT_FALSE(probe->sendRequest(nullptr));
}

TEST_F(PluginConnectionTest, AServerWhoseCertificateNamesAnotherHostIsNeverJoined) {
    LoopbackFrameServer impostor(authority.issueServerCertificate({"game.example"}));
    probe = make(impostor.port());
    ASSERT_TRUE(probe->open());
    ASSERT_TRUE(log.waitFor("Socket connect exception: TLS handshake failed"));
    // Gives a wrongly queued state change the chance to be delivered; without a frame the empty
    // list would prove nothing.
    app.app().frame();
    EXPECT_TRUE(states->states.empty());
    EXPECT_EQ(impostor.connections(), 0);
    probe->close();
}

}  // namespace
}  // namespace nubo::core::plugin
