#pragma once

#include <cstdint>

namespace doz::backends::ios {

/// The drawable area: its offset below the status bar and its size in points, and the back
/// buffer's size in pixels. An immutable value, recomputed at launch and on every layout pass.
struct IOSScreenBounds {
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;
    int32_t backBufferWidth = 0;
    int32_t backBufferHeight = 0;

    bool operator==(const IOSScreenBounds&) const = default;
};

}  // namespace doz::backends::ios
