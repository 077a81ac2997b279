/*
 * Feeds small JSON frames to the static parser, mostly as raw bytes, and checks the class, the
 * fields and the log lines that come out. The returned base pointer is narrowed with a dynamic
 * cast, so a null after the cast means either a dropped frame or a message of another class. Drops
 * are reported through the log and not by exceptions, which is why most tests hold a log capture
 * while they parse. The last two tests leave the byte path: one walks the type enums through the
 * factory functions, the other gives parsed trees to the notification parser, which has to stay
 * silent where the platform parser logs an error.
 */
#include "nubo/core/packets/PlatformConnectionParser.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "doz/utils/JsonReader.h"
#include "nubo/core/general/PingResponse.h"
#include "nubo/core/general/ServiceAddressResponse.h"
#include "nubo/core/notifications/BalanceChangedNotification.h"
#include "nubo/core/packets/GeneralResponse.h"
#include "nubo/core/packets/KnockoutResponse.h"
#include "nubo/core/packets/MatchResponse.h"
#include "nubo/core/packets/PlatformMessageTypes.h"
#include "nubo/core/packets/PlatformNotification.h"
#include "nubo/core/packets/ServerNotificationParser.h"
#include "nubo/core/tournament/AvailableTournamentsResponse.h"
#include "nubo/core/tournament/MatchJoinResponse.h"
#include "nubo/support/LogCapture.h"

