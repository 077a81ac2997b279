/*
 * Maps a theme record to and from its five JSON keys; write and read must name the same keys for a
 * record to survive the round trip.
 */
#include "brisora/global/ThemeInfo.h"

#include "doz/utils/JsonValue.h"
#include "doz/utils/reflect/TypeBuilder.h"

namespace brisora::global {

void ThemeInfo::write(doz::utils::Json& json) const {
    json.writeValue("nkey", nkey);
    json.writeValue("name", name);
    json.writeValue("path", path);
    json.writeValue("item", item);
    json.writeValue("sort", sort);
}

// Overwrites the five stored fields and leaves `internal`, `isDefault` and `folder` as they were.
void ThemeInfo::read(doz::utils::Json& json, const doz::utils::JsonValue& jsonData) {
    nkey = json.readValue<std::string>("nkey", std::string(), jsonData);
    name = json.readValue<std::string>("name", std::string(), jsonData);
    path = json.readValue<std::string>("path", std::string(), jsonData);
    item = json.readValue<std::string>("item", std::string(), jsonData);
    // No default is given here, unlike the texts above.
    sort = jsonData.getInt("sort");
}

void ThemeInfo::describe(doz::utils::reflect::TypeBuilder<ThemeInfo>& t) { t.name("brisora.global.ThemeInfo"); }

}  // namespace brisora::global
