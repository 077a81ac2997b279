/*
 * Picks a fixed banner size from the screen width and device kind and centres it horizontally; the
 * overload without arguments only gathers those two inputs for the other.
 */
#include "brisora/ui/widgets/common/AdBannerWidget.h"

#include "doz/Doz.h"
#include "doz/Graphics.h"
#include "nubo/core/common/Utility.h"

namespace brisora::ui::widgets::common {

std::optional<doz::math::Rectangle> AdBannerWidget::getNeededBannerSize() {
    if (doz::Doz::graphics == nullptr) return std::nullopt;
    return getNeededBannerSize(doz::Doz::graphics->getWidth(), nubo::core::common::Utility::isTablet());
}

std::optional<doz::math::Rectangle> AdBannerWidget::getNeededBannerSize(int32_t screenWidth, bool tablet) {
    int32_t width = 0;
    int32_t height = 0;
    if (tablet) {
        // Widest first, so the first match is the largest that fits: a 600 px wide tablet gets
        // 468.
        for (const int32_t candidate : {728, 468, 320}) {
            if (candidate <= screenWidth) {
                width = candidate;
                height = 90;
                break;
            }
        }
    } else if (screenWidth >= 320) {
        width = 320;
        height = 50;
    }
    // Width still 0 means nothing fitted, as on a 300 px screen.
    if (width == 0) return std::nullopt;
    return doz::math::Rectangle(static_cast<float>(screenWidth) / 2 - static_cast<float>(width) / 2, 0,
                                static_cast<float>(width), static_cast<float>(height));
}

}  // namespace brisora::ui::widgets::common
