/*
 * Checks the exact JSON of the game's requests and the rules by which requests and responses are
 * read. Requests are compared as whole strings, so key order, omitted keys and explicit nulls all
 * count. Responses carry a request type and a status, and the tests show that the body is taken in
 * only when the status is 0. Game data can arrive as plain keys or as a compressed payload, while
 * game state stands directly beside the status; both are also written back to pin their output
 * form.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "nubo/core/packets/WireTesting.h"
#include "nubo/zindo/common/GameData.h"
#include "nubo/zindo/common/GameState.h"
#include "nubo/zindo/messages/GameDataRequest.h"
#include "nubo/zindo/messages/GameDataResponse.h"
#include "nubo/zindo/messages/GameStateRequest.h"
#include "nubo/zindo/messages/GameStateResponse.h"
#include "nubo/zindo/messages/GetPluginVersionResponse.h"
#include "nubo/zindo/messages/HoldDiceRequest.h"
#include "nubo/zindo/messages/LeaveAsyncGameRequest.h"
#include "nubo/zindo/messages/PickCombinationRequest.h"
#include "nubo/zindo/messages/ReadyToStartRequest.h"
#include "nubo/zindo/messages/RollDiceRequest.h"
#include "nubo/zindo/messages/RollDiceResponse.h"
#include "nubo/zindo/messages/SearchPlayersRequest.h"
#include "nubo/zindo/messages/SearchPlayersResponse.h"
#include "nubo/zindo/messages/StartGameRequest.h"
#include "nubo/zindo/messages/TimerInfoResponse.h"
#include "nubo/zindo/messages/UnholdDiceRequest.h"
#include "nubo/zindo/messages/VirtualMoneyBalanceResponse.h"
#include "nubo/support/HostInstalled.h"

namespace nubo::zindo::messages {
namespace {

using core::enums::CompressionType;
using enums::ScoringSequenceOrder;
using enums::ZindoNetRequestType;
using enums::ZindoNetResponseStatus;
using nubo::testing::readFailure;
using nubo::testing::readRecord;
using nubo::testing::sent;

TEST(GameMessagesTest, RequestsWriteTheirTypeThenTheirKeys) {
    struct Case {
        // Run in the loop at the end of the test, once for each row.
        std::function<std::string()> json;
        std::string expected;
    };
    // The rows show that unset values are not treated alike. An unset useJoker or compression
    // leaves its key out, an unset scoringSequence or userName is written as null, and numbers
    // appear with their defaults, such as dieIndex -1 and numberOfBots 0.
    const Case cases[] = {
        {sent<RollDiceRequest>([](RollDiceRequest&) {}), R"({"request":4})"},
        {sent<RollDiceRequest>([](RollDiceRequest& r) { r.useJoker = true; }), R"({"request":4,"useJoker":true})"},
        {sent<GameDataRequest>([](GameDataRequest&) {}), R"({"request":1})"},
        {sent<GameDataRequest>([](GameDataRequest& r) { r.compression = CompressionType::zlib; }), R"({"request":1,"compression":"zlib"})"},
        {[] { return HoldDiceRequest(2).toJson(); }, R"({"request":6,"dieIndex":2})"},
        {sent<UnholdDiceRequest>([](UnholdDiceRequest&) {}), R"({"request":7,"dieIndex":-1})"},
        {sent<PickCombinationRequest>([](PickCombinationRequest& r) {
             r.combinationId = 13;
             // Any has id 0 and is written as 0, which must stay distinct from the null of an
             // order that was never chosen, as in the next row.
             r.scoringSequenceOrder = ScoringSequenceOrder::Any;
         }),
         R"({"request":5,"combinationId":13,"scoringSequence":0})"},
        {sent<PickCombinationRequest>([](PickCombinationRequest&) {}), R"({"request":5,"combinationId":0,"scoringSequence":null})"},
        {sent<StartGameRequest>([](StartGameRequest& r) {
             r.configId = 3;
             r.numberOfPlayers = 1;
             r.riskModeBetId = 2;
             r.riskModeMultiplierId = 5;
         }),
         R"({"request":2,"configId":3,"numberOfPlayers":1,"numberOfBots":0,"riskModeBetId":2,"riskModeMultiplierId":5})"},
        {sent<SearchPlayersRequest>([](SearchPlayersRequest&) {}), R"({"request":21,"userName":null})"},
        {[] { return LeaveAsyncGameRequest(true).toJson(); }, R"({"request":22,"hide":true})"},
        {sent<ReadyToStartRequest>([](ReadyToStartRequest&) {}), R"({"request":8})"},
        {sent<GameStateRequest>([](GameStateRequest&) {}), R"({"request":17})"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.json(), c.expected);
}

TEST(GameMessagesTest, RequestsReadBackWithTheirRules) {
    // The compression name is matched without regard to case, and a value that is no name, like
    // the 7 on the next line, reads as none instead of failing the message.
    EXPECT_EQ(readRecord<GameDataRequest>(R"({"request":1,"compression":"ZLIB"})").compression, CompressionType::zlib);
    EXPECT_EQ(readRecord<GameDataRequest>(R"({"request":1,"compression":7})").compression, CompressionType::none);
    EXPECT_FALSE(readRecord<RollDiceRequest>(R"({"request":4})").useJoker);
    EXPECT_EQ(readRecord<PickCombinationRequest>(R"({"request":5,"combinationId":13,"scoringSequence":2})").scoringSequenceOrder,
              ScoringSequenceOrder::BottomTop);
    // Unlike compression, the scoring sequence is strict: its ids end at 2, so 3 fails the read.
    // "<read>" is what readFailure is expected to give for text that was read without failure;
    // comparing against it demands a failure without fixing the wording of its message.
    EXPECT_NE(readFailure<PickCombinationRequest>(R"({"request":5,"combinationId":13,"scoringSequence":3})"), "<read>");
    EXPECT_NE(readFailure<LeaveAsyncGameRequest>(R"({"request":22})"), "<read>") << "hide is required";
    EXPECT_NE(readFailure<HoldDiceRequest>(R"({"request":6,"dieIndex":"first"})"), "<read>");
}

TEST(GameMessagesTest, ResponsesReadTheirBodyOnlyUnderStatusOk) {
    // The player id arrives as text and becomes the number 42, while the seconds are a JSON
    // number.
    const auto timer = readRecord<TimerInfoResponse>(R"({"request":20,"status":0,"curPlayerId":"42","secondsLeftForTurn":25})");
    EXPECT_EQ(timer.curPlayerId, 42);
    EXPECT_EQ(timer.secondsLeftForTurn, std::optional<int32_t>(25));
    EXPECT_EQ(timer.secondsLeftForReconnect, std::nullopt);
    // Quoted seconds are not converted: "25" leaves the optional empty, and the rest of the
    // message is still read.
    EXPECT_EQ(readRecord<TimerInfoResponse>(R"({"request":20,"status":0,"curPlayerId":"42","secondsLeftForTurn":"25"})").secondsLeftForTurn,
              std::nullopt);
    // The amount is above the 32-bit range, so a narrower field would change it.
    EXPECT_EQ(readRecord<VirtualMoneyBalanceResponse>(R"({"request":16,"status":0,"credits":12345678901})").credits, 12345678901);
    EXPECT_EQ(readRecord<GetPluginVersionResponse>(R"({"request":19,"status":0,"version":"2.1"})").version, "2.1");

    const auto found = readRecord<SearchPlayersResponse>(R"({"request":21,"status":0,"userName":"ad","data":[]})");
    // An empty list is a real answer, nobody found, and must stay distinguishable from the missing
    // list of a failed request below.
    ASSERT_TRUE(found.data.has_value());
    EXPECT_TRUE(found.data->empty());
    // The same body as before under status 10: its keys are present but are not taken in, so both
    // optionals stay empty.
    const auto failed = readRecord<SearchPlayersResponse>(R"({"request":21,"status":10,"userName":"ad","data":[]})");
    EXPECT_EQ(failed.status, ZindoNetResponseStatus::NoGame);
    EXPECT_FALSE(failed.data.has_value());
    EXPECT_FALSE(failed.userName.has_value());

    EXPECT_EQ(readRecord<RollDiceResponse>(R"({"request":4,"status":8})").status, ZindoNetResponseStatus::AlreadyDone);
    // 99 is the id of no response status, and 18 on the next line that of no response type;
    // neither falls back to a default.
    EXPECT_NE(readFailure<RollDiceResponse>(R"({"request":6,"status":99})"), "<read>");
    EXPECT_NE(readFailure<RollDiceResponse>(R"({"request":18,"status":0})"), "<read>");
    EXPECT_NE(readFailure<VirtualMoneyBalanceResponse>(R"({"request":16,"status":0})"), "<read>") << "credits is required";
    // The required credits are demanded only under status 0. With an error status their absence is
    // fine and the field keeps 0.
    EXPECT_EQ(readRecord<VirtualMoneyBalanceResponse>(R"({"request":16,"status":1})").credits, 0);
}

// The game data of the packaged rules file's shape, small.
const std::string gameDataKeys =
    R"("playerId":7,"userName":"mo","rematchTimeoutSec":30,"maxStartedAsyncGames":5,"dice":[{"id":1,"sides":[1,2,3,4,5,6]}],)"
    R"("levels":[],"gameConfigs":[],"combinations":[{"id":19,"name":"Zindo"}])";

TEST(GameMessagesTest, GameDataComesFromTheAnswerOrItsPayloadAlone) {
    support::HostInstalled host;
    // gameDataKeys has no braces of its own, so the same text can be placed among an answer's
    // top-level keys here and be wrapped into an object for the payload below.
    const auto plain = readRecord<GameDataResponse>(R"({"request":1,"status":0,)" + gameDataKeys + "}");
    ASSERT_TRUE(plain.gameData);
    EXPECT_EQ(plain.gameData->playerId, 7);
    EXPECT_EQ(plain.compression, CompressionType::none);

    // The two player ids differ on purpose: 99 stands beside the payload and 7 inside it, so the
    // result tells which of them was read.
    const std::string packed = R"({"request":1,"status":0,"compression":"zlib","playerId":99,"cdata":")" +
                               nubo::testing::cdata("{" + gameDataKeys + "}") + "\"}";
    const auto compressed = readRecord<GameDataResponse>(packed);
    EXPECT_EQ(compressed.compression, CompressionType::zlib);
    EXPECT_EQ(compressed.gameData->playerId, 7) << "the top-level keys beside a payload are ignored";
    EXPECT_EQ(compressed.gameData->combinations.value().at(0).name, "Zindo");

    // A refused answer still holds a game data object, but one with defaults: playerId is 0
    // although the text says 7. Compression stays unset, whereas the plain answer under status 0
    // reports none.
    const auto refused = readRecord<GameDataResponse>(R"({"request":1,"status":1,"playerId":7})");
    ASSERT_TRUE(refused.gameData);
    EXPECT_EQ(refused.gameData->playerId, 0);
    EXPECT_FALSE(refused.compression.has_value());

    // Once compression is announced, a payload that cannot be unpacked and a missing one both fail
    // the read, rather than yielding empty game data.
    EXPECT_NE(readFailure<GameDataResponse>(R"({"request":1,"status":0,"compression":"zlib","cdata":"!!"})"), "<read>");
    EXPECT_NE(readFailure<GameDataResponse>(R"({"request":1,"status":0,"compression":"zlib"})"), "<read>");

    // Writing adds keys that the input lacked, jokerExtraRoll as null and compression as "none".
    // The comparison also relies on gameDataKeys listing its keys in the order in which they are
    // written.
    EXPECT_EQ(plain.toJson(), R"({"request":1,"status":0,)" + gameDataKeys + R"(,"jokerExtraRoll":null,"compression":"none"})");
}

TEST(GameMessagesTest, GameStateStandsAtTheTopLevelOfItsAnswer) {
    // gameModId is the id of a ZindoVariation sent as text, so "3" becomes Maxi.
    const auto answer = readRecord<GameStateResponse>(
        R"({"request":17,"status":0,"gameModId":"3","curPlayerId":"5","entryFee":0,"rollsLeft":3,"players":[]})");
    ASSERT_TRUE(answer.state);
    EXPECT_EQ(answer.state->variation, enums::ZindoVariation::Maxi);
    EXPECT_EQ(answer.state->curPlayerId, 5);
    EXPECT_FALSE(readRecord<GameStateResponse>(R"({"request":17,"status":10})").state);
    // The list of players is required under status 0; the status 10 answer above needs no body and
    // simply has no state.
    EXPECT_NE(readFailure<GameStateResponse>(R"({"request":17,"status":0,"curPlayerId":"5","entryFee":0,"rollsLeft":3})"), "<read>");
    // Keys that were absent come back as null, false or empty lists, and the two ids are written
    // as text again. allowedPicks has three lists, as many as ScoringSequenceOrder has constants.
    EXPECT_EQ(answer.toJson(), R"({"request":17,"status":0,"gameSessionId":null,"gameModId":"3","curPlayerId":"5","entryFee":0,)"
                               R"("rollsLeft":3,"canUseJoker":false,"allowedPicks":[[],[],[]],"diceValues":null,)"
                               R"("heldDieIndices":null,"players":[]})");
}

}  // namespace
}  // namespace nubo::zindo::messages
