#pragma once

// The wire-id lookups every enumeration of the platform library shares: only the id travels,
// never the ordinal.

#include <cstdint>
#include <optional>
#include <string_view>

#include "doz/utils/Enums.h"

namespace nubo::core::enums {

/// Raises IllegalArgumentException whose message is the id in decimal ("99", "-2").
[[noreturn]] void throwUnknownId(int32_t id);
/// Raises IllegalArgumentException whose message is the text itself ("03").
[[noreturn]] void throwUnknownIdText(std::string_view text);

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
/// "02", " 2" and "2.0" find nothing); any other text fails as throwUnknownIdText does.
template <doz::utils::WireEnum E>
E fromNumberAsString(std::string_view text) {
    if (const auto found = doz::utils::enumFromIdText<E>(text)) return *found;
    throwUnknownIdText(text);
}

/// As above, with the fallback (which may be none) for an absent text and for a text that
/// matches no id.
template <doz::utils::WireEnum E>
std::optional<E> fromNumberAsString(std::optional<std::string_view> text, std::optional<E> fallback) {
    if (!text) return fallback;
    if (const auto found = doz::utils::enumFromIdText<E>(*text)) return found;
    return fallback;
}

}  // namespace nubo::core::enums
