#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "doz/utils/JavaNumbers.h"
#include "doz/utils/Json.h"

// Reading rules shared by the game protocol's records: required members, numbers that travel as
// their decimal text, and optional integers.
namespace nubo::zindo::common {

/// A member the record cannot do without (its numbers and booleans): a missing member or a JSON
/// null fails the whole read with SerializationException "Missing value: " + the name; a value
/// the mapper cannot convert fails as the mapper does.
template <typename T>
T readRequired(doz::utils::Json& json, std::string_view name, const doz::utils::JsonValue& data) {
    const doz::utils::JsonValue* member = data.get(name);
    if (member == nullptr || member->isNull()) {
        throw doz::utils::SerializationException("Missing value: " + std::string(name));
    }
    return json.readValue<T>(member);
}

/// A required integer written as its decimal text (a number is taken as its text): text that is
/// not an optional sign and decimal digits within I's range fails the read.
template <typename I>
I readDecimalText(doz::utils::Json& json, std::string_view name, const doz::utils::JsonValue& data) {
    const std::string text = readRequired<std::string>(json, name, data);
    const std::optional<int64_t> value = doz::utils::parseLong(text);
    if (!value || *value < std::numeric_limits<I>::min() || *value > std::numeric_limits<I>::max()) {
        throw doz::utils::SerializationException("Not a decimal number: " + std::string(name));
    }
    return static_cast<I>(*value);
}

/// An optional 32-bit integer: set only when the member holds an integral JSON number in range;
/// anything else (absent, null, text, a fraction) reads as nullopt.
inline std::optional<int32_t> readOptionalInt(std::string_view name, const doz::utils::JsonValue& data) {
    const doz::utils::JsonValue* member = data.get(name);
    if (member == nullptr || !member->isLong()) return std::nullopt;
    const int64_t value = member->asLong();
    if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) return std::nullopt;
    return static_cast<int32_t>(value);
}

}  // namespace nubo::zindo::common
