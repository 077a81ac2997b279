/*
 * Runs PlatformConnection against frame servers on loopback, over plain TCP and over TLS. It
 * follows a message both ways: a request is written as JSON and framed, and an incoming frame is
 * parsed and handed to the handler for its kind. Handlers and state listeners are reached while
 * application frames run, so tests pump frames until the recorders hold what they expect. The
 * servers' counters show what arrived at the far end, and the log shows what was refused, dropped
 * or redirected.
 */
#include "nubo/core/net/PlatformConnection.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "nubo/core/PlatformHelper.h"
#include "nubo/core/general/GetAllBuddiesResponse.h"
#include "nubo/core/general/OnlineStatusRequest.h"
#include "nubo/core/general/PingRequest.h"
#include "nubo/core/general/PingResponse.h"
#include "nubo/core/general/TokenAuthenticationRequest.h"
#include "nubo/core/notifications/ChatMessageNotification.h"
#include "nubo/core/packets/GeneralResponse.h"
#include "nubo/core/packets/KnockoutResponse.h"
#include "nubo/core/packets/MatchResponse.h"
#include "nubo/core/packets/PlatformNotification.h"
#include "nubo/core/packets/WireTesting.h"
#include "nubo/core/tournament/AvailableTournamentsResponse.h"
#include "nubo/core/tournament/MatchJoinResponse.h"
#include "nubo/support/FramePump.h"
#include "nubo/support/LogCapture.h"
#include "nubo/wrappers/LinuxPlatformHelper.h"
#include "support/LoopbackFrameServer.h"
#include "support/TestApplication.h"
#include "support/TestCertificateAuthority.h"

namespace nubo::core::net {
namespace {

using common::ConnType;
using doz::support::LoopbackFrameServer;
using doz::support::TestCertificateAuthority;
using State = AbstractNetConnection::State;
using namespace packets;

// A channel that records what reaches its handlers, and the thread it reached them on.
class RecordingChannel : public PlatformConnection {
public:
    using PlatformConnection::PlatformConnection;

    void onNotification(std::shared_ptr<PlatformNotification> notification) override {
        // Recorded before the throw below, so a failed delivery still counts in seen, and before
        // the move, while the pointer can still be read.
        record("notification " + std::string(doz::utils::enumName(notification->code)));
        if (failOnNotification) throw std::runtime_error("handler failed");
        notifications.push_back(std::move(notification));
    }
    void onGeneralResponse(std::shared_ptr<GeneralResponse> response) override {
        record("general " + std::string(doz::utils::enumName(response->requestType)));
        general.push_back(std::move(response));
    }
    void onTournamentMatchResponse(std::shared_ptr<MatchResponse> response) override {
        record("match " + std::string(doz::utils::enumName(response->requestType)));
        matches.push_back(std::move(response));
    }
    void onTournamentKnockoutResponse(std::shared_ptr<KnockoutResponse> response) override {
        record("knockout " + std::string(doz::utils::enumName(response->requestType)));
    }

    // One entry for each delivered message, in order of arrival; threads grows in step with it, so
    // equal indexes belong together.
    std::vector<std::string> seen;
    std::vector<std::thread::id> threads;
    std::vector<std::shared_ptr<PlatformNotification>> notifications;
    std::vector<std::shared_ptr<GeneralResponse>> general;
    std::vector<std::shared_ptr<MatchResponse>> matches;
    // Makes the notification handler throw after it has recorded the call.
    bool failOnNotification = false;

private:
    // Works without a lock because the handlers run on the thread that pumps the frames, which is
    // also the one that reads these lists.
    void record(std::string what) {
        seen.push_back(std::move(what));
        threads.push_back(std::this_thread::get_id());
    }
};

class StateRecorder : public AbstractNetConnection::StateChangedListener {
public:
    // Keeps the whole sequence and not just the latest state, so a test can tell a reconnect from
    // a link that stayed up.
    void stateChanged(State newState) override { states.push_back(newState); }
    std::vector<State> states;
};

// A headless application, a Linux host that trusts the test authority only, servers on
// loopback and a log capture. The application is declared first, so it outlives every channel.
class PlatformConnectionTest : public ::testing::Test {
protected:
    PlatformConnectionTest() {
        // The helper's configuration names this file as its trusted certificates, so it is written
        // before the helper is created.
        authority.writeCertificate(app.folder() / "authority.pem");
        nubo::wrappers::LinuxPlatformHelper::Configuration configuration;
        configuration.trustedCertificatesFile = app.folder() / "authority.pem";
        PlatformHelper::install(std::make_shared<nubo::wrappers::LinuxPlatformHelper>(configuration));
    }
    // Withdraws the helper while the application and the other members still exist.
    ~PlatformConnectionTest() override { PlatformHelper::install(nullptr); }

