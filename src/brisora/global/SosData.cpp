/*
 * Turns the version file's JSON into a SosData and back. parse walks the tree with three small
 * helpers: one finds a child, one reads text leniently, one insists on an object. Structure is
 * checked strictly and leaf values loosely, so a wrong shape throws while a missing text becomes
 * "". toJson writes the key names that parse looks for, so a key has to change in both.
 */
#include "brisora/global/SosData.h"

#include <memory>

#include "doz/io/Writer.h"
#include "doz/utils/detail/Throw.h"
#include "doz/utils/JsonReader.h"
#include "doz/utils/JsonValue.h"
#include "doz/utils/JsonWriter.h"
#include "nubo/core/common/Texts.h"

namespace brisora::global {

namespace {

// The child of `object` whose name equals `name` ignoring case; null when none.
const doz::utils::JsonValue* sosChild(const doz::utils::JsonValue& object, std::string_view name) {
    // A linear search in file order: of two keys that differ only in case, the first one wins.
    for (const doz::utils::JsonValue& child : object) {
        if (child.name && nubo::core::common::equalsIgnoreCase(*child.name, name)) return &child;
    }
    return nullptr;
}

// Absent, JSON null and a value without text all end as "", so callers need no null check.
std::string sosText(const doz::utils::JsonValue* value) {
    if (value == nullptr || value->isNull()) return "";
    return value->asString().value_or("");
}

// `what` names the enclosing key in the error message, as the value itself may be missing.
void requireSosObject(const doz::utils::JsonValue* value, const char* what) {
    if (value == nullptr || !value->isObject()) {
        doz::utils::throwIllegalArgumentException(std::string("Not an object: ") + what);
    }
}

}  // namespace

SosData SosData::parse(std::string_view json) {
    const std::unique_ptr<doz::utils::JsonValue> root = doz::utils::JsonReader().parse(json);
    requireSosObject(root.get(), "sos");
    SosData data;
    data.notification = sosText(sosChild(*root, "notification"));
    const doz::utils::JsonValue* versions = sosChild(*root, "app-versions");
    if (versions == nullptr || versions->isNull()) return data;
    if (!versions->isArray()) doz::utils::throwIllegalArgumentException("Not an array: app-versions");
    // Set before the loop so that an empty array stays distinct from an absent key: toJson writes
    // an empty "app-versions" for the first and leaves the key out for the second.
    data.appVersionsList.emplace();
    for (const doz::utils::JsonValue& entry : *versions) {
        requireSosObject(&entry, "app-versions");
        AppVersions platform;
        platform.platform = sosText(sosChild(entry, "platform"));
        // The key is spelled "varsions" in the file format, here and in toJson. Unlike
        // "app-versions", a value that is not an array is passed over, leaving the platform with
        // an empty list.
        const doz::utils::JsonValue* list = sosChild(entry, "varsions");
        if (list != nullptr && list->isArray()) {
            for (const doz::utils::JsonValue& item : *list) {
                requireSosObject(&item, "varsions");
                const doz::utils::JsonValue* version = sosChild(item, "version");
                const doz::utils::JsonValue* required = sosChild(item, "required");
                VersionData versionData;
                versionData.version = nubo::core::common::Version::createFromString(
                    version == nullptr || version->isNull() ? std::nullopt : version->asString());
                // Only a JSON boolean counts: the text "true" or the number 1 reads as false.
                versionData.required = required != nullptr && required->isBoolean() && required->asBoolean();
                platform.versionDataList.push_back(versionData);
            }
        }
        data.appVersionsList->push_back(std::move(platform));
    }
    return data;
}

std::string SosData::toJson() const {
    doz::io::StringWriter sink;
    doz::utils::JsonWriter writer(sink);
    writer.setOutputType(doz::utils::JsonWriter::OutputType::json);
    writer.object();
    writer.set("notification", notification);
    if (appVersionsList) {
        writer.array("app-versions");
        for (const AppVersions& platform : *appVersionsList) {
            writer.object().set("platform", platform.platform);
            writer.array("varsions");
            for (const VersionData& version : platform.versionDataList) {
                writer.object().set("version", version.version.toString(false)).set("required", version.required).pop();
            }
            // Closes the "varsions" array, then the platform's object; the pop after the loop
            // closes "app-versions".
            writer.pop().pop();
        }
        writer.pop();
    }
    writer.pop();
    return sink.toString();
}

}  // namespace brisora::global
