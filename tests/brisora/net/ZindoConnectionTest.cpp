/*
 * Takes a game connection through its whole life against a loopback server: open, announce, ping,
 * requests, notifications, reconnect and close. A recording subclass notes what reaches the
 * handlers, while a state listener announces the player on every CONNECTED and therefore again
 * after each reconnect. Frames from the server are read on a receiver thread but handled on the
 * thread that runs the bed's frames, so a test has to pump before it looks at the handlers. Ping
 * times and timeouts follow a wall clock that the tests move by hand. The last test stands apart
 * and checks what the constructor requires.
 */
#include "brisora/net/ZindoConnection.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "brisora/enums/ConnectionQuality.h"
#include "brisora/global/Zindo.h"
#include "brisora/support/GameServerBed.h"
#include "doz/utils/Exceptions.h"
#include "nubo/core/notifications/ChatMessageNotification.h"
#include "nubo/core/plugin/AnnounceRequest.h"
#include "nubo/core/plugin/AnnounceResponse.h"
#include "nubo/core/plugin/PingResponse.h"
#include "nubo/zindo/messages/HoldDiceRequest.h"
#include "nubo/zindo/messages/HoldDiceResponse.h"
#include "nubo/zindo/messages/PickCombinationRequest.h"
#include "nubo/zindo/messages/PickCombinationResponse.h"
#include "nubo/zindo/messages/RollDiceRequest.h"
#include "nubo/zindo/messages/RollDiceResponse.h"
#include "nubo/zindo/notifications/CombinationPickedNotification.h"
#include "nubo/zindo/notifications/DiceRolledNotification.h"
#include "nubo/zindo/notifications/DieHeldNotification.h"
#include "support/Failures.h"

namespace brisora::net {
namespace {

using enums::ConnectionQuality;
using nubo::core::common::ConnType;
using nubo::core::net::HostAndPort;
using ZindoState = ZindoConnection::State;
using testsupport::GameServerBed;
namespace plugin = nubo::core::plugin;
namespace messages = nubo::zindo::messages;
namespace notifications = nubo::zindo::notifications;

// The game's side of a match connection, as its users write it: it announces on every
// CONNECTED, and records what reaches its handlers and on which thread.
class MatchConnection : public ZindoConnection {
public:
    using ZindoConnection::onNotification;
    using ZindoConnection::onResponse;

    MatchConnection(const HostAndPort& endpoint, ConnType type, Clock clock) : ZindoConnection(endpoint, type, std::move(clock)) {}

    // Overriding some overloads hides the base's others of the same name; the using-declarations
    // above keep those visible.
    void onResponse(std::shared_ptr<plugin::AnnounceResponse> response) override {
        seen("announced " + std::string(doz::utils::enumName(response->status)));
    }
    // Would show a ping answer passed on as an ordinary response. The first test expects no such
    // entry: the answer to a ping is seen through onPingTimeUpdate and the quality instead.
    void onResponse(std::shared_ptr<plugin::PingResponse>) override { seen("ping answer"); }
    void onResponse(std::shared_ptr<messages::RollDiceResponse>) override { seen("rolled"); }
    void onResponse(std::shared_ptr<messages::HoldDiceResponse> response) override {
        seen("held " + std::string(doz::utils::enumName(response->status)));
    }
    void onResponse(std::shared_ptr<messages::PickCombinationResponse>) override { seen("picked"); }
    void onNotification(std::shared_ptr<notifications::DiceRolledNotification> notification) override {
        // Both the dice and the entry for Any must be present in the frame a test sends. With five
        // values and the picks [2,13,21] the text is "dice 5 allowed 3".
        seen("dice " + std::to_string(notification->diceValues->size()) + " allowed " +
             std::to_string(notification->allowedPicks.getAllowedPicksMap().at(nubo::zindo::enums::ScoringSequenceOrder::Any).size()));
    }
    void onNotification(std::shared_ptr<notifications::DieHeldNotification> notification) override {
        seen("die held " + std::to_string(notification->dieIndex));
    }
    void onNotification(std::shared_ptr<notifications::CombinationPickedNotification> notification) override {
        seen("combination " + std::to_string(notification->combinationId) + " scored " + std::to_string(notification->score));
    }
    void onNotification(std::shared_ptr<nubo::core::notifications::ChatMessageNotification> notification) override {
        seen("chat " + notification->message.value_or(""));
    }
    void onPingTimeUpdate(int64_t milliseconds) override { pingTimes.push_back(milliseconds); }
    void onConnectionQualityUpdate(ConnectionQuality quality) override { qualities.push_back(quality); }

