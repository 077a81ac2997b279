#pragma once

#include <cstdint>
#include <functional>

namespace doz::utils {

/// A three-way comparison: negative, zero or positive as a orders before, with or after b.
/// Three-way (not a bool "less") so that stable sorts can detect inconsistent comparators.
template <typename T>
using Comparator = std::function<int(const T& a, const T& b)>;

}  // namespace doz::utils
