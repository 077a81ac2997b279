/*
 * Turns the notice of a scored combination into JSON and back, key by key, after the base class
 * has handled its own part. The two methods mirror each other in key names and value forms, so a
 * change to one needs the same change in the other. The current player, the combination and the
 * column travel as decimal text, the other values in their plain JSON form.
 */
#include "nubo/zindo/notifications/CombinationPickedNotification.h"

#include "nubo/zindo/common/WireValues.h"

namespace nubo::zindo::notifications {

using common::readDecimalText;
using common::readOptionalInt;
using common::readRequired;
using doz::utils::enumId;
using doz::utils::enumOfId;
using doz::utils::Json;
using doz::utils::JsonValue;
using enums::ScoringSequenceOrder;

void CombinationPickedNotification::write(Json& json) const {
    ZindoNetNotification::write(json);
    json.writeValue("playerId", playerId);
    // Unlike playerId above, this id goes out as text: 7 becomes "7", the form readDecimalText
    // takes back.
    json.writeValue("curPlayerId", std::to_string(curPlayerId));
    json.writeValue("combinationId", std::to_string(combinationId));
    json.writeValue("score", score);
    json.writeValue("totalScore", totalScore);
    json.writeValue("rollsLeft", rollsLeft);
    json.writeValue("secondsLeftForTurn", secondsLeftForTurn);
    json.writeValue("secondsLeftForReconnect", secondsLeftForReconnect);
    json.writeValue("additionalZindoBonus", additionalZindoBonus);
    // Two steps, constant to id and id to text; read undoes them in reverse order.
    json.writeValue("scoringSequence", std::to_string(enumId(sso)));
    json.writeValue("bonuses", bonuses);
}

void CombinationPickedNotification::read(Json& json, const JsonValue& data) {
    ZindoNetNotification::read(json, data);
    // Fields are assigned one at a time, so a read that throws midway leaves a mix of new and old
    // values.
    playerId = readRequired<int64_t>(json, "playerId", data);
    curPlayerId = readDecimalText<int64_t>(json, "curPlayerId", data);
    combinationId = readDecimalText<int32_t>(json, "combinationId", data);
    score = readRequired<int32_t>(json, "score", data);
    totalScore = readRequired<int32_t>(json, "totalScore", data);
    rollsLeft = readRequired<int32_t>(json, "rollsLeft", data);
    secondsLeftForTurn = readOptionalInt("secondsLeftForTurn", data);
    secondsLeftForReconnect = readOptionalInt("secondsLeftForReconnect", data);
    additionalZindoBonus = readOptionalInt("additionalZindoBonus", data);
    sso = enumOfId<ScoringSequenceOrder>(readDecimalText<int32_t>(json, "scoringSequence", data));
    bonuses = json.readValue<std::optional<std::vector<int32_t>>>("bonuses", data);
}

}  // namespace nubo::zindo::notifications
