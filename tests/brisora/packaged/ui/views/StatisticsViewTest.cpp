// The statistics view inside the real main screen: each best and average pair is named by its
// variant, in every language, beside both of its rows.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "brisora/enums/Language.h"
#include "brisora/global/Zindo.h"
#include "brisora/packaged/support/ScreenTestBed.h"
#include "brisora/ui/screens/MainScreen.h"
#include "brisora/ui/views/StatisticsView.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/utils/Enums.h"

namespace brisora {
namespace {

TEST(StatisticsViewTest, EachBestAndAveragePairIsNamedByItsVariantBesideBothRows) {
    testsupport::ScreenTestBed bed;
    if (!bed.ready()) GTEST_SKIP() << "no headless context";
    ui::screens::MainScreen screen(nullptr);
    bed.setScreen(&screen);
    screen.resize(bed.width(), bed.height());
    bed.framesUntil(200, [&] { return screen.isActivated(); }, 0.05f);
    screen.setActiveView(screen.getViews().statistics);
    bed.framesUntil(100, [&] { return !screen.isAnimating(); }, 0.05f);
    bed.frames(8, 0.05f);
    auto* view = dynamic_cast<ui::views::StatisticsView*>(screen.getViews().statistics.get());
    ASSERT_NE(view, nullptr);
    const char* const variants[] = {"AMERICAN_ZINDO", "MAXI_ZINDO", "ZINDO"};
    for (const auto language : doz::utils::enumValues<enums::Language>()) {
        if (!enums::isLanguageSupported(language)) continue;
        global::Zindo::changeLanguage(language);
        bed.frames(2);
        for (int32_t pair = 0; pair < 3; ++pair) {
            const auto& name = *view->getVariantLabel(pair);
            const auto& best = *view->getCell(3 + 2 * pair, 0);
            const auto& average = *view->getCell(4 + 2 * pair, 0);
            EXPECT_EQ(name.getTextUtf8(), global::Zindo::getText(variants[pair])) << pair;
            EXPECT_EQ(best.getTextUtf8(), global::Zindo::getText("BEST_SCORE"));
            EXPECT_EQ(average.getTextUtf8(), global::Zindo::getText("AVERAGE_SCORE"));
            // Left of the captions, from the average row's foot to the best row's top.
            EXPECT_LE(name.getX() + name.getWidth(), best.getX()) << pair;
            EXPECT_NEAR(name.getY(), average.getY(), 0.5f) << pair;
            EXPECT_NEAR(name.getY() + name.getHeight(), best.getY() + best.getHeight(), 0.5f) << pair;
        }
    }
    global::Zindo::changeLanguage(enums::Language::English);
    bed.frames(2);
    bed.screenshot("statistics-variants");
    bed.setScreen(nullptr);
}

}  // namespace
}  // namespace brisora
