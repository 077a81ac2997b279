/*
 * Carries an id and score pair to and from JSON; both go through readRequired, and id is assigned
 * before score is looked up.
 */
#include "nubo/zindo/common/CombinationScore.h"

#include "nubo/zindo/common/WireValues.h"

namespace nubo::zindo::common {

using doz::utils::Json;
using doz::utils::JsonValue;

void CombinationScore::write(Json& json) const {
    json.writeValue("id", id);
    json.writeValue("score", score);
}

void CombinationScore::read(Json& json, const JsonValue& data) {
    id = readRequired<int32_t>(json, "id", data);
    score = readRequired<int32_t>(json, "score", data);
}

}  // namespace nubo::zindo::common
