/*
 * Writes and reads the body behind both die notifications. Each method runs the base class first,
 * so the kind is handled before the body, and both body keys go through readRequired.
 */
#include "nubo/zindo/notifications/DieNotification.h"

#include "nubo/zindo/common/WireValues.h"

namespace nubo::zindo::notifications {

using common::readRequired;
using doz::utils::Json;
using doz::utils::JsonValue;

void DieNotification::write(Json& json) const {
    ZindoNetNotification::write(json);
    json.writeValue("playerId", playerId);
    json.writeValue("dieIndex", dieIndex);
}

void DieNotification::read(Json& json, const JsonValue& data) {
    ZindoNetNotification::read(json, data);
    playerId = readRequired<int64_t>(json, "playerId", data);
    dieIndex = readRequired<int32_t>(json, "dieIndex", data);
}

}  // namespace nubo::zindo::notifications
