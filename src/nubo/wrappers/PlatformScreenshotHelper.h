#pragma once

#include <cstdint>
#include <string>

#include "nubo/core/wrappers/AbstractScreenshotHelper.h"

namespace nubo::wrappers {

/// Reads the frame buffer through the graphics core, scales it down to fit the maximum size (but
/// never below MIN_SIZE in either direction), turns it upright and writes it as PNG. Render thread.
class PlatformScreenshotHelper : public core::wrappers::AbstractScreenshotHelper {
public:
    static constexpr int32_t MIN_SIZE = 100;

    struct Size {
        int32_t width;
        int32_t height;
        bool operator==(const Size&) const = default;
    };

    bool captureScreenshot(const std::string& path, ImageType type, int32_t maxWidth, int32_t maxHeight) override;

    /// The size a capture of width x height is written at: unchanged when it is smaller than the
    /// maximum in both directions, else scaled by the smaller of the two factors (single
    /// precision, rounded down) unless that falls below MIN_SIZE (then unchanged, with a warning).
    static Size scaledSize(int32_t width, int32_t height, int32_t maxWidth, int32_t maxHeight);
};

}  // namespace nubo::wrappers
