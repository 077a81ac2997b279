#include <map>
#include <string>

#include "brisora/detail/PublishEvent.h"
#include "brisora/events/PushServiceRegistrationEvent.h"
#include "brisora/launcher/LinuxLauncher.h"
#include "doz/utils/JsonReader.h"
#include "doz/utils/JsonValue.h"
#include "nubo/core/logger/Log.h"
#include "nubo/core/notifications/FriendStatusPushNotification.h"
#include "nubo/core/notifications/PlayAndWaitPushNotification.h"

namespace brisora::launcher {

namespace {

using nubo::core::logger::Log;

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

std::string LinuxLauncher::tokenText(const std::vector<uint8_t>& token) {
    static constexpr char digits[] = "0123456789abcdef";
    std::string text;
    text.reserve(token.size() * 2);
    for (const uint8_t byte : token) {
        text += digits[byte >> 4];
        text += digits[byte & 0x0F];
    }
    return text;
}

std::shared_ptr<nubo::core::notifications::PushNotification> LinuxLauncher::getCurrentPushNotification(
    const doz::utils::JsonValue* payload) {
    using nubo::core::notifications::FriendStatusPushNotification;
    using nubo::core::notifications::PlayAndWaitPushNotification;
    if (payload == nullptr) return nullptr;
    Log::d("APN. Payload: " + pushPayloadKeys(*payload));
    try {
        std::unique_ptr<doz::utils::JsonValue> parsed;
        if (const doz::utils::JsonValue* status = pushSubDictionary(*payload, "UpdateFriendsStatus", parsed)) {
            std::map<std::string, std::string> map;
            addPushParameterIfExists(*status, map, FriendStatusPushNotification::KEY_INVITATION);
            if (auto notification = FriendStatusPushNotification::createFromMap(&map)) {
                Log::d("APN. Got FriendStatusPushNotification");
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
                Log::d("APN. Got PlayAndWaitPushNotification");
                return notification;
            }
        }
    } catch (const std::exception& e) {
        Log::e(std::string("GetPush. Exception: ") + e.what());
    }
    Log::d("APN. Unhandled notification");
    return nullptr;
}

bool LinuxLauncher::initializeApn() {
    Log::i("APN. Initializing");
    mServices.push->removeAllPendingRequests();
    if (mLaunchOptions.remoteNotification) {
        Log::i("APN. Launch options contains remote notification!");
        mPushNotification = getCurrentPushNotification(mLaunchOptions.remoteNotification.get());
    }
    return true;
}

void LinuxLauncher::registerForPushNotifications() {
    Log::i("APN. Registering");
    mServices.push->requestAuthorization([](bool granted, const std::optional<std::string>& error) {
        Log::i(std::string("APN. Authorization granted: ") + (granted ? "true" : "false") +
               (error ? ". Error: " + *error : ""));
    });
    const std::weak_ptr<LinuxLauncher> self = weak_from_this();
    mServices.push->registerForRemoteNotifications(
        [self](const std::vector<uint8_t>& token) {
            if (const auto launcher = self.lock()) launcher->didRegisterForRemoteNotifications(token);
        },
        [self](const std::optional<std::string>& error) {
            if (const auto launcher = self.lock()) launcher->didFailToRegisterForRemoteNotifications(error);
        });
}

void LinuxLauncher::didRegisterForRemoteNotifications(const std::vector<uint8_t>& token) {
    const std::string text = tokenText(token);
    // The token addresses this device: only its first characters go to the log.
    Log::i("APN. didRegisterForRemoteNotifications. Token: " + text.substr(0, 8) + (text.size() > 8 ? "..." : ""));
    if (text.empty()) return;
    brisora::publish(events::PushServiceRegistrationEvent(text));
}

void LinuxLauncher::didFailToRegisterForRemoteNotifications(const std::optional<std::string>& error) {
    Log::e("APN. didFailToRegisterForRemoteNotifications. Error: " + error.value_or(""));
}

void LinuxLauncher::didReceiveRemoteNotification(const doz::utils::JsonValue* payload,
                                                 const std::function<void()>& completion) {
    Log::i("APN. didReceiveRemoteNotification");
    if (payload != nullptr) {
        // A payload that is not recognised keeps the pending notification: the game may not have
        // handled it yet.
        if (auto notification = getCurrentPushNotification(payload)) mPushNotification = std::move(notification);
    }
    if (completion) completion();
}

}  // namespace brisora::launcher