    std::vector<std::string> handled;
    std::vector<std::thread::id> threads;
    std::vector<int64_t> pingTimes;
    std::vector<ConnectionQuality> qualities;

private:
    // Both lists grow together, so threads[i] is the thread on which handled[i] was recorded.
    void seen(std::string what) {
        handled.push_back(std::move(what));
        threads.push_back(std::this_thread::get_id());
    }
};

// Announces the player on every CONNECTED, as the online controller does.
class Announcer : public ZindoConnection::StateChangedListener {
public:
    explicit Announcer(ZindoConnection*& connection) : connection(connection) {}
    void stateChanged(ZindoState state) override {
        states.push_back(state);
        // Every state is recorded, but only CONNECTED sends, since the announcement needs a link
        // that is up.
        if (state != ZindoState::CONNECTED) return;
        plugin::AnnounceRequest announce;
        announce.sessionId = "player-session";
        announce.gameSessionId = "GS-9";
        sent.push_back(connection->sendRequest(&announce));
    }
    // A reference to the fixture's pointer, not a copy of it: the announcer is built while that
    // pointer is still null, and setup fills it in later.
    ZindoConnection*& connection;
    std::vector<ZindoState> states;
    std::vector<bool> sent;
};

// The announcer sets only the two session ids; the request number and the version come with the
// request type.
constexpr const char* announceText = R"({"request":0,"sessionId":"player-session","gameSessionId":"GS-9","version":"1.6.0"})";

class ZindoConnectionTest : public ::testing::Test {
protected:
    // Ends with the player announced and the server's OK handled. Tests therefore count on from
    // one received frame and one handled entry.
    void SetUp() override {
        connection = std::make_shared<MatchConnection>(HostAndPort("127.0.0.1", world.server.port()), ConnType::TcpSsl, world.wallClock());
        // The announcer sends through this pointer on CONNECTED, so it must be set before open().
        raw = connection.get();
        ASSERT_TRUE(connection->addStateChangedListener(announcer));
        ASSERT_TRUE(connection->open());
        ASSERT_TRUE(world.pump([&] { return !world.server.received().empty(); })) << "announced once CONNECTED";
        ASSERT_EQ(world.server.received()[0], announceText);
        ASSERT_TRUE(world.server.sendFrame(R"({"request":0,"status":0})"));
        ASSERT_TRUE(world.pump([&] { return connection->handled.size() == 1; }));
        ASSERT_EQ(connection->handled[0], "announced OK");
    }
    void TearDown() override {
        // Removed before the close, so the announcer is not told of the state change that the
        // close brings.
        connection->removeStateChangedListener(announcer);
        connection->close();
        connection.reset();
    }
    // Answers the newest request with these frames, in one write.
    void answer(std::initializer_list<std::string> frames) {
        std::string bytes;
        // Each text gets its own frame before they are joined, so the client has to find the
        // borders between messages that may arrive in one piece.
        for (const std::string& frame : frames) bytes += doz::support::LoopbackFrameServer::frame(frame);
        ASSERT_TRUE(world.server.sendRaw(bytes));
    }

