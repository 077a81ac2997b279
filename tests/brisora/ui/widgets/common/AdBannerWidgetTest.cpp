// The ad banner's size rule: the widest banner of the device's kind that fits, centred at the
// bottom, or none.

#include <gtest/gtest.h>

#include <cstdint>

#include "brisora/ui/widgets/common/AdBannerWidget.h"
#include "doz/Doz.h"
#include "doz/backends/headless/HeadlessGraphics.h"
#include "nubo/core/PlatformHelper.h"

namespace brisora {
namespace {

TEST(AdBannerWidgetTest, TheWidestBannerThatFitsCentredAtTheBottom) {
    const struct {
        int32_t width;
        bool tablet;
        float x, bannerWidth, bannerHeight;
    } cases[] = {{1024, true, 148, 728, 90}, {728, true, 0, 728, 90}, {600, true, 66, 468, 90}, {468, true, 0, 468, 90},
                 {400, true, 40, 320, 90}, {750, false, 215, 320, 50}, {320, false, 0, 320, 50}};
    for (const auto& c : cases) {
        const auto banner = ui::widgets::common::AdBannerWidget::getNeededBannerSize(c.width, c.tablet);
        ASSERT_TRUE(banner.has_value()) << c.width;
        EXPECT_FLOAT_EQ(banner->x, c.x) << c.width;
        EXPECT_FLOAT_EQ(banner->y, 0) << c.width;
        EXPECT_FLOAT_EQ(banner->width, c.bannerWidth) << c.width;
        EXPECT_FLOAT_EQ(banner->height, c.bannerHeight) << c.width;
    }
    EXPECT_FALSE(ui::widgets::common::AdBannerWidget::getNeededBannerSize(300, false).has_value());
    EXPECT_FALSE(ui::widgets::common::AdBannerWidget::getNeededBannerSize(319, true).has_value());
}

// Without a size given, the banner follows the device: its screen's width in pixels and, from
// the screen's size in inches, whether it is a tablet.
TEST(AdBannerWidgetTest, TheDevicesOwnBannerFollowsItsScreensWidthAndItsKind) {
    const auto helper = nubo::core::PlatformHelper::installed();
    nubo::core::PlatformHelper::install(nullptr);
    doz::Graphics* const previous = doz::Doz::graphics;
    const auto clock = [] { return int64_t{0}; };
    doz::backends::headless::HeadlessGraphics tablet(1024, 768, 1024, 768, 100, clock);  // 12.8 inches across
    doz::Doz::graphics = &tablet;
    auto banner = ui::widgets::common::AdBannerWidget::getNeededBannerSize();
    EXPECT_TRUE(banner.has_value());
    if (banner) {
        EXPECT_FLOAT_EQ(banner->width, 728);
        EXPECT_FLOAT_EQ(banner->height, 90);
        EXPECT_FLOAT_EQ(banner->x, 148);
    }
    doz::backends::headless::HeadlessGraphics phone(750, 1334, 750, 1334, 326, clock);  // under 5 inches across
    doz::Doz::graphics = &phone;
    banner = ui::widgets::common::AdBannerWidget::getNeededBannerSize();
    EXPECT_TRUE(banner.has_value());
    if (banner) {
        EXPECT_FLOAT_EQ(banner->width, 320);
        EXPECT_FLOAT_EQ(banner->height, 50);
    }
    doz::Doz::graphics = previous;
    nubo::core::PlatformHelper::install(helper);
}

}  // namespace
}  // namespace brisora
