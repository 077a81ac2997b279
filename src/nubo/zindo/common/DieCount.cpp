/*
 * Writes id and count under the same keys that read() looks up, so a key has to change in both
 * methods together.
 */
#include "nubo/zindo/common/DieCount.h"

#include "nubo/zindo/common/WireValues.h"

namespace nubo::zindo::common {

using doz::utils::Json;
using doz::utils::JsonValue;

void DieCount::write(Json& json) const {
    json.writeValue("id", id);
    json.writeValue("count", count);
}

void DieCount::read(Json& json, const JsonValue& data) {
    id = readRequired<int32_t>(json, "id", data);
    count = readRequired<int32_t>(json, "count", data);
}

}  // namespace nubo::zindo::common
