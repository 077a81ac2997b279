// The three mode carousels on the packaged assets with real taps: each remembers its level under
// its own settings key, the cards count the buddies a mode offers (online ones for a live game,
// every one for play-and-wait), and the two pages of the online carousel share one variant.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "brisora/BuddyManager.h"
#include "brisora/gamesettings/Settings.h"
#include "brisora/global/Zindo.h"
#include "brisora/packaged/support/ScreenTestBed.h"
#include "brisora/packaged/ui/widgets/carousel/OnlineLobbyTestSupport.h"
#include "brisora/ui/InputGuard.h"
#include "brisora/ui/widgets/carousel/CarouselBetWidget.h"
#include "brisora/ui/widgets/carousel/CarouselOnlineWidget.h"
#include "brisora/ui/widgets/carousel/CarouselWidgetGroup.h"
#include "brisora/ui/widgets/carousel/CarouselWidgetItem.h"
#include "brisora/ui/widgets/carousel/OnlineLevelPopupWidget.h"
#include "brisora/ui/widgets/carousel/WithBuddiesLevelPopupWidget.h"
#include "brisora/ui/widgets/lobby/VariationSelectorWidget.h"
#include "doz/Preferences.h"
#include "doz/scenes/scene2d/Stage.h"
#include "doz/scenes/scene2d/ui/ImageButton.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/ui/ScrollPane.h"

namespace brisora {
namespace {

using gamesettings::Settings;
using nubo::zindo::enums::ZindoVariation;
using ui::widgets::carousel::CarouselWidget;
using ModeCarouselViewMode = CarouselWidget::ViewMode;

// The id also goes into the name, so 701 becomes "Buddy 701". Only the online flag sets one buddy
// apart from another here, and that flag is what the counts on the cards depend on.
nubo::core::common::BuddyInfoEx modeCarouselBuddy(int64_t clid, bool online) {
    nubo::core::common::BuddyInfoEx buddy;
    buddy.clid = clid;
    buddy.userName = "Buddy " + std::to_string(clid);
    buddy.level = 5;
    buddy.online = online;
    return buddy;
}

// Fixture that holds one carousel at a time on a packaged-asset stage. A test sets the level and
// page settings first and then calls place(), because the carousel takes its starting level from
// them. After that it drives the carousel by taps and reads back cards, popups and settings.
class ModeCarouselsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here skips the test body but still runs TearDown, which therefore has to
        // cope with a carousel that was never placed.
        ASSERT_TRUE(bed.ready());
        // The input guard measures time in milliseconds, while the bed counts seconds of simulated
        // frames. Tying the two together lets a test pass the guard's pause by advancing a frame
        // instead of really waiting.
        ui::InputGuard::setClockForTests([this] { return static_cast<int64_t>(bed.game().now() * 1000.0); });
        Settings::load();  // the settings as at the game's start, from the store
        testsupport::installOnlineLobby();
    }
    void TearDown() override {
        // Empty when the test never placed a carousel or has already disposed of its own and
        // cleared the pointer.
        if (carousel) {
            carousel->remove();
            carousel->dispose();
        }
        // The buddy manager is a process-wide instance, so a list left in it would be counted by
        // the next test's cards.
        BuddyManager::resetForTests();
        // The clock installed in SetUp captures this fixture and must not outlive it.
        ui::InputGuard::resetForTests();
    }

