/*
 * Writes the bodies of the nearby messages as JSON and reads them back, key for key. Each
 * writeBody only appends its members to an object that its caller opens and closes, while the
 * matching readBody takes the same keys from the whole parsed message. Incoming data enters at the
 * parser at the end, which picks the record by number, lets it fill itself and turns a
 * std::exception thrown on the way into null. Notifications break that pattern: one that is
 * missing or of the wrong kind is logged and left null, and the message survives.
 */
#include "nubo/core/p2p/P2PMessages.h"

#include <stdexcept>

#include "doz/utils/JsonValue.h"
#include "nubo/core/logger/Log.h"
#include "nubo/zindo/common/ZindoConnectionParser.h"
#include "nubo/zindo/notifications/CombinationPickedNotification.h"
#include "nubo/zindo/notifications/DiceRolledNotification.h"
#include "nubo/zindo/notifications/DieHeldNotification.h"
#include "nubo/zindo/notifications/DieUnheldNotification.h"
#include "nubo/zindo/notifications/GameStartedNotification.h"
#include "nubo/zindo/notifications/PlayerDisconnectedNotification.h"
#include "nubo/zindo/notifications/PlayerLeftNotification.h"

namespace nubo::core::p2p {

using doz::utils::JsonValue;
using logger::Log;

namespace p2pjson {

// A null pointer writes no key at all, not a JSON null, so the receiver takes the missing-key
// branch of readNotification. The notification's own JSON goes in unquoted, as a nested object.
void appendNotification(std::string& out, const zindo::notifications::ZindoNetNotification* notification) {
    if (notification == nullptr) return;
    appendKey(out, "notification");
    out += notification->toJson();
}

// Gives null in two ways that callers must tell apart: a missing key is logged here, while a value
// that is no object is returned silently and left for reportWrongNotification.
std::shared_ptr<packets::NetObject> readNotification(const JsonValue& value) {
    const JsonValue* member = value.get("notification");
    if (member == nullptr) {
        Log::e("No notification!");
        return nullptr;
    }
    if (!member->isObject()) return nullptr;
    return zindo::common::ZindoConnectionParser::parse(member);
}

// With present false the missing key has already been logged by readNotification, so a second line
// is held back.
void reportWrongNotification(bool present) {
    if (present) Log::e("Invalid notification!");
}

}  // namespace p2pjson

// Looks only at whether the key is there, not at its value. It sits outside the unnamed namespace
// because the message template in the header calls it too.
bool p2pHasNotificationKey(const JsonValue& value) { return value.get("notification") != nullptr; }

namespace {

void p2pAppendGsid(std::string& out, const std::optional<std::string>& gsid) { p2pjson::appendOptionalText(out, "gsid", gsid); }

}  // namespace

void ChallengeRequest::writeBody(std::string& out) const {
    p2pjson::appendKey(out, "variation");
    out += variation ? std::to_string(doz::utils::enumId(*variation)) : "null";
}

void ChallengeRequest::readBody(const JsonValue& value) {
    variation = doz::utils::enumOfId<zindo::enums::ZindoVariation>(
        static_cast<int32_t>(p2pjson::readRequiredInteger(value, "variation")));
}

void ChallengeResponse::writeBody(std::string& out) const {
    p2pjson::appendKey(out, "answer");
    // The id travels, not the enum's position: Accept is written as 1 and Decline as 2.
    out += answer ? std::to_string(doz::utils::enumId(*answer)) : "null";
}

void ChallengeResponse::readBody(const JsonValue& value) {
    // The integer is required, so the null that writeBody puts out for an absent answer does not
    // read back as absent: it throws, and the parser drops the message.
    answer = doz::utils::enumOfId<ChallengeResponseAnswer>(static_cast<int32_t>(p2pjson::readRequiredInteger(value, "answer")));
}

void ReadyToStartRequest::PlayerInfo::write(std::string& out) const {
    out += "{\"id\":" + std::to_string(id) + ",\"node\":";
    if (node) {
        node->write(out);
    } else {
        out += "null";
    }
    out += '}';
}

void ReadyToStartRequest::PlayerInfo::read(const JsonValue& value) {
    if (!value.isObject()) throw std::invalid_argument("Player is no object");
    id = 0;
    const JsonValue* member = value.get("id");
    if (member != nullptr && !member->isNull()) {
        if (!member->isLong()) throw std::invalid_argument("Player id is no integer");
        id = member->asLong();
    }
    node.reset();
    const JsonValue* found = value.get("node");
    if (found != nullptr && !found->isNull()) {
        node.emplace();
        node->read(*found);
    }
}

void ReadyToStartRequest::writeBody(std::string& out) const {
    p2pAppendGsid(out, gsid);
    p2pjson::appendKey(out, "players");
    // An absent list becomes null and an empty one []; readBody keeps the two apart.
    if (!players) {
        out += "null";
        return;
    }
    out += '[';
    for (const auto& player : *players) {
        // The text ends in '[' only before the first player, since each written player ends in
        // '}'. Two players thus give [{...},{...}] without a counter.
        if (out.back() != '[') out += ',';
        player.write(out);
    }
    out += ']';
}

void ReadyToStartRequest::readBody(const JsonValue& value) {
    gsid = p2pjson::readOptionalText(value, "gsid");
    players.reset();
    const JsonValue* list = value.get("players");
    if (list == nullptr || list->isNull()) return;
    if (!list->isArray()) throw std::invalid_argument("Players is no array");
    // Checked before any player is read, so an oversized list costs no work: 8 entries pass, 9
    // throw.
    if (static_cast<size_t>(list->size()) > MAX_PLAYERS) throw std::invalid_argument("Too many players");
    players.emplace();
    for (int32_t i = 0; i < list->size(); ++i) {
        PlayerInfo info;
        // One unreadable player throws out of the loop and so fails the whole request; no
        // shortened list is delivered.
        info.read(list->require(i));
        players->push_back(std::move(info));
    }
}

void ReadyToStartResponse::writeBody(std::string& out) const {
    p2pAppendGsid(out, gsid);
    p2pjson::appendKey(out, "result");
    out += result ? "true" : "false";
}

void ReadyToStartResponse::readBody(const JsonValue& value) {
    gsid = p2pjson::readOptionalText(value, "gsid");
    const JsonValue* member = value.get("result");
    // Stricter than gsid, which may be missing: without a real boolean the message fails, rather
    // than leaving the default false to pass for a refusal.
    if (member == nullptr || !member->isBoolean()) throw std::invalid_argument("No result");
    result = member->asBoolean();
}

void RematchMessage::writeBody(std::string& out) const { p2pAppendGsid(out, gsid); }

void RematchMessage::readBody(const JsonValue& value) { gsid = p2pjson::readOptionalText(value, "gsid"); }

void PlayerDisconnectedMessage::writeBody(std::string& out) const {
    p2pAppendGsid(out, gsid);
    p2pjson::appendNotification(out, notification.get());
}

void PlayerDisconnectedMessage::readBody(const JsonValue& value) {
    gsid = p2pjson::readOptionalText(value, "gsid");
    const std::shared_ptr<packets::NetObject> read = p2pjson::readNotification(value);
    // The cast gives null both for a null pointer and for a notification of another class. Neither
    // throws, so whoever uses the message must expect a null notification.
    notification = std::dynamic_pointer_cast<zindo::notifications::PlayerDisconnectedNotification>(read);
    if (notification == nullptr) p2pjson::reportWrongNotification(p2pHasNotificationKey(value));
}

namespace {

// The switch has no default: a kind added to the enum without a case here falls through to null,
// and the parser then drops its messages.
std::shared_ptr<P2PMessage> p2pCreateRecord(P2PMessageType type) {
    switch (type) {
        case P2PMessageType::IdentMessage: return std::make_shared<IdentMessage>();
        case P2PMessageType::ChallengeRequest: return std::make_shared<ChallengeRequest>();
        case P2PMessageType::ChallengeResponse: return std::make_shared<ChallengeResponse>();
        case P2PMessageType::ReadyToStartRequest: return std::make_shared<ReadyToStartRequest>();
        case P2PMessageType::ReadyToStartResponse: return std::make_shared<ReadyToStartResponse>();
        case P2PMessageType::RematchMessage: return std::make_shared<RematchMessage>();
        case P2PMessageType::GameStartedMessage: return std::make_shared<GameStartedMessage>();
        case P2PMessageType::DiceRolledMessage: return std::make_shared<DiceRolledMessage>();
        case P2PMessageType::DieHeldMessage: return std::make_shared<DieHeldMessage>();
        case P2PMessageType::DieUnheldMessage: return std::make_shared<DieUnheldMessage>();
        case P2PMessageType::CombinationPickedMessage: return std::make_shared<CombinationPickedMessage>();
        case P2PMessageType::PlayerLeftMessage: return std::make_shared<PlayerLeftMessage>();
        case P2PMessageType::PlayerDisconnectedMessage: return std::make_shared<PlayerDisconnectedMessage>();
    }
    return nullptr;
}

}  // namespace

std::shared_ptr<P2PMessage> P2PMessageParser::parse(const JsonValue* value) {
    if (value == nullptr || !value->isObject()) return nullptr;
    try {
        // Inside the try because a missing or non-integral msg_type throws. The number is an id,
        // not a position: 6 is RematchMessage, and the next kind, GameStartedMessage, is 20.
        const auto type = doz::utils::enumOfId<P2PMessageType>(
            static_cast<int32_t>(p2pjson::readRequiredInteger(*value, "msg_type")));
        std::shared_ptr<P2PMessage> message = p2pCreateRecord(type);
        if (message != nullptr) message->read(*value);
        return message;
    } catch (const std::exception&) {
        return nullptr;
    }
}

}  // namespace nubo::core::p2p
