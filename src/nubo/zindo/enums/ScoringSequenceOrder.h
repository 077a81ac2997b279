#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "doz/utils/Enums.h"

namespace nubo::zindo::enums {

/// The order in which one score-sheet column must be filled. Game configurations, picks and
/// pick notifications carry the id; game states name the columns by their sequence number
/// (common::ScoringSequence) instead.
enum class ScoringSequenceOrder { Any, TopBottom, BottomTop };

}  // namespace nubo::zindo::enums

template <>
struct doz::utils::EnumTraits<nubo::zindo::enums::ScoringSequenceOrder> {
    static constexpr std::string_view typeName = "ScoringSequenceOrder";
    static constexpr std::array<std::string_view, 3> names{"Any", "TopBottom", "BottomTop"};
    static constexpr std::array<int32_t, 3> ids{0, 1, 2};
};
