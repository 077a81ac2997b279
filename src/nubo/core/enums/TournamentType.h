#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "doz/utils/Enums.h"

namespace nubo::core::enums {

/// The sub-type of the tournament category: the envelope's "code" of tournament messages. Travels by its wire id.
enum class TournamentType { Match, Knockout };

}  // namespace nubo::core::enums

template <>
struct doz::utils::EnumTraits<nubo::core::enums::TournamentType> {
    static constexpr std::string_view typeName = "TournamentType";
    static constexpr std::array<std::string_view, 2> names{"Match", "Knockout"};
    static constexpr std::array<int32_t, 2> ids{1, 2};
};
