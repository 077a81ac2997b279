#pragma once

// One helper for every enumeration: declaration order gives the ordinal, a traits table gives
// the names (and, for wire enums, the integer ids). An enumeration is an `enum class` plus:
//
//   template <> struct doz::utils::EnumTraits<FileType> {
//       static constexpr std::string_view typeName = "FileType";
//       static constexpr std::array<std::string_view, 5> names{"Classpath", "Internal", ...};
//       // wire enums only:
//       static constexpr std::array<int32_t, 5> ids{1, 2, ...};
//   };

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

namespace doz::utils {

// The parts that do not depend on the enumeration, out of line (Enums.cpp): each enumeration's
// lookups then compile no text building of their own.
namespace detail {
/// Fails with the invalid-argument error "No enum constant <typeName>.<name>".
[[noreturn]] void throwNoEnumConstant(std::string_view typeName, std::string_view name);
/// Fails with the invalid-argument error whose message is the id in decimal.
[[noreturn]] void throwNoEnumId(int32_t id);
/// Whether the id written in decimal is exactly the text.
bool isIdText(int32_t id, std::string_view text);
}  // namespace detail

template <typename E>
struct EnumTraits;

template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires { EnumTraits<E>::names; };

template <typename E>
concept WireEnum = NamedEnum<E> && requires { EnumTraits<E>::ids; };

template <typename E>
constexpr int32_t ordinal(E value) {
    return static_cast<int32_t>(value);
}

template <NamedEnum E>
constexpr int32_t enumCount() {
    return static_cast<int32_t>(EnumTraits<E>::names.size());
}

/// The constant's name; "" for a value outside the declared constants.
template <NamedEnum E>
constexpr std::string_view enumName(E value) {
    const auto index = static_cast<size_t>(ordinal(value));
    return index < EnumTraits<E>::names.size() ? EnumTraits<E>::names[index] : std::string_view();
}

/// A new list of the constants in declaration order.
template <NamedEnum E>
std::vector<E> enumValues() {
    std::vector<E> values;
    values.reserve(EnumTraits<E>::names.size());
    for (size_t i = 0; i < EnumTraits<E>::names.size(); ++i) values.push_back(static_cast<E>(i));
    return values;
}

/// The constant of that exact name, or nullopt.
template <NamedEnum E>
constexpr std::optional<E> enumFind(std::string_view name) {
    for (size_t i = 0; i < EnumTraits<E>::names.size(); ++i) {
        if (EnumTraits<E>::names[i] == name) return static_cast<E>(i);
    }
    return std::nullopt;
}

/// The constant of that exact name; an unknown name is an invalid-argument error.
template <NamedEnum E>
E enumValueOf(std::string_view name) {
    if (auto found = enumFind<E>(name)) return *found;
    detail::throwNoEnumConstant(EnumTraits<E>::typeName, name);
}

/// The wire id of a constant.
template <WireEnum E>
constexpr int32_t enumId(E value) {
    return EnumTraits<E>::ids[static_cast<size_t>(ordinal(value))];
}

/// The constant carrying that wire id, or nullopt for an id no constant carries.
template <WireEnum E>
constexpr std::optional<E> enumFromId(int32_t id) {
    for (size_t i = 0; i < EnumTraits<E>::ids.size(); ++i) {
        if (EnumTraits<E>::ids[i] == id) return static_cast<E>(i);
    }
    return std::nullopt;
}

/// The constant carrying that wire id; an id no constant carries is an invalid-argument error
/// whose message is the id in decimal and nothing else ("22").
template <WireEnum E>
E enumOfId(int32_t id) {
    if (auto found = enumFromId<E>(id)) return *found;
    detail::throwNoEnumId(id);
}

/// The first constant whose id, written in decimal, equals the text exactly: "2" finds id 2,
/// while "02", " 2" and "2.0" find nothing.
template <WireEnum E>
std::optional<E> enumFromIdText(std::string_view text) {
    for (size_t i = 0; i < EnumTraits<E>::ids.size(); ++i) {
        if (detail::isIdText(EnumTraits<E>::ids[i], text)) return static_cast<E>(i);
    }
    return std::nullopt;
}

}  // namespace doz::utils
