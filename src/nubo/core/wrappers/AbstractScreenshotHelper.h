#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "doz/utils/Enums.h"

namespace nubo::core::wrappers {

/// Captures the screen into an image file.
class AbstractScreenshotHelper {
public:
    enum class ImageType { PNG };

    virtual ~AbstractScreenshotHelper() = default;
    /// Writes the screen, scaled down to fit the maximum size, to the file at `path`; whether it
    /// was written. Render thread only.
    virtual bool captureScreenshot(const std::string& path, ImageType type, int32_t maxWidth, int32_t maxHeight) = 0;
};

}  // namespace nubo::core::wrappers

template <>
struct doz::utils::EnumTraits<nubo::core::wrappers::AbstractScreenshotHelper::ImageType> {
    static constexpr std::string_view typeName = "AbstractScreenshotHelper.ImageType";
    static constexpr std::array<std::string_view, 1> names{"PNG"};
};
