/*
 * Drives the connection manager, a singleton, against a loopback game server and a wall clock that
 * the tests move by hand. Setup registers a default connection, opens it and lets the first ping
 * out, so every test starts with one frame already received. A request is judged by the value the
 * manager returns, by its log and by the JSON that reached the server. Answers are not sent by the
 * server here: they enter as dispatcher events or direct calls, and the events take effect only
 * when frames are run. Teardown disposes the manager, so each test builds a new one.
 */
#include "brisora/net/ZindoConnectionManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "brisora/events/SearchPlayersResultEvent.h"
#include "brisora/events/ZindoEventDispatcher.h"
#include "brisora/global/Zindo.h"
#include "brisora/net/ZindoConnection.h"
#include "brisora/support/GameServerBed.h"
#include "nubo/core/common/LeaderboardData.h"
#include "nubo/core/common/LeaderboardInfo.h"
#include "nubo/core/plugin/GetLeaderboardDataResponse.h"
#include "nubo/zindo/messages/SearchPlayersResponse.h"
#include "support/TimeZone.h"

namespace brisora::net {
namespace {

using nubo::core::common::ConnType;
using nubo::core::common::LeaderboardInfo;
using nubo::core::net::HostAndPort;
using Result = ZindoConnectionManager::LeaderboardRequestResult;

// Each call makes a new object with just the index set, so a second board(3) is refused as pending
// because of its index, not because it is the same object.
LeaderboardInfo board(int32_t index) {
    LeaderboardInfo info;
    info.index = index;
    return info;
}

// Keeps the states in the order they are reported; setup waits on their number to learn that the
// connection is up.
class StateRecorder : public ZindoConnection::StateChangedListener {
public:
    void stateChanged(ZindoConnection::State state) override { states.push_back(state); }
    std::vector<ZindoConnection::State> states;
};

// The manager with a default connection that is up, to the test's game server.
class ZindoConnectionManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The manager and the connection read the same clock, so a step of world.clock ages
        // pending requests and cached searches without any waiting.
        manager().setClockForTests(world.wallClock());
        defaultConnection = std::make_shared<ZindoConnection>(HostAndPort("127.0.0.1", world.server.port()), ConnType::TcpSsl,
                                                              world.wallClock());
        // Added before open(), so the first state change cannot be missed.
        defaultConnection->addStateChangedListener(states);
        ASSERT_TRUE(manager().addConnection(defaultConnection, true));
        manager().open();
        ASSERT_TRUE(world.pump([&] { return states->states.size() == 1; }));
        world.bed.frame(0.0f);  // the first ping goes out
        // The server counts frames from the start: the ping is frame 1, and a test waits for its
        // own first request as frame 2.
        ASSERT_TRUE(world.server.waitForFrames(1));
        // A result without a user name is recorded as the text "null", so it still counts in
        // found.
        results = events::LambdaEventListener<events::SearchPlayersResultEvent>::create(
            [this](const events::SearchPlayersResultEvent& event) { found.push_back(event.getUserName().value_or("null")); });
        global::Zindo::getEventDispatcher()->addListener(results);
    }
    void TearDown() override { ZindoConnectionManager::dispose(); }

    static ZindoConnectionManager& manager() { return ZindoConnectionManager::getInstance(); }
    // The frames the server received after the first ping.
    std::vector<std::string> requests() {
        std::vector<std::string> received = world.server.received();
        // Needs at least one received frame, which setup ensures by waiting for the ping.
        received.erase(received.begin());
        return received;
    }
    void answerSearch(std::optional<std::string> userName, nubo::zindo::enums::ZindoNetResponseStatus status) {
        auto answer = std::make_shared<nubo::zindo::messages::SearchPlayersResponse>();
        answer->status = status;
        answer->userName = std::move(userName);
        // One default player, so the answer carries a list that is not empty.
        answer->data.emplace(1);
        global::Zindo::getEventDispatcher()->publish(events::SearchPlayersReceivedEvent(answer));
        world.bed.frame(0.0f);  // the answer reaches the manager
        world.bed.frame(0.0f);  // its result reaches the listeners
    }

    // Declared first and so destroyed last: the server and the clock outlive the connection that
    // was built on them.
    testsupport::GameServerBed world;
    // The expected leaderboard request writes its dates with the offset +0000, so the zone must
    // not depend on the machine.
    doz::support::TimeZone utc{"UTC"};
    std::shared_ptr<StateRecorder> states = std::make_shared<StateRecorder>();
    std::shared_ptr<ZindoConnection> defaultConnection;
    std::shared_ptr<events::SearchPlayersResultListener> results;
    std::vector<std::string> found;
};

