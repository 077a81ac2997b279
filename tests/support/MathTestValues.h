#pragma once

#include <limits>

namespace doz::math {

// The float edge cases the math tests feed in.
inline constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
inline constexpr float kInf = std::numeric_limits<float>::infinity();

}  // namespace doz::math
