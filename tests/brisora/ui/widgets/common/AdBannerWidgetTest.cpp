// The ad banner's size rule: the widest banner of the device's kind that fits, centred at the
// bottom, or none.

#include <gtest/gtest.h>

#include "brisora/ui/widgets/common/AdBannerWidget.h"

namespace brisora {
namespace {

TEST(AdBannerWidgetTest, TheWidestBannerThatFitsCentredAtTheBottom) {
    const struct {
        int32_t width;
        bool tablet;
        float x, bannerWidth, bannerHeight;
    } cases[] = {{1024, true, 148, 728, 90}, {600, true, 66, 468, 90}, {400, true, 40, 320, 90},
                 {750, false, 215, 320, 50}, {320, false, 0, 320, 50}};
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

}  // namespace
}  // namespace brisora