    GameServerBed world;
    ZindoConnection* raw = nullptr;
    std::shared_ptr<Announcer> announcer = std::make_shared<Announcer>(raw);
    std::shared_ptr<MatchConnection> connection;
};

TEST_F(ZindoConnectionTest, ARollAHoldAndAPickAreAnsweredWithResponsesAndNotificationsOnTheRenderThread) {
    // The ping cycle: the first ping at the first frame after CONNECTED, timed on the wall clock.
    const int64_t sentAt = world.clock.load();
    // The two frames are the announcement and the ping.
    ASSERT_TRUE(world.pump([&] { return world.server.received().size() == 2; }));
    EXPECT_EQ(world.server.received()[1], R"({"request":255,"code":8,"ts":)" + std::to_string(sentAt) + "}");
    // The clock moves only here, between the ping and its answer, so the measured time is exactly
    // 250 ms, which counts as Good.
    world.clock += 250;
    answer({R"({"request":255,"status":0,"code":8,"ts":)" + std::to_string(sentAt) + "}"});
    ASSERT_TRUE(world.pump([&] { return connection->pingTimes.size() == 1; }));
    EXPECT_EQ(connection->pingTimes, std::vector<int64_t>{250});
    EXPECT_EQ(connection->qualities, std::vector<ConnectionQuality>{ConnectionQuality::Good});

    const messages::RollDiceRequest roll;
    ASSERT_TRUE(connection->sendRequest(&roll));
    ASSERT_TRUE(world.server.waitForFrames(3));
    EXPECT_EQ(world.server.received()[2], R"({"request":4})");
    answer({R"({"request":4,"status":0})",
            R"({"notification":3,"playerId":7,"curPlayerId":"7","rollsLeft":2,"diceValues":[2,2,5,6,2],"rolledDieIndexes":[0,1,2,3,4],)"
            R"("allowedPicks":[[2,13,21],[],[]],"bonuses":[]})"});

    const messages::HoldDiceRequest hold(1);
    ASSERT_TRUE(connection->sendRequest(&hold));
    ASSERT_TRUE(world.server.waitForFrames(4));
    EXPECT_EQ(world.server.received()[3], R"({"request":6,"dieIndex":1})");
    // Status 8 is read as AlreadyDone. A response that is not OK still reaches its handler, and
    // the notification behind it is handled as usual.
    answer({R"({"request":6,"status":8})", R"({"notification":6,"playerId":7,"dieIndex":1})"});

    messages::PickCombinationRequest pick;
    pick.combinationId = 13;
    pick.scoringSequenceOrder = nubo::zindo::enums::ScoringSequenceOrder::Any;
    ASSERT_TRUE(connection->sendRequest(&pick));
    ASSERT_TRUE(world.server.waitForFrames(5));
    EXPECT_EQ(world.server.received()[4], R"({"request":5,"combinationId":13,"scoringSequence":0})");
    // The first two of these five frames leave no entry, one being broken JSON and the other a
    // message that MatchConnection does not record, and neither may stop the three behind them.
    // The quoted numbers are read as numbers: "13" comes out as combination 13.
    answer({"{broken", R"({"category":0,"code":25,"count":2,"games":3})", R"({"request":5,"status":0})",
            R"({"notification":4,"playerId":7,"curPlayerId":"8","combinationId":"13","score":15,"totalScore":15,"rollsLeft":3,)"
            R"("scoringSequence":"0","bonuses":[]})",
            R"({"category":0,"code":24,"sender":8,"msg":"##8##","gsid":"GS-9"})"});

    // Eight entries are the announcement from setup plus two for the roll, two for the hold and
    // three for the pick with its chat message.
    ASSERT_TRUE(world.pump([&] { return connection->handled.size() == 8; })) << ::testing::PrintToString(connection->handled);
    EXPECT_EQ(connection->handled, (std::vector<std::string>{"announced OK", "rolled", "dice 5 allowed 3", "held AlreadyDone",
                                                            "die held 1", "picked", "combination 13 scored 15", "chat ##8##"}));
    // The test thread runs the frames, so it stands for the render thread; an entry made on the
    // receiver thread would differ.
    for (const std::thread::id thread : connection->threads) EXPECT_EQ(thread, std::this_thread::get_id());
    // The frame with code 25 has no handler in MatchConnection, yet it must not be reported as an
    // unknown type.
    EXPECT_FALSE(world.bed.log().contains("PluginConnection. Unknown type!"));
}

TEST_F(ZindoConnectionTest, ASilentServerIsReplacedAndThePlayerAnnouncedAgain) {
    ASSERT_TRUE(world.pump([&] { return world.server.received().size() == 2; }));  // the first ping, never answered
    // These frames pass 2.5 s of frame time while the wall clock stands still. The silence is
    // measured on the wall clock, as the 5001 ms in the log match the step made below.
    for (int frame = 0; frame < 5; ++frame) world.bed.frame(0.5f);
    world.clock += 5001;
    world.bed.frame(0.5f);
    EXPECT_TRUE(world.bed.log().contains("WARN PingCheckTask. No ping for 5001 ms"));
    EXPECT_EQ(connection->qualities, std::vector<ConnectionQuality>{ConnectionQuality::VeryPoor});
    ASSERT_TRUE(world.server.waitForConnections(2));
    ASSERT_TRUE(world.pump([&] { return announcer->states.size() == 3; }));
    EXPECT_EQ(announcer->states, (std::vector<ZindoState>{ZindoState::CONNECTED, ZindoState::DISCONNECTED, ZindoState::CONNECTED}));
    // The new announcement is the third frame, after the first announcement and the unanswered
    // ping.
    ASSERT_TRUE(world.pump([&] { return world.server.received().size() >= 3; }));
    EXPECT_EQ(world.server.received()[2], announceText) << "announced again on the new socket";
}

TEST_F(ZindoConnectionTest, ADroppedLinkComesBackAndThePlayerIsAnnouncedAgain) {
    world.server.dropConnections();
    ASSERT_TRUE(world.server.waitForConnections(2));
    ASSERT_TRUE(world.pump([&] { return announcer->states.size() == 3; }));
    // Counted rather than looked up by position, because a ping may have been received between the
    // two announcements.
    ASSERT_TRUE(world.pump([&] {
        const auto received = world.server.received();
        return std::count(received.begin(), received.end(), announceText) == 2;
    }));
    // The new socket carries answers as the first one did, and a refused announcement arrives as a
    // normal response, with status 1 read as Error.
    answer({R"({"request":0,"status":1})"});
    ASSERT_TRUE(world.pump([&] { return connection->handled.size() == 2; }));
    EXPECT_EQ(connection->handled.back(), "announced Error");
}

TEST_F(ZindoConnectionTest, AMessageThatArrivedBeforeCloseIsStillDelivered) {
    answer({R"({"request":4,"status":0})"});
    // Waits for the log line instead of pumping, so the message has been read but not yet handled
    // when close() runs.
    ASSERT_TRUE(world.bed.log().waitFor(R"(DEBG { "request": 4, "status": 0 })")) << "read on the receiver thread";
    connection->close();
    // Frames run after the close still deliver it, as the second entry after the announcement's
    // answer.
    ASSERT_TRUE(world.pump([&] { return connection->handled.size() == 2; }));
    EXPECT_EQ(connection->handled.back(), "rolled");
    EXPECT_FALSE(connection->isConnected());
}

// Uses no fixture, because the constructor must meet a facade that has been reset.
TEST(ZindoConnectionWithoutFacadeTest, NeedsTheInitialisedFacade) {
    global::Zindo::resetForTests();
    // The requirement is checked in the constructor, so a connection without the facade never
    // comes to exist and open() is not involved.
    EXPECT_EQ(doz::support::messageOf<doz::utils::IllegalStateException>(
                  [] { ZindoConnection connection(HostAndPort("127.0.0.1", 1), ConnType::TcpSsl); }),
              "ZindoConnection needs the initialised facade");
}

}  // namespace
}  // namespace brisora::net
