/*
 * Writes and reads the envelope that the notification bodies handle first. The kind goes out as a
 * numeric id and comes back through enumOfId, replacing what the constructor set.
 */
#include "nubo/zindo/notifications/ZindoNetNotification.h"

#include "nubo/zindo/common/WireValues.h"

namespace nubo::zindo::notifications {

using doz::utils::enumId;
using doz::utils::enumOfId;
using doz::utils::Json;
using doz::utils::JsonValue;
using enums::ZindoNetNotificationType;

void ZindoNetNotification::write(Json& json) const { json.writeValue("notification", enumId(type)); }

void ZindoNetNotification::read(Json& json, const JsonValue& data) {
    type = enumOfId<ZindoNetNotificationType>(common::readRequired<int32_t>(json, "notification", data));
}

}  // namespace nubo::zindo::notifications
