#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "nubo/core/p2p/P2PMessage.h"
#include "nubo/zindo/enums/ZindoVariation.h"

namespace nubo::core::packets {
class NetObject;
}
namespace nubo::zindo::notifications {
class ZindoNetNotification;
class GameStartedNotification;
class DiceRolledNotification;
class DieHeldNotification;
class DieUnheldNotification;
class CombinationPickedNotification;
class PlayerLeftNotification;
class PlayerDisconnectedNotification;
}  // namespace nubo::zindo::notifications

namespace nubo::core::p2p {

namespace p2pjson {
/// Writes `"notification":{...}` as the game-server channel writes it; nothing when absent.
void appendNotification(std::string& out, const zindo::notifications::ZindoNetNotification* notification);
/// The notification under "notification" read by the game-server channel's parser; logs
/// "No notification!" when the key is missing and gives null.
std::shared_ptr<packets::NetObject> readNotification(const doz::utils::JsonValue& value);
/// Logs "Invalid notification!" when a notification was there but of another kind.
void reportWrongNotification(bool present);
}  // namespace p2pjson

/// Sent by each side once a link is connected: the path's origin identifies the phone.
class IdentMessage : public P2PMessage {
public:
    IdentMessage() : P2PMessage(Type::IdentMessage) {}
};

/// A challenge to play, with the rule variant the challenger proposes.
class ChallengeRequest : public P2PMessage {
public:
    ChallengeRequest() : P2PMessage(Type::ChallengeRequest) {}
    std::optional<zindo::enums::ZindoVariation> variation;

protected:
    void writeBody(std::string& out) const override;
    void readBody(const doz::utils::JsonValue& value) override;
};

/// The challenged phone's answer.
class ChallengeResponse : public P2PMessage {
public:
    using Answer = ChallengeResponseAnswer;
    ChallengeResponse() : P2PMessage(Type::ChallengeResponse) {}
    std::optional<Answer> answer;

protected:
    void writeBody(std::string& out) const override;
    void readBody(const doz::utils::JsonValue& value) override;
};

/// The host's proposal of a game: the session id and every seat with its device.
class ReadyToStartRequest : public P2PMessage {
public:
    /// One seat: the player id and the device that seats the player.
    class PlayerInfo {
    public:
        int64_t id = 0;
        std::optional<P2PNode> node;

        /// `{"id":...,"node":...}`; an absent node is null.
        void write(std::string& out) const;
        /// A missing or null id reads as 0, a missing or null node as absent; fails (throws) on a
        /// value that is no object, an id that is no integer and a node that cannot be read.
        void read(const doz::utils::JsonValue& value);
    };
    /// More seats than any game has are refused when read.
    static constexpr size_t MAX_PLAYERS = 8;

    ReadyToStartRequest() : P2PMessage(Type::ReadyToStartRequest) {}
    std::optional<std::string> gsid;
    std::optional<std::vector<PlayerInfo>> players;

protected:
    void writeBody(std::string& out) const override;
    void readBody(const doz::utils::JsonValue& value) override;
};

/// A guest's answer to the proposal: true when it starts the game.
class ReadyToStartResponse : public P2PMessage {
public:
    ReadyToStartResponse() : P2PMessage(Type::ReadyToStartResponse) {}
    std::optional<std::string> gsid;
    bool result = false;

protected:
    void writeBody(std::string& out) const override;
    void readBody(const doz::utils::JsonValue& value) override;
};

/// A player's wish for a rematch, with the session id of the next game.
class RematchMessage : public P2PMessage {
public:
    RematchMessage() : P2PMessage(Type::RematchMessage) {}
    std::optional<std::string> gsid;

protected:
    void writeBody(std::string& out) const override;
    void readBody(const doz::utils::JsonValue& value) override;
};

bool p2pHasNotificationKey(const doz::utils::JsonValue& value);

/// A message that carries one game notification of class N under "notification".
template <class N, P2PMessageType T>
class P2PNotificationMessage : public P2PMessage {
public:
    P2PNotificationMessage() : P2PMessage(T) {}
    std::shared_ptr<N> notification;

protected:
    void writeBody(std::string& out) const override { p2pjson::appendNotification(out, notification.get()); }
    void readBody(const doz::utils::JsonValue& value) override {
        const std::shared_ptr<packets::NetObject> read = p2pjson::readNotification(value);
        notification = std::dynamic_pointer_cast<N>(read);
        if (notification == nullptr) p2pjson::reportWrongNotification(p2pHasNotificationKey(value));
    }
};

class GameStartedMessage
    : public P2PNotificationMessage<zindo::notifications::GameStartedNotification, P2PMessageType::GameStartedMessage> {};
class DiceRolledMessage
    : public P2PNotificationMessage<zindo::notifications::DiceRolledNotification, P2PMessageType::DiceRolledMessage> {};
class DieHeldMessage
    : public P2PNotificationMessage<zindo::notifications::DieHeldNotification, P2PMessageType::DieHeldMessage> {};
class DieUnheldMessage
    : public P2PNotificationMessage<zindo::notifications::DieUnheldNotification, P2PMessageType::DieUnheldMessage> {};
class CombinationPickedMessage
    : public P2PNotificationMessage<zindo::notifications::CombinationPickedNotification,
                                    P2PMessageType::CombinationPickedMessage> {};
class PlayerLeftMessage
    : public P2PNotificationMessage<zindo::notifications::PlayerLeftNotification, P2PMessageType::PlayerLeftMessage> {};

/// A player whose phone dropped out of the session gsid.
class PlayerDisconnectedMessage : public P2PMessage {
public:
    PlayerDisconnectedMessage() : P2PMessage(Type::PlayerDisconnectedMessage) {}
    std::optional<std::string> gsid;
    std::shared_ptr<zindo::notifications::PlayerDisconnectedNotification> notification;

protected:
    void writeBody(std::string& out) const override;
    void readBody(const doz::utils::JsonValue& value) override;
};

/// Turns received JSON into the record of its "msg_type". Any failure gives null, without a log
/// line of its own; validity is the connection's to check.
class P2PMessageParser {
public:
    P2PMessageParser() = delete;
    static std::shared_ptr<P2PMessage> parse(const doz::utils::JsonValue* value);
};

}  // namespace nubo::core::p2p
