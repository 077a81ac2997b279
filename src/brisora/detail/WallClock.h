#pragma once

#include <chrono>
#include <cstdint>

namespace brisora {

/// The wall clock in milliseconds since the epoch.
inline int64_t wallClockMillis() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace brisora
