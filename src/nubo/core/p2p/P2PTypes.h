#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "doz/utils/Enums.h"

namespace nubo::core::p2p {

/// The kind of transport behind an adapter; travels as its id in path nodes.
enum class P2PAdapterType { Bluetooth };

/// The kind of a nearby message; travels as its id under "msg_type".
enum class P2PMessageType {
    IdentMessage,
    ChallengeRequest,
    ChallengeResponse,
    ReadyToStartRequest,
    ReadyToStartResponse,
    RematchMessage,
    GameStartedMessage,
    DiceRolledMessage,
    DieHeldMessage,
    DieUnheldMessage,
    CombinationPickedMessage,
    PlayerLeftMessage,
    PlayerDisconnectedMessage
};

/// The answer to a challenge.
enum class ChallengeResponseAnswer { Accept, Decline };

/// Messages of these kinds are flooded through the mesh by the game; the others (identification,
/// challenge and the ready-to-start request) only travel over one link.
constexpr bool isFloodedMessageType(P2PMessageType type) {
    return type != P2PMessageType::IdentMessage && type != P2PMessageType::ChallengeRequest &&
           type != P2PMessageType::ChallengeResponse && type != P2PMessageType::ReadyToStartRequest;
}

}  // namespace nubo::core::p2p

template <>
struct doz::utils::EnumTraits<nubo::core::p2p::P2PAdapterType> {
    static constexpr std::string_view typeName = "P2PAdapter$Type";
    static constexpr std::array<std::string_view, 1> names{"Bluetooth"};
    static constexpr std::array<int32_t, 1> ids{1};
};

template <>
struct doz::utils::EnumTraits<nubo::core::p2p::P2PMessageType> {
    static constexpr std::string_view typeName = "P2PMessage$Type";
    static constexpr std::array<std::string_view, 13> names{
        "IdentMessage",      "ChallengeRequest", "ChallengeResponse",        "ReadyToStartRequest",
        "ReadyToStartResponse", "RematchMessage", "GameStartedMessage",      "DiceRolledMessage",
        "DieHeldMessage",    "DieUnheldMessage", "CombinationPickedMessage", "PlayerLeftMessage",
        "PlayerDisconnectedMessage"};
    static constexpr std::array<int32_t, 13> ids{1, 2, 3, 4, 5, 6, 20, 21, 22, 23, 24, 25, 26};
};

template <>
struct doz::utils::EnumTraits<nubo::core::p2p::ChallengeResponseAnswer> {
    static constexpr std::string_view typeName = "ChallengeResponse$Answer";
    static constexpr std::array<std::string_view, 2> names{"Accept", "Decline"};
    static constexpr std::array<int32_t, 2> ids{1, 2};
};
