#include "nubo/core/notifications/PushPayload.h"

#include <exception>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "doz/utils/JsonReader.h"
#include "doz/utils/JsonValue.h"
#include "nubo/core/logger/Log.h"
#include "nubo/core/notifications/FriendStatusPushNotification.h"
#include "nubo/core/notifications/PlayAndWaitPushNotification.h"

namespace nubo::core::notifications {

namespace {

using logger::Log;

// The entry of the payload under exactly that key; null when there is none.
const doz::utils::JsonValue* pushPayloadEntry(const doz::utils::JsonValue& dictionary, std::string_view key) {
    if (!dictionary.isObject()) return nullptr;
    for (const doz::utils::JsonValue* entry = dictionary.child(); entry != nullptr; entry = entry->next()) {
        if (entry->name && *entry->name == key) return entry;
    }
    return nullptr;
}

// The dictionary under the key: an object as it is, or a text holding a JSON object, parsed
// into `parsed`; null for anything else or text that is not a JSON object.
const doz::utils::JsonValue* pushSubDictionary(const doz::utils::JsonValue& dictionary, std::string_view key,
                                               std::unique_ptr<doz::utils::JsonValue>& parsed) {
    const doz::utils::JsonValue* value = pushPayloadEntry(dictionary, key);
    if (value == nullptr) return nullptr;
    if (value->isObject()) return value;
    if (!value->isString()) return nullptr;
    try {
        doz::utils::JsonReader reader;
        parsed = reader.parse(value->asString().value_or(""));
    } catch (const std::exception& e) {
        Log::w("APN. Invalid JSON under " + std::string(key) + ": " + e.what());
        return nullptr;
    }
    return parsed && parsed->isObject() ? parsed.get() : nullptr;
}

// Copies the key's value into the map as text: a text unchanged, an integer in decimal digits,
// any other value in its JSON form.
void addPushParameterIfExists(const doz::utils::JsonValue& source, std::map<std::string, std::string>& map,
                              std::string_view key) {
    const doz::utils::JsonValue* value = pushPayloadEntry(source, key);
    if (value == nullptr) return;
    std::string text;
    if (value->isString()) {
        text = value->asString().value_or("");
    } else if (value->isLong()) {
        text = std::to_string(value->asLong());
    } else if (value->isValue()) {
        text = value->asString().value_or("");
    } else {
        return;
    }
    map[std::string(key)] = text;
}

// The payload's keys, for the log: the values may carry personal data.
std::string pushPayloadKeys(const doz::utils::JsonValue& payload) {
    std::string keys;
    for (const doz::utils::JsonValue* entry = payload.child(); entry != nullptr; entry = entry->next()) {
        if (!keys.empty()) keys += ", ";
        keys += entry->name.value_or("?");
    }
    return "{" + keys + "}";
}

}  // namespace

std::shared_ptr<PushNotification> readPushPayload(const doz::utils::JsonValue* payload) {
    if (payload == nullptr) return nullptr;
    Log::i("APN. Payload: " + pushPayloadKeys(*payload));
    try {
        std::unique_ptr<doz::utils::JsonValue> parsed;
        if (const doz::utils::JsonValue* status = pushSubDictionary(*payload, "UpdateFriendsStatus", parsed)) {
            std::map<std::string, std::string> map;
            addPushParameterIfExists(*status, map, FriendStatusPushNotification::KEY_INVITATION);
            if (auto notification = FriendStatusPushNotification::createFromMap(&map)) {
                Log::i("APN. Got FriendStatusPushNotification");
                return notification;
            }
        }
    } catch (const std::exception& e) {
        Log::e(std::string("GetPush. Exception: ") + e.what());
    }
    try {
        std::unique_ptr<doz::utils::JsonValue> parsed;
        if (const doz::utils::JsonValue* turn = pushSubDictionary(*payload, "TurnBased", parsed)) {
            std::map<std::string, std::string> map;
            addPushParameterIfExists(*turn, map, PlayAndWaitPushNotification::KEY_TYPE);
            addPushParameterIfExists(*turn, map, PlayAndWaitPushNotification::KEY_TURN_BASED);
            addPushParameterIfExists(*turn, map, PlayAndWaitPushNotification::KEY_SENDER_ID);
            addPushParameterIfExists(*turn, map, PlayAndWaitPushNotification::KEY_SESSION_ID);
            if (auto notification = PlayAndWaitPushNotification::createFromMap(&map)) {
                Log::i("APN. Got PlayAndWaitPushNotification");
                return notification;
            }
        }
    } catch (const std::exception& e) {
        Log::e(std::string("GetPush. Exception: ") + e.what());
    }
    Log::i("APN. Unhandled notification");
    return nullptr;
}

}  // namespace nubo::core::notifications