    // The carousel as its view builds it; then the buddy list arrives from the server.
    void place(std::shared_ptr<CarouselWidget> made) {
        // Ownership moves to the fixture before anything can fail, so TearDown cleans up even when
        // a later check ends the test.
        carousel = std::move(made);
        carousel->setBounds(40, 60, 523, 900);
        bed.stage().addActor(carousel);
        carousel->updateCurrentModeState();
        // The buddies are delivered only once the strip has come to rest on its level and takes
        // clicks. The counts on the cards thus come from an update to a finished carousel, not
        // from its construction.
        bed.framesUntil(240, [&] { return carousel->isItemClickEnabled() && !scrolling(); });
        buddiesArrive();
        bed.frames(20);
    }
    // One buddy online and one offline, both far enough for every level shown.
    void buddiesArrive() {
        // One online and one offline buddy keep the two ways of counting apart: a live game shows
        // 1, play-and-wait shows 2.
        BuddyManager::getInstance().setBuddies(BuddyManager::Buddies{modeCarouselBuddy(701, true), modeCarouselBuddy(702, false)});
        bed.frames(2);
    }
    bool scrolling() {
        // The pane's target offset can be reached before the drawn one, which eases after it.
        // Comparing the two catches a smooth scroll that is neither a fling nor a drag; 0.01
        // allows for rounding.
        auto& pane = carousel->getScrollPane();
        return pane.isFlinging() || pane.isPanning() || std::fabs(pane.getScrollY() - pane.getVisualScrollY()) > 0.01f;
    }
    // Waits for a scroll to end, twice over, so that a second scroll which begins only when the
    // first has stopped is waited for as well. The two frames before each wait give a scroll time
    // to start; without them the wait could end at once.
    void settle() {
        for (int i = 0; i < 2; ++i) {
            bed.frames(2);
            bed.framesUntil(600, [&] { return !scrolling(); });
        }
        bed.frames(50);
    }
    // A tap as a player's, once the input guard takes one again.
    void tap(const doz::scenes::scene2d::Actor& actor) {
        // One frame of 1 s moves the guard's clock on by 1000 ms.
        bed.frame(1.0f);
        bed.tap(actor);
        bed.frames(50);
    }
    // The count a card shows: "" when it shows none.
    static std::string shownCount(const ui::widgets::carousel::CarouselWidgetItem& card) {
        // A card with counting switched off and a card whose label is merely hidden both give "",
        // so a caller cannot tell these two apart.
        if (!card.isShowNumberOfAvailableBuddies() || !card.getAvailablePlayersLabel().isVisible()) return "";
        return card.getAvailablePlayersLabel().getTextUtf8();
    }

    // Declared before the carousel and so destroyed after it: the stage and game outlast the
    // widget that uses them.
    testsupport::ScreenTestBed bed;
    std::shared_ptr<CarouselWidget> carousel;
};

TEST_F(ModeCarouselsTest, EachCarouselRemembersItsLevelUnderItsOwnKeyAndCountsTheBuddiesItsModeOffers) {
    using ui::widgets::carousel::CarouselBetWidget;
    using ui::widgets::carousel::CarouselOnlineWidget;
    using ui::widgets::carousel::CarouselPlayAndWaitWidget;
    // Runs parallel to the fields below: the key at an index is the stored name of the setting at
    // the same index, and a mode's key number points into both.
    const char* const keys[] = {"bet_sel_level", "h2h_sel_level", "h2h_rnd_sel_level", "h2h_bud_sel_level", "paw_sel_level"};
    int32_t* const fields[] = {&Settings::betModeLevelId, &Settings::onlineModeLevelId, &Settings::onlineWithRandomModeLevelId,
                               &Settings::onlineWithBuddyModeLevelId, &Settings::playAndWaitModeLevelId};
    const struct {
        const char* name;
        std::function<std::shared_ptr<CarouselWidget>()> make;
        size_t key;
        const char* count;  // on level 1's card: "" none, else the buddies counted
        const char* kind;   // the debug line's words for the carousel's kind
    } modes[] = {
        {"bet", [] { return CarouselBetWidget::create(); }, 0, "", "Bet: true. Online: false. PlayAndWait: false"},
        {"online, both pages", [] { return CarouselOnlineWidget::create(ModeCarouselViewMode::All); }, 1, "",
         "Bet: false. Online: true. PlayAndWait: false"},
        {"online, a random opponent", [] { return CarouselOnlineWidget::create(ModeCarouselViewMode::WithRandomPlayer); }, 2, "",
         "Bet: false. Online: true. PlayAndWait: false"},
        {"online, a buddy", [] { return CarouselOnlineWidget::create(ModeCarouselViewMode::WithBuddyPlayer); }, 3, "1",
         "Bet: false. Online: true. PlayAndWait: false"},
        {"play-and-wait", [] { return CarouselPlayAndWaitWidget::create(); }, 4, "2", "Bet: false. Online: false. PlayAndWait: true"},
    };
    auto* store = Settings::getPreferences();
    ASSERT_NE(store, nullptr);
    for (const auto& mode : modes) {
        // Every level starts at 1, so the one setting that a mode changes stands out, and nothing
        // carries over from the mode before.
        for (int32_t* field : fields) *field = 1;
        Settings::save();
        // An empty count text means the mode counts no buddies. For the buddy page, with "1", the
        // line reads "DEBG ShowNumberOfAvailableBuddies: true. Bet: false. Online: true.
        // PlayAndWait: false".
        const std::string line = std::string("DEBG ShowNumberOfAvailableBuddies: ") + (*mode.count != 0 ? "true" : "false") +
                                 ". " + mode.kind;
        // The log keeps growing over the loop, and two of the online modes write the same line, so
        // only an increase proves that this carousel wrote it.
        const int32_t lines = bed.game().log().count(line);
        place(mode.make());
        EXPECT_GT(bed.game().log().count(line), lines) << mode.name << ": the carousel says what it shows and what it is";
        ASSERT_EQ(carousel->getFocusedLevel(), 1) << mode.name;
        EXPECT_EQ(shownCount(*carousel->getWidgetGroup().getItems()[1]), mode.count) << mode.name;
        EXPECT_EQ(shownCount(*carousel->getWidgetGroup().getItems()[3]), mode.count) << mode.name << ": every card";

        // The part of the next card that shows under the middle one.
        bed.frame(1.0f);
        // The carousel's lower edge is at y 60, so this taps at y 90, well below the middle card.
        bed.tapAt(testsupport::ScreenTestBed::centreOf(*carousel)[0], carousel->getY() + 30);
        settle();
        ASSERT_EQ(carousel->getFocusedLevel(), 2) << mode.name;
        carousel->aboutToHide();  // as its view does when it goes
        Settings::save();
        for (size_t i = 0; i < std::size(keys); ++i) {
            // For the bet carousel, bet_sel_level must hold 2 and the other four keys 1. The
            // default of -1 makes a key that was never written fail instead of passing for a
            // level.
            EXPECT_EQ(store->getInteger(keys[i], -1), i == mode.key ? 2 : 1) << mode.name << ": " << keys[i];
        }
        carousel->remove();
        carousel->dispose();
        // Cleared so that TearDown does not dispose of the same carousel a second time.
        carousel = nullptr;
    }
}

