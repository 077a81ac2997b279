/*
 * Writes and reads the four fields under matching JSON keys. Reading assigns them one after
 * another, so an exception partway leaves the earlier fields already changed; the three integers
 * go through readRequired, the list does not.
 */
#include "nubo/zindo/common/Bonus.h"

#include "nubo/zindo/common/WireValues.h"

namespace nubo::zindo::common {

using doz::utils::Json;
using doz::utils::JsonValue;

void Bonus::write(Json& json) const {
    json.writeValue("id", id);
    json.writeValue("award", award);
    json.writeValue("minScore", minScore);
    json.writeValue("combinations", combinations);
}

void Bonus::read(Json& json, const JsonValue& data) {
    id = readRequired<int32_t>(json, "id", data);
    award = readRequired<int32_t>(json, "award", data);
    minScore = readRequired<int32_t>(json, "minScore", data);
    combinations = json.readValue<std::vector<int32_t>>("combinations", data);
}

}  // namespace nubo::zindo::common
