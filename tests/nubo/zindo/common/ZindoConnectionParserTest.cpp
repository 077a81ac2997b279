/*
 * Checks which message class the parser builds from a server text and what it logs when it builds
 * none. A helper parses the text and reduces the result to its class name, so both tables can
 * state their expectations as plain strings. The first test covers the choice between plugin
 * messages, answers and notifications; the second runs dropped messages, each under its own log
 * capture.
 */
#include "nubo/zindo/common/ZindoConnectionParser.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>

#include "doz/utils/JsonReader.h"
#include "nubo/core/notifications/ChatMessageNotification.h"
#include "nubo/core/plugin/AnnounceResponse.h"
#include "nubo/core/plugin/PingResponse.h"
#include "nubo/support/LogCapture.h"
#include "nubo/zindo/messages/GameStateResponse.h"
#include "nubo/zindo/messages/StartGameResponse.h"
#include "nubo/zindo/notifications/BonusNotification.h"
#include "nubo/zindo/notifications/DieHeldNotification.h"
#include "nubo/zindo/notifications/MatchCanceledNotification.h"

namespace nubo::zindo::common {
namespace {

// The class the parser makes of the text, by its type's name; "none" for null.
std::string parsed(const std::string& text) {
    // Keeps the JSON tree alive while the parser works on the raw pointer.
    const std::unique_ptr<doz::utils::JsonValue> root = doz::utils::JsonReader().parse(text);
    const std::shared_ptr<core::packets::NetObject> message = ZindoConnectionParser::parse(root.get());
    if (!message) return "none";
    // Through this reference typeid reports the class actually built rather than the base class.
    const core::packets::NetObject& object = *message;
    // A mangled nested name: N, then each name after its length, then E.
    std::string name = typeid(object).name();
    if (!name.empty() && name.back() == 'E') name.pop_back();
    // Cuts after the last digit, which ends the length of the final name: 17StartGameResponse
    // leaves StartGameResponse. A class name that contained a digit itself would be cut short.
    return name.substr(name.find_last_of("0123456789") + 1);
}

TEST(ZindoConnectionParserTest, PluginMessagesThenAnswersThenNotifications) {
    support::LogCapture log;
    // The request must be a whole JSON number, so "2" and 2.0 give nothing. Request 17 with a
    // status but no game fields also gives nothing, yet the same text with notification 8 becomes
    // a MatchCanceledNotification. Request 4 without a status is read by its notification number,
    // 6.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"request":2,"status":0})", "StartGameResponse"},
        {R"({"request":"2","status":0})", "none"},
        {R"({"request":2.0,"status":0})", "none"},
        {R"({"request":9,"status":0})", "none"},
        {R"({"request":0,"status":0})", "AnnounceResponse"},
        {R"({"request":255,"status":0,"code":8,"ts":5})", "PingResponse"},
        {R"({"category":0,"code":24,"sender":9,"msg":"hi"})", "ChatMessageNotification"},
        {R"({"request":17,"status":0,"gameModId":"1","curPlayerId":"3","entryFee":0,"rollsLeft":1})", "GameStateResponse"},
        {R"({"request":17,"status":0})", "none"},
        {R"({"request":4})", "none"},
        {R"({"request":4,"notification":6,"playerId":7,"dieIndex":1})", "DieHeldNotification"},
        {R"({"request":17,"status":0,"notification":8})", "MatchCanceledNotification"},
        {R"({"notification":14,"award":5,"count":1})", "BonusNotification"},
        {R"({"notification":15})", "none"},
        {R"({"notification":6,"playerId":7})", "none"},
        {R"([1,2])", "none"},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(parsed(text), expected) << text;
    EXPECT_EQ(ZindoConnectionParser::parse(nullptr), nullptr);
}

TEST(ZindoConnectionParserTest, EveryDroppedMessageLeavesOneLine) {
    // The two large ids are 2^32 + 2 and 2^32 + 14, which cut to 32 bits would pass for known
    // types. For the incomplete notification 6 only the start of the line is given, as the reason
    // after it is not fixed here.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"request":9,"status":0})", "WARN ZindoConnectionParser. Message dropped: unknown response type 9"},
        {R"({"notification":15})", "WARN ZindoConnectionParser. Message dropped: unknown notification type 15"},
        // Beyond 32 bits: no type, never the one of the low bits (StartGame's 2, the bonus's 14).
        {R"({"request":4294967298,"status":0})", "WARN ZindoConnectionParser. Message dropped: unknown response type 4294967298"},
        {R"({"notification":4294967310,"award":5,"count":1})",
         "WARN ZindoConnectionParser. Message dropped: unknown notification type 4294967310"},
        {R"({"notification":6,"playerId":7})", "WARN ZindoConnectionParser. Message dropped: "},
        {R"({"hello":1})", "WARN ZindoConnectionParser. Message dropped: no game message type"},
        {R"({"request":255,"status":0,"code":9})", "ERRO Received Chat response (it should come as notification)"},
    };
    for (const auto& [text, line] : cases) {
        // A fresh capture per case, so a line left by an earlier text cannot satisfy this one.
        support::LogCapture log;
        EXPECT_EQ(parsed(text), "none") << text;
        EXPECT_TRUE(log.contains(line)) << text << "\n" << ::testing::PrintToString(log.recorder().lines());
    }
    support::LogCapture log;
    EXPECT_EQ(parsed(R"({"request":255,"status":0})"), "none");
    // Compares the full list, so these two lines must appear in this order with nothing else
    // logged. Request 255 without a code ends here, whereas code 8 made a PingResponse above.
    EXPECT_EQ(log.recorder().lines(), (std::vector<std::string>{"ERRO Got ServerNotification. Expected to be handled by PluginConnectionParser!",
                                                                "ERRO Unhandled response. Type: ServerNotification"}));
}

}  // namespace
}  // namespace nubo::zindo::common