TEST_F(ModeCarouselsTest, TheTwoOnlinePagesShareOneVariantAndOnlyTheBuddyPageCountsBuddies) {
    using ui::widgets::carousel::CarouselOnlineWidget;
    Settings::onlineModeLevelId = 1;
    Settings::onlineModePopupIndex = 0;
    place(CarouselOnlineWidget::create(ModeCarouselViewMode::All));
    tap(*carousel->getCenteredItem());
    ASSERT_EQ(carousel->getPopupWidgets().size(), 2U);
    // The page order matters below: index 0 is the random opponent and index 1 the buddy, the same
    // numbers the current popup index uses.
    auto& random = *carousel->getPopupWidgets()[0];
    auto& buddy = *carousel->getPopupWidgets()[1];
    ASSERT_NE(dynamic_cast<ui::widgets::carousel::OnlineLevelPopupWidget*>(&random), nullptr);
    ASSERT_NE(dynamic_cast<ui::widgets::carousel::WithBuddiesLevelPopupWidget*>(&buddy), nullptr);
    ASSERT_EQ(carousel->getCurrentPopupIndex(), 0);
    ASSERT_NE(carousel->getSelectedItem(), nullptr);
    EXPECT_EQ(shownCount(*carousel->getSelectedItem()), "") << "no buddy is chosen against a random opponent";

    // Gives a null pointer when the popup offers no button for the variant, which is why each
    // result is checked before it is tapped.
    const auto variantButton = [](const ui::widgets::carousel::CarouselPopupWidget& popup, ZindoVariation variation) {
        for (const auto& entry : popup.getVariationSelector().getButtons()) {
            if (entry.variation == variation) return entry.button;
        }
        return std::shared_ptr<doz::scenes::scene2d::ui::ImageButton>();
    };
    // Were Maxi already selected, the tap would change nothing and the checks after it would prove
    // nothing.
    ASSERT_NE(random.getVariation(), ZindoVariation::Maxi);
    auto maxi = variantButton(random, ZindoVariation::Maxi);
    ASSERT_NE(maxi, nullptr);
    tap(*maxi);
    EXPECT_EQ(random.getVariation(), ZindoVariation::Maxi);
    EXPECT_EQ(buddy.getVariation(), ZindoVariation::Maxi) << "the buddy page follows";

    ASSERT_NE(carousel->getArrowButtonRight(), nullptr);
    tap(*carousel->getArrowButtonRight());
    ASSERT_EQ(carousel->getCurrentPopupIndex(), 1);
    buddiesArrive();  // the answer to the buddy page's request for the buddies online
    // Of the two buddies only 701 is online, hence 1 and not 2.
    EXPECT_EQ(shownCount(*carousel->getSelectedItem()), "1") << "the buddies online count on the buddy page";
    EXPECT_EQ(buddy.getVariationSelector().getSelectedVariation(), ZindoVariation::Maxi) << "and it shows the shared variant";
    // The same sharing in the other direction: the choice is now made on the buddy page, and the
    // page out of view has to take it over.
    auto standard = variantButton(buddy, ZindoVariation::Standard);
    ASSERT_NE(standard, nullptr);
    tap(*standard);
    EXPECT_EQ(buddy.getVariation(), ZindoVariation::Standard);
    EXPECT_EQ(random.getVariation(), ZindoVariation::Standard) << "the random page follows back";

    tap(*carousel->getArrowButtonLeft());
    ASSERT_EQ(carousel->getCurrentPopupIndex(), 0);
    // The buddy list has not changed since the count of 1, so it is the page switch alone that
    // removes the number.
    EXPECT_EQ(shownCount(*carousel->getSelectedItem()), "");
    EXPECT_EQ(random.getVariationSelector().getSelectedVariation(), ZindoVariation::Standard);
}

