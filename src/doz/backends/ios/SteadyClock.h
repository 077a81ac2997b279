#pragma once

#include <chrono>
#include <cstdint>

namespace doz::backends::ios::detail {

/// The steady clock in nanoseconds, read directly.
inline int64_t steadyNanoTime() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace doz::backends::ios::detail
