/*
 * Writes and reads the notice of a dice roll, base class part first, then its own keys in the same
 * order both ways. Most values are plain JSON; the current player's id is decimal text, and the
 * allowed picks convert themselves.
 */
#include "nubo/zindo/notifications/DiceRolledNotification.h"

#include "nubo/zindo/common/WireValues.h"

namespace nubo::zindo::notifications {

using common::readDecimalText;
using common::readOptionalInt;
using common::readRequired;
using doz::utils::Json;
using doz::utils::JsonValue;

void DiceRolledNotification::write(Json& json) const {
    ZindoNetNotification::write(json);
    json.writeValue("playerId", playerId);
    json.writeValue("curPlayerId", std::to_string(curPlayerId));
    json.writeValue("rollsLeft", rollsLeft);
    json.writeValue("diceValues", diceValues);
    json.writeValue("rolledDieIndexes", rolledDieIndexes);
    // The key has to be written by hand, because writeJsonValue puts out only the value that
    // follows it.
    json.getWriter()->name("allowedPicks");
    allowedPicks.writeJsonValue(json);
    json.writeValue("additionalZindoBonus", additionalZindoBonus);
    json.writeValue("bonuses", bonuses);
    json.writeValue("jokerUsed", extraRollJokerUsed);
    json.writeValue("canUseJoker", canUseExtraRollJoker);
}

void DiceRolledNotification::read(Json& json, const JsonValue& data) {
    ZindoNetNotification::read(json, data);
    playerId = readRequired<int64_t>(json, "playerId", data);
    curPlayerId = readDecimalText<int64_t>(json, "curPlayerId", data);
    rollsLeft = readRequired<int32_t>(json, "rollsLeft", data);
    diceValues = json.readValue<std::optional<std::vector<int32_t>>>("diceValues", data);
    rolledDieIndexes = json.readValue<std::optional<std::vector<int32_t>>>("rolledDieIndexes", data);
    // Built anew from the raw node under the key, so no picks from an earlier roll remain.
    allowedPicks = common::AllowedPicks(data.get("allowedPicks"));
    additionalZindoBonus = readOptionalInt("additionalZindoBonus", data);
    bonuses = json.readValue<std::optional<std::vector<int32_t>>>("bonuses", data);
    // Both joker flags are always written but may be missing when read, and then count as false.
    // Their wire names are shorter than the field names.
    extraRollJokerUsed = json.readValue<bool>("jokerUsed", false, data);
    canUseExtraRollJoker = json.readValue<bool>("canUseJoker", false, data);
}

}  // namespace nubo::zindo::notifications
