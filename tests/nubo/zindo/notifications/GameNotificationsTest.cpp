/*
 * Checks how the server's notifications are written to JSON and read from it, through the two
 * helpers written() and readBack(). Each notification is identified by the number under
 * "notification", and the tests fix which ids travel as text, which keys may be missing and which
 * malformed values make the read throw. Several tests write an object, compare the exact text and
 * read that text back, so both directions have to agree. Others start from text in the server's
 * form, which can differ from the form written here.
 */
#include <gtest/gtest.h>

#include <string>

#include "doz/utils/Json.h"
#include "nubo/zindo/notifications/CombinationPickedNotification.h"
#include "nubo/zindo/notifications/DiceRolledNotification.h"
#include "nubo/zindo/notifications/DieHeldNotification.h"
#include "nubo/zindo/notifications/DieUnheldNotification.h"
#include "nubo/zindo/notifications/GameFinishedNotification.h"
#include "nubo/zindo/notifications/GameStartedNotification.h"
#include "nubo/zindo/notifications/MatchCanceledNotification.h"
#include "nubo/zindo/notifications/PlayerConnectedNotification.h"
#include "nubo/zindo/notifications/PlayerDisconnectedNotification.h"
#include "nubo/zindo/notifications/PlayerJoinedNotification.h"
#include "nubo/zindo/notifications/PlayerLeftNotification.h"
#include "nubo/zindo/notifications/BonusNotification.h"
#include "nubo/zindo/notifications/ReconnectTimeoutNotification.h"