// The second connection has the same host and port as the default one and is still accepted: a
// duplicate is the same object, not the same endpoint.
TEST_F(ZindoConnectionManagerTest, TheRegistryKeepsEachConnectionOnceAndKnowsItsDefault) {
    auto other = std::make_shared<ZindoConnection>(HostAndPort("127.0.0.1", world.server.port()), ConnType::TcpSsl);
    EXPECT_TRUE(manager().addConnection(other));
    EXPECT_FALSE(manager().addConnection(other));
    EXPECT_TRUE(world.bed.log().contains("WARN Connection already added"));
    // The return value tells only whether the connection was newly added. The default flag takes
    // effect for a registered connection too.
    EXPECT_FALSE(manager().addConnection(other, true)) << "already registered";
    EXPECT_EQ(manager().getDefaultConnection(), other) << "but now the default";
    EXPECT_TRUE(world.bed.log().contains("INFO Changing default connection"));
    EXPECT_FALSE(manager().addConnection(nullptr));

    EXPECT_TRUE(manager().removeConnection(other));
    // Setup's connection is still registered, as the count of 1 in the log below shows, but it is
    // not promoted. The balance request further down therefore has no connection to use.
    EXPECT_EQ(manager().getDefaultConnection(), nullptr);
    const auto lines = world.bed.log().lines();
    // The closing line is looked up by position, so nothing may be logged between the two.
    const auto removing = std::find(lines.begin(), lines.end(), "INFO Removing default connection");
    ASSERT_NE(removing, lines.end());
    EXPECT_EQ(*(removing + 1), "INFO Done. Default: true. Connections: 1");
    EXPECT_FALSE(manager().removeConnection(other));
    EXPECT_TRUE(world.bed.log().contains("WARN Connection not found"));
    EXPECT_FALSE(manager().sendVirtualMoneyBalanceRequest());
    EXPECT_TRUE(world.bed.log().contains("ERRO No default connection!"));

    // The calls to manager() after this create a new instance, which TearDown disposes in its
    // turn.
    ZindoConnectionManager::dispose();
    EXPECT_FALSE(defaultConnection->isConnected()) << "dispose closes every connection";
    EXPECT_EQ(manager().getDefaultConnection(), nullptr);
    EXPECT_FALSE(manager().removeConnection(defaultConnection)) << "a new, empty manager";
}

// Six requests go out in this order: 3, 4, 3, 4, 3, 3. Each repeat becomes possible only because
// something ended the earlier wait of that index: a failure, a page event, an answer or the
// timeout.
TEST_F(ZindoConnectionManagerTest, ALeaderboardWaitsForAnyAnswerOrItsTimeOutAndADuplicateSaysSo) {
    EXPECT_EQ(manager().sendGetLeaderboardDataRequest(board(3)), Result::Sent);
    ASSERT_TRUE(world.server.waitForFrames(2));
    EXPECT_EQ(requests()[0], R"({"request":255,"code":7,"index":3,"numResults":50,"startFrom":0,"ascending":true,"includeCaller":true,)"
                             R"("dateFrom":"2023-11-14T22:13:20.000+0000","dateTo":"2023-11-14T22:13:20.000+0000","players":null})");
    EXPECT_EQ(manager().sendGetLeaderboardDataRequest(board(3)), Result::AlreadyPending);
    EXPECT_TRUE(world.bed.log().contains("ERRO GetLeaderboardDataRequest for index 3 already sent."));

    // A failed answer names no leaderboard: it ends the oldest wait.
    EXPECT_EQ(manager().sendGetLeaderboardDataRequest(board(4)), Result::Sent);
    nubo::core::plugin::GetLeaderboardDataResponse failed;
    failed.status = nubo::core::enums::PluginResponseStatus::Error;
    manager().leaderboardDataAnswered(failed);
    // Index 4 still waits while 3 can be sent again, which shows that the wait dropped was the
    // older one.
    EXPECT_EQ(manager().sendGetLeaderboardDataRequest(board(4)), Result::AlreadyPending);
    EXPECT_EQ(manager().sendGetLeaderboardDataRequest(board(3)), Result::Sent);

    // A page ends the wait of its leaderboard, through the event or through the answer.
    auto page = std::make_shared<nubo::core::common::LeaderboardData>();
    page->index = 4;
    global::Zindo::getEventDispatcher()->publish(events::LeaderboardDataReceivedEvent(page));
    // The event needs a frame to reach the manager; the direct call below works at once.
    world.bed.frame(0.0f);
    EXPECT_EQ(manager().sendGetLeaderboardDataRequest(board(4)), Result::Sent);
    nubo::core::plugin::GetLeaderboardDataResponse answered;
    answered.data.index = 3;
    manager().leaderboardDataAnswered(answered);
    EXPECT_EQ(manager().sendGetLeaderboardDataRequest(board(3)), Result::Sent);

    // Unanswered, a request waits 30 s at most.
    world.clock += ZindoConnectionManager::LEADERBOARD_ANSWER_TIMEOUT_MS;
    // The limit is inclusive: at exactly the timeout the request still counts as pending, and one
    // millisecond later it is given up and sent again.
    EXPECT_EQ(manager().sendGetLeaderboardDataRequest(board(3)), Result::AlreadyPending);
    world.clock += 1;
    EXPECT_EQ(manager().sendGetLeaderboardDataRequest(board(3)), Result::Sent);
    EXPECT_TRUE(world.bed.log().contains("WARN GetLeaderboardDataRequest for index 3 timed out"));
    // The ping and the six requests make seven frames; the refused duplicates add none.
    ASSERT_TRUE(world.server.waitForFrames(7));
    EXPECT_EQ(requests().size(), 6u);
}