// The opened level's header carries the count its card showed.
TEST_F(ModeCarouselsTest, TheOpenedLevelsHeaderKeepsItsCardsBuddyCount) {
    Settings::playAndWaitModeLevelId = 1;
    place(ui::widgets::carousel::CarouselPlayAndWaitWidget::create());
    auto* card = carousel->getCenteredItem();
    ASSERT_NE(card, nullptr);
    // Checked before the tap, so that the header is compared with a count the card really showed.
    ASSERT_EQ(shownCount(*card), "2");
    tap(*card);
    ASSERT_NE(carousel->getSelectedItem(), nullptr);
    EXPECT_EQ(shownCount(*carousel->getSelectedItem()), "2");
}

// A level without a popup picture opens nothing in the online carousel either.
TEST_F(ModeCarouselsTest, ALevelWithoutAPopupPictureDoesNotOpenOnline) {
    using ui::widgets::carousel::CarouselOnlineWidget;
    // Pictures are indexed from 0, so their number is the first level index without one: with 3
    // pictures, levels 0 to 2 have one and level 3 does not.
    const int32_t pictureless = static_cast<int32_t>(global::Assets::texLevelPopupBackground.size());
    ASSERT_LT(pictureless, static_cast<int32_t>(global::Zindo::getGameData()->levels->size())) << "a level past the pictures";
    Settings::onlineModeLevelId = pictureless;
    place(CarouselOnlineWidget::create(ModeCarouselViewMode::All));
    // Makes sure the tap lands on the level without a picture; a carousel resting on another level
    // would test something else.
    ASSERT_EQ(carousel->getFocusedLevel(), pictureless);
    tap(*carousel->getCenteredItem());
    EXPECT_EQ(carousel->getSelectedItem(), nullptr);
    EXPECT_TRUE(carousel->getPopupWidgets().empty());
    EXPECT_TRUE(carousel->getScrollPane().isVisible()) << "the strip stays";
}

// The online carousel with both pages names the page on show, and a page index it does not have
// is stored as the first page.
TEST_F(ModeCarouselsTest, TheOnlineCarouselNamesItsBuddyPageAndStoresOnlyItsOwnPages) {
    using ui::widgets::carousel::CarouselOnlineWidget;
    Settings::onlineModeLevelId = 1;
    Settings::onlineModePopupIndex = 1;
    // The pointer is kept beside the fixture's base-class one because the page index is saved
    // through the online carousel itself further down.
    auto online = CarouselOnlineWidget::create(ModeCarouselViewMode::All);
    place(online);
    tap(*carousel->getCenteredItem());
    ASSERT_EQ(carousel->getCurrentPopupIndex(), 1);
    EXPECT_EQ(carousel->getCurrentModeTitle(), global::Zindo::getText("WITH_BUDDY"));
    // The two pages have indexes 0 and 1, so 2 is the first index out of range. The setting began
    // at 1, so a 0 afterwards shows that the fallback was written and the old value not simply
    // left in place.
    online->saveInitialPopupIndex(2);
    EXPECT_EQ(Settings::onlineModePopupIndex, 0);
}

}  // namespace
}  // namespace brisora
