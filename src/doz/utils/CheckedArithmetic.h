#pragma once

// Integer arithmetic on sizes read from outside (file headers, frames): the result, or nullopt
// where the exact result does not fit the type. A size is checked before anything is allocated
// or indexed with it.

#include <concepts>
#include <optional>

namespace doz::utils {

template <std::integral T>
constexpr std::optional<T> checkedMul(T a, T b) {
    T result;
    if (__builtin_mul_overflow(a, b, &result)) return std::nullopt;
    return result;
}

template <std::integral T>
constexpr std::optional<T> checkedAdd(T a, T b) {
    T result;
    if (__builtin_add_overflow(a, b, &result)) return std::nullopt;
    return result;
}

}  // namespace doz::utils
