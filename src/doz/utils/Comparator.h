#pragma once

#include <cstdint>
#include <functional>
#include <type_traits>

namespace doz::utils {

/// A three-way comparison: negative, zero or positive as a orders before, with or after b.
/// Three-way (not a bool "less") so that stable sorts can detect inconsistent comparators.
template <typename T>
using Comparator = std::function<int(const T& a, const T& b)>;

/// A callable that compares as a Comparator does. Sorts take any such callable, so that a lambda
/// passed directly is called without the indirection of a Comparator.
template <typename C, typename T>
concept ThreeWayComparator = std::is_invocable_r_v<int, const C&, const T&, const T&>;

}  // namespace doz::utils
