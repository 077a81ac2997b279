/*
 * Converts a bet level with its stakes, multipliers and conditions to and from JSON, and gives the
 * nested records a text form. A level passes its two lists to the Json helper, and a multiplier
 * does the same with its optional conditions. The wire uses short keys, while the text form spells
 * the member names out.
 */
#include "nubo/zindo/common/Level.h"

#include "doz/utils/JavaNumbers.h"
#include "nubo/zindo/common/WireValues.h"

namespace nubo::zindo::common {

using doz::utils::doubleToString;
using doz::utils::enumId;
using doz::utils::enumName;
using doz::utils::enumOfId;
using doz::utils::Json;
using doz::utils::JsonValue;
using enums::ZindoVariation;

void Level::Bet::write(Json& json) const {
    json.writeValue("id", id);
    json.writeValue("n", value);
}

void Level::Bet::read(Json& json, const JsonValue& data) {
    id = readRequired<int32_t>(json, "id", data);
    value = readRequired<int32_t>(json, "n", data);
}

std::string Level::Bet::toString() const {
    return "Bet[id=" + std::to_string(id) + ",value=" + std::to_string(value) + "]";
}

void Level::Conditions::write(Json& json) const {
    json.writeValue("mod", enumId(variation));
    json.writeValue("scr", score);
}

void Level::Conditions::read(Json& json, const JsonValue& data) {
    // The number is read first and then mapped to the enum; an id that names no variant fails the
    // read.
    variation = enumOfId<ZindoVariation>(readRequired<int32_t>(json, "mod", data));
    score = readRequired<int32_t>(json, "scr", data);
}

std::string Level::Conditions::toString() const {
    // Shows the variant by name, although the wire carries its id.
    return "Conditions[variation=" + std::string(enumName(variation)) + ",score=" + std::to_string(score) + "]";
}

void Level::Multiplier::write(Json& json) const {
    json.writeValue("id", id);
    json.writeValue("w", win);
    json.writeValue("l", loss);
    json.writeValue("c", conditions);
}

void Level::Multiplier::read(Json& json, const JsonValue& data) {
    id = readRequired<int32_t>(json, "id", data);
    win = readRequired<double>(json, "w", data);
    loss = readRequired<double>(json, "l", data);
    // Conditions may be none, unlike the factors above, so test the optional before reading a
    // variant or score from it.
    conditions = json.readValue<std::optional<Conditions>>("c", data);
}

std::string Level::Multiplier::toString() const {
    return "Multiplier[id=" + std::to_string(id) + ",win=" + doubleToString(win) + ",loss=" + doubleToString(loss) + "," +
           (conditions ? conditions->toString() : std::string("null")) + "]";
}

void Level::write(Json& json) const {
    json.writeValue("id", id);
    json.writeValue("bets", bets);
    json.writeValue("muls", multipliers);
}

void Level::read(Json& json, const JsonValue& data) {
    id = readRequired<int32_t>(json, "id", data);
    // A level without stakes in its message gets none here and not an empty list, so check for a
    // value before walking it.
    bets = json.readValue<std::vector<Bet>>("bets", data);
    multipliers = json.readValue<std::vector<Multiplier>>("muls", data);
}

}  // namespace nubo::zindo::common
