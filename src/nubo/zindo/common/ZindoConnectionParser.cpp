/*
 * Picks a class for an incoming JSON message by its numeric type id and lets a new object of that
 * class read the message. parse tries the plugin parser, then parseResponse, then
 * parseNotification, and the first object wins. Both helpers turn the id into an enumeration
 * value, use its ordinal as the row of a constant table of factories, and pass the chosen factory
 * to read. When they give no object, they share one Dropped record, from which parse writes at
 * most one warning.
 */
#include "nubo/zindo/common/ZindoConnectionParser.h"

#include <cstdint>
#include <string>

#include "doz/utils/Json.h"
#include "nubo/core/enums/WireIds.h"
#include "nubo/core/logger/Log.h"
#include "nubo/core/plugin/PluginConnectionParser.h"
#include "nubo/zindo/enums/ZindoNetResponseType.h"
#include "nubo/zindo/messages/GameDataResponse.h"
#include "nubo/zindo/messages/GameStateResponse.h"
#include "nubo/zindo/messages/GetPluginVersionResponse.h"
#include "nubo/zindo/messages/HoldDiceResponse.h"
#include "nubo/zindo/messages/LeaveAsyncGameResponse.h"
#include "nubo/zindo/messages/LeaveGameResponse.h"
#include "nubo/zindo/messages/PickCombinationResponse.h"
#include "nubo/zindo/messages/ReadyToAsyncGameResponse.h"
#include "nubo/zindo/messages/ReadyToStartResponse.h"
#include "nubo/zindo/messages/RollDiceResponse.h"
#include "nubo/zindo/messages/SearchPlayersResponse.h"
#include "nubo/zindo/messages/StartGameResponse.h"
#include "nubo/zindo/messages/TimerInfoResponse.h"
#include "nubo/zindo/messages/UnholdDiceResponse.h"
#include "nubo/zindo/messages/VirtualMoneyBalanceResponse.h"
#include "nubo/zindo/notifications/ActionTimeoutNotification.h"
#include "nubo/zindo/notifications/BonusNotification.h"
#include "nubo/zindo/notifications/CombinationPickedNotification.h"
#include "nubo/zindo/notifications/DiceRolledNotification.h"
#include "nubo/zindo/notifications/DieHeldNotification.h"
#include "nubo/zindo/notifications/DieUnheldNotification.h"
#include "nubo/zindo/notifications/GameFinishedNotification.h"
#include "nubo/zindo/notifications/GameIdleTimeoutNotification.h"
#include "nubo/zindo/notifications/GameStartedNotification.h"
#include "nubo/zindo/notifications/MatchCanceledNotification.h"
#include "nubo/zindo/notifications/PlayerConnectedNotification.h"
#include "nubo/zindo/notifications/PlayerDisconnectedNotification.h"
#include "nubo/zindo/notifications/PlayerJoinedNotification.h"
#include "nubo/zindo/notifications/PlayerLeftNotification.h"
#include "nubo/zindo/notifications/ReconnectTimeoutNotification.h"

