#pragma once

#include <cstdint>
#include <limits>

namespace doz::scenes::scene2d {

/// The stage position that tells listeners their touch focus was cancelled: the float value of
/// the smallest 32-bit integer.
inline constexpr float CANCEL_POSITION = static_cast<float>(std::numeric_limits<int32_t>::min());

}  // namespace doz::scenes::scene2d
