/*
 * Builds a notification object from parsed JSON in two ways, which differ in who knows the type
 * and in how a failure is reported. The first overload takes the type from the message's own
 * envelope and treats an exception as "not a notification", silently. The second is handed the
 * type and logs the reason before it returns null. Both get an empty object from newNotification
 * and let its read fill the members, so an object left half filled by a throwing read is dropped,
 * not returned.
 */
#include "nubo/core/packets/ServerNotificationParser.h"

#include "doz/utils/Json.h"
#include "nubo/core/enums/WireIds.h"
#include "nubo/core/logger/Log.h"
#include "nubo/core/common/Utility.h"
#include "nubo/core/packets/PlatformMessageTypes.h"
#include "nubo/core/packets/PlatformNotification.h"

namespace nubo::core::packets {

using doz::utils::JsonValue;
using enums::Category;
using enums::NotificationType;

std::shared_ptr<PlatformNotification> ServerNotificationParser::parse(const JsonValue* message) {
    if (!message) return nullptr;
    try {
        const Category category = enums::fromId<Category>(envelopeId(*message, "category"));
        const NotificationType type = enums::fromId<NotificationType>(envelopeId(*message, "code"));
        // Both ids are converted before this test, so an unknown code ends in the catch whatever
        // the category is.
        if (category != Category::Notification) return nullptr;
        std::shared_ptr<PlatformNotification> notification = newNotification(type);
        doz::utils::Json json;
        notification->read(json, *message);
        return notification;
    } catch (const std::exception&) {
        return nullptr;
    }
}

std::shared_ptr<PlatformNotification> ServerNotificationParser::parse(const JsonValue& message, NotificationType type) {
    std::shared_ptr<PlatformNotification> notification = newNotification(type);
    if (!notification) {
        logger::Log::e("Unhandled notification type: " + std::string(doz::utils::enumName(type)));
        return nullptr;
    }
    try {
        doz::utils::Json json;
        notification->read(json, message);
        return notification;
    } catch (const std::exception& e) {
        const std::string text = message.toJson(doz::utils::JsonWriter::OutputType::json).value_or("null");
        logger::Log::e("Type: " + std::string(doz::utils::enumName(type)) + ". JSON: " + common::Utility::toLogText(text) + ". Failure: " + e.what());
        return nullptr;
    }
}

}  // namespace nubo::core::packets