namespace nubo::zindo::common {

using core::logger::Log;
using core::packets::NetObject;
using doz::utils::JsonValue;
using enums::ZindoNetNotificationType;
using enums::ZindoNetResponseType;

namespace {

using namespace messages;
using namespace notifications;

// Gives the message classes one common function signature, so that plain function pointers can
// fill the constant tables below.
template <typename T>
std::shared_ptr<NetObject> make() {
    return std::make_shared<T>();
}

// One row per type, in the order of the type enumerations; null where no class is read.
using Maker = std::shared_ptr<NetObject> (*)();

// Rows are found by ordinal, not by wire id, because the ids have gaps: VirtualMoneyBalance has id
// 16 but ordinal 9, so its factory stands in row 9. A new type needs its row at the same position
// as in the enumeration.
constexpr Maker responses[] = {
    nullptr,  // Announce: the plugin parser's
    &make<GameDataResponse>,
    &make<StartGameResponse>,
    &make<LeaveGameResponse>,
    &make<RollDiceResponse>,
    &make<PickCombinationResponse>,
    &make<HoldDiceResponse>,
    &make<UnholdDiceResponse>,
    &make<ReadyToStartResponse>,
    &make<VirtualMoneyBalanceResponse>,
    &make<GameStateResponse>,
    &make<GetPluginVersionResponse>,
    &make<TimerInfoResponse>,
    &make<SearchPlayersResponse>,
    &make<LeaveAsyncGameResponse>,
    &make<ReadyToAsyncGameResponse>,
    nullptr,  // ServerNotification: the plugin parser's
};
// Compares the counts only. Two swapped rows would still compile and read messages into the wrong
// class.
static_assert(std::size(responses) == static_cast<size_t>(doz::utils::enumCount<ZindoNetResponseType>()), "one row per type");

// This table has no null rows, and parseNotification calls the factory without testing it, so a
// type without a class would need a check there first.
constexpr Maker notifications[] = {
    &make<PlayerJoinedNotification>,
    &make<PlayerLeftNotification>,
    &make<GameStartedNotification>,
    &make<DiceRolledNotification>,
    &make<CombinationPickedNotification>,
    &make<GameFinishedNotification>,
    &make<DieHeldNotification>,
    &make<DieUnheldNotification>,
    &make<MatchCanceledNotification>,
    &make<GameIdleTimeoutNotification>,
    &make<ActionTimeoutNotification>,
    &make<ReconnectTimeoutNotification>,
    &make<PlayerDisconnectedNotification>,
    &make<PlayerConnectedNotification>,
    &make<BonusNotification>,
};
static_assert(std::size(notifications) == static_cast<size_t>(doz::utils::enumCount<ZindoNetNotificationType>()), "one row per type");

// The member's id when it is an integer number (no fraction, no exponent, not text).
std::optional<int64_t> integerId(const JsonValue& message, std::string_view name) {
    const JsonValue* member = message.get(name);
    if (!member || !member->isLong()) return std::nullopt;
    return member->asLong();
}

// The type of that id: an id beyond 32 bits names none (never the type of its low bits).
template <typename Type>
std::optional<Type> typeOfId(int64_t id) {
    // Must come before the cast: 4294967298 is 2^32 + 2, and its low 32 bits alone would pass for
    // id 2, StartGame.
    if (id < INT32_MIN || id > INT32_MAX) return std::nullopt;
    return doz::utils::enumFromId<Type>(static_cast<int32_t>(id));
}

// Exceptions from the object's own read pass through to the caller, which catches them. The partly
// filled object is released on the way, so callers only ever get one whose read finished.
std::shared_ptr<NetObject> read(Maker maker, const JsonValue& message) {
    std::shared_ptr<NetObject> object = maker();
    doz::utils::Json json;
    object->read(json, message);
    return object;
}

// Why a message gave no object; empty when the reason was logged already.
struct Dropped {
    // This default stays when neither helper gets as far as a type id, for example for a message
    // without "status" and "notification".
    std::string reason = "no game message type";
};

std::shared_ptr<NetObject> parseResponse(const JsonValue& message, Dropped& dropped) {
    // Only the presence of "status" counts here; its value is left to the message class. Without
    // it, a "request" id alone does not make the message an answer.
    if (!message.has("status")) return nullptr;
    const std::optional<int64_t> id = integerId(message, "request");
    if (!id) return nullptr;
    const std::optional<ZindoNetResponseType> type = typeOfId<ZindoNetResponseType>(*id);
    if (!type) {
        dropped.reason = "unknown response type " + std::to_string(*id);
        return nullptr;
    }
    // The ordinal of a known type is always a valid row, since the table has one row per type. Id
    // 255, for instance, has ordinal 16, the last of the 17 rows.
    const Maker maker = responses[static_cast<size_t>(doz::utils::ordinal(*type))];
    // Reached for Announce and ServerNotification when the plugin parser returned no object for
    // the message.
    if (!maker) {
        const std::string name(doz::utils::enumName(*type));
        Log::e("Got " + name + ". Expected to be handled by PluginConnectionParser!");
        Log::e("Unhandled response. Type: " + name);
        // The two error lines already tell the cause, so the empty reason keeps parse from adding
        // a warning. parseNotification may still set a new one.
        dropped.reason.clear();
        return nullptr;
    }
    try {
        return read(maker, message);
    } catch (const std::exception& e) {
        // A failed read is not final: parse goes on to try the message as a notification, and this
        // reason is logged only if that attempt neither succeeds nor replaces it.
        dropped.reason = e.what();
        return nullptr;
    }
}

std::shared_ptr<NetObject> parseNotification(const JsonValue& message, Dropped& dropped) {
    // Leaving without touching dropped keeps the reason parseResponse may have stored, so the
    // warning names the failed answer.
    const std::optional<int64_t> id = integerId(message, "notification");
    if (!id) return nullptr;
    const std::optional<ZindoNetNotificationType> type = typeOfId<ZindoNetNotificationType>(*id);
    if (!type) {
        dropped.reason = "unknown notification type " + std::to_string(*id);
        return nullptr;
    }
    try {
        return read(notifications[static_cast<size_t>(doz::utils::ordinal(*type))], message);
    } catch (const std::exception& e) {
        dropped.reason = e.what();
        return nullptr;
    }
}

}  // namespace

std::shared_ptr<NetObject> ZindoConnectionParser::parse(const JsonValue* message) {
    if (!message) return nullptr;
    // The plugin parser has to run first, because the response table has no factory for the types
    // that belong to it.
    if (std::shared_ptr<NetObject> plugin = core::plugin::PluginConnectionParser::parse(message)) return plugin;
    Dropped dropped;
    if (std::shared_ptr<NetObject> response = parseResponse(*message, dropped)) return response;
    // A message with "request" 99, a "status" and "notification" 3 gets here with an unknown
    // response type and is then read as DiceRolled.
    if (std::shared_ptr<NetObject> notification = parseNotification(*message, dropped)) return notification;
    if (!dropped.reason.empty()) Log::w("ZindoConnectionParser. Message dropped: " + dropped.reason);
    return nullptr;
}

}  // namespace nubo::zindo::common
