/*
 * Turns the bytes of a frame into a typed message in two stages: the bytes become a JSON tree,
 * then the envelope ids pick a factory or the notification parser, and the new object reads itself
 * from the same tree. Standard exceptions thrown on the way are caught in the parse overloads,
 * logged and turned into null. No message state is kept between calls.
 */
#include "nubo/core/packets/PlatformConnectionParser.h"

#include <string>
#include <string_view>

#include "doz/utils/Json.h"
#include "doz/utils/Unicode.h"
#include "nubo/core/enums/WireIds.h"
#include "nubo/core/logger/Log.h"
#include "nubo/core/packets/GeneralResponse.h"
#include "nubo/core/packets/KnockoutResponse.h"
#include "nubo/core/common/Utility.h"
#include "nubo/core/packets/MatchResponse.h"
#include "nubo/core/packets/PlatformMessageTypes.h"
#include "nubo/core/packets/PlatformNotification.h"
#include "nubo/core/packets/ServerNotificationParser.h"

namespace nubo::core::packets {

using doz::utils::JsonValue;
using logger::Log;

namespace {

void logDropped(const std::exception& failure) { Log::e(std::string("PlatformConnectionParser. Message dropped: ") + failure.what()); }

std::string nameOf(auto type) { return std::string(doz::utils::enumName(type)); }

template <typename M>
std::shared_ptr<PlatformObject> objectFromJson(std::shared_ptr<M> message, const JsonValue& json) {
    doz::utils::Json mapper;
    message->read(mapper, json);
    return message;
}

// Reads "request" before looking at the type, so a tournament message without an integer "request"
// throws here whatever its type, and the calling parse logs and drops it.
std::shared_ptr<PlatformObject> parseTournament(const JsonValue& message, enums::TournamentType type) {
    const int32_t request = envelopeId(message, "request");
    switch (type) {
        case enums::TournamentType::Match: {
            const auto requestType = enums::fromId<enums::MatchRequestType>(request);
            if (auto response = newMatchResponse(requestType)) return objectFromJson(std::move(response), message);
            Log::e("Unhandled tournament match type: " + nameOf(requestType));
            return nullptr;
        }
        case enums::TournamentType::Knockout: {
            const auto requestType = enums::fromId<enums::KnockoutRequestType>(request);
            if (auto response = newKnockoutResponse(requestType)) return objectFromJson(std::move(response), message);
            Log::e("Unhandled tournament knockout type: " + nameOf(requestType));
            return nullptr;
        }
    }
    Log::e("Unhandled tournament type: " + nameOf(type));
    return nullptr;
}

}  // namespace

std::shared_ptr<PlatformObject> PlatformConnectionParser::parse(std::span<const uint8_t> data) {
    try {
        const std::string text = doz::utils::toValidUtf8(std::string_view(reinterpret_cast<const char*>(data.data()), data.size()));
        // The level is checked first so that the log text is built only when some logger takes
        // debug lines.
        if (Log::getInstance().hasLoggers(logger::LogLevel::Debug)) Log::d("JSON: " + common::Utility::toLogText(text));
        const std::unique_ptr<JsonValue> root = doz::utils::JsonReader().parse(text);
        // The tree stays owned by root and is freed on return, so a message must not keep pointers
        // into it.
        return parse(root.get());
    } catch (const std::exception& e) {
        logDropped(e);
        return nullptr;
    }
}

std::shared_ptr<PlatformObject> PlatformConnectionParser::parse(const JsonValue* message) {
    if (!message) return nullptr;
    // This overload is public too, so it catches for itself. When the byte overload calls it, a
    // failure caught here comes back as plain null and is not logged twice.
    try {
        const auto category = enums::fromId<enums::Category>(envelopeId(*message, "category"));
        const int32_t code = envelopeId(*message, "code");
        switch (category) {
            case enums::Category::Notification:
                return ServerNotificationParser::parse(*message, enums::fromId<enums::NotificationType>(code));
            case enums::Category::General: {
                const auto type = enums::fromId<enums::GeneralRequestType>(code);
                // The factory gives null for a type whose table row is null, such as
                // AddApplicationNote; that message ends in the log line below.
                if (auto response = newGeneralResponse(type)) return objectFromJson(std::move(response), *message);
                Log::e("Unhandled general type: " + nameOf(type));
                return nullptr;
            }
            case enums::Category::Tournament: return parseTournament(*message, enums::fromId<enums::TournamentType>(code));
        }
        return nullptr;
    } catch (const std::exception& e) {
        logDropped(e);
        return nullptr;
    }
}

}  // namespace nubo::core::packets
