/*
 * Writes one rule set as JSON fields and reads it back by the same key names. The variation and
 * the column orders cross as numeric ids, so both directions convert them, while the optional
 * lists are handed to the Json helper as they are. Reading assigns member by member into the
 * existing object and looks each key up by name.
 */
#include "nubo/zindo/common/GameConfig.h"

#include "nubo/zindo/common/WireValues.h"

namespace nubo::zindo::common {

using doz::utils::enumId;
using doz::utils::enumOfId;
using doz::utils::Json;
using doz::utils::JsonValue;
using enums::ScoringSequenceOrder;
using enums::ZindoVariation;

void GameConfig::write(Json& json) const {
    // Converted before writing because the wire carries ids, not enum values. The loop keeps the
    // order of the list, and with it the order of the score sheet's columns.
    std::vector<int32_t> sequenceIds;
    sequenceIds.reserve(scoringSequences.size());
    for (ScoringSequenceOrder order : scoringSequences) sequenceIds.push_back(enumId(order));
    json.writeValue("id", id);
    json.writeValue("name", name);
    json.writeValue("variation", enumId(variation));
    json.writeValue("minPlayers", minPlayers);
    json.writeValue("maxPlayers", maxPlayers);
    json.writeValue("maxRerolls", maxRerolls);
    json.writeValue("differentNumbersInEachSet", differentNumbersInEachSet);
    json.writeValue("combinationIdsWhereAllDiceAreIncludedInScore", combinationIdsWhereAllDiceAreIncludedInScore);
    json.writeValue("sections", sections);
    json.writeValue("gameDice", gameDice);
    json.writeValue("bonuses", bonuses);
    json.writeValue("combinationsWithFixedScores", combinationsWithFixedScores);
    // Written last but read before the lists; the position does not matter to a reader that finds
    // keys by name.
    json.writeValue("scoringSequences", sequenceIds);
}

void GameConfig::read(Json& json, const JsonValue& data) {
    id = readRequired<int32_t>(json, "id", data);
    name = json.readValue<std::optional<std::string>>("name", data);
    variation = enumOfId<ZindoVariation>(readRequired<int32_t>(json, "variation", data));
    minPlayers = readRequired<int32_t>(json, "minPlayers", data);
    maxPlayers = readRequired<int32_t>(json, "maxPlayers", data);
    maxRerolls = readRequired<int32_t>(json, "maxRerolls", data);
    differentNumbersInEachSet = readRequired<bool>(json, "differentNumbersInEachSet", data);
    const auto sequenceIds = readRequired<std::vector<int32_t>>(json, "scoringSequences", data);
    // The old columns go only once the new id list has been read. Without the clear, reading a
    // two-column rule set twice into one object would leave four columns.
    scoringSequences.clear();
    for (int32_t sequenceId : sequenceIds) scoringSequences.push_back(enumOfId<ScoringSequenceOrder>(sequenceId));
    sections = json.readValue<std::vector<Section>>("sections", data);
    bonuses = json.readValue<std::vector<Bonus>>("bonuses", data);
    gameDice = json.readValue<std::vector<DieCount>>("gameDice", data);
    combinationsWithFixedScores = json.readValue<std::vector<CombinationScore>>("combinationsWithFixedScores", data);
    combinationIdsWhereAllDiceAreIncludedInScore =
        json.readValue<std::vector<int32_t>>("combinationIdsWhereAllDiceAreIncludedInScore", data);
}

}  // namespace nubo::zindo::common
