#pragma once

// Small number rules the 2D drawing classes share.

#include <cmath>
#include <cstdint>

#include "doz/utils/JavaNumbers.h"

namespace doz::graphics::g2d::detail {

/// The nearest integer, halves going up (the floor of x + 0.5), saturating; NaN gives 0.
inline int32_t roundHalfUp(float value) { return utils::d2i(std::floor(static_cast<double>(value) + 0.5)); }

/// The absolute value; the smallest int stays as it is (its negation does not exist).
inline int32_t absInt(int32_t value) { return value < 0 ? utils::wrapNeg(value) : value; }

}  // namespace doz::graphics::g2d::detail
