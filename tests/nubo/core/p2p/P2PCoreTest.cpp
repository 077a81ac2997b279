/*
 * Tests the part of the phone-to-phone layer that does not depend on a radio: messages and their
 * parser, the set of seen ids, connections, device lists, the manager and the stored names. Phones
 * are CorePhone objects, joined by linkPhones through in-process connections. What a connection
 * receives is handled from a ManualPostQueue, so a test sends first and then calls run before it
 * looks at the listeners. The clock is a plain number the test owns, which makes stamped times and
 * ids exact. The settings tests replace the platform host for their scope and read the stores
 * directly.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <unordered_set>

#include "doz/utils/JsonReader.h"
#include "doz/utils/JsonValue.h"
#include "nubo/core/p2p/P2PLogText.h"
#include "nubo/core/p2p/P2PManager.h"
#include "nubo/core/p2p/P2PMessages.h"
#include "nubo/core/p2p/BleTestSupport.h"
#include "nubo/core/p2p/P2PTestSupport.h"
#include "nubo/support/HostInstalled.h"
#include "nubo/support/LogCapture.h"
#include "nubo/zindo/notifications/DiceRolledNotification.h"
#include "nubo/zindo/notifications/DieHeldNotification.h"

namespace nubo::core::p2p {
namespace {

using support::ListAdapter;
using support::LoopConnection;
using support::ManualPostQueue;

/// One simulated phone: its context, one adapter and the manager.
struct CorePhone {
    // The default clock stands at 1000 and belongs to this phone; phones that must agree on the
    // time are given the same pointer. The address ends in the first character of the id, so "A"
    // gets "aa:bb:cc:dd:ee:0A". The manager's function captures this, so a phone must stay where
    // it was built and not be copied or moved.
    CorePhone(const std::string& id, ManualPostQueue& queue, std::shared_ptr<int64_t> now = std::make_shared<int64_t>(1000))
        : context(support::makeP2PContext(id, queue, std::move(now))),
          adapter(std::make_shared<ListAdapter>(context, id + " phone", "aa:bb:cc:dd:ee:0" + id.substr(0, 1))),
          manager(context, [this] { return std::vector<std::shared_ptr<P2PAdapter>>{adapter}; }) {}
    // Members are built in this order: the adapter needs the context, and the manager's function
    // reads the adapter.
    std::shared_ptr<P2PContext> context;
    std::shared_ptr<ListAdapter> adapter;
    P2PManager manager;
};

// Counts state changes without noting which state was reached; messages are kept in the order they
// are delivered.
struct RecordingConnectionListener : P2PConnection::Listener {
    void stateChanged() override { ++states; }
    void messageReceived(const std::shared_ptr<P2PMessage>& message) override { received.push_back(message); }
    int states = 0;
    std::vector<std::shared_ptr<P2PMessage>> received;
};

// Takes the text through reader and parser, without the checks of a connection: a message that
// comes back non-null may still fail isValid.
std::shared_ptr<P2PMessage> parseP2PText(const std::string& text) {
    const auto json = doz::utils::JsonReader().parse(text);
    return P2PMessageParser::parse(json.get());
}

/// Two connected loop connections between phones a and b.
std::pair<std::shared_ptr<LoopConnection>, std::shared_ptr<LoopConnection>> linkPhones(CorePhone& a, CorePhone& b) {
    // Both ends know their peer before they open, and the ids are set crosswise, ab holding the id
    // of b and ba that of a. A connection accepts its remote id once, so a test cannot give these
    // ends another id later.
    auto ab = std::make_shared<LoopConnection>(a.context, false);
    auto ba = std::make_shared<LoopConnection>(b.context, true);
    ab->peer = ba;
    ba->peer = ab;
    ab->open();
    ba->open();
    ab->setRemoteDeviceId(b.context->deviceId());
    ba->setRemoteDeviceId(a.context->deviceId());
    return {ab, ba};
}

TEST(P2PMessageTest, WritesEnvelopeThenBodyAndReadsItBack) {
    ManualPostQueue queue;
    CorePhone a("A", queue);
    auto request = std::make_shared<ReadyToStartRequest>();
    request->gsid = "g\"1";
    // The list is an optional, so emplace(1, value) creates it with a single element. The quote in
    // gsid above makes the writer escape and the reader undo it.
    ReadyToStartRequest::PlayerInfo info;
    info.id = 7;
    info.node.emplace();
    info.node->udid = "B";
    info.node->adapters.emplace(1, P2PNodeAdapter{P2PAdapterType::Bluetooth, "", "11:22"});
    request->players.emplace(1, info);
    // Stamps the time from the clock, the next id of phone A and A itself as the first node of the
    // path; the expected text below depends on all three.
    request->prepareForSending(*a.context);
    const std::string text = request->toJson();
    // rfind with position 0 matches at the start alone, so this is a test for a prefix. It fixes
    // the order of the fields as well as their values: envelope first, then the body.
    EXPECT_EQ(text.rfind(R"({"msg_type":4,"msg_time":1000,"msg_uuid":"A-msg-1","msg_path":[{"udid":"A","adapters":[{"type":1,"name":"A phone","address":"aa:bb:cc:dd:ee:0A"}]}],"gsid":"g\"1","players":[{"id":7,"node":{"udid":"B")", 0), 0u)
        << text;
    const auto back = std::dynamic_pointer_cast<ReadyToStartRequest>(parseP2PText(text));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->gsid, "g\"1");
    ASSERT_TRUE(back->players && back->players->size() == 1);
    EXPECT_EQ((*back->players)[0].node->adapters->front().address, "11:22");
    EXPECT_TRUE(back->isValid());
}

// A path node's adapter record and a player info write and read themselves, as the message does.
TEST(P2PMessageTest, AdapterRecordsAndPlayerInfosWriteAndReadThemselves) {
    // The second record has no name, which is written as null and read back as absent, not as an
    // empty string.
    const P2PNodeAdapter adapters[] = {{P2PAdapterType::Bluetooth, "n\"1", "aa:bb"}, {P2PAdapterType::Bluetooth, std::nullopt, "cc"}};
    const std::string adapterTexts[] = {R"({"type":1,"name":"n\"1","address":"aa:bb"})", R"({"type":1,"name":null,"address":"cc"})"};
    for (size_t i = 0; i < std::size(adapters); ++i) {
        std::string text;
        adapters[i].write(text);
        EXPECT_EQ(text, adapterTexts[i]);
        P2PNodeAdapter back;
        back.read(*doz::utils::JsonReader().parse(text));
        EXPECT_EQ(back.type, adapters[i].type);
        EXPECT_EQ(back.name, adapters[i].name);
        EXPECT_EQ(back.address, adapters[i].address);
    }
    // A type other than the known one, a missing type and a value that is not an object all throw,
    // so a caller of read must expect exceptions.
    for (const char* refused : {R"({"type":2,"name":"n","address":"a"})", R"({"name":"n","address":"a"})", "[1]"}) {
        P2PNodeAdapter adapter;
        EXPECT_ANY_THROW(adapter.read(*doz::utils::JsonReader().parse(refused))) << refused;
    }

    ReadyToStartRequest::PlayerInfo seated;
    seated.id = -7;
    seated.node.emplace();
    seated.node->udid = "B";
    seated.node->adapters.emplace(1, adapters[1]);
    std::string text;
    seated.write(text);
    EXPECT_EQ(text, R"({"id":-7,"node":{"udid":"B","adapters":[{"type":1,"name":null,"address":"cc"}]}})");
    ReadyToStartRequest::PlayerInfo back;
    back.read(*doz::utils::JsonReader().parse(text));
    EXPECT_EQ(back.id, -7);
    ASSERT_TRUE(back.node.has_value());
    EXPECT_EQ(back.node->udid, "B");
    text.clear();
    ReadyToStartRequest::PlayerInfo().write(text);
    EXPECT_EQ(text, R"({"id":0,"node":null})");
    // The record still holds id -7 and node B from the read above. Reading again must overwrite
    // both, also where the field is missing or null, or a reused record would mix two players.
    back.read(*doz::utils::JsonReader().parse(R"({"node":null})"));
    EXPECT_EQ(back.id, 0) << "a missing id reads as 0";
    EXPECT_FALSE(back.node.has_value());
    // A number in quotes is not converted.
    EXPECT_ANY_THROW(back.read(*doz::utils::JsonReader().parse(R"({"id":"7"})")));
}

TEST(P2PMessageTest, NotificationTravelsAsTheGameChannelWritesIt) {
    ManualPostQueue queue;
    CorePhone a("A", queue);
    auto message = std::make_shared<DiceRolledMessage>();
    // The notification has its own format inside the message, so the values are compared after a
    // full trip through text.
    message->notification = std::make_shared<zindo::notifications::DiceRolledNotification>();
    message->notification->playerId = 5;
    message->notification->diceValues = std::vector<int32_t>{1, 2, 3, 4, 5};
    message->prepareForSending(*a.context);
    const auto back = std::dynamic_pointer_cast<DiceRolledMessage>(parseP2PText(message->toJson()));
    ASSERT_NE(back, nullptr);
    ASSERT_NE(back->notification, nullptr);
    EXPECT_EQ(back->notification->playerId, 5);
    EXPECT_EQ(back->notification->diceValues, (std::vector<int32_t>{1, 2, 3, 4, 5}));
}

TEST(P2PMessageTest, WrongOrMissingNotificationLeavesItAbsent) {
    support::LogCapture log;
    ManualPostQueue queue;
    CorePhone a("A", queue);
    DieHeldMessage held;
    held.notification = std::make_shared<zindo::notifications::DieHeldNotification>();
    held.prepareForSending(*a.context);
    std::string text = held.toJson();
    // Turns a die-held message into one that claims to be dice-rolled while its notification stays
    // as it was. The 13 replaced characters are the quoted key (10), the colon and two digits.
    text.replace(text.find("\"msg_type\":22"), 13, "\"msg_type\":21");
    const auto rolled = std::dynamic_pointer_cast<DiceRolledMessage>(parseP2PText(text));
    ASSERT_NE(rolled, nullptr);
    EXPECT_EQ(rolled->notification, nullptr);
    EXPECT_TRUE(log.contains("Invalid notification!"));
    // An absent notification is told apart from a wrong one by its log line alone; the message
    // itself is accepted both times. A null path passes here too, as the parser leaves that to
    // isValid.
    const auto none = std::dynamic_pointer_cast<DiceRolledMessage>(
        parseP2PText(R"({"msg_type":21,"msg_time":5,"msg_uuid":"u","msg_path":null})"));
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->notification, nullptr);
    EXPECT_TRUE(log.contains("No notification!"));
}

TEST(P2PMessageParserTest, RefusesBadEnvelopes) {
    // Shared by the cases that are meant to fail on their body and not on their path.
    const std::string path = R"("msg_path":[{"udid":"A","adapters":[{"type":1,"name":"","address":"x"}]}])";
    std::string tooLong = R"({"msg_type":1,"msg_time":5,"msg_uuid":"u","msg_path":[)";
    // 17 nodes with empty adapter lists: the number of nodes is what gets this text refused.
    for (int i = 0; i < 17; ++i) tooLong += std::string(i ? "," : "") + R"({"udid":"A","adapters":[]})";
    tooLong += "]}";
    // Wrong, unknown or missing types and a missing time come first, then bodies with a bad or
    // missing field under a usable envelope, then an unknown adapter type, the long path and a
    // value that is no object. The missing msg_uuid in some of them is not what refuses them: the
    // request after the loop has none either and is read.
    const std::vector<std::string> refused = {
        R"({"msg_type":"1","msg_time":5,"msg_uuid":"u"})",
        R"({"msg_type":7,"msg_time":5,"msg_uuid":"u"})",
        R"({"msg_time":5,"msg_uuid":"u"})",
        R"({"msg_type":1,"msg_uuid":"u"})",
        R"({"msg_type":2,"msg_time":5,"variation":99,)" + path + "}",
        R"({"msg_type":3,"msg_time":5,)" + path + "}",
        R"({"msg_type":5,"msg_time":5,"gsid":"g",)" + path + "}",
        R"({"msg_type":1,"msg_time":5,"msg_path":[{"udid":"A","adapters":[{"type":9,"address":"x"}]}]})",
        tooLong,
        "[1,2]",
    };
    for (const auto& text : refused) EXPECT_EQ(parseP2PText(text), nullptr) << text;
    EXPECT_EQ(P2PMessageParser::parse(nullptr), nullptr);
    // Neither id nor path is given and the message still parses. The player without an id gets 0,
    // the same default as in PlayerInfo::read.
    const auto request = std::dynamic_pointer_cast<ReadyToStartRequest>(
        parseP2PText(R"({"msg_type":4,"msg_time":5,"players":[{"node":null}]})"));
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->players->at(0).id, 0);
}

TEST(P2PMessageTest, StampingKeepsIdTimeAndJoinsThePathOnce) {
    ManualPostQueue queue;
    // Both phones share this clock, so moving it would show in the time if a later stamping
    // replaced it.
    auto now = std::make_shared<int64_t>(1000);
    CorePhone a("A", queue, now);
    CorePhone b("B", queue, now);
    RematchMessage message;
    message.prepareForSending(*a.context);
    *now = 2000;
    // Stamping the same message again on the same phone changes nothing: the id and the time 1000
    // stay although the clock says 2000, and A is not added twice. Relaying relies on this, since
    // the id is how other phones recognize a message they already had.
    message.prepareForSending(*a.context);
    EXPECT_EQ(message.uuid, "A-msg-1");
    EXPECT_EQ(message.time, 1000);
    ASSERT_EQ(message.path->size(), 1u);
    // Another phone only appends itself. The path is now A, B: the origin is its front, the last
    // sender its back.
    message.prepareForSending(*b.context);
    ASSERT_EQ(message.path->size(), 2u);
    EXPECT_EQ(message.getOrigin()->udid, "A");
    EXPECT_EQ(message.getLastSender()->udid, "B");
    // Makes the path A, B, A by hand, which stamping would not do. The search gives the last
    // match, 2, and not 0.
    message.path->push_back(message.path->front());
    EXPECT_EQ(message.getIndexForDevice("A"), 2);
    EXPECT_EQ(message.getIndexForDevice(std::nullopt), -1);
}

TEST(P2PMessageTest, Validity) {
    ManualPostQueue queue;
    CorePhone a("A", queue);
    IdentMessage base;
    // The valid starting point; without stamping it would have neither id nor time nor path, and
    // the cases would prove nothing.
    base.prepareForSending(*a.context);
    ASSERT_TRUE(base.isValid());
    struct Case {
        const char* name;
        std::function<void(IdentMessage&)> change;
        bool valid;
    };
    // Blank means more than spaces: text made only of control characters counts as blank too. The
    // udid case gives its length of 3 because it contains a zero byte, at which a plain literal
    // would end. An empty adapter name is the one change here that keeps the message valid.
    const std::vector<Case> cases = {
        {"no uuid", [](IdentMessage& m) { m.uuid.reset(); }, false},
        {"blank uuid", [](IdentMessage& m) { m.uuid = "  "; }, false},
        {"zero time", [](IdentMessage& m) { m.time = 0; }, false},
        {"empty path", [](IdentMessage& m) { m.path->clear(); }, false},
        {"blank udid", [](IdentMessage& m) { m.path->front().udid = " "; }, false},
        {"udid of control characters", [](IdentMessage& m) { m.path->front().udid = std::string("\x01\x1f\x00", 3); }, false},
        {"address of control characters", [](IdentMessage& m) { m.path->front().adapters->front().address = "\x1c\x1d"; }, false},
        {"no adapters", [](IdentMessage& m) { m.path->front().adapters->clear(); }, false},
        {"blank address", [](IdentMessage& m) { m.path->front().adapters->front().address = " "; }, false},
        {"empty name", [](IdentMessage& m) { m.path->front().adapters->front().name = ""; }, true},
    };
    for (const auto& c : cases) {
        // A fresh copy for each case, so that changes do not add up and a failure points to one
        // rule.
        IdentMessage m = base;
        c.change(m);
        EXPECT_EQ(m.isValid(), c.valid) << c.name;
    }
}

TEST(P2PMessageTest, StampingWithoutManagerMakesAnInvalidMessage) {
    support::LogCapture log;
    ManualPostQueue queue;
    // Unlike CorePhone this builds a bare context. Without a manager the message cannot be
    // completed, and prepareForSending returns nothing to tell: the caller finds out through
    // isValid.
    auto context = support::makeP2PContext("A", queue);
    IdentMessage message;
    message.prepareForSending(*context);
    EXPECT_FALSE(message.isValid());
    EXPECT_TRUE(log.contains("No P2P manager"));
}

TEST(P2PSeenSetTest, PrunesOldEntriesOnlyAboveTwoHundred) {
    P2PSeenSet seen;
    // Fills the set to exactly 200, with id0 at time 0 and the others at 1000, so id0 is the only
    // one that can grow too old in the steps below.
    for (int i = 0; i < 200; ++i) EXPECT_TRUE(seen.add("id" + std::to_string(i), i == 0 ? 0 : 1000));
    // A repeated id is refused and nothing is pruned, although all entries are far older than a
    // minute at 90000. The refusal does not renew the time of id0 either, or id0 would survive the
    // last step.
    EXPECT_FALSE(seen.add("id0", 90000));
    EXPECT_EQ(seen.size(), 200u);
    // The 201st entry permits pruning, but id0 is 60000 - 0 = 60000 ms old and only what is older
    // goes.
    EXPECT_TRUE(seen.add("id200", 60000));
    EXPECT_EQ(seen.size(), 201u) << "an entry exactly 60000 ms old stays";
    // Now id0 is 60001 ms old and is dropped, while id1, at 60001 - 1000 = 59001 ms, stays. One
    // added and one removed leaves 201.
    EXPECT_TRUE(seen.add("id201", 60001));
    EXPECT_FALSE(seen.contains("id0"));
    EXPECT_TRUE(seen.contains("id1"));
    EXPECT_EQ(seen.size(), 201u);
}

TEST(P2PSeenSetTest, EntriesAreTheSameByTheirIdAlone) {
    const P2PMessage::SeenUuidData first{"u1", 10};
    const P2PMessage::SeenUuidData later{"u1", 99};
    const P2PMessage::SeenUuidData other{"u2", 10};
    EXPECT_EQ(first, later) << "the time serves only for pruning";
    EXPECT_FALSE(first == other);
    // Equal entries must have equal hashes, or an unordered_set could hold the same id twice; a
    // time mixed into the hash would break that.
    EXPECT_EQ(std::hash<P2PMessage::SeenUuidData>{}(first), std::hash<P2PMessage::SeenUuidData>{}(later));
    const std::unordered_set<P2PMessage::SeenUuidData> entries{first, later, other};
    EXPECT_EQ(entries.size(), 2u);
}

TEST(P2PSeenSetTest, HardCapDropsTheOldestWhateverTheirAge) {
    P2PSeenSet seen;
    // All entries carry the time 5, so none is ever old enough for pruning by age. The ten beyond
    // the cap must push out others by order of arrival alone.
    for (size_t i = 0; i < P2PSeenSet::HARD_CAP + 10; ++i) seen.add("id" + std::to_string(i), 5);
    EXPECT_EQ(seen.size(), P2PSeenSet::HARD_CAP);
    EXPECT_FALSE(seen.contains("id0"));
    EXPECT_TRUE(seen.contains("id" + std::to_string(P2PSeenSet::HARD_CAP + 9)));
}

TEST(P2PConnectionTest, SendingAndReceivingChecks) {
    support::LogCapture log;
    ManualPostQueue queue;
    CorePhone a("A", queue);
    CorePhone b("B", queue);
    CorePhone c("C", queue);
    // B has two links, one from A and one from C, so the same message can reach it by two ways.
    auto [ab, ba] = linkPhones(a, b);
    auto [cb, bc] = linkPhones(c, b);
    RecordingConnectionListener atB;
    ba->addListener(&atB);
    // One listener on both links, so its count tells how often B as a whole passed the message on.
    // Adding it to the same connection again is refused, which keeps a message from being heard
    // twice.
    bc->addListener(&atB);
    EXPECT_FALSE(ba->addListener(&atB));

    auto message = std::make_shared<RematchMessage>();
    message->gsid = "g";
    EXPECT_TRUE(ab->sendMessage(message));
    // The same message reaches B a second time through C.
    message->prepareForSending(*c.context);
    // The id is unchanged and the path now holds A and C but not B, so C is free to send. The
    // duplicate is found at the receiving end: the seen ids belong to the phone and not to a
    // single link.
    EXPECT_TRUE(cb->sendMessage(message));
    queue.run();
    ASSERT_EQ(atB.received.size(), 1u);
    EXPECT_TRUE(log.contains("Discarding bounced message (Seen)"));

    // B never sends back to a phone on the path; the path still gains B.
    auto relayed = atB.received.front();
    // A is on the path of this message, so sending it back fails. B has been stamped into the path
    // by then, which matters to a relay that tries its other links with the same object.
    EXPECT_FALSE(ba->sendMessage(relayed));
    EXPECT_TRUE(relayed->isDeviceInPath("B"));
    EXPECT_TRUE(log.contains("Message already seen by device."));

    // A new id whose path already holds the receiver is dropped as well.
    auto looped = std::make_shared<RematchMessage>();
    looped->prepareForSending(*b.context);
    // Replaces the id B stamped, so that the check of seen ids lets the message through and the
    // path check has to catch it. The path is B, then A.
    looped->uuid = "fresh";
    looped->prepareForSending(*a.context);
    ab->setRemoteDeviceId("B");
    // Handed straight to the receiving side, because ab would already refuse to send a message
    // with B on its path.
    ba->receiveText(looped->toJson());
    queue.run();
    EXPECT_EQ(atB.received.size(), 1u);
    EXPECT_TRUE(log.contains("Discarding bounced message (InPath)"));
}

TEST(P2PConnectionTest, BadBodiesAndClosedLinksAreDropped) {
    support::LogCapture log;
    ManualPostQueue queue;
    CorePhone a("A", queue);
    CorePhone b("B", queue);
    auto [ab, ba] = linkPhones(a, b);
    RecordingConnectionListener atB;
    ba->addListener(&atB);
    // Text that is not JSON is turned away at once, before the queue runs.
    ba->receiveText("{\"a\":");
    EXPECT_TRUE(log.contains("Failed to parse data!"));
    ba->receiveText(R"({"msg_type":99,"msg_time":1})");
    EXPECT_TRUE(log.contains(R"(DEBG Recv: {"msg_type":99,"msg_time":1})")) << "the JSON is logged before it is read";
    EXPECT_TRUE(log.contains("Failed to parse json"));
    // One byte over the limit on a body. It is reported with the same line as broken JSON, hence
    // the count of 2.
    ba->receiveText(std::string(P2PMessage::MAX_BODY_BYTES + 1, ' '));
    EXPECT_EQ(log.count("Failed to parse data!"), 2);
    // Well-formed and of a known type, but with an empty path: it passes the parser and is stopped
    // by the validity check.
    ba->receiveText(R"({"msg_type":6,"msg_time":1,"msg_uuid":"x","msg_path":[]})");
    queue.run();
    EXPECT_TRUE(log.contains("RECV. Invalid message: "));
    // Sent while the link is open, but B closes before the queue runs. Delivery looks at the state
    // again, so nothing reaches a listener after the close.
    ab->sendMessage(std::make_shared<RematchMessage>());
    ba->close();
    queue.run();
    EXPECT_TRUE(log.contains("Not connected"));
    EXPECT_TRUE(atB.received.empty());
    // Makes the transport itself fail; sendMessage passes that on as false.
    ab->refuse = true;
    EXPECT_FALSE(ab->sendMessage(std::make_shared<RematchMessage>()));
    EXPECT_TRUE(log.contains("Failed to send: "));
}

TEST(P2PConnectionTest, StateAndRemoteId) {
    support::LogCapture log;
    ManualPostQueue queue;
    CorePhone a("A", queue);
    auto connection = std::make_shared<LoopConnection>(a.context, false);
    RecordingConnectionListener listener;
    connection->addListener(&listener);
    // A new connection is already closed, and setting the state it has notifies no one.
    connection->setState(P2PConnection::State::CLOSED);
    EXPECT_EQ(listener.states, 0);
    connection->open();
    EXPECT_EQ(listener.states, 1);
    EXPECT_TRUE(connection->removeListener(&listener));
    EXPECT_FALSE(connection->removeListener(&listener));
    // An absent id is accepted and leaves the id empty, so the real one can still be set
    // afterwards. From then on a different id is refused and the first is kept.
    EXPECT_TRUE(connection->setRemoteDeviceId(std::nullopt));
    EXPECT_EQ(connection->getRemoteDeviceId(), "");
    EXPECT_TRUE(connection->setRemoteDeviceId("B"));
    EXPECT_FALSE(connection->setRemoteDeviceId("C"));
    EXPECT_EQ(connection->getRemoteDeviceId(), "B");
    EXPECT_TRUE(log.contains("Remote device id already set"));
}

// Ids and bodies come from other phones: every log line shows them cut short and masked.
TEST(P2PConnectionTest, TextsFromOtherPhonesReachTheLogMasked) {
    support::LogCapture log;
    ManualPostQueue queue;
    CorePhone a("A", queue);
    CorePhone b("B", queue);
    auto ba = linkPhones(a, b).second;
    // In the raw part the escapes stay as text and the JSON reader turns them into control
    // characters, as it would for text from another phone. The accented letter is in an ordinary
    // literal and is already two UTF-8 bytes here. The empty adapter list makes the message
    // invalid, which gets its id and path logged.
    const std::string invalid = R"({"msg_type":6,"msg_time":1,"msg_uuid":"u\u001b[2J","msg_path":[{"udid":"d\u001b]0;x\u0007)"
                                "\u00e9" + std::string(100, 'z') + R"(","adapters":[]}]})";
    ba->receiveText(invalid);
    queue.run();
    ASSERT_TRUE(log.contains("RECV. Invalid message: "));
    EXPECT_TRUE(log.contains("[uuid=u\\x1b[2J,path=[d\\x1b]0;x\\x07\\xc3\\xa9zzz"));
    // The length before cutting, counted in bytes and not in masked characters: 7 up to and
    // including the \x07, 2 for the accented letter and 100 times z make 109.
    EXPECT_TRUE(log.contains("... (109 bytes)]]")) << "an id is cut short";
    auto connection = std::make_shared<LoopConnection>(a.context, false);
    EXPECT_TRUE(connection->setRemoteDeviceId("B"));
    EXPECT_FALSE(connection->setRemoteDeviceId("C\x1b[2J\n"));
    EXPECT_TRUE(log.contains("Remote device id already set. Refusing: C\\x1b[2J\\x0a"));
    EXPECT_EQ(log.recorder().firstRawLine(), std::nullopt);
}

// Found and lost share one list, so a test can check their order against each other.
struct RecordingAdapterListener : P2PAdapter::Listener {
    void deviceFound(const std::shared_ptr<P2PDevice>& device) override { events.push_back("found " + device->getFriendlyName()); }
    void deviceLost(const std::shared_ptr<P2PDevice>& device) override { events.push_back("lost " + device->getFriendlyName()); }
    std::vector<std::string> events;
};

// A device-list adapter of radio "A" with a listener that records what it hears, and the log.
class P2PAdapterTest : public ::testing::Test {
protected:
    // Members exist before this body runs, and the listener is declared after the adapter, so it
    // is built by now. The log comes first among them and so also catches what the construction of
    // the others writes.
    P2PAdapterTest() { adapter.addListener(&listener); }
    support::LogCapture log;
    ManualPostQueue queue;
    std::shared_ptr<P2PContext> context = support::makeP2PContext("A", queue);
    ListAdapter adapter{context, "A", "01"};
    RecordingAdapterListener listener;
};

TEST_F(P2PAdapterTest, DeviceListReplacesByAddressAndNeverRemovesLost) {
    // The blanks around the name are gone in the event below, since the device trims what it is
    // given.
    adapter.deviceFound(std::make_shared<support::PlainDevice>("x", " one "));
    adapter.deviceFound(std::make_shared<support::PlainDevice>("x", "two"));
    EXPECT_EQ(listener.events, (std::vector<std::string>{"found one", "lost one", "found two"}));
    // An empty scan result reports the device as lost in the log but leaves it in the list and
    // tells the listener nothing.
    adapter.setDeviceList({});
    EXPECT_EQ(adapter.getDevices().size(), 1u);
    EXPECT_TRUE(log.contains("DeviceLost. Not removing: P2PDevice[address=x,friendlyName=two]"));
}

// Radios that come and go under new names: the list keeps the last MAX_DEVICES, and a device with
// a link stays however old it is.
TEST_F(P2PAdapterTest, TheDeviceListKeepsAtMostItsShareAndEveryLinkedDevice) {
    const auto found = [&](int i) { adapter.deviceFound(std::make_shared<support::PlainDevice>("d" + std::to_string(i), "n" + std::to_string(i))); };
    for (int i = 0; i < static_cast<int>(P2PAdapter::MAX_DEVICES); ++i) found(i);
    // The two lists belong together by index: this connection leads to the device beside it. The
    // device is a new object with the address d0, so the adapter has to match it by address and
    // not by pointer.
    adapter.connections.push_back(std::make_shared<LoopConnection>(context, false));
    adapter.deviceOfConnection.push_back(std::make_shared<support::PlainDevice>("d0", "n0"));
    listener.events.clear();
    // The list is full, so room is made before the new device goes in and "lost" comes before
    // "found". d0 is the oldest but linked, so d1 goes first and d2 for the next arrival.
    found(1000);
    found(1001);
    EXPECT_EQ(adapter.getDevices().size(), P2PAdapter::MAX_DEVICES);
    EXPECT_EQ(listener.events, (std::vector<std::string>{"lost n1", "found n1000", "lost n2", "found n1001"}))
        << "the oldest without a link goes";
    EXPECT_EQ(adapter.getDevices().front()->getAddress(), "d0") << "the linked one stays";
    EXPECT_EQ(adapter.getDevices().back()->getAddress(), "d1001");
}

TEST(P2PManagerTest, AdoptsAdaptersOnceAndAnswersAcrossThem) {
    ManualPostQueue queue;
    auto context = support::makeP2PContext("A", queue);
    auto first = std::make_shared<ListAdapter>(context, "A", "01");
    auto second = std::make_shared<ListAdapter>(context, "A", "02");
    // Names the first adapter twice; the manager must take it once, or its devices and connections
    // would be listed double.
    P2PManager manager(context, [&] { return std::vector<std::shared_ptr<P2PAdapter>>{first, second, first}; });
    manager.updateAdapters();
    EXPECT_EQ(manager.getAdapters().size(), 2u);
    EXPECT_EQ(context->manager, &manager);
    auto device = std::make_shared<support::PlainDevice>("dev", "n");
    // Equal to the device above by address, but another object known to the other adapter. The
    // search below must find its connection all the same, across adapters and by equality.
    auto twin = std::make_shared<support::PlainDevice>("dev", "n");
    first->deviceFound(device);
    second->deviceFound(std::make_shared<support::PlainDevice>("other", "o"));
    EXPECT_EQ(manager.getDevices().front(), device);
    auto connection = std::make_shared<LoopConnection>(context, false);
    second->connections.push_back(connection);
    second->deviceOfConnection.push_back(twin);
    EXPECT_EQ(manager.findConnectionsForDevice(device), (std::vector<std::shared_ptr<P2PConnection>>{connection}));
    EXPECT_EQ(manager.findDevice(P2PAdapterType::Bluetooth, "other")->getFriendlyName(), "o");
    // A connection the manager does not hold is passed over without touching the ones it does.
    manager.closeConnections({std::make_shared<LoopConnection>(context, false)});
    EXPECT_EQ(manager.getConnections().size(), 1u);
    manager.closeConnections({connection});
    EXPECT_TRUE(manager.getConnections().empty());
}

// A name another phone announces is what players are shown for it: trimmed, cut at a whole
// character, and refused (no name, one masked line) when it holds a control character, one that
// turns the direction of the text drawn after it, or bytes that are not UTF-8.
TEST(P2PDeviceTest, ANameAnotherPhoneAnnouncesIsKeptOnlyWithoutControls) {
    struct Case {
        std::string announced;
        std::string kept;
    };
    // With a limit of 64 bytes a plain cut would keep the first byte of the accented letter and
    // leave broken UTF-8. The cut steps back to the character's start, and 63 bytes remain.
    const std::string wide = std::string(63, 'x') + "\xc3\xa9";  // 65 bytes, an e with its accent at 63
    // The cases sit on both edges of the refused ranges, with a neighbour just outside that is
    // kept. An empty second text means refused. The tab after the first name does no harm because
    // trimming comes before the check for control characters.
    const Case cases[] = {
        {"  Ann\t", "Ann"},
        {"Zo\xc3\xab", "Zo\xc3\xab"},
        {wide, std::string(63, 'x')},
        {"Ann\x7f", ""},
        {"Ann\x1b[2J", ""},
        {"Ann\xc2\x80", ""},           // U+0080, the first C1 control
        {"Ann\xc2\x9f", ""},           // U+009F, the last
        {"Ann\xc2\xa0!", "Ann\xc2\xa0!"},  // U+00A0, a blank that is no control
        {"Ann\xe2\x80\xaa", ""},       // U+202A, left-to-right embedding
        {"Ann\xe2\x80\xae", ""},       // U+202E, right-to-left override
        {"Ann\xe2\x80\xaf!", "Ann\xe2\x80\xaf!"},  // U+202F, a narrow blank
        {"Ann\xe2\x81\xa6", ""},       // U+2066, left-to-right isolate
        {"Ann\xe2\x81\xa9", ""},       // U+2069, the isolates' end
        {"Ann\xff", ""},
    };
    for (const Case& c : cases) {
        // New for each case, so a refusal logged for an earlier name cannot satisfy a later one.
        support::LogCapture log;
        support::PlainDevice device("0a0b0c0d0e0f", c.announced);
        EXPECT_EQ(device.getFriendlyName(), c.kept) << p2pLogText(c.announced, 128);
        // Works both ways: a refused name must be logged and a kept one must not. The failure text
        // masks the name as well, so a failing test prints no control characters.
        EXPECT_EQ(log.contains("WARN Refused device name ("), c.kept.empty()) << p2pLogText(c.announced, 128);
        EXPECT_EQ(log.recorder().firstRawLine(), std::nullopt) << "the name masked";
    }
}

TEST(P2PSettingsTest, KeysTakeOnlyHexadecimalAddresses) {
    support::LogCapture log;
    // The separators and the case of the digits do not count, so all spellings of one address
    // share a key. The 1 is the adapter type.
    EXPECT_EQ(P2PSettings::getDeviceFriendlyNameKey(P2PAdapterType::Bluetooth, "AA:BB:CC:DD:EE:FF"), "p2p-dev-1-aabbccddeeff");
    EXPECT_EQ(P2PSettings::getDeviceFriendlyNameKey(P2PAdapterType::Bluetooth, " aa-bb-cc-dd-ee-ff "), "p2p-dev-1-aabbccddeeff");
    // No address, one without digits, one with a line break and an equals sign, and one of 33
    // digits. Each gives an empty key and a log line, so text from a peer cannot become part of a
    // key.
    for (const std::optional<std::string>& bad : {std::optional<std::string>(), std::optional<std::string>("::"),
                                                 std::optional<std::string>("aa\nbb=cc"), std::optional<std::string>(std::string(33, 'a'))}) {
        EXPECT_EQ(P2PSettings::getDeviceFriendlyNameKey(P2PAdapterType::Bluetooth, bad), "");
    }
    EXPECT_EQ(log.count("Invalid address"), 4);
}

/// A host whose stores are the test's, by name.
class StoreHost : public ::nubo::wrappers::LinuxPlatformHelper {
public:
    // A store is created at its first use. The map keeps its elements in place, so a reference to
    // one stays good while others are added.
    doz::Preferences& getPreferences(const std::string& name) override { return stores[name]; }
    std::map<std::string, support::MemoryPreferences> stores;
};

TEST(P2PSettingsTest, StoresCleanNamesFromPeersWithinLimits) {
    support::LogCapture log;
    auto host = std::make_shared<StoreHost>();
    support::HostInstalled installed(host);
    // Two of the four are stored: Anna without the blanks and the long name cut to its limit. The
    // blank name and the invalid address are skipped with a line each, without giving up the rest
    // of the call.
    P2PSettings::setDeviceFriendlyNames(P2PAdapterType::Bluetooth,
                                        {{"AA:BB:CC:DD:EE:FF", "  Anna  "}, {"11:22:33:44:55:66", " "}, {"x=y\n", "Bad"},
                                         {"0a:0b:0c:0d:0e:0f", std::string(100, 'n')}});
    auto& store = host->stores["Brisora_P2P"];
    // One flush for the whole call, not one for each name.
    EXPECT_EQ(store.flushes, 1);
    EXPECT_EQ(P2PSettings::getDeviceFriendlyName(P2PAdapterType::Bluetooth, "aa-bb-cc-dd-ee-ff"), "Anna");
    EXPECT_EQ(P2PSettings::getDeviceFriendlyName(P2PAdapterType::Bluetooth, "11:22:33:44:55:66"), "");
    EXPECT_EQ(P2PSettings::getDeviceFriendlyName(P2PAdapterType::Bluetooth, "0a0b0c0d0e0f").size(), P2PSettings::MAX_NAME_BYTES);
    EXPECT_EQ(store.get().size(), 2u);
    EXPECT_EQ(log.count("Skipping. Type: Bluetooth"), 2);

    std::vector<std::pair<std::string, std::optional<std::string>>> many;
    // The last part runs from 10 to 49, which reads as valid hexadecimal, so all 40 addresses are
    // new and good. Only the limit per call holds them back.
    for (int i = 0; i < 40; ++i) many.emplace_back("00:00:00:00:01:" + std::to_string(10 + i), "name");
    P2PSettings::setDeviceFriendlyNames(P2PAdapterType::Bluetooth, many);
    EXPECT_EQ(store.get().size(), 2u + P2PSettings::MAX_NAMES_PER_CALL);
    EXPECT_EQ(store.flushes, 2);
    P2PSettings::setDeviceFriendlyNames(P2PAdapterType::Bluetooth, {{"", "name"}, {"0a:0b:0c:0d:0e:10", "Eve\xe2\x80\xae"}});
    EXPECT_EQ(store.flushes, 2) << "nothing to store, nothing written";
    EXPECT_FALSE(store.contains("p2p-dev-1-0a0b0c0d0e10")) << "a name that turns the text after it";
}

// Phones that come under ever new addresses cannot grow the settings file without end: past the
// total, names of devices not yet known are skipped, with a line, and known ones still change.
TEST(P2PSettingsTest, TheStoreKeepsAtMostItsTotalOfNames) {
    support::LogCapture log;
    auto host = std::make_shared<StoreHost>();
    support::HostInstalled installed(host);
    auto& store = host->stores["Brisora_P2P"];
    // Another setting in the same store. It must not count as a name, which is why the sizes below
    // are one above the total.
    store.putString("bt_address", "0a0b0c0d0e0f");
    // Twelve hexadecimal digits with leading zeros, so 7 becomes 000000000007; the buffer has one
    // more place for the terminating zero.
    const auto address = [](size_t n) {
        char hex[13];
        std::snprintf(hex, sizeof(hex), "%012zx", n);
        return std::string(hex);
    };
    // Fills the store in calls of the largest size that is taken whole, since a single big call
    // would be cut. The sum comes out exactly because the total is a multiple of the share per
    // call.
    for (size_t first = 0; first < P2PSettings::MAX_NAMES; first += P2PSettings::MAX_NAMES_PER_CALL) {
        std::vector<std::pair<std::string, std::optional<std::string>>> names;
        for (size_t n = first; n < first + P2PSettings::MAX_NAMES_PER_CALL; ++n) names.emplace_back(address(n), "name");
        P2PSettings::setDeviceFriendlyNames(P2PAdapterType::Bluetooth, names);
    }
    ASSERT_EQ(store.get().size(), P2PSettings::MAX_NAMES + 1);
    EXPECT_FALSE(log.contains("names of new devices"));

    // A known address between two new ones: the full store skips the new names but goes on through
    // the list, so the change for address 7 is still made. Both skipped names are reported in a
    // single line.
    P2PSettings::setDeviceFriendlyNames(P2PAdapterType::Bluetooth,
                                        {{address(P2PSettings::MAX_NAMES), "new"}, {address(7), "Ann"}, {address(P2PSettings::MAX_NAMES + 1), "new"}});
    EXPECT_EQ(store.get().size(), P2PSettings::MAX_NAMES + 1);
    EXPECT_EQ(P2PSettings::getDeviceFriendlyName(P2PAdapterType::Bluetooth, address(7)), "Ann");
    EXPECT_EQ(P2PSettings::getDeviceFriendlyName(P2PAdapterType::Bluetooth, address(P2PSettings::MAX_NAMES)), "");
    EXPECT_TRUE(log.contains("WARN Skipping 2 names of new devices: 256 names are kept"));
}

TEST(P2PSettingsTest, TheTestServersHaveTheirOwnStore) {
    auto host = std::make_shared<StoreHost>();
    support::HostInstalled installed(host);
    EXPECT_EQ(P2PSettings::storeName(), "Brisora_P2P") << "the production servers until the game says otherwise";
    // The store is chosen anew on each call, so the switch takes effect at once, for reading as
    // for writing, and a name saved under one set of servers is not seen under the other.
    P2PContext::process()->usingProductionServers = [] { return false; };
    P2PSettings::setDeviceFriendlyName(P2PAdapterType::Bluetooth, "aa:bb:cc:dd:ee:ff", "Anna");
    EXPECT_EQ(host->stores["BrisoraTL_P2P"].getString("p2p-dev-1-aabbccddeeff"), "Anna");
    EXPECT_EQ(P2PSettings::getDeviceFriendlyName(P2PAdapterType::Bluetooth, "aa:bb:cc:dd:ee:ff"), "Anna");
    EXPECT_FALSE(host->stores["Brisora_P2P"].contains("p2p-dev-1-aabbccddeeff"));
    P2PContext::process()->usingProductionServers = [] { return true; };
    EXPECT_EQ(P2PSettings::getDeviceFriendlyName(P2PAdapterType::Bluetooth, "aa:bb:cc:dd:ee:ff"), "");
    // The process-wide context outlives this test; without the reset, the function set here would
    // go on answering for the tests that run after it.
    P2PContext::resetForTests();
}

}  // namespace
}  // namespace nubo::core::p2p
