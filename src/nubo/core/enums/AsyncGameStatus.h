#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "doz/utils/Enums.h"

namespace nubo::core::enums {

/// The state of an outgoing play-and-wait challenge. Travels by its wire id.
enum class AsyncGameStatus { Canceled, Rejected, Wait, Accepted };

}  // namespace nubo::core::enums

template <>
struct doz::utils::EnumTraits<nubo::core::enums::AsyncGameStatus> {
    static constexpr std::string_view typeName = "AsyncGameStatus";
    static constexpr std::array<std::string_view, 4> names{"Canceled", "Rejected", "Wait", "Accepted"};
    static constexpr std::array<int32_t, 4> ids{0, 1, 2, 3};
};
