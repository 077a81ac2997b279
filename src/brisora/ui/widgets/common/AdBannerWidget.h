#pragma once

#include <cstdint>
#include <optional>

#include "doz/math/Rectangle.h"

namespace brisora::ui::widgets::common {

/// The cross-promotion banner's size rule: the screen rectangle an ad banner needs on this
/// device, in pixels, centred at the bottom edge.
class AdBannerWidget {
public:
    AdBannerWidget() = delete;

    /// For the graphics service's width and the platform's tablet flag; none without a graphics
    /// service or when no banner fits.
    static std::optional<doz::math::Rectangle> getNeededBannerSize();
    /// Tablets: the first of 728, 468 and 320 that fits, 90 high; phones: 320 x 50.
    static std::optional<doz::math::Rectangle> getNeededBannerSize(int32_t screenWidth, bool tablet);
};

}  // namespace brisora::ui::widgets::common
