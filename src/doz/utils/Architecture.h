#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "doz/utils/Enums.h"

namespace doz::utils {

/// A processor family: `Architecture::ARM` and the other constants convert to and from it, and
/// the nested `Bitness` is the word width.
class Architecture {
public:
    enum Value : int32_t { x86, ARM, RISCV, LOONGARCH };
    enum class Bitness : int32_t { _32, _64, _128 };

    constexpr Architecture(Value value) : value(value) {}
    constexpr operator Value() const { return value; }

    /// The constant's name ("x86", "ARM", ...).
    constexpr std::string_view name() const;

    /// Empty for x86, else the name in lower case ("arm", "riscv", "loongarch").
    constexpr std::string_view toSuffix() const {
        switch (value) {
            case ARM: return "arm";
            case RISCV: return "riscv";
            case LOONGARCH: return "loongarch";
            default: return "";
        }
    }

private:
    Value value;
};

/// Empty for _32, else the name without its underscore ("64", "128").
constexpr std::string_view toSuffix(Architecture::Bitness bitness) {
    switch (bitness) {
        case Architecture::Bitness::_64: return "64";
        case Architecture::Bitness::_128: return "128";
        default: return "";
    }
}

}  // namespace doz::utils

template <>
struct doz::utils::EnumTraits<doz::utils::Architecture::Value> {
    static constexpr std::string_view typeName = "Architecture";
    static constexpr std::array<std::string_view, 4> names{"x86", "ARM", "RISCV", "LOONGARCH"};
};

template <>
struct doz::utils::EnumTraits<doz::utils::Architecture::Bitness> {
    static constexpr std::string_view typeName = "Architecture.Bitness";
    static constexpr std::array<std::string_view, 3> names{"_32", "_64", "_128"};
};

constexpr std::string_view doz::utils::Architecture::name() const {
    return enumName(value);
}
