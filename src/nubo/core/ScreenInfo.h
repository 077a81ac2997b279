#pragma once

#include <string>

namespace nubo::core {

/// What kind of screen the device has; filled by the host once and then shared.
struct ScreenInfo {
    bool isTablet = false;
    /// A short class of the screen: "phone", "tablet", ...
    std::string screenSizeQualifier;
    /// A readable description of the same.
    std::string screenSizeDescription;
};

}  // namespace nubo::core
