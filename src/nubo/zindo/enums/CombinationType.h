#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "doz/utils/Enums.h"

namespace nubo::zindo::enums {

/// The 21 score-sheet combinations. The ids (ordinal + 1) are the combination ids of the rules
/// data, of picks and of bonus definitions, so they never change. `Ones` to `Sixes` (ids 1 to 6)
/// are the upper section the rules treat specially.
enum class CombinationType {
    Ones,
    Twos,
    Threes,
    Fours,
    Fives,
    Sixes,
    OnePair,
    TwoPairs,
    ThreePairs,
    ThreeOfAKind,
    FourOfAKind,
    FiveOfAKind,
    SmallStraight,
    LargeStraight,
    FullStraight,
    House,
    Castle,
    Tower,
    Zindo,
    MaxiZindo,
    Chance
};

/// Whether the combination is one of `Ones` to `Sixes`.
constexpr bool isUpperSection(CombinationType type) { return type <= CombinationType::Sixes; }

/// The face value an upper-section combination counts (1 for `Ones` to 6 for `Sixes`).
constexpr int32_t upperSectionValue(CombinationType type) { return static_cast<int32_t>(type) + 1; }

}  // namespace nubo::zindo::enums

template <>
struct doz::utils::EnumTraits<nubo::zindo::enums::CombinationType> {
    static constexpr std::string_view typeName = "CombinationType";
    static constexpr std::array<std::string_view, 21> names{
        "Ones",          "Twos",          "Threes",       "Fours",        "Fives",       "Sixes",     "OnePair",
        "TwoPairs",      "ThreePairs",    "ThreeOfAKind", "FourOfAKind",  "FiveOfAKind", "SmallStraight",
        "LargeStraight", "FullStraight",  "House",        "Castle",       "Tower",       "Zindo",     "MaxiZindo",
        "Chance"};
    static constexpr std::array<int32_t, 21> ids{1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11,
                                                 12, 13, 14, 15, 16, 17, 18, 19, 20, 21};
};
