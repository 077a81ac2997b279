// The daily bonus with real taps: the awards per day, the multiply button where videos are
// supported and ready, the video started 0.3 s after the multiply tap, and collect.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "brisora/enums/Language.h"
#include "brisora/enums/VideoRewardType.h"
#include "brisora/events/ZindoEventDispatcher.h"
#include "brisora/global/Zindo.h"
#include "brisora/packaged/popups/PopupBed.h"
#include "brisora/ui/Utility.h"
#include "brisora/ui/popups/ProgressiveDailyBonusPopup.h"
#include "brisora/ui/widgets/common/detail/UpperCase.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/graphics/g2d/BitmapFontCache.h"
#include "doz/scenes/scene2d/ui/TextButton.h"
#include "doz/utils/Enums.h"

namespace brisora {
namespace {

using ui::popups::ProgressiveDailyBonusPopup;
using ui::popups::ZindoPopup;
using Day = ProgressiveDailyBonusPopup::Day;

// Builds the bonus a popup is created from. The award stays 200 whatever the count: the day five
// test passes it too and still reads 500 on the fifth label, so that label does not come from it.
// With nullopt for the values the popup falls back on its own awards.
nubo::zindo::notifications::BonusNotification bonus(int32_t count, std::optional<std::vector<int32_t>> values) {
    nubo::zindo::notifications::BonusNotification notification;
    notification.count = count;
    notification.award = 200;
    // The parameter is already this function's own copy, so it is moved on rather than copied
    // again.
    notification.values = std::move(values);
    return notification;
}

// Takes over the base constructors, so ZindoPopup::create can hand it a day and a notification
// like the real popup. It replaces the close hook with a counter, which lets a test tap a closing
// button and go on reading the popup afterwards.
class ClosingBonus : public ProgressiveDailyBonusPopup {
public:
    using ProgressiveDailyBonusPopup::ProgressiveDailyBonusPopup;
    // The base version is not called, so whatever it does on closing does not happen in these
    // tests, and each test disposes of its popup itself.
    void onClose() override { ++closes; }
    int closes = 0;
};

// Two values are given for five days. They fill the first two labels, 50 and 60, and the other
// three keep the defaults 200, 300 and 500, so a short list is no error.
TEST(ProgressiveDailyBonusPopupTest, AwardsComeFromTheNotificationElseTheDefaultsAndOnlyCollectWithoutVideos) {
    testsupport::PopupBed bed;
    ASSERT_TRUE(bed.ready());
    auto popup = ZindoPopup::create<ClosingBonus>(Day::DAY_3, bonus(3, std::vector<int32_t>{50, 60}));
    // The size is read before the popup is placed, so it has to be set by creation and not by the
    // first frame.
    EXPECT_FLOAT_EQ(popup->getWidth(), 572.85f);
    EXPECT_FLOAT_EQ(popup->getHeight(), 460);
    const auto& widget = *popup->getBonusWidget();
    const std::vector<std::string> expected{"50", "60", "200", "300", "500"};
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(widget.lblAwards[i]->getTextUtf8(), expected[i]) << i;
    // Where videos are unsupported the button is null, not hidden. Where they are supported but
    // not ready it exists and is invisible, as the day five test shows, so code using it has to
    // tell the two apart.
    EXPECT_EQ(widget.btnMultiply, nullptr) << "no rewarded videos on this host";
    EXPECT_FALSE(popup->canTapOutsideToClose());
    bed.place(popup);
    bed.screenshot("daily-bonus");
    // Alone, collect has its own middle on the widget's middle. Once multiply stands beside it,
    // collect moves left, which the last test measures.
    EXPECT_FLOAT_EQ(widget.btnClose->getX() + widget.btnClose->getWidth() / 2, widget.getWidth() / 2) << "centred";
    bed.tap(*widget.btnClose);
    EXPECT_EQ(popup->closes, 1);
    EXPECT_FALSE(popup->isMultiplying());
    popup->dispose();
}

TEST(ProgressiveDailyBonusPopupTest, TheDayNamesStandClearOfTheCollectButtonInEveryLanguage) {
    testsupport::PopupBed bed;
    ASSERT_TRUE(bed.ready());
    for (const auto language : {enums::Language::English, enums::Language::German, enums::Language::Russian,
                                enums::Language::Turkish}) {
        // The language is set before the popup is created, so its labels are built in that
        // language from the start.
        global::Zindo::changeLanguage(language);
        auto popup = ZindoPopup::create<ClosingBonus>(Day::DAY_3, bonus(3, std::nullopt));
        bed.place(popup);
        auto& widget = *popup->getBonusWidget();
        const auto& button = *widget.btnClose;
        for (size_t i = 0; i < widget.lblDays.size(); ++i) {
            auto& label = *widget.lblDays[i];
            auto& cache = label.getBitmapFontCache();
            // Begins at the label's top and is lowered by each glyph that reaches further down.
            // The glyphs are measured instead of the label's box, because the box may reach over
            // the button where nothing is drawn.
            float lowest = label.getY() + label.getHeight();
            // A font can spread its glyphs over several texture pages, each with its own vertices,
            // so all pages have to be searched.
            for (int32_t page = 0; page < cache.getPageCount(); ++page) {
                const auto& vertices = cache.getVertices(page);
                // Four vertices of five floats a glyph; the quads carry a pixel of padding.
                for (int32_t at = 0; at + 20 <= cache.getVertexCount(page); at += 20) {
                    // With five floats a vertex, offsets 1 and 11 are the y of the first and the
                    // third vertex, which are opposite corners. The smaller one is the glyph's
                    // lower edge whichever way up the quad is.
                    const float y = std::min(vertices[static_cast<size_t>(at + 1)], vertices[static_cast<size_t>(at + 11)]);
                    // Moves the glyph from the cache's coordinates into those of the label's
                    // parent, where the button is measured, and takes off the padding. With the
                    // label at 100, the cache at 4 and a vertex at 6, the edge is 100 + 6 - 4 + 1
                    // = 103.
                    lowest = std::min(lowest, label.getY() + y - cache.getY() + 1);
                }
            }
            // A unit or two of a descender's edge on the face's rounded top still reads.
            EXPECT_GE(lowest, button.getY() + button.getHeight() - 2)
                << label.getTextUtf8() << ": the name runs into the collect button (" << doz::utils::enumName(language) << ")";
        }
        // Taken off the stage before it is disposed, so the next language's frame does not draw
        // it.
        popup->remove();
        popup->dispose();
    }
    // The language belongs to the global facade and not to the bed, so it is put back for the
    // tests that follow.
    global::Zindo::changeLanguage(enums::Language::English);
}

TEST(ProgressiveDailyBonusPopupTest, MultiplyOnDayFiveStartsATripleVideoAFractionOfASecondLater) {
    testsupport::PopupBed bed;
    ASSERT_TRUE(bed.ready());
    auto& host = bed.recordAnalytics();
    // Support has to be set before creation, because that is when the button is made or left out.
    // Readiness may change later.
    host.rewardedSupported = true;
    auto popup = ZindoPopup::create<ClosingBonus>(Day::DAY_5, bonus(5, std::nullopt));
    const auto& widget = *popup->getBonusWidget();
    ASSERT_NE(widget.btnMultiply, nullptr);
    EXPECT_FALSE(widget.btnMultiply->isVisible()) << "no video ready yet";
    EXPECT_EQ(widget.lblMultiplier->getTextUtf8(),
              ui::widgets::common::detail::upperCase(global::Zindo::getText("MULTIPLY_REWARD_3X")));
    EXPECT_EQ(widget.lblAwards[4]->getTextUtf8(), "500");

    host.rewardedReady = true;
    // The host's flag is raised first, so a listener that asks the host while handling the event
    // gets the new answer.
    global::Zindo::getEventDispatcher()->publish(events::AdMobRewardedVideoPlayableChangedEvent());
    bed.place(popup);
    EXPECT_TRUE(widget.btnMultiply->isVisible()) << "a video became ready";
    bed.screenshot("daily-bonus-multiply");

    bed.tap(*widget.btnMultiply);
    // This tap comes within the guard's window after the multiply tap and is dropped. The one
    // close counted below is therefore multiply's own.
    bed.tap(*widget.btnClose);
    EXPECT_TRUE(popup->isMultiplying());
    EXPECT_EQ(popup->closes, 1) << "the collect tap within 200 ms is dropped";
    ASSERT_EQ(host.events.size(), 1u);
    EXPECT_EQ(host.events[0].first, "click_double_daily_bonus");
    EXPECT_TRUE(host.rewardedShown.empty());
    // Fifteen frames are a quarter of a second here, so twenty are about 0.33 s, just past the 0.3
    // s delay. Before them the list of shown videos has to be empty.
    bed.frames(20);
    ASSERT_EQ(host.rewardedShown.size(), 1u);
    EXPECT_EQ(host.rewardedShown[0], enums::VideoRewardType::TripleDailyBonus);
    popup->dispose();
}

// Days one to four double the award with their own video; the five days are named in order; the
// awards stand over the picture, the second one 4 to the right and the fourth 2 to the left of
// their step; with a video ready collect stands left of the middle and multiply right of it; a
// language change while it is open names the days again.
TEST(ProgressiveDailyBonusPopupTest, ADayBeforeTheFifthDoublesAndTheDaysAwardsAndButtonsStandInTheirPlaces) {
    testsupport::PopupBed bed;
    ASSERT_TRUE(bed.ready());
    auto& host = bed.recordAnalytics();
    // With both flags set before creation the button can be used at once, without an event.
    host.rewardedSupported = true;
    host.rewardedReady = true;
    auto popup = ZindoPopup::create<ClosingBonus>(Day::DAY_2, bonus(2, std::nullopt));
    bed.place(popup);
    auto& widget = *popup->getBonusWidget();
    ASSERT_NE(widget.btnMultiply, nullptr);
    EXPECT_EQ(widget.lblMultiplier->getTextUtf8(),
              ui::widgets::common::detail::upperCase(global::Zindo::getText("MULTIPLY_REWARD_2X")));
    for (size_t i = 0; i < widget.lblDays.size(); ++i) {
        EXPECT_EQ(widget.lblDays[i]->getTextUtf8(), global::Zindo::getText("DAY") + " " + std::to_string(i + 1)) << i;
    }
    // Turns the 603 units of the design into the widget's real width. At a width of 572.85 it is
    // 0.95, which puts the second award at (46 + 118 + 4) * 0.95 = 159.6.
    const float sx = widget.getWidth() / 603;
    const float pictureY = widget.imgBonus->getY();
    const float shifts[] = {0, 4, 0, -2, 0};
    for (size_t i = 0; i < widget.lblAwards.size(); ++i) {
        EXPECT_NEAR(widget.lblAwards[i]->getX(), (46 + 118 * static_cast<float>(i) + shifts[i]) * sx, 1e-3f) << i;
        // 76 design units over the picture's edge, where the coins stand 32 over it.
        EXPECT_NEAR((widget.lblAwards[i]->getY() - pictureY) / (widget.imgCoins[i]->getY() - pictureY), 76.0f / 32, 1e-3f) << i;
    }
    const auto& collect = *widget.btnClose;
    const auto& multiply = *widget.btnMultiply;
    // Each button keeps 2 design units from the middle, so the gap between them is 4 units at the
    // current scale.
    EXPECT_NEAR(collect.getRight(), widget.getWidth() / 2 - 2 * sx, 1e-3f) << "left of the middle";
    EXPECT_NEAR(multiply.getX(), widget.getWidth() / 2 + 2 * sx, 1e-3f);
    EXPECT_FLOAT_EQ(multiply.getY(), collect.getY());

    // Changed while the popup is on the stage, so the labels that already exist have to be
    // rewritten; the frame after it gives them the chance.
    global::Zindo::changeLanguage(enums::Language::German);
    bed.frame();
    EXPECT_EQ(widget.lblDays[0]->getTextUtf8(), global::Zindo::getText("DAY") + " 1") << "named in German";
    global::Zindo::changeLanguage(enums::Language::English);

    bed.tap(multiply);
    bed.frames(20);
    ASSERT_EQ(host.rewardedShown.size(), 1u);
    EXPECT_EQ(host.rewardedShown[0], enums::VideoRewardType::DoubleDailyBonus);
    popup->dispose();
}

}  // namespace
}  // namespace brisora
