/*
 * Checks the JSON form of the plugin messages in both directions. Requests are filled in by a
 * small lambda or a constructor and compared with exact text, so key order and omitted keys count
 * as much as values. Answers go the other way: parsed() turns text into a JSON tree, hands it to
 * PluginConnectionParser and casts the message to the type the test names. What the parser will
 * not accept comes back as null, and some tests also read the captured log to see whether an error
 * was reported.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "doz/utils/JsonReader.h"
#include "nubo/core/notifications/ChatMessageNotification.h"
#include "nubo/core/packets/WireTesting.h"
#include "nubo/core/plugin/AnnounceRequest.h"
#include "nubo/core/plugin/AnnounceResponse.h"
#include "nubo/core/plugin/ChatRequest.h"
#include "nubo/core/plugin/GetLeaderboardDataRequest.h"
#include "nubo/core/plugin/GetLeaderboardDataResponse.h"
#include "nubo/core/plugin/GetLeaderboardInfosRequest.h"
#include "nubo/core/plugin/GetLeaderboardInfosResponse.h"
#include "nubo/core/plugin/GetPluginMatchesInfoResponse.h"
#include "nubo/core/plugin/PingRequest.h"
#include "nubo/core/plugin/PingResponse.h"
#include "nubo/core/plugin/PluginConnectionParser.h"
#include "nubo/support/HostInstalled.h"
#include "nubo/support/LogCapture.h"
#include "support/TimeZone.h"

namespace nubo::core::plugin {
namespace {

using enums::CompressionType;
using enums::PluginResponseStatus;
using nubo::testing::readRecord;
using nubo::testing::sent;

// Null comes back both when the parser drops the text and when it builds a message of another
// type, so a non-null result also proves the type. The JSON tree dies with this function, so a
// message must hold its own copies of what it read.
template <typename T>
std::shared_ptr<T> parsed(const std::string& text) {
    const std::unique_ptr<doz::utils::JsonValue> root = doz::utils::JsonReader().parse(text);
    return std::dynamic_pointer_cast<T>(PluginConnectionParser::parse(root.get()));
}

TEST(PluginMessagesTest, RequestsWriteTheEnvelopeThenTheirKeys) {
    support::HostInstalled host;
    // The leaderboard dates are expected with the offset +0000, so the zone is set before a
    // request is written.
    doz::support::TimeZone zone("UTC");
    struct Case {
        std::function<std::string()> json;
        std::string expected;
    };
    // The order matters: cases[5], the leaderboard data request, is read back after the loop. The
    // first case shows the defaults of an announcement: sessionId is written as null,
    // gameSessionId as an empty text, and an unset compression is left out.
    const Case cases[] = {
        {sent<AnnounceRequest>([](AnnounceRequest&) {}), R"({"request":0,"sessionId":null,"gameSessionId":"","version":"1.6.0"})"},
        {sent<AnnounceRequest>([](AnnounceRequest& r) {
             r.sessionId = "S";
             r.gameSessionId = "G";
             r.compression = CompressionType::zlib;
         }),
         R"({"request":0,"sessionId":"S","gameSessionId":"G","version":"1.6.0","compression":"zlib"})"},
        {[] { return PingRequest(1700000000123).toJson(); }, R"({"request":255,"code":8,"ts":1700000000123})"},
        {[] { return ChatRequest("##8##").toJson(); }, R"({"request":255,"code":9,"msg":"##8##"})"},
        {sent<GetLeaderboardInfosRequest>([](GetLeaderboardInfosRequest&) {}), R"({"request":255,"code":6})"},
        {sent<GetLeaderboardDataRequest>([](GetLeaderboardDataRequest& r) {
             r.index = 2;
             r.numResults = 50;
             r.ascending = true;
             r.includeCaller = true;
             // Dates are held in milliseconds and travel as text: 1700000000123 becomes
             // 22:13:20.123 on 2023-11-14. The untouched startFrom and players are still written,
             // as 0 and null.
             r.dateFrom = 1700000000123;
             r.dateTo = 1700000000123;
         }),
         R"({"request":255,"code":7,"index":2,"numResults":50,"startFrom":0,"ascending":true,"includeCaller":true,)"
         R"("dateFrom":"2023-11-14T22:13:20.123+0000","dateTo":"2023-11-14T22:13:20.123+0000","players":null})"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.json(), c.expected);

    const auto back = readRecord<GetLeaderboardDataRequest>(cases[5].json());
    EXPECT_EQ(back.dateFrom, 1700000000123);
    EXPECT_EQ(back.index, 2);
    // Reading takes a second date form too, with Z for the offset and no milliseconds, and it
    // manages without dateFrom and players.
    EXPECT_EQ(readRecord<GetLeaderboardDataRequest>(R"({"request":255,"code":7,"index":1,"numResults":5,"startFrom":0,)"
                                                    R"("ascending":false,"includeCaller":false,"dateTo":"2023-11-14T22:13:20Z"})")
                  .dateTo,
              1700000000000);
}

TEST(PluginMessagesTest, APingTimeStampIsTakenOnlyAsAnInteger) {
    support::LogCapture log;
    const auto ping = parsed<PingResponse>(R"({"request":255,"status":0,"code":8,"ts":1700000000123})");
    ASSERT_TRUE(ping);
    EXPECT_EQ(ping->timestamp, 1700000000123);
    // A quoted 17 and a fraction are both refused as time stamps, yet the message itself survives
    // with the field at 0.
    for (const std::string text : {R"({"request":255,"status":0,"code":8,"ts":"17"})", R"({"request":255,"status":0,"code":8,"ts":1.5})"}) {
        const auto odd = parsed<PingResponse>(text);
        ASSERT_TRUE(odd) << text;
        EXPECT_EQ(odd->timestamp, 0) << text;
    }
    EXPECT_EQ(log.count("ERRO Invalid timestamp type"), 2);
    // Without the key the value is also 0, but nothing is logged, so the count stays at the two
    // from the loop.
    const auto bare = parsed<PingResponse>(R"({"request":255,"status":0,"code":8})");
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->timestamp, 0);
    EXPECT_EQ(log.count("ERRO Invalid timestamp type"), 2) << "a missing time stamp is no wrong one";
}

TEST(PluginMessagesTest, TheParserKnowsOnlyAnswersAndPlatformNotifications) {
    support::LogCapture log;
    // Request 0 needs no code, while the answers to request 255 are told apart by theirs.
    const auto announced = parsed<AnnounceResponse>(R"({"request":0,"status":0})");
    ASSERT_TRUE(announced);
    EXPECT_EQ(announced->status, PluginResponseStatus::OK);
    EXPECT_EQ(parsed<AnnounceResponse>(R"({"request":0,"status":1})")->status, PluginResponseStatus::Error);
    // A notification carries a category in place of a request, and the same parser takes it.
    EXPECT_TRUE(parsed<notifications::ChatMessageNotification>(R"({"category":0,"code":24,"sender":9,"msg":"hi"})"));
    const auto stats = parsed<GetPluginMatchesInfoResponse>(
        R"({"request":255,"status":0,"code":5,"matchStats":[{"matchConfigId":3,"winnings":2,"loses":1}]})");
    ASSERT_TRUE(stats && stats->matchStats);
    EXPECT_EQ(stats->matchStats->at(0).winnings, 2);

    for (const std::string text : {
             R"({"request":0})",                          // no status: a request, never parsed
             R"({"request":255,"code":8,"ts":5})",        // the same
             R"({"request":7,"status":0})",               // no such request type
             R"({"request":"0","status":0})",             // not an integer
             R"({"request":255,"status":0})",             // no code
             R"({"request":255,"status":0,"code":"8"})",  // code not an integer
             R"({"request":255,"status":0,"code":9})",    // chat answers come as notifications
             R"({"request":255,"status":0,"code":4})",    // no such code
             R"({"request":0,"status":5})",               // no such status
         }) {
        // The parser is called directly because parsed() would also give null for a message of the
        // wrong type and so hide one that was built after all.
        const std::unique_ptr<doz::utils::JsonValue> root = doz::utils::JsonReader().parse(text);
        EXPECT_EQ(PluginConnectionParser::parse(root.get()), nullptr) << text;
    }
    EXPECT_TRUE(log.contains("ERRO Received Chat response (it should come as notification)"));
    EXPECT_TRUE(log.contains("ERRO PluginConnectionParser. Message dropped: 4"));
    // Raw bytes that are not JSON give null like the dropped messages above, with no exception
    // reaching the caller.
    const std::string bytes = "not json";
    EXPECT_EQ(PluginConnectionParser::parse(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size())), nullptr);
    EXPECT_EQ(PluginConnectionParser::parse(nullptr), nullptr);
}

TEST(PluginMessagesTest, LeaderboardAnswers) {
    support::HostInstalled host;
    // A missing list is read as an empty one and does not cost the message.
    EXPECT_TRUE(parsed<GetLeaderboardInfosResponse>(R"({"request":255,"status":0,"code":6})")->leaderboards.empty());
    const auto infos = parsed<GetLeaderboardInfosResponse>(R"({"request":255,"status":0,"code":6,"leaderboards":[{"name":"Week","index":3}]})");
    EXPECT_EQ(infos->leaderboards.at(0).index, 3);

    // This page has index 3 while the envelope around its packed copy says 9, so the value read
    // shows which of the two is used.
    const std::string page = R"({"index":3,"leaderboard":[],"caller":[]})";
    const auto plain = parsed<GetLeaderboardDataResponse>(R"({"request":255,"status":0,"code":7,"index":3,"leaderboard":[],"caller":[]})");
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->data.index, 3);
    const auto packed = parsed<GetLeaderboardDataResponse>(R"({"request":255,"status":0,"code":7,"index":9,"compression":"zlib","cdata":")" +
                                                           nubo::testing::cdata(page) + "\"}");
    ASSERT_TRUE(packed);
    EXPECT_EQ(packed->data.index, 3) << "the page comes from the payload";
    EXPECT_EQ(packed->compression, CompressionType::zlib);
    // Under an error status the index in the text is ignored: it says 3, but the field keeps -1.
    const auto failed = parsed<GetLeaderboardDataResponse>(R"({"request":255,"status":1,"code":7,"index":3})");
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->status, PluginResponseStatus::Error);
    EXPECT_EQ(failed->data.index, -1);
    // A payload that cannot be unpacked costs the whole message, not just the page.
    EXPECT_FALSE(parsed<GetLeaderboardDataResponse>(R"({"request":255,"status":0,"code":7,"compression":"zlib","cdata":"@@"})"));

    // The written form has no request key, and for the failed answer the page is left out as well.
    EXPECT_EQ(plain->toJson(), R"({"status":0,"code":7,"index":3,"leaderboard":[],"caller":[]})");
    EXPECT_EQ(failed->toJson(), R"({"status":1,"code":7})");
}

}  // namespace
}  // namespace nubo::core::plugin
