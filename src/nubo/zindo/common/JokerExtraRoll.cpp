/*
 * Converts the limits and award rules of the extra-roll joker to and from JSON, one key per
 * member. Both directions must name the same keys, as nothing but the matching text connects them.
 */
#include "nubo/zindo/common/JokerExtraRoll.h"

#include "nubo/zindo/common/WireValues.h"

namespace nubo::zindo::common {

using doz::utils::Json;
using doz::utils::JsonValue;

void JokerExtraRoll::write(Json& json) const {
    json.writeValue("id", id);
    json.writeValue("maxPerGameBet", maxPerGameBet);
    json.writeValue("maxPerGameH2H", maxPerGameH2H);
    json.writeValue("maxPerTurnBet", maxPerTurnBet);
    json.writeValue("maxPerTurnH2H", maxPerTurnH2H);
    // The award keys have an "n" prefix that the members do not.
    json.writeValue("nGamesForAward", gamesForAward);
    json.writeValue("nJokersAsAward", jokersAsAward);
}

void JokerExtraRoll::read(Json& json, const JsonValue& data) {
    // The id is the one member that may be none; the six numbers below are read as required 32-bit
    // values.
    id = json.readValue<std::optional<std::string>>("id", data);
    maxPerGameBet = readRequired<int32_t>(json, "maxPerGameBet", data);
    maxPerGameH2H = readRequired<int32_t>(json, "maxPerGameH2H", data);
    maxPerTurnBet = readRequired<int32_t>(json, "maxPerTurnBet", data);
    maxPerTurnH2H = readRequired<int32_t>(json, "maxPerTurnH2H", data);
    gamesForAward = readRequired<int32_t>(json, "nGamesForAward", data);
    jokersAsAward = readRequired<int32_t>(json, "nJokersAsAward", data);
}

}  // namespace nubo::zindo::common
