/*
 * Maps both fields to JSON members; the id goes through readRequired, whereas the name is read as
 * an optional and may have no value.
 */
#include "nubo/zindo/common/Combination.h"

#include "nubo/zindo/common/WireValues.h"

namespace nubo::zindo::common {

using doz::utils::Json;
using doz::utils::JsonValue;

void Combination::write(Json& json) const {
    json.writeValue("id", id);
    json.writeValue("name", name);
}

void Combination::read(Json& json, const JsonValue& data) {
    id = readRequired<int32_t>(json, "id", data);
    name = json.readValue<std::optional<std::string>>("name", data);
}

}  // namespace nubo::zindo::common
