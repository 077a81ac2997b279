/*
 * Carries a die to and from JSON, the id being read through readRequired and the sides through
 * plain readValue into an optional list.
 */
#include "nubo/zindo/common/Die.h"

#include "nubo/zindo/common/WireValues.h"

namespace nubo::zindo::common {

using doz::utils::Json;
using doz::utils::JsonValue;

void Die::write(Json& json) const {
    json.writeValue("id", id);
    json.writeValue("sides", sides);
}

void Die::read(Json& json, const JsonValue& data) {
    id = readRequired<int32_t>(json, "id", data);
    sides = json.readValue<std::vector<int32_t>>("sides", data);
}

}  // namespace nubo::zindo::common