namespace nubo::core::packets {
namespace {

using enums::Category;
using enums::GeneralRequestType;
using enums::Status;

std::shared_ptr<PlatformObject> parseText(std::string_view text) {
    // The span borrows the bytes of the view, and its length alone marks the end of the frame.
    // Bytes that are not valid UTF-8 pass through unchanged, which the "\xff\xfe{" row below
    // relies on.
    return PlatformConnectionParser::parse(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

// The caller owns the tree. Calls of the form parse(tree(text).get()) work because the temporary
// lives until the end of the full expression; a raw pointer kept for a later statement would
// dangle.
std::unique_ptr<doz::utils::JsonValue> tree(std::string_view text) { return doz::utils::JsonReader().parse(text); }

// Category decides which fields pick the class. A general message (1) and a notification (0) need
// only the code, while in category 2 the request picks the class and the code is the tournament
// type, as the third frame shows by reading code 2 back as Knockout.
TEST(PlatformConnectionParserTest, PicksTheClassByCategoryCodeAndRequest) {
    support::LogCapture log;
    const auto ping = std::dynamic_pointer_cast<general::PingResponse>(parseText(R"({"category":1,"code":28,"status":0})"));
    ASSERT_TRUE(ping);
    EXPECT_EQ(ping->status, Status::OK);
    EXPECT_EQ(ping->requestType, GeneralRequestType::Ping);
    EXPECT_FALSE(log.contains("No status"));

    // Status 1 is an error, so the join is read although it carries no matchId. The same frame
    // with status 0 is among the dropped ones further down.
    const auto join = std::dynamic_pointer_cast<tournament::MatchJoinResponse>(parseText(R"({"category":2,"code":1,"status":1,"request":4})"));
    ASSERT_TRUE(join);
    EXPECT_EQ(join->status, Status::Error);

    const auto tournaments = std::dynamic_pointer_cast<tournament::AvailableTournamentsResponse>(
        parseText(R"({"category":2,"code":2,"status":0,"request":1,"tournamentConfigs":[]})"));
    ASSERT_TRUE(tournaments);
    EXPECT_EQ(tournaments->code, enums::TournamentType::Knockout);

    const auto balance = std::dynamic_pointer_cast<notifications::BalanceChangedNotification>(
        parseText(R"({"category":0,"code":14,"gameConfigId":"x","vb":1250.75})"));
    ASSERT_TRUE(balance);
    // 1250.75 has an exact binary form (1250 + 3/4), so plain equality needs no tolerance here.
    EXPECT_EQ(balance->balance, 1250.75);
    EXPECT_EQ(balance->gameConfigId, "x");
}

TEST(PlatformConnectionParserTest, KeysOfTheEnvelopeAreMatchedIgnoringCase) {
    const auto ping = std::dynamic_pointer_cast<general::PingResponse>(parseText(R"({"Category":1,"CODE":28,"Status":3,"TS":7})"));
    ASSERT_TRUE(ping);
    EXPECT_EQ(ping->status, Status::AccessDenied);
    EXPECT_EQ(ping->timestamp, 7);
}

// The status is the one envelope field here that may be missing: without a category or a code the
// frame is dropped instead.
TEST(PlatformConnectionParserTest, AResponseWithoutStatusIsOkAndSaysSo) {
    support::LogCapture log;
    const auto ping = std::dynamic_pointer_cast<general::PingResponse>(parseText(R"({"category":1,"code":28})"));
    ASSERT_TRUE(ping);
    EXPECT_EQ(ping->status, Status::OK);
    EXPECT_TRUE(log.contains("INFO No status. Defaulting to OK. Category: General"));
}

TEST(PlatformConnectionParserTest, DropsWhatItCannotReadWithOneErrorLine) {
    struct Case {
        std::string frame;
        std::string logged;
    };
    // The rows go from wrong or missing envelope fields, through unknown ids, to text that is no
    // JSON at all. 4294967297 is 2^32 + 1: cut to 32 bits it would become 1 and pass as General,
    // so the full value has to be checked before it is narrowed. The 600 open brackets stand for
    // deep nesting that never closes.
    const Case cases[] = {
        {R"({"category":"1","code":28})", "Invalid type"},
        {R"({"category":1.5,"code":28})", "Invalid type"},
        {R"({"category":1})", "Invalid type"},
        {R"({"category":1,"code":99})", "Message dropped: 99"},
        {R"({"category":7,"code":1})", "Message dropped: 7"},
        {R"({"category":4294967297,"code":1})", "Message dropped: 4294967297"},
        {R"({"category":1,"code":29,"status":0})", "Unhandled general type: AddApplicationNote"},
        {R"({"category":2,"code":1,"status":0})", "Invalid type"},
        {R"({"category":2,"code":3,"request":1})", "Message dropped: 3"},
        // The match-join class is chosen, but under status OK its ids are required.
        {R"({"category":2,"code":1,"status":0,"request":4})", "Named value not found: matchId"},
        {R"({"category":2,"code":1,"request":12})", "Message dropped: 12"},
        {R"({"category":1,"code":28,"status":13})", "Message dropped: 13"},
        {R"({"category":1,"code":28,"status":"zero"})", "Message dropped: Unable to convert value"},
        {R"({"category":0,"code":3})", "Message dropped: 3"},
        {R"({"category":0,"code":16,"status":0})", "Type: VirtBalanceChanged. JSON: {\"category\":0,\"code\":16,\"status\":0}"},
        {R"([1,2])", "Invalid type"},
        {R"({"category":1,"code":28)", "Message dropped: Error parsing JSON"},
        {std::string(600, '['), "Message dropped"},
        {"\xff\xfe{", "Message dropped"},
    };
    for (const Case& c : cases) {
        // A new capture for each row starts the count at zero, so "exactly one error line" is
        // judged per frame and a failure cannot spill into the next row.
        support::LogCapture log;
        EXPECT_EQ(parseText(c.frame), nullptr) << c.frame;
        EXPECT_EQ(log.count("ERRO "), 1) << c.frame;
        EXPECT_TRUE(log.contains(c.logged)) << c.frame << "\nlogged: " << ::testing::PrintToString(log.recorder().lines());
    }
    support::LogCapture log;
    EXPECT_EQ(parseText(""), nullptr) << "an empty frame holds no message";
    // The cast selects the overload that takes a parsed tree. Without a root there is nothing to
    // read, and the result is null as for an empty frame.
    EXPECT_EQ(PlatformConnectionParser::parse(static_cast<const doz::utils::JsonValue*>(nullptr)), nullptr);
}

TEST(PlatformConnectionParserTest, LogsReceivedFramesWithoutCredentialsOrWholePayloads) {
    support::LogCapture log;
    parseText(R"({"category":1,"code":1,"status":0,"sessionId":"S3CR3T","plexaToken":"P4SS","name":"Ann"})");
    EXPECT_TRUE(log.contains(R"(DEBG JSON: {"category":1,"code":1,"status":0,"sessionId":"***","plexaToken":"***","name":"Ann"})"));
    // Looking for the whole run of 200 letters proves that the payload is not logged in full; a
    // shortened piece of it in the error line would still pass.
    const std::string payload(200, 'Q');
    // The raw literal stops right after the opening quote of cdata, so the payload, its closing
    // quote and the final brace are appended by hand.
    parseText(R"({"category":0,"code":16,"status":0,"token":"T0K3N","cdata":")" + payload + "\"}");
    EXPECT_TRUE(log.contains("ERRO Type: VirtBalanceChanged. JSON: "));
    for (const std::string& secret : std::vector<std::string>{"S3CR3T", "P4SS", "T0K3N", payload}) EXPECT_FALSE(log.contains(secret)) << secret.substr(0, 8);
}

TEST(PlatformConnectionParserTest, ARedirectCarriesItsEndpointNestedOrFlat) {
    support::LogCapture log;
    // The nested form is data.conn, the flat one has host and port beside the status. In the third
    // frame data is text and not an object, so the flat fields are used.
    for (const char* text : {R"({"category":1,"code":2,"status":2,"data":{"conn":{"host":"h.example","port":4433}}})",
                             R"({"category":1,"code":2,"status":2,"host":"h.example","port":4433})",
                             R"({"category":1,"code":2,"status":2,"data":"flat","host":"h.example","port":4433})"}) {
        const auto redirect = std::dynamic_pointer_cast<GeneralResponse>(parseText(text));
        ASSERT_TRUE(redirect) << text;
        EXPECT_EQ(redirect->status, Status::Redirect);
        ASSERT_TRUE(redirect->redirectionEndpoint) << text;
        EXPECT_EQ(redirect->redirectionEndpoint->toString(), "HostAndPort[host=h.example,port=4433]");
    }
    // Once data is an object, the nested form is decided. An object without conn yields no
    // endpoint at all, in contrast to the flat form, where missing fields yield an endpoint with a
    // null host and port 0.
    const auto noConn = std::dynamic_pointer_cast<GeneralResponse>(parseText(R"({"category":1,"code":2,"status":2,"data":{}})"));
    ASSERT_TRUE(noConn);
    EXPECT_FALSE(noConn->redirectionEndpoint) << "left for the connection to refuse";
    struct Incomplete {
        const char* text;
        std::string endpoint;
    };
    // Host and port fall back one by one: a missing or wrongly typed host becomes null, a missing
    // port, a port given as text or one beyond the 32-bit range becomes 0. The redirect itself is
    // still delivered, also for a match join, which needs no ids under this status.
    const Incomplete incomplete[] = {
        {R"({"category":1,"code":2,"status":2,"data":{"conn":{"host":"h"}}})", "HostAndPort[host=h,port=0]"},
        {R"({"category":1,"code":2,"status":2,"data":{"conn":{"host":5,"port":"443"}}})", "HostAndPort[host=null,port=0]"},
        {R"({"category":1,"code":2,"status":2,"port":99999999999})", "HostAndPort[host=null,port=0]"},
        {R"({"category":2,"code":1,"status":2,"request":4})", "HostAndPort[host=null,port=0]"},
        {R"({"category":1,"code":2,"status":2,"data":{"conn":"h:1"}})", "none"},
    };
    for (const Incomplete& c : incomplete) {
        // The cast goes to the common response class because the table mixes general and match
        // messages.
        const auto redirect = std::dynamic_pointer_cast<PlatformResponse>(parseText(c.text));
        ASSERT_TRUE(redirect) << c.text << ": read, for the connection to refuse";
        EXPECT_EQ(redirect->redirectionEndpoint ? redirect->redirectionEndpoint->toString() : "none", c.endpoint) << c.text;
    }
    const auto ok = std::dynamic_pointer_cast<GeneralResponse>(parseText(R"({"category":1,"code":2,"status":0,"host":"h","port":1})"));
    ASSERT_TRUE(ok);
    EXPECT_FALSE(ok->redirectionEndpoint) << "only a redirect has an endpoint";
}

TEST(PlatformConnectionParserTest, EveryTypeIdMakesAMessageOfThatType) {
    for (const auto type : doz::utils::enumValues<GeneralRequestType>()) {
        const auto response = newGeneralResponse(type);
        // This type has no response class, so the factory returns null. The parser turns that into
        // the "Unhandled general type" line seen in the table of dropped frames.
        if (type == GeneralRequestType::AddApplicationNote) {
            EXPECT_EQ(response, nullptr);
            continue;
        }
        ASSERT_TRUE(response) << doz::utils::enumName(type);
        EXPECT_EQ(response->requestType, type);
        EXPECT_EQ(response->category, Category::General);
    }
    for (const auto type : doz::utils::enumValues<enums::MatchRequestType>()) {
        ASSERT_TRUE(newMatchResponse(type));
        EXPECT_EQ(newMatchResponse(type)->requestType, type);
    }
    for (const auto type : doz::utils::enumValues<enums::KnockoutRequestType>()) {
        ASSERT_TRUE(newKnockoutResponse(type));
        EXPECT_EQ(newKnockoutResponse(type)->requestType, type);
    }
    // The factory makes a message for VirtBalanceChanged too, although a received frame of that
    // type (code 16) is logged and dropped by the parser.
    for (const auto type : doz::utils::enumValues<enums::NotificationType>()) {
        ASSERT_TRUE(newNotification(type));
        EXPECT_EQ(newNotification(type)->code, type);
        EXPECT_EQ(newNotification(type)->category, Category::Notification);
    }
}

TEST(ServerNotificationParserTest, GivesNoNotificationSilentlyForAnythingElse) {
    support::LogCapture log;
    // A whole balance notification under another category is none too.
    for (const char* text : {R"({"category":1,"code":14})", R"({"category":1,"code":14,"vb":3})", R"({"category":0,"code":3})", R"({"category":0})", R"({"category":0,"code":"14"})",
                             R"({"category":0,"code":16,"status":0})", R"([])"}) {
        EXPECT_EQ(ServerNotificationParser::parse(tree(text).get()), nullptr) << text;
    }
    EXPECT_EQ(ServerNotificationParser::parse(nullptr), nullptr);
    // One capture covers the whole loop and the null call, so a single line logged by any of them
    // fails the test.
    EXPECT_TRUE(log.recorder().lines().empty()) << ::testing::PrintToString(log.recorder().lines());

    const auto balance = std::dynamic_pointer_cast<notifications::BalanceChangedNotification>(
        ServerNotificationParser::parse(tree(R"({"category":0,"code":14,"vb":3})").get()));
    ASSERT_TRUE(balance);
    EXPECT_EQ(balance->balance, 3.0);
}

}  // namespace
}  // namespace nubo::core::packets