TEST_F(ZindoConnectionManagerTest, EveryKnownLeaderboardIsAskedFor) {
    EXPECT_FALSE(manager().sendGetLeaderboardDataRequests());
    EXPECT_TRUE(world.bed.log().contains("ERRO No leaderboard infos!"));
    global::Zindo::setLeaderboardInfos(std::make_shared<const std::vector<LeaderboardInfo>>(std::vector{board(1), board(2), board(5)}));
    EXPECT_EQ(manager().sendGetLeaderboardDataRequest(board(2)), Result::Sent);
    EXPECT_TRUE(manager().sendGetLeaderboardDataRequests()) << "a leaderboard still waiting is no failure";
    // The four frames are the ping, the single request for 2, and 1 and 5 from the batch, which
    // passes over 2 because it is still waiting.
    ASSERT_TRUE(world.server.waitForFrames(4));
    // The closed connection stays the default, so now the sending itself fails, and that does make
    // the batch return false. Index 7 is new, so it cannot be taken for a pending one.
    defaultConnection->close();
    global::Zindo::setLeaderboardInfos(std::make_shared<const std::vector<LeaderboardInfo>>(std::vector{board(7)}));
    EXPECT_FALSE(manager().sendGetLeaderboardDataRequests());
    EXPECT_TRUE(world.bed.log().contains("ERRO Failed to send GetLeaderboardDataRequest. Index: 7"));
}

TEST_F(ZindoConnectionManagerTest, SearchResultsAreServedFromTheCacheForTenSeconds) {
    ASSERT_TRUE(manager().sendSearchPlayersRequest("ad"));
    ASSERT_TRUE(world.server.waitForFrames(2));
    EXPECT_EQ(requests().back(), R"({"request":21,"userName":"ad"})");
    answerSearch("ad", nubo::zindo::enums::ZindoNetResponseStatus::OK);
    EXPECT_EQ(found, std::vector<std::string>{"ad"});

    // The cache limit is inclusive as well: an entry exactly this old is still served, and the
    // extra millisecond further down makes it stale.
    world.clock += ZindoConnectionManager::SEARCH_CACHE_MS;
    EXPECT_TRUE(manager().sendSearchPlayersRequest("ad"));
    EXPECT_TRUE(world.bed.log().contains("DEBG Search cached: ad"));
    EXPECT_EQ(found.size(), 1u) << "published only after the call";
    // This frame moves time on by 0.02 s, unlike the two empty frames that are enough for a
    // server's answer.
    world.bed.frame(0.02f);
    world.bed.frame(0.0f);
    world.bed.frame(0.0f);
    EXPECT_EQ(found, (std::vector<std::string>{"ad", "ad"}));

    world.clock += 1;
    EXPECT_TRUE(manager().sendSearchPlayersRequest("ad"));
    ASSERT_TRUE(world.server.waitForFrames(3)) << "the entry expired";

    // Cached under the name the server echoed.
    answerSearch("Ad", nubo::zindo::enums::ZindoNetResponseStatus::OK);
    // The last answer was stored as "Ad", so "ad" misses the cache and goes to the server: names
    // are compared with their letter case.
    EXPECT_TRUE(manager().sendSearchPlayersRequest("ad"));
    ASSERT_TRUE(world.server.waitForFrames(4));
    answerSearch(std::nullopt, nubo::zindo::enums::ZindoNetResponseStatus::Error);
    EXPECT_TRUE(world.bed.log().contains("ERRO SearchPlayersRequest failed. UserName: null"));
    EXPECT_EQ(found.size(), 3u) << "a failed search publishes nothing";

    EXPECT_TRUE(manager().sendVirtualMoneyBalanceRequest());
    ASSERT_TRUE(world.server.waitForFrames(5));
    EXPECT_EQ(requests().back(), R"({"request":16})");
}

}  // namespace
}  // namespace brisora::net
