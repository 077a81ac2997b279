// Push payloads: typed records from the text values of a remote push.

#include <atomic>
#include <limits>

#include "doz/utils/JavaNumbers.h"
#include "doz/utils/detail/Throw.h"
#include "nubo/core/common/Texts.h"
#include "nubo/core/enums/WireIds.h"
#include "nubo/core/logger/Log.h"
#include "nubo/core/notifications/FriendStatusPushNotification.h"
#include "nubo/core/notifications/PlayAndWaitPushNotification.h"

namespace nubo::core::notifications {

namespace {

// Last id handed out, shared by both payload kinds; being atomic, it never gives two payloads
// built on different threads the same id.
std::atomic<int32_t> counter{0};

// Keeps a missing key (nullopt) apart from a key with an empty text, a difference the callers
// below rely on.
std::optional<std::string> valueOf(const std::map<std::string, std::string>& map, std::string_view key) {
    const auto found = map.find(std::string(key));
    return found == map.end() ? std::nullopt : std::optional<std::string>(found->second);
}

// Throws both for text that is no number and for a number outside min..max; each createFromMap
// catches it and returns null. With the int32 limits, "2147483647" passes and "2147483648" throws.
int64_t parseDecimal(const std::string& text, int64_t min, int64_t max) {
    const std::optional<int64_t> value = doz::utils::parseLong(text);
    if (!value || *value < min || *value > max) doz::utils::throwNumberFormatException("For input string: \"" + text + "\"");
    return *value;
}

}  // namespace

// The prefix increment makes the first id 1, as the counter starts at 0.
PushNotification::PushNotification(Type type) : type(type), id(++counter) {}

// Payloads made afterwards repeat ids that earlier, still living ones may hold.
void PushNotification::resetForTests() { counter = 0; }

// A missing map or invitation gives null silently; an invitation that cannot be parsed gives null
// with an error line.
std::shared_ptr<FriendStatusPushNotification> FriendStatusPushNotification::createFromMap(const std::map<std::string, std::string>* map) {
    try {
        if (!map || map->empty()) return nullptr;
        const std::optional<std::string> invitation = valueOf(*map, KEY_INVITATION);
        if (!invitation) return nullptr;
        // Parsed before the object is made, so a bad invitation uses up no id.
        const int64_t parsed = parseDecimal(*invitation, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max());
        auto push = std::make_shared<FriendStatusPushNotification>();
        push->invitation = parsed;
        return push;
    } catch (const std::exception&) {
        logger::Log::e("FriendStatusPushNotification", std::current_exception());
        return nullptr;
    }
}

std::shared_ptr<PlayAndWaitPushNotification> PlayAndWaitPushNotification::createFromMap(const std::map<std::string, std::string>* map) {
    try {
        if (!map || map->empty()) return nullptr;
        const std::optional<std::string> type = valueOf(*map, KEY_TYPE);
        const std::optional<std::string> senderId = valueOf(*map, KEY_SENDER_ID);
        const std::optional<std::string> sessionId = valueOf(*map, KEY_SESSION_ID);
        // The turn-based flag decides first: without it the push is dropped silently, whatever the
        // other values hold.
        if (!stringToBoolean(valueOf(*map, KEY_TURN_BASED))) return nullptr;
        if (!type || type->empty()) return nullptr;
        auto push = std::make_shared<PlayAndWaitPushNotification>();
        // The object already has its id here, so a bad number below still consumes one: if the
        // last id was 4, the failed push took 5 and the next gets 6. The int32 limits keep the
        // cast on the next line lossless.
        const int64_t typeId = parseDecimal(*type, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
        push->turnBasedNotificationType = enums::fromId<enums::TurnBasedNotificationType>(static_cast<int32_t>(typeId));
        // Sender and session are optional: missing or empty leaves the field at its default, but a
        // sender that is present and no number rejects the whole push.
        if (senderId && !senderId->empty()) {
            push->senderId = parseDecimal(*senderId, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max());
        }
        if (sessionId && !sessionId->empty()) push->gameSessionId = sessionId;
        return push;
    } catch (const std::exception&) {
        logger::Log::e("PlayAndWaitPushNotification", std::current_exception());
        return nullptr;
    }
}

// Accepts "1" and "true" in any letter case; "yes", "01" and a missing value all count as false.
bool PlayAndWaitPushNotification::stringToBoolean(const std::optional<std::string>& text) {
    if (!text || text->empty()) return false;
    return *text == "1" || common::equalsIgnoreCase(*text, "true");
}

}  // namespace nubo::core::notifications