    std::unique_ptr<LoopbackFrameServer> server(bool tls) {
        auto made = tls ? std::make_unique<LoopbackFrameServer>(certificate) : std::make_unique<LoopbackFrameServer>();
        // With echo on, a sent request would come back to the channel and look like a message from
        // the platform.
        made->setEcho(false);
        return made;
    }
    // Opens the channel to the server and waits until the link is up.
    std::unique_ptr<RecordingChannel> connected(const LoopbackFrameServer& to, ConnType type) {
        auto channel = std::make_unique<RecordingChannel>(HostAndPort("127.0.0.1", to.port()), type);
        // Added before open, so the first CONNECTED cannot be missed.
        channel->addStateChangedListener(states);
        // These are EXPECT checks because ASSERT returns without a value, which a function that
        // returns the channel cannot do.
        EXPECT_TRUE(channel->open());
        // Waits for exactly one recorded state, so the recorder has to be empty beforehand. A test
        // that connects several times needs a new recorder each time.
        EXPECT_TRUE(pump([&] { return states->states.size() == 1; }));
        // The client may see the link before the server has counted it, so the server's side is
        // waited for separately.
        EXPECT_TRUE(to.waitForConnections(1));
        return channel;
    }
    template <typename Condition>
    bool pump(Condition condition) {
        return support::pumpFramesUntil(app.app(), condition);
    }

