/*
 * Sorts the messages of the channel into typed objects in stages. The platform's own notification
 * parser gets the first look; what it leaves is chosen by "request", and a low-level answer once
 * more by "code". Each choice ends in one template that builds the message class and lets it read
 * its own keys. Failures while reading an answer are thrown from any depth and turned into null in
 * one place.
 */
#include "nubo/core/plugin/PluginConnectionParser.h"

#include <cstdint>
#include <string>

#include "doz/utils/Json.h"
#include "doz/utils/detail/Throw.h"
#include "nubo/core/common/Utility.h"
#include "nubo/core/enums/WireIds.h"
#include "nubo/core/logger/Log.h"
#include "nubo/core/packets/PlatformNotification.h"
#include "nubo/core/packets/ServerNotificationParser.h"
#include "nubo/core/plugin/AnnounceResponse.h"
#include "nubo/core/plugin/GetLeaderboardDataResponse.h"
#include "nubo/core/plugin/GetLeaderboardInfosResponse.h"
#include "nubo/core/plugin/GetPluginMatchesInfoResponse.h"
#include "nubo/core/plugin/PingResponse.h"

namespace nubo::core::plugin {

using doz::utils::JsonValue;
using enums::LowLevelRequestType;
using enums::PluginRequestType;
using logger::Log;
using packets::NetObject;

namespace {

// The class's constructor fixes the fields that the JSON does not supply, such as "request"; read
// then fills the rest. When read throws, the half-filled object is released and never reaches the
// caller.
template <typename M>
std::shared_ptr<NetObject> objectFromJson(const JsonValue& message) {
    auto object = std::make_shared<M>();
    doz::utils::Json json;
    object->read(json, message);
    return object;
}

std::shared_ptr<NetObject> parsePluginLLResponse(LowLevelRequestType code, const JsonValue& message) {
    switch (code) {
        case LowLevelRequestType::GetPluginMatchesInfo: return objectFromJson<GetPluginMatchesInfoResponse>(message);
        case LowLevelRequestType::GetLeaderboardInfos: return objectFromJson<GetLeaderboardInfosResponse>(message);
        case LowLevelRequestType::GetLeaderboardData: return objectFromJson<GetLeaderboardDataResponse>(message);
        case LowLevelRequestType::Ping: return objectFromJson<PingResponse>(message);
        // Chat is listed so that a stray answer leaves a log line of its own instead of passing as
        // an unknown code.
        case LowLevelRequestType::Chat: Log::e("Received Chat response (it should come as notification)"); return nullptr;
    }
    return nullptr;
}

// A low-level answer by its "code"; a missing or non-integer code gives null, an unknown one is a
// failure.
std::shared_ptr<NetObject> parsePluginLLResponse(const JsonValue& message) {
    const JsonValue* code = message.get("code");
    if (!code || !code->isLong()) return nullptr;
    const int64_t id = code->asLong();
    // Checked before the cast, which would wrap: 4294967297 would become 1 and could pass for a
    // real code.
    if (id < INT32_MIN || id > INT32_MAX) doz::utils::throwIllegalArgumentException(std::to_string(id));
    return parsePluginLLResponse(enums::fromId<LowLevelRequestType>(static_cast<int32_t>(id)), message);
}

}  // namespace

std::shared_ptr<NetObject> PluginConnectionParser::parse(const JsonValue* message) {
    if (!message) return nullptr;
    if (std::shared_ptr<packets::PlatformNotification> notification = packets::ServerNotificationParser::parse(message)) {
        return notification;
    }
    const JsonValue* request = message->get("request");
    // Without the "status" test, a request that carries the same "request" number would be read as
    // an answer.
    if (!request || !message->has("status") || !request->isLong()) return nullptr;
    const int64_t id = request->asLong();
    // The range test comes first here too: 4294967296 would narrow to 0 and be taken for an
    // announce answer. Unlike an unknown "code", an unknown "request" gives null without a log
    // line.
    const std::optional<PluginRequestType> type =
        id >= INT32_MIN && id <= INT32_MAX ? doz::utils::enumFromId<PluginRequestType>(static_cast<int32_t>(id)) : std::nullopt;
    if (!type) return nullptr;
    // Catches the out-of-range and unknown codes of the low-level branch as well as failed reads,
    // so one bad answer costs only itself.
    try {
        switch (*type) {
            case PluginRequestType::Announce: return objectFromJson<AnnounceResponse>(*message);
            case PluginRequestType::LowLevel: return parsePluginLLResponse(*message);
        }
    } catch (const std::exception& e) {
        Log::e(std::string("PluginConnectionParser. Message dropped: ") + e.what());
    }
    return nullptr;
}

std::shared_ptr<NetObject> PluginConnectionParser::parse(std::span<const uint8_t> data) {
    // The tree dies when this function returns, so a message must not keep pointers into it. Bytes
    // that gave no tree arrive as null at the other overload's first check.
    const std::unique_ptr<JsonValue> root = common::Utility::byteArrayToJson(data);
    return parse(root.get());
}

}  // namespace nubo::core::plugin
