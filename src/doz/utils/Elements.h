#pragma once

// How the containers compare, hash, order and print their elements. Every container goes
// through these functions, so one element type behaves the same in all of them.
//
// A class customises itself with members (all optional):
//   bool equals(const X& other) const;   int32_t hashCode() const;
//   std::string toString() const;        int compareTo(const X& other) const;
// falling back to operator== and operator<. Numbers, texts and enums follow the engine's
// number rules (JavaNumbers.h). "Null" exists only for nullable types: raw pointers,
// shared_ptr and optional; the vacated slot of any other type holds T{}.
// Pointers compare by the pointee's value when it has one (equals or ==, and a hash);
// otherwise by identity.

#include <concepts>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "doz/utils/Enums.h"
#include "doz/utils/JavaNumbers.h"
#include "doz/utils/Unicode.h"
#include "doz/utils/detail/SameBytes.h"
#include "doz/utils/detail/StringHash.h"

namespace doz::utils {

namespace elements_detail {

template <typename T> struct PointerTraits { static constexpr bool value = false; };
template <typename U> struct PointerTraits<U*> { static constexpr bool value = true; using Pointee = U; };
template <typename U> struct PointerTraits<std::shared_ptr<U>> { static constexpr bool value = true; using Pointee = U; };
template <typename U> struct PointerTraits<std::unique_ptr<U>> { static constexpr bool value = true; using Pointee = U; };

template <typename T> struct OptionalTraits { static constexpr bool value = false; };
template <typename U> struct OptionalTraits<std::optional<U>> { static constexpr bool value = true; };

template <typename T> concept HasEquals = requires(const T& a, const T& b) { { a.equals(b) } -> std::convertible_to<bool>; };
template <typename T> concept HasHashCode = requires(const T& a) { { a.hashCode() } -> std::convertible_to<int32_t>; };
template <typename T> concept HasToString = requires(const T& a) { { a.toString() } -> std::convertible_to<std::string>; };
template <typename T> concept HasCompareTo = requires(const T& a, const T& b) { { a.compareTo(b) } -> std::convertible_to<int>; };
template <typename T> concept HasStdHash = requires(const T& a) { { std::hash<T>{}(a) } -> std::convertible_to<size_t>; };

}  // namespace elements_detail

template <typename T>
concept PointerLike = elements_detail::PointerTraits<std::remove_cv_t<T>>::value && !std::is_same_v<std::remove_cv_t<T>, const char*>;

template <typename T>
concept Nullable = PointerLike<T> || elements_detail::OptionalTraits<T>::value;

/// Types compared, hashed and printed by their value.
template <typename T>
concept ValueElement = !PointerLike<T> && (elements_detail::HasEquals<T> || std::equality_comparable<T>) &&
                       (elements_detail::HasHashCode<T> || std::is_arithmetic_v<T> || std::is_enum_v<T> ||
                        std::is_same_v<T, std::string> || std::is_same_v<T, const char*> ||
                        elements_detail::HasStdHash<T> || elements_detail::OptionalTraits<T>::value);

namespace elements_detail {

template <typename T>
struct PrintableTrait : std::bool_constant<PointerLike<T> || HasToString<T> || std::is_arithmetic_v<T> || std::is_enum_v<T> ||
                                          std::is_same_v<T, std::string> || std::is_same_v<T, const char*>> {};
template <typename U>
struct PrintableTrait<std::optional<U>> : PrintableTrait<U> {};

template <typename T>
struct EquatableTrait : std::bool_constant<PointerLike<T> || std::is_same_v<T, const char*> || std::is_floating_point_v<T> ||
                                          HasEquals<T> || std::equality_comparable<T>> {};
template <typename U>
struct EquatableTrait<std::optional<U>> : EquatableTrait<U> {};

template <typename T>
struct NaturallyOrderedTrait
    : std::bool_constant<HasCompareTo<T> || requires(const T& a, const T& b) { { a < b } -> std::convertible_to<bool>; }> {};
template <typename T>
    requires PointerLike<T>
struct NaturallyOrderedTrait<T> : NaturallyOrderedTrait<std::remove_cv_t<typename PointerTraits<T>::Pointee>> {};

}  // namespace elements_detail

/// Types appendElement can write.
template <typename T>
concept Printable = elements_detail::PrintableTrait<T>::value;

/// Types elementMatches can compare: value types need equals() or ==.
template <typename T>
concept Equatable = elements_detail::EquatableTrait<T>::value;

/// Types compareElements can order: compareTo or <, through pointers to the pointee.
template <typename T>
concept NaturallyOrdered = elements_detail::NaturallyOrderedTrait<T>::value;

template <typename T>
bool isNull(const T& value) {
    if constexpr (PointerLike<T>) return value == nullptr;
    else if constexpr (elements_detail::OptionalTraits<T>::value) return !value.has_value();
    else return false;
}

/// Address of the pointee (for identity and "(this)" tests); nullptr for non-pointers.
template <typename T>
const void* addressOf(const T& value) {
    if constexpr (std::is_pointer_v<T>) return static_cast<const void*>(value);
    else if constexpr (PointerLike<T>) return static_cast<const void*>(value.get());
    else return nullptr;
}

template <typename T> int32_t elementHash(const T& value);

/// The searched value's equality applied to the element: value.equals(element).
template <typename T>
bool elementEquals(const T& value, const T& element) {
    if constexpr (PointerLike<T>) {
        using P = typename elements_detail::PointerTraits<T>::Pointee;
        if (value == nullptr || element == nullptr) return addressOf(value) == addressOf(element);
        if constexpr (ValueElement<std::remove_cv_t<P>>) return value == element || elementEquals<std::remove_cv_t<P>>(*value, *element);
        else return addressOf(value) == addressOf(element);
    } else if constexpr (std::is_same_v<T, const char*>) {
        return value == element || (value && element && std::strcmp(value, element) == 0);
    } else if constexpr (std::is_floating_point_v<T>) {
        // Boxed-number equality: by canonical bits, so NaN equals NaN and 0.0 differs from -0.0.
        if constexpr (sizeof(T) == 4) return floatToIntBits(value) == floatToIntBits(element);
        else return doubleToLongBits(double(value)) == doubleToLongBits(double(element));
    } else if constexpr (elements_detail::OptionalTraits<T>::value) {
        if (!value || !element) return value.has_value() == element.has_value();
        return elementEquals(*value, *element);
    } else if constexpr (elements_detail::HasEquals<T>) {
        return value.equals(element);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return value.size() == element.size() && detail::sameBytes(value.data(), element.data(), value.size());
    } else {
        return value == element;
    }
}

/// Identity: the same object for pointers; values have no identity beyond their value.
template <typename T>
bool elementIdentical(const T& a, const T& b) {
    if constexpr (PointerLike<T>) return addressOf(a) == addressOf(b);
    else if constexpr (std::is_same_v<T, const char*>) return a == b;
    else return elementEquals(a, b);
}

/// Compares with the identity flag of the search operations; a null value always uses identity.
template <typename T>
bool elementMatches(const T& value, const T& element, bool identity) {
    if (identity || isNull(value)) return elementIdentical(value, element);
    return elementEquals(value, element);
}

/// The element's hash code; 0 for null.
template <typename T>
int32_t elementHash(const T& value) {
    if constexpr (PointerLike<T>) {
        using P = std::remove_cv_t<typename elements_detail::PointerTraits<T>::Pointee>;
        if (value == nullptr) return 0;
        if constexpr (ValueElement<P>) return elementHash<P>(*value);
        else return hashOf(static_cast<int64_t>(reinterpret_cast<uintptr_t>(addressOf(value))));
    } else if constexpr (elements_detail::OptionalTraits<T>::value) {
        return value ? elementHash(*value) : 0;
    } else if constexpr (elements_detail::HasHashCode<T>) {
        return value.hashCode();
    } else if constexpr (std::is_same_v<T, bool>) {
        return hashOf(value);
    } else if constexpr (std::is_floating_point_v<T>) {
        return hashOf(value);
    } else if constexpr (std::is_integral_v<T>) {
        if constexpr (sizeof(T) <= 4) return static_cast<int32_t>(value);
        else return hashOf(static_cast<int64_t>(value));
    } else if constexpr (std::is_enum_v<T>) {
        return static_cast<int32_t>(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return stringHash(value);
    } else if constexpr (std::is_same_v<T, const char*>) {
        return value ? stringHash(value) : 0;
    } else {
        const size_t h = std::hash<T>{}(value);
        return static_cast<int32_t>(h ^ (h >> 32));
    }
}

/// Appends the element's text form; null as "null".
template <typename T>
void appendElement(std::string& out, const T& value) {
    if constexpr (PointerLike<T>) {
        using P = std::remove_cv_t<typename elements_detail::PointerTraits<T>::Pointee>;
        if (value == nullptr) { out += "null"; return; }
        if constexpr (elements_detail::HasToString<P> || std::is_arithmetic_v<P> || std::is_same_v<P, std::string>) {
            appendElement<P>(out, *value);
        } else {
            char buf[32];
            std::snprintf(buf, sizeof buf, "@%llx", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(addressOf(value))));
            out += buf;
        }
    } else if constexpr (elements_detail::OptionalTraits<T>::value) {
        if (value) appendElement(out, *value);
        else out += "null";
    } else if constexpr (elements_detail::HasToString<T>) {
        out += value.toString();
    } else if constexpr (std::is_same_v<T, std::string>) {
        out += value;
    } else if constexpr (std::is_same_v<T, const char*>) {
        out += value ? value : "null";
    } else if constexpr (std::is_same_v<T, bool>) {
        out += value ? "true" : "false";
    } else if constexpr (std::is_same_v<T, float>) {
        out += floatToString(value);
    } else if constexpr (std::is_same_v<T, double>) {
        out += doubleToString(value);
    } else if constexpr (std::is_same_v<T, char>) {
        out += value;
    } else if constexpr (std::is_same_v<T, char16_t>) {
        appendUtf16AsUtf8(out, std::u16string_view(&value, 1));
    } else if constexpr (std::is_integral_v<T>) {
        out += std::to_string(value);
    } else if constexpr (NamedEnum<T>) {
        out += enumName(value);
    } else if constexpr (std::is_enum_v<T>) {
        out += std::to_string(static_cast<int64_t>(value));
    } else {
        static_assert(sizeof(T) == 0, "element type has no text form: give it toString()");
    }
}

template <typename T>
std::string elementText(const T& value) {
    std::string out;
    appendElement(out, value);
    return out;
}

namespace elements_detail {

template <typename At>
void appendJoined(std::string& out, int32_t count, std::string_view separator, At& at) {
    for (int32_t i = 0; i < count; i++) {
        if (i > 0) out += separator;
        appendElement(out, at(i));
    }
}

}  // namespace elements_detail

/// The elements at(0) .. at(count - 1) joined by separator, without brackets; "" when empty.
template <typename At>
std::string joinedText(int32_t count, std::string_view separator, At&& at) {
    std::string out;
    elements_detail::appendJoined(out, count, separator, at);
    return out;
}

/// The text form of a sequence, its elements read by at(i): "[a, b, c]"; "[]" when empty.
template <typename At>
std::string sequenceText(int32_t count, At&& at) {
    if (count == 0) return "[]";
    std::string out;
    out.reserve(32);
    out += '[';
    elements_detail::appendJoined(out, count, ", ", at);
    out += ']';
    return out;
}

/// Natural order as a three-way result: compareTo when the type has it, otherwise <.
template <typename T>
int compareElements(const T& a, const T& b) {
    if constexpr (PointerLike<T>) {
        using P = std::remove_cv_t<typename elements_detail::PointerTraits<T>::Pointee>;
        return compareElements<P>(*a, *b);
    } else if constexpr (elements_detail::HasCompareTo<T>) {
        return a.compareTo(b);
    } else if constexpr (std::is_floating_point_v<T>) {
        // Total order of the boxed numbers: -0.0 before 0.0, NaN last and equal to itself.
        if (a < b) return -1;
        if (a > b) return 1;
        const auto bitsA = sizeof(T) == 4 ? int64_t(floatToIntBits(float(a))) : doubleToLongBits(double(a));
        const auto bitsB = sizeof(T) == 4 ? int64_t(floatToIntBits(float(b))) : doubleToLongBits(double(b));
        return bitsA == bitsB ? 0 : (bitsA < bitsB ? -1 : 1);
    } else {
        return a < b ? -1 : (b < a ? 1 : 0);
    }
}

}  // namespace doz::utils
