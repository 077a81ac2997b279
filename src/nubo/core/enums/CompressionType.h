#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "doz/utils/Enums.h"

namespace doz::utils {
class JsonValue;
}

namespace nubo::core::enums {

/// How a response's payload is compressed. Unlike the other wire enumerations it travels by its
/// name ("none", "zlib") under "compression"; its id is not sent.
enum class CompressionType { none, zlib };

/// `zlib` when the text equals "zlib" ignoring letter case; `none` for any other text and for none.
CompressionType compressionTypeFromString(std::optional<std::string_view> text);

/// compressionTypeFromString of the message's "compression" member when the message exists and
/// that member is a string; `none` otherwise.
CompressionType compressionTypeFromJson(const doz::utils::JsonValue* message);

}  // namespace nubo::core::enums

template <>
struct doz::utils::EnumTraits<nubo::core::enums::CompressionType> {
    static constexpr std::string_view typeName = "CompressionType";
    static constexpr std::array<std::string_view, 2> names{"none", "zlib"};
    static constexpr std::array<int32_t, 2> ids{0, 1};
};
