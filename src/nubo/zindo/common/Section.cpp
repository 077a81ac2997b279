/*
 * Writes and reads a Section as three JSON members, whose names must stay the same in both
 * methods.
 */
#include "nubo/zindo/common/Section.h"

#include "nubo/zindo/common/WireValues.h"

namespace nubo::zindo::common {

using doz::utils::Json;
using doz::utils::JsonValue;

void Section::write(Json& json) const {
    json.writeValue("id", id);
    json.writeValue("name", name);
    json.writeValue("combinations", combinations);
}

void Section::read(Json& json, const JsonValue& data) {
    // Reading throws here when the id is missing or null, before name and combinations are
    // touched.
    id = readRequired<int32_t>(json, "id", data);
    name = json.readValue<std::optional<std::string>>("name", data);
    combinations = json.readValue<std::vector<int32_t>>("combinations", data);
}

}  // namespace nubo::zindo::common