namespace nubo::zindo::notifications {
namespace {

using doz::utils::Json;
using doz::utils::JsonWriter;
using enums::ScoringSequenceOrder;
using enums::ZindoNetNotificationType;

template <typename N>
std::string written(const N& notification) {
    // The output type is set explicitly when writing; readBack() below gets by with the default
    // one.
    Json json(JsonWriter::OutputType::json);
    return json.toJson(notification);
}

template <typename N>
N readBack(const std::string& text) {
    Json json;
    return json.fromJson<N>(text);
}

TEST(GameNotificationsTest, LocalGameStartWritesEmptySessionAndNoTurnTime) {
    GameStartedNotification started;
    started.gameSessionId = "";
    started.gameModId = 3;
    started.curPlayerId = 17;
    // The list of players is optional and holds nothing until emplace() creates it, so this has to
    // come before the first push_back.
    started.players.emplace();
    started.players->push_back({});
    started.players->back().clid = 17;
    started.players->back().name = "Ada";
    started.players->back().gameRank = 2;
    const std::string text = written(started);
    // The same value takes two forms: curPlayerId is the text "17", while the player's own id is
    // the number 17. An empty session id stays "" and only the unset turn time becomes null. The
    // balance, never assigned, is written as 0.
    EXPECT_EQ(text,
              R"({"notification":2,"gameSessionId":"","gameModId":"3","curPlayerId":"17","secondsLeftForTurn":null,)"
              R"("players":[{"id":17,"name":"Ada","gameRank":2,"balance":0}]})");
    const auto back = readBack<GameStartedNotification>(text);
    EXPECT_EQ(back.gameModId, 3);
    EXPECT_EQ(back.curPlayerId, 17);
    EXPECT_FALSE(back.secondsLeftForTurn.has_value());
    EXPECT_EQ(back.players->at(0).name, std::optional<std::string>("Ada"));
}

TEST(GameNotificationsTest, DiceRolledReadsTheServerForm) {
    // Here curPlayerId is a plain number, whereas written() produces text for it, so the reader
    // has to accept both.
    const auto rolled = readBack<DiceRolledNotification>(
        R"({"notification":3,"playerId":7,"curPlayerId":7,"rollsLeft":1,"diceValues":[2,2,5,6,2],)"
        R"("rolledDieIndexes":[2,3],"bonuses":[],"additionalZindoBonus":null})");
    EXPECT_EQ(rolled.type, ZindoNetNotificationType::DiceRolled);
    EXPECT_EQ(rolled.curPlayerId, 7);
    EXPECT_EQ(rolled.diceValues, (std::vector<int32_t>{2, 2, 5, 6, 2}));
    EXPECT_FALSE(rolled.additionalZindoBonus.has_value());
    EXPECT_FALSE(rolled.extraRollJokerUsed);
    EXPECT_FALSE(rolled.canUseExtraRollJoker);
    // The text has no allowedPicks key; that must leave no picks in any column and not fail the
    // read.
    for (const auto& [order, entries] : rolled.allowedPicks.getAllowedPicksMap()) EXPECT_TRUE(entries.empty());
}

TEST(GameNotificationsTest, DiceRolledRoundTripsItsAllowedPicks) {
    DiceRolledNotification rolled;
    rolled.playerId = 4;
    rolled.curPlayerId = 4;
    rolled.rollsLeft = 2;
    rolled.diceValues = {{1, 1, 1, 1, 1}};
    rolled.rolledDieIndexes = {{0, 1, 2, 3, 4}};
    // Emptied first so that the text below contains the one list for Any and no lists for the
    // other orders.
    rolled.allowedPicks.getAllowedPicksMap().clear();
    // The missing entry has to survive as null in its place; dropping it would shift the positions
    // of the entries after it.
    rolled.allowedPicks.getAllowedPicksMap()[ScoringSequenceOrder::Any] = {5, std::nullopt};
    rolled.additionalZindoBonus = 200;
    // Creates an empty list, which is written as []. The reading test above shows the same key
    // arriving in that form.
    rolled.bonuses.emplace();
    const std::string text = written(rolled);
    EXPECT_EQ(text, R"({"notification":3,"playerId":4,"curPlayerId":"4","rollsLeft":2,"diceValues":[1,1,1,1,1],)"
                    R"("rolledDieIndexes":[0,1,2,3,4],"allowedPicks":[[5,null]],"additionalZindoBonus":200,)"
                    R"("bonuses":[],"jokerUsed":false,"canUseJoker":false})");
    const auto back = readBack<DiceRolledNotification>(text);
    EXPECT_EQ(back.allowedPicks.getAllowedPicksMap().at(ScoringSequenceOrder::Any),
              (std::vector<std::optional<int32_t>>{5, std::nullopt}));
    EXPECT_EQ(back.additionalZindoBonus, std::optional<int32_t>(200));
}

TEST(GameNotificationsTest, CombinationPickedCarriesIdsAsText) {
    CombinationPickedNotification picked;
    picked.playerId = 9;
    picked.curPlayerId = 0;
    picked.combinationId = 13;
    picked.score = 15;
    picked.totalScore = 80;
    picked.rollsLeft = 3;
    picked.sso = ScoringSequenceOrder::TopBottom;
    picked.bonuses = {{1}};
    const std::string text = written(picked);
    // Ids are mixed by design of the format: playerId is a number, while curPlayerId,
    // combinationId and scoringSequence are text. TopBottom has id 1 and so becomes "1". The
    // optional values never set here are written as null instead of being left out.
    EXPECT_EQ(text, R"({"notification":4,"playerId":9,"curPlayerId":"0","combinationId":"13","score":15,"totalScore":80,)"
                    R"("rollsLeft":3,"secondsLeftForTurn":null,"secondsLeftForReconnect":null,"additionalZindoBonus":null,)"
                    R"("scoringSequence":"1","bonuses":[1]})");
    const auto back = readBack<CombinationPickedNotification>(text);
    EXPECT_EQ(back.combinationId, 13);
    EXPECT_EQ(back.sso, ScoringSequenceOrder::TopBottom);

    std::string unknownColumn = text;
    // 21 is the length of the replaced key and value, quotes and colon included, so it must change
    // along with the searched text. The new id 5 belongs to no scoring order, whose ids run from 0
    // to 2.
    unknownColumn.replace(unknownColumn.find(R"("scoringSequence":"1")"), 21, R"("scoringSequence":"5")");
    EXPECT_THROW(readBack<CombinationPickedNotification>(unknownColumn), std::exception);
    std::string wordId = text;
    // The same technique with 17 characters. An id sent as text still has to be a number, so "x0"
    // makes the read throw.
    wordId.replace(wordId.find(R"("curPlayerId":"0")"), 17, R"("curPlayerId":"x0")");
    EXPECT_THROW(readBack<CombinationPickedNotification>(wordId), std::exception);
}

TEST(GameNotificationsTest, FinishedAndDieNotifications) {
    GameFinishedNotification finished;
    // The outer braces are for the optional, the inner ones for the list with its single entry.
    finished.scores = {{GameFinishedNotification::PlayerInfo{}}};
    finished.scores->at(0).clid = 3;
    finished.scores->at(0).score = 201;
    finished.scores->at(0).rank = 1;
    EXPECT_EQ(written(finished), R"({"notification":5,"scores":[{"id":3,"award":0,"score":201,"rank":1}]})");

    const auto held = readBack<DieHeldNotification>(R"({"notification":6,"playerId":7,"dieIndex":4})");
    EXPECT_EQ(held.playerId, 7);
    EXPECT_EQ(held.dieIndex, 4);
    DieUnheldNotification unheld;
    unheld.playerId = 7;
    unheld.dieIndex = 1;
    EXPECT_EQ(written(unheld), R"({"notification":7,"playerId":7,"dieIndex":1})");
    // dieIndex is required, so its absence throws instead of leaving a default that could be
    // mistaken for a real die. The next line has a complete body but a kind, 99, that no
    // notification type has.
    EXPECT_THROW(readBack<DieHeldNotification>(R"({"notification":6,"playerId":7})"), std::exception);
    EXPECT_THROW(readBack<DieHeldNotification>(R"({"notification":99,"playerId":7,"dieIndex":4})"), std::exception);
}

TEST(GameNotificationsTest, SeatAndBonusNotificationsReadTheServerForm) {
    const auto joined = readBack<PlayerJoinedNotification>(
        R"({"notification":0,"player":{"id":12345678901,"name":"Bo"},"curPlayerId":"7","gameSessionId":"G"})");
    ASSERT_TRUE(joined.player.has_value());
    // Player ids can exceed 32 bits, and this one would be cut in a narrower field.
    EXPECT_EQ(joined.player->clid, 12345678901);
    EXPECT_EQ(joined.curPlayerId, 7);
    const auto left = readBack<PlayerLeftNotification>(R"({"notification":1,"playerId":8,"curPlayerId":"7"})");
    EXPECT_EQ(left.playerId, 8);
    EXPECT_FALSE(left.gameSessionId.has_value());

    // The key here is secondsLeftToReconnect, although the member it fills is called
    // secondsLeftForReconnect. The connected notification further down uses the "For" spelling as
    // its key, so the two must not be unified.
    const auto away = readBack<PlayerDisconnectedNotification>(R"({"notification":12,"playerId":8,"secondsLeftToReconnect":30})");
    EXPECT_EQ(away.secondsLeftForReconnect, std::optional<int32_t>(30));
    EXPECT_FALSE(readBack<PlayerDisconnectedNotification>(R"({"notification":12,"playerId":8,"secondsLeftForReconnect":30})")
                     .secondsLeftForReconnect.has_value())
        << "only the key of this notification counts";
    // 20.5 is neither rounded nor cut to 20: the optional stays empty, the same result as for the
    // explicit null beside it.
    const auto back = readBack<PlayerConnectedNotification>(
        R"({"notification":13,"playerId":8,"curPlayerId":"8","secondsLeftForTurn":20.5,"secondsLeftForReconnect":null})");
    EXPECT_FALSE(back.secondsLeftForTurn.has_value()) << "a fraction is no whole number";
    EXPECT_FALSE(back.secondsLeftForReconnect.has_value());

    // Only award and count are given; the list of values and the next bonus time may be missing.
    const auto bonus = readBack<BonusNotification>(R"({"notification":14,"award":500,"count":3})");
    EXPECT_EQ(bonus.award, 500);
    EXPECT_FALSE(bonus.values.has_value());
    EXPECT_FALSE(bonus.nextBonusTime.has_value());
    BonusNotification granted;
    granted.award = 100;
    granted.count = 1;
    granted.values = {{100, 200}};
    // Needs a 64-bit field, and goes out under the shorter key "next".
    granted.nextBonusTime = 1700000000000;
    EXPECT_EQ(written(granted), R"({"notification":14,"award":100,"count":1,"values":[100,200],"next":1700000000000})");
    // award is required, so a count alone is not enough.
    EXPECT_THROW(readBack<BonusNotification>(R"({"notification":14,"count":3})"), std::exception);
}

TEST(GameNotificationsTest, NotificationsWithoutBodyAreTheirKindAlone) {
    // With no body, the kind's number is the whole message: no nulls or defaults may appear beside
    // it.
    EXPECT_EQ(written(MatchCanceledNotification()), R"({"notification":8})");
    EXPECT_EQ(written(ReconnectTimeoutNotification()), R"({"notification":11})");
    EXPECT_EQ(readBack<MatchCanceledNotification>(R"({"notification":8})").type, ZindoNetNotificationType::MatchCanceled);
}

}  // namespace
}  // namespace nubo::zindo::notifications
