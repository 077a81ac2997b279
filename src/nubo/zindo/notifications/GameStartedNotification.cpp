/*
 * Turns the start of a game into JSON and back: the envelope, the session, the variant, the first
 * player, the turn time and the seats. The seats convert themselves through PlayerInfo. Two
 * numbers travel as decimal text, so write and read must convert them in step.
 */
#include "nubo/zindo/notifications/GameStartedNotification.h"

#include "nubo/zindo/common/WireValues.h"

namespace nubo::zindo::notifications {

using common::readDecimalText;
using common::readOptionalInt;
using common::readRequired;
using doz::utils::Json;
using doz::utils::JsonValue;

// The balance is a plain 64-bit number here, not text as curPlayerId is below.
void GameStartedNotification::PlayerInfo::write(Json& json) const {
    json.writeValue("id", clid);
    json.writeValue("name", name);
    json.writeValue("gameRank", gameRank);
    json.writeValue("balance", balance);
}

void GameStartedNotification::PlayerInfo::read(Json& json, const JsonValue& data) {
    clid = readRequired<int64_t>(json, "id", data);
    name = json.readValue<std::optional<std::string>>("name", data);
    gameRank = readRequired<int32_t>(json, "gameRank", data);
    balance = readRequired<int64_t>(json, "balance", data);
}

void GameStartedNotification::write(Json& json) const {
    ZindoNetNotification::write(json);
    json.writeValue("gameSessionId", gameSessionId);
    // A variant 3 is written as "3" and a current player 42 as "42". Writing the bare numbers
    // would no longer match readDecimalText in read.
    json.writeValue("gameModId", std::to_string(gameModId));
    json.writeValue("curPlayerId", std::to_string(curPlayerId));
    json.writeValue("secondsLeftForTurn", secondsLeftForTurn);
    json.writeValue("players", players);
}

void GameStartedNotification::read(Json& json, const JsonValue& data) {
    ZindoNetNotification::read(json, data);
    gameSessionId = json.readValue<std::optional<std::string>>("gameSessionId", data);
    gameModId = readDecimalText<int32_t>(json, "gameModId", data);
    curPlayerId = readDecimalText<int64_t>(json, "curPlayerId", data);
    // Needs no Json object, unlike the other reads, and fills an optional, so a game without turn
    // time stays apart from one with 0 seconds left.
    secondsLeftForTurn = readOptionalInt("secondsLeftForTurn", data);
    players = json.readValue<std::optional<std::vector<PlayerInfo>>>("players", data);
}

}  // namespace nubo::zindo::notifications