    doz::support::TestApplication app;
    TestCertificateAuthority authority;
    // Issued by the authority declared above it, so the order of these two members matters. The
    // address is among the names because the channels connect to 127.0.0.1.
    doz::support::TestCertificate certificate = authority.issueServerCertificate({"localhost", "127.0.0.1"});
    support::LogCapture log;
    // Shared with the channel it is added to, so the recorded states can still be read when that
    // channel is gone.
    std::shared_ptr<StateRecorder> states = std::make_shared<StateRecorder>();
};

TEST_F(PlatformConnectionTest, ARequestGoesOutAndEveryKindOfAnswerReachesItsHandlerOnTheRenderThreadInOrder) {
    const auto platform = server(true);
    const auto channel = connected(*platform, ConnType::TcpSsl);
    EXPECT_TRUE(channel->isConnected());

    // The value does not fit in 32 bits, so the exact JSON below and the answer's timestamp show
    // that no digits are lost on the way out or back.
    general::PingRequest ping(1700000000123);
    ASSERT_TRUE(channel->sendRequest(&ping));
    ASSERT_TRUE(platform->waitForFrames(1));
    EXPECT_EQ(platform->received()[0], R"({"category":1,"code":28,"ts":1700000000123})");

    const std::string buddies = R"([{"id":7,"userName":"ann"}])";
    // Six frames for five deliveries. The second carries its content compressed in cdata, and the
    // fourth is broken JSON, which must be dropped without holding up the two behind it.
    for (const std::string& frame : {
             std::string(R"({"category":1,"code":28,"status":0,"ts":1700000000123})"),
             R"({"category":1,"code":14,"status":0,"compression":"zlib","cdata":")" + nubo::testing::cdata(buddies) + "\"}",
             std::string(R"({"category":0,"code":24,"sender":9,"msg":"hi","gsid":"g"})"),
             std::string("{broken"),
             std::string(R"({"category":2,"code":1,"status":2,"request":4})"),
             std::string(R"({"category":2,"code":2,"status":0,"request":1,"tournamentConfigs":[]})"),
         }) {
        ASSERT_TRUE(platform->sendFrame(frame));
    }
    ASSERT_TRUE(pump([&] { return channel->seen.size() == 5; })) << ::testing::PrintToString(channel->seen);
    EXPECT_EQ(channel->seen, (std::vector<std::string>{"general Ping", "general GetAllBuddies", "notification ChatMessage",
                                                       "match Join", "knockout Available"}));
    // The handlers must run on the thread that pumps the frames, not on one that reads the
    // network.
    for (const std::thread::id thread : channel->threads) EXPECT_EQ(thread, std::this_thread::get_id());
    EXPECT_EQ(std::dynamic_pointer_cast<general::PingResponse>(channel->general[0])->timestamp, 1700000000123);
    const auto all = std::dynamic_pointer_cast<general::GetAllBuddiesResponse>(channel->general[1]);
    // The list was sent inside the compressed cdata, so finding it here proves that it was
    // unpacked and parsed as well.
    ASSERT_TRUE(all && all->buddies);
    EXPECT_EQ(all->buddies->at(0).userName, "ann");
    EXPECT_EQ(std::dynamic_pointer_cast<notifications::ChatMessageNotification>(channel->notifications[0])->message, "hi");
    EXPECT_EQ(channel->matches[0]->status, enums::Status::Redirect) << "only general responses are redirects";
    EXPECT_TRUE(log.contains("ERRO PlatformConnectionParser. Message dropped: ")) << "the broken frame";
}

TEST_F(PlatformConnectionTest, ARedirectOnTlsMovesTheChannelAndKeepsItsListeners) {
    const auto first = server(true);
    const auto second = server(true);
    const auto channel = connected(*first, ConnType::TcpSsl);
    // The new endpoint is nested under data and conn here; the refused redirects in the next test
    // also show the flat form with host and port at the top level.
    ASSERT_TRUE(first->sendFrame(R"({"category":1,"code":2,"status":2,"data":{"conn":{"host":"127.0.0.1","port":)" +
                                 std::to_string(second->port()) + "}}}"));
    // Three states make up one move: the first link up, the first link down, the second link up.
    // The listener was added once, before the move, and has to hear all of them.
    ASSERT_TRUE(pump([&] { return states->states.size() == 3; }));
    EXPECT_EQ(states->states, (std::vector<State>{State::CONNECTED, State::DISCONNECTED, State::CONNECTED}));
    EXPECT_TRUE(second->waitForConnections(1));
    EXPECT_EQ(channel->getHostAndPort(), HostAndPort("127.0.0.1", second->port()));
    EXPECT_EQ(channel->getConnectionType(), ConnType::TcpSsl);
    EXPECT_TRUE(channel->seen.empty()) << "a redirect reaches no handler";
    EXPECT_TRUE(log.contains("INFO Redirecting to: HostAndPort[host=127.0.0.1,port=" + std::to_string(second->port()) + "]"));

    // Sent from the second server, so its arrival shows that the handlers are attached to the new
    // link too.
    ASSERT_TRUE(second->sendFrame(R"({"category":1,"code":28,"status":0})"));
    ASSERT_TRUE(pump([&] { return channel->seen.size() == 1; })) << "the new link delivers";
}

TEST_F(PlatformConnectionTest, ARedirectIsFollowedOnlyOnTlsAndOnlyToAValidEndpoint) {
    struct Case {
        bool tls;
        std::string redirect;
        std::string logged;
    };
    // Port 0 passes HostAndPort's own isValid but is refused as a redirect target. The other TLS
    // cases cover a port above 65535, an empty host, a missing host, a host with characters that
    // do not belong in a name, and data without an endpoint.
    const Case cases[] = {
        {false, R"({"category":1,"code":2,"status":2,"host":"127.0.0.1","port":1})", "Redirect ignored: the channel is not TLS"},
        {true, R"({"category":1,"code":2,"status":2,"host":"127.0.0.1","port":0})", "Redirect ignored: invalid endpoint HostAndPort[host=127.0.0.1,port=0]"},
        {true, R"({"category":1,"code":2,"status":2,"host":"127.0.0.1","port":65536})", "invalid endpoint HostAndPort[host=127.0.0.1,port=65536]"},
        {true, R"({"category":1,"code":2,"status":2,"host":"","port":443})", "invalid endpoint HostAndPort[host=,port=443]"},
        {true, R"({"category":1,"code":2,"status":2,"port":443})", "invalid endpoint HostAndPort[host=null,port=443]"},
        {true, R"({"category":1,"code":2,"status":2,"host":"evil host/x","port":443})", "invalid endpoint"},
        {true, R"({"category":1,"code":2,"status":2,"data":{}})", "invalid endpoint null"},
    };
    for (const Case& c : cases) {
        const auto platform = server(c.tls);
        // connected waits for exactly one state, so each case needs an empty recorder.
        states = std::make_shared<StateRecorder>();
        const auto channel = connected(*platform, c.tls ? ConnType::TcpSsl : ConnType::Tcp);
        ASSERT_TRUE(platform->sendFrame(c.redirect));
        // Serves as a marker: messages are handled in order, so once this one has arrived the
        // redirect before it has been dealt with. Without it, the checks that nothing moved could
        // pass simply because they ran too early.
        ASSERT_TRUE(platform->sendFrame(R"({"category":1,"code":28,"status":0})"));
        ASSERT_TRUE(pump([&] { return channel->seen.size() == 1; })) << c.redirect;
        EXPECT_TRUE(log.contains("ERRO PC. " + c.logged) || log.contains(c.logged)) << c.redirect;
        EXPECT_EQ(channel->getHostAndPort(), HostAndPort("127.0.0.1", platform->port())) << c.redirect;
        // Still one connection: the channel neither left the server nor came back to it.
        EXPECT_EQ(platform->connections(), 1) << c.redirect;
        EXPECT_EQ(states->states, std::vector<State>{State::CONNECTED}) << c.redirect;
    }
    EXPECT_FALSE(log.contains("Redirecting to"));
}

TEST_F(PlatformConnectionTest, AFailingHandlerIsLoggedAndTheNextMessageStillArrives) {
    const auto platform = server(false);
    const auto channel = connected(*platform, ConnType::Tcp);
    channel->failOnNotification = true;
    ASSERT_TRUE(platform->sendFrame(R"({"category":0,"code":22,"matchId":1,"playerId":2})"));
    ASSERT_TRUE(platform->sendFrame(R"({"category":0,"code":22,"matchId":3,"playerId":4})"));
    // The second entry can only appear if the exception from the first handler call was caught and
    // dispatching went on.
    ASSERT_TRUE(pump([&] { return channel->seen.size() == 2; }));
    EXPECT_EQ(log.count("ERRO DispatchException: handler failed"), 2);
}

TEST_F(PlatformConnectionTest, SendingRefusesNoRequestAClosedTransportAndCredentialsOverPlainTcp) {
    const auto platform = server(false);
    RecordingChannel channel(HostAndPort("127.0.0.1", platform->port()), ConnType::Tcp);
    general::PingRequest ping(5);
    // A null request is turned down with a plain notice and leaves the transport alone.
    EXPECT_FALSE(channel.sendRequest(nullptr));
    EXPECT_TRUE(log.contains("INFO PC. sendRequest. no request"));
    EXPECT_FALSE(channel.sendRequest(&ping)) << "not opened";
    // An ordinary request that could not be sent is logged with its full JSON.
    EXPECT_TRUE(log.contains(R"(ERRO PC. sendRequest. Failed: {"category":1,"code":28,"ts":5})"));
    EXPECT_FALSE(channel.isConnected());

    channel.addStateChangedListener(states);
    ASSERT_TRUE(channel.open());
    // The channel counts as connected as soon as open returns, while the listener hears of it when
    // frames run.
    EXPECT_TRUE(channel.isConnected());
    ASSERT_TRUE(pump([&] { return states->states.size() == 1; }));
    general::TokenAuthenticationRequest signIn;
    signIn.token = "s3cret-token";
    // Refused because of what the request carries: the ping below goes out over the same open
    // link.
    EXPECT_FALSE(channel.sendRequest(&signIn));
    EXPECT_TRUE(log.contains("ERRO PC. sendRequest. Refused: credentials go over TLS only."));
    general::TokenAuthenticationRequest unsendable;
    // This token fails while the request is being written, and is reported as such even though the
    // channel is plain TCP here as well.
    unsendable.token = "\u4e2d";
    EXPECT_FALSE(channel.sendRequest(&unsendable));
    EXPECT_TRUE(log.contains("ERRO PC. sendRequest. Cannot write the request: "));
    EXPECT_TRUE(channel.sendRequest(&ping));
    ASSERT_TRUE(platform->waitForFrames(1));
    EXPECT_EQ(platform->received(), std::vector<std::string>{R"({"category":1,"code":28,"ts":5})"}) << "nothing refused was sent";
    // 73 33 63 72 are the character codes of "s3cr", the start of the token in the hex form it has
    // in the JSON. Looking for part of it also catches a shortened log line.
    for (const std::string& line : log.recorder().lines()) EXPECT_EQ(line.find("73336372"), std::string::npos) << line;
}

TEST_F(PlatformConnectionTest, RequestsThatKeepFailingAreNamedOnceUntilOneIsSent) {
    const auto platform = server(false);
    RecordingChannel channel(HostAndPort("127.0.0.1", platform->port()), ConnType::Tcp);
    // Not opened: every ping fails alike, as they do every 2 s while the link is down.
    for (int64_t ts = 1; ts <= 3; ++ts) {
        general::PingRequest ping(ts);
        EXPECT_FALSE(channel.sendRequest(&ping));
    }
    // Repeats are recognised by the kind of request and not by the text: the three pings differ in
    // ts, yet only the first is named.
    EXPECT_EQ(log.count("ERRO PC. sendRequest. Failed: "), 1);
    EXPECT_TRUE(log.contains(R"(ERRO PC. sendRequest. Failed: {"category":1,"code":28,"ts":1})"));
    // Another kind of request is named too.
    general::OnlineStatusRequest status;
    EXPECT_FALSE(channel.sendRequest(&status));
    EXPECT_EQ(log.count("ERRO PC. sendRequest. Failed: "), 2);
    // Once a request went out, a new failure is news again.
    channel.addStateChangedListener(states);
    ASSERT_TRUE(channel.open());
    ASSERT_TRUE(pump([&] { return states->states.size() == 1; }));
    general::PingRequest sent(4);
    // This success is what makes the next failure worth naming again.
    ASSERT_TRUE(channel.sendRequest(&sent));
    // Closed on purpose, so that the following ping fails like the first three.
    channel.close();
    general::PingRequest late(5);
    EXPECT_FALSE(channel.sendRequest(&late));
    // The three lines are the first ping, the status request and the ping after the close.
    EXPECT_EQ(log.count("ERRO PC. sendRequest. Failed: "), 3);
}

TEST_F(PlatformConnectionTest, ASignInGoesOverTlsAndItsTokenNeverReachesTheLog) {
    const auto platform = server(true);
    const auto channel = connected(*platform, ConnType::TcpSsl);
    general::TokenAuthenticationRequest signIn;
    signIn.token = "s3cret";
    ASSERT_TRUE(channel->sendRequest(&signIn));
    ASSERT_TRUE(platform->waitForFrames(1));
    // The token travels as the hex codes of its characters: s is 73, 3 is 33, c is 63, r is 72, e
    // is 65 and t is 74.
    EXPECT_NE(platform->received()[0].find(R"("token":"733363726574")"), std::string::npos);
    // The request is still logged for debugging, so the loop below has a real line in which the
    // token could have appeared.
    EXPECT_TRUE(log.contains(R"(DEBG PC. sendRequest. JSON: {"category":1,"code":1,)"));
    for (const std::string& line : log.recorder().lines()) {
        // Both forms are searched for, the hex text from the wire and the plain token.
        EXPECT_EQ(line.find("733363726574"), std::string::npos) << line;
        EXPECT_EQ(line.find("s3cret"), std::string::npos) << line;
    }
}

TEST_F(PlatformConnectionTest, AResetKeepsTheStateListenersOnTheNewTransport) {
    const auto platform = server(false);
    const auto channel = connected(*platform, ConnType::Tcp);
    // Drops the link and opens a new one to the same endpoint, without the caller adding the
    // listener again.
    channel->resetConnection();
    ASSERT_TRUE(pump([&] { return states->states.size() == 3; }));
    EXPECT_EQ(states->states, (std::vector<State>{State::CONNECTED, State::DISCONNECTED, State::CONNECTED}));
    // Counts both links, the one from before the reset and the one after it.
    EXPECT_TRUE(platform->waitForConnections(2));
    // Succeeds only if the listener is registered on the transport now in use, so it confirms that
    // the reset carried it over.
    EXPECT_TRUE(channel->removeStateChangeListener(states));
    channel->close();
    EXPECT_FALSE(channel->isConnected());
}

TEST_F(PlatformConnectionTest, NothingIsDeliveredToAChannelThatIsGone) {
    const auto platform = server(false);
    auto channel = connected(*platform, ConnType::Tcp);
    ASSERT_TRUE(platform->sendFrame(R"({"category":1,"code":28,"status":0})"));
    // Waits on the log and runs no frames, so the message has been received but not yet handed
    // over. Pumping here would deliver it and leave nothing to test.
    ASSERT_TRUE(log.waitFor("DEBG Size: "));
    // Destroys the channel while its message is still waiting.
    channel.reset();
    // Gives the waiting message several chances to be dispatched; it must notice that its channel
    // is gone and touch nothing of it.
    for (int i = 0; i < 3; ++i) app.app().frame();
    EXPECT_FALSE(log.contains("Dispatching"));
}

TEST_F(PlatformConnectionTest, WithoutATransportEveryOperationIsHarmless) {
    // Withdrawn before the channel is built, so no transport can be obtained from the platform.
    PlatformHelper::install(nullptr);
    RecordingChannel channel(HostAndPort("127.0.0.1", 1), ConnType::Tcp);
    EXPECT_TRUE(channel.open()) << "a wrapper exists, though it has no transport";
    EXPECT_FALSE(channel.isConnected());
    // Without a transport there is no endpoint or state to report, so both come back empty,
    // although the constructor was given an address.
    EXPECT_FALSE(channel.getHostAndPort());
    EXPECT_FALSE(channel.getState());
    EXPECT_FALSE(channel.addStateChangedListener(states));
    general::PingRequest ping;
    EXPECT_FALSE(channel.sendRequest(&ping));
    EXPECT_TRUE(log.contains("INFO NC. sendData. no connection"));
    // These four calls have no result to check; the test passes if they return without failing.
    channel.pause();
    channel.resume();
    channel.resetConnection();
    channel.close();
}

}  // namespace
}  // namespace nubo::core::net
