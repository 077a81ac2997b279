/*
 * Converts the rules bundle and its joker records to and from JSON. The bundle handles its own
 * plain fields and passes the nested lists and records to the Json helper, so a change to a nested
 * record's fields does not touch the bundle's code. Lists that are none stay distinct from empty
 * ones in both directions.
 */
#include "nubo/zindo/common/GameData.h"

#include "nubo/zindo/common/WireValues.h"

namespace nubo::zindo::common {

using doz::utils::Json;
using doz::utils::JsonValue;

void GameData::JokerExtraRollData::write(Json& json) const {
    json.writeValue("count", count);
    json.writeValue("games", games);
}

void GameData::JokerExtraRollData::read(Json& json, const JsonValue& data) {
    // The 0 is the fallback for a missing key, so a player without recorded progress still reads;
    // {"count":2} gives count 2 and games 0.
    count = json.readValue<int32_t>("count", 0, data);
    games = json.readValue<int32_t>("games", 0, data);
}

void GameData::JokerExtraRollInfo::write(Json& json) const {
    json.writeValue("config", config);
    json.writeValue("data", data);
}

// The parameter is called value because this record has a member named data, which a parameter of
// that name would hide in the assignment below.
void GameData::JokerExtraRollInfo::read(Json& json, const JsonValue& value) {
    config = json.readValue<std::optional<JokerExtraRoll>>("config", value);
    data = json.readValue<std::optional<JokerExtraRollData>>("data", value);
}

void GameData::write(Json& json) const {
    json.writeValue("playerId", playerId);
    json.writeValue("userName", userName);
    json.writeValue("rematchTimeoutSec", rematchTimeoutSec);
    json.writeValue("maxStartedAsyncGames", maxStartedAsyncGames);
    json.writeValue("dice", dice);
    json.writeValue("levels", levels);
    json.writeValue("gameConfigs", gameConfigs);
    json.writeValue("combinations", combinations);
    json.writeValue("jokerExtraRoll", jokerExtraRollInfo);
}

void GameData::read(Json& json, const JsonValue& data) {
    playerId = readRequired<int64_t>(json, "playerId", data);
    userName = json.readValue<std::optional<std::string>>("userName", data);
    rematchTimeoutSec = readRequired<int32_t>(json, "rematchTimeoutSec", data);
    maxStartedAsyncGames = readRequired<int32_t>(json, "maxStartedAsyncGames", data);
    dice = json.readValue<std::vector<Die>>("dice", data);
    levels = json.readValue<std::vector<Level>>("levels", data);
    gameConfigs = json.readValue<std::vector<GameConfig>>("gameConfigs", data);
    combinations = json.readValue<std::vector<Combination>>("combinations", data);
    // The key is shorter than the member: "jokerExtraRoll" holds both the rules and the progress,
    // and either part inside it may be none.
    jokerExtraRollInfo = json.readValue<std::optional<JokerExtraRollInfo>>("jokerExtraRoll", data);
}

}  // namespace nubo::zindo::common
