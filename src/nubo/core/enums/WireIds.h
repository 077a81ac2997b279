#pragma once

// The wire-id lookups every enumeration of the platform library shares: only the id travels,
// never the ordinal.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "doz/utils/Enums.h"

namespace nubo::core::enums {

/// Raises IllegalArgumentException whose message is the id in decimal ("99", "-2").
[[noreturn]] void throwUnknownId(int32_t id);

/// The constant carrying that wire id; any other id fails as throwUnknownId does.
template <doz::utils::WireEnum E>
E fromId(int32_t id) {
    if (const auto found = doz::utils::enumFromId<E>(id)) return *found;
    throwUnknownId(id);
}

/// The constant carrying that wire id, or the fallback.
template <doz::utils::WireEnum E>
E fromId(int32_t id, E fallback) {
    return doz::utils::enumFromId<E>(id).value_or(fallback);
}

/// The first constant whose id written in decimal equals the text exactly ("2" finds id 2;
/// "02", " 2" and "2.0" find nothing); nullopt when none does.
template <doz::utils::WireEnum E>
std::optional<E> fromNumberAsString(std::string_view text) {
    const auto& ids = doz::utils::EnumTraits<E>::ids;
    for (size_t i = 0; i < ids.size(); ++i) {
        if (std::to_string(ids[i]) == text) return static_cast<E>(i);
    }
    return std::nullopt;
}

}  // namespace nubo::core::enums
