#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "doz/utils/Enums.h"

namespace brisora::enums {

/// The kind of a seat. The ids are stored in the training settings. The three computer kinds
/// only mark a seat as played by the computer; every computer player decides by the same rules.
enum class PlayerType { LocalHuman, LocalBotEasy, LocalBotMedium, LocalBotHard, OnlinePlayer };

/// Whether the seat is played by the computer.
constexpr bool isLocalBot(PlayerType type) {
    return type == PlayerType::LocalBotEasy || type == PlayerType::LocalBotMedium || type == PlayerType::LocalBotHard;
}

}  // namespace brisora::enums

template <>
struct doz::utils::EnumTraits<brisora::enums::PlayerType> {
    static constexpr std::string_view typeName = "PlayerType";
    static constexpr std::array<std::string_view, 5> names{"LocalHuman", "LocalBotEasy", "LocalBotMedium",
                                                           "LocalBotHard", "OnlinePlayer"};
    static constexpr std::array<int32_t, 5> ids{0, 1, 2, 3, 4};
};
