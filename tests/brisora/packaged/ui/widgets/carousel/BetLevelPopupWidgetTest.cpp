// The bet popup, its stake sliders and the bet carousel on the packaged assets: entries, taps on
// labels and the bar, the winnings, the choice remembered per level, a stake above the balance
// started from the bet view, a variant without targets that has nothing to start, the unlock
// section, and the popup opened from the carousel.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "brisora/User.h"
#include "brisora/enums/Language.h"
#include "brisora/gamesettings/Settings.h"
#include "brisora/global/Zindo.h"
#include "brisora/packaged/support/ScreenTestBed.h"
#include "brisora/packaged/support/TextFitCheck.h"
#include "brisora/packaged/ui/widgets/carousel/OnlineLobbyTestSupport.h"
#include "brisora/ui/InputGuard.h"
#include "brisora/ui/Utility.h"
#include "brisora/ui/popups/MessagePopup.h"
#include "brisora/ui/popups/ServerNotificationPopup.h"
#include "brisora/ui/screens/MainScreen.h"
#include "brisora/ui/views/LobbyViews.h"
#include "brisora/ui/views/MainMenuView.h"
#include "brisora/ui/widgets/carousel/BetLevelPopupSliderWidget.h"
#include "brisora/ui/widgets/carousel/BetLevelPopupWidget.h"
#include "brisora/ui/widgets/carousel/CarouselBetWidget.h"
#include "brisora/ui/widgets/carousel/CarouselWidgetGroup.h"
#include "brisora/ui/widgets/carousel/CarouselWidgetItem.h"
#include "brisora/ui/widgets/lobby/VariationSelectorWidget.h"
#include "doz/Input.h"
#include "doz/scenes/scene2d/Stage.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/ui/ImageButton.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/ui/TextButton.h"
#include "doz/scenes/scene2d/ui/ScrollPane.h"
#include "doz/utils/DelayedRemovalArray.h"
#include "doz/utils/Enums.h"
#include "nubo/core/net/HostAndPort.h"
#include "nubo/zindo/common/GameData.h"
#include "support/LoopbackFrameServer.h"

namespace brisora {
namespace {

using nubo::zindo::enums::ZindoVariation;
using ui::widgets::carousel::BetLevelPopupSliderWidget;
using ui::widgets::carousel::BetLevelPopupWidget;
using ui::widgets::carousel::CarouselBetWidget;

// The fixture gives the player 5000 chips and 100 games, which opens levels 1 and 2 used here
// (level 2 asks for 2000 and 20). Tests that need a locked level lower these numbers before they
// create the popup.
class BetLevelPopupWidgetTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes googletest skip the test body but still run TearDown, which
        // is why TearDown copes with a screen that was never made.
        ASSERT_TRUE(bed.ready());
        // Nine levels give the ids 0 to 8; the carousel test scrolls to the last one, so a smaller
        // count would break it.
        testsupport::installCarouselLevels(9);
        user = std::make_shared<User>();
        user->balance = 5000;
        user->gameCount = 100;
        global::Zindo::setUser(user);
        // The guard reads the bed's game time in milliseconds, so the frames a test runs move its
        // clock and real time does not. The function captures the fixture, so TearDown has to
        // reset it before the fixture is destroyed.
        ui::InputGuard::setClockForTests([this] { return static_cast<int64_t>(bed.game().now() * 1000.0); });
        gamesettings::Settings::load();
    }
    void TearDown() override {
        // Just the tests that show the main screen fill this pointer. The bed lets go of the
        // screen first, then the fixture, its owner, destroys it.
        if (screen) bed.setScreen(nullptr);
        screen.reset();
        ui::InputGuard::resetForTests();
    }

    // The id serves as the index, which holds because the levels are installed in id order from 0.
    // The reference points into the current game data, so fetch it again after the data is
    // replaced; an id out of range throws.
    const nubo::zindo::common::Level& level(int32_t id) { return global::Zindo::getGameData()->levels->at(static_cast<size_t>(id)); }

    // The popup is not put on the stage, so nothing lays it out by itself: layout() is called by
    // hand once level and bounds are set. 524 by 626 is the design size, where the geometry checks
    // need no scaling.
    std::shared_ptr<BetLevelPopupWidget> popupFor(int32_t id) {
        auto popup = BetLevelPopupWidget::create();
        popup->setLevel(level(id));
        popup->setBounds(40, 200, 524, 626);
        popup->layout();
        return popup;
    }

    testsupport::ScreenTestBed bed;
    std::shared_ptr<User> user;
    std::unique_ptr<ui::screens::MainScreen> screen;
};

// The start check finds a bet's level by the bet's id: each level's bets and targets get ids of
// their own (the carousel levels share theirs).
void giveEachLevelItsOwnBets() {
    // The edit is made on a copy, which then replaces the shared game data as a whole. References
    // to levels taken before the call belong to the old data.
    auto data = std::make_shared<nubo::zindo::common::GameData>(*global::Zindo::getGameData());
    for (auto& each : *data->levels) {
        // Installed bets have the ids 1 to 3 in each level. Level 1 then gets 11 to 13 and level 2
        // gets 21 to 23, while level 0 keeps 1 to 3. The step of 10 keeps ids apart as long as a
        // level has at most ten entries.
        for (auto& bet : *each.bets) bet.id += 10 * each.id;
        for (auto& multiplier : *each.multipliers) multiplier.id += 10 * each.id;
    }
    global::Zindo::setGameData(data);
}

// Counts the calls of the change hook, so that a test can tell when a selection is reported from
// when the index changes.
class CountingStakeSlider : public BetLevelPopupSliderWidget {
public:
    void onSelectedValueChanged() override { ++changes; }
    int32_t changes = 0;
};

TEST_F(BetLevelPopupWidgetTest, TheStakeSliderListsTheLevelTopDownAndSelectsByLabelAndBar) {
    auto slider = std::make_shared<CountingStakeSlider>();
    slider->build();
    slider->setMode(BetLevelPopupSliderWidget::Mode::BET);
    slider->setLevel(&level(1));
    slider->setBounds(100, 300, 220, 372);
    // Taps and the knob's glide need a stage that runs frames, so this slider is added to the bed;
    // tests that select without a glide do without one.
    bed.stage().addActor(slider);
    bed.frame();
    const auto& labels = slider->getLeftLabels();
    ASSERT_EQ(labels.size(), 3U);
    // Indices count from the bottom while the level's bets run from the top: 100, 250, 500 become
    // index 2, 1, 0. A stored or selected index is therefore not the bet's position in the level.
    EXPECT_EQ(labels[0]->getTextUtf8(), "500") << "the last bet at the bottom";
    EXPECT_EQ(labels[2]->getTextUtf8(), "100");
    EXPECT_EQ(slider->getSelectedIndex(), 2) << "the first bet, selected at first display";
    EXPECT_EQ(slider->getSelectedBet()->value, 100);
    EXPECT_EQ(slider->changes, 1) << "that first selection, without a glide";
    // The knob rests 16 below the lower edge of the selected label; the same offset is checked
    // again after each glide.
    EXPECT_NEAR(slider->getKnob().getY(), labels[2]->getY() - 16, 1e-3f);
    // The labels span 28 to 318 of the slider's 372 height: the lowest label starts at 28 and the
    // highest one ends at 318.
    EXPECT_NEAR(labels[0]->getY(), 28.0f, 1e-3f);
    EXPECT_NEAR(labels[2]->getY() + labels[2]->getHeight(), 318.0f, 1e-3f);
    // Each label's tap stands for its own entry.
    for (size_t i = 0; i < labels.size(); ++i) {
        auto& listeners = labels[i]->getListeners();
        ASSERT_EQ(listeners.size, 1) << "label " << i;
        // The cast proves the kind of the listener before its index is read. An index captured
        // wrongly would make a tap select another entry, although the label looked right.
        const auto* tap = dynamic_cast<const BetLevelPopupSliderWidget::LabelClickListener*>(listeners.items[0].get());
        ASSERT_NE(tap, nullptr) << "label " << i;
        EXPECT_EQ(tap->getIndex(), static_cast<int32_t>(i));
    }

    bed.frames(20);
    bed.tap(*labels[0]);
    // The index changes with the tap, but the hook waits for the knob to arrive: the count stays 1
    // here and becomes 2 after the frames below. Code that reads the selection during a glide
    // already sees the new entry.
    EXPECT_EQ(slider->getSelectedIndex(), 0) << "at once";
    EXPECT_TRUE(slider->isSliderMoving());
    EXPECT_EQ(slider->changes, 1) << "after the glide";
    bed.frames(20);
    EXPECT_EQ(slider->changes, 2);
    EXPECT_NEAR(slider->getKnob().getY(), labels[0]->getY() - 16, 1e-3f);
    bed.tap(*labels[0]);
    bed.frames(20);
    EXPECT_EQ(slider->changes, 2) << "the selected label again calls nothing";

    auto& bar = slider->getBar();
    bed.frames(20);
    // tapAt takes stage coordinates, so the slider's and the bar's own positions are added up.
    // Half the height among three entries is 0.5 × 3 = 1.5, which lands in slot 1, the middle
    // label.
    bed.tapAt(slider->getX() + bar.getX() + bar.getWidth() / 2, slider->getY() + bar.getY() + bar.getHeight() * 0.5f);
    bed.frames(20);
    EXPECT_EQ(slider->getSelectedIndex(), 1);
    EXPECT_EQ(slider->changes, 3);
    // The bar is cut into equal slots: 249 of 332 with four entries is 249 / 332 × 4 = 3. The very
    // top would give 4 and is held at the last index, 3; a position below the bar is held at 0.
    EXPECT_EQ(BetLevelPopupSliderWidget::indexAt(0.75f * 332, 332, 4), 3);
    EXPECT_EQ(BetLevelPopupSliderWidget::indexAt(332, 332, 4), 3);
    EXPECT_EQ(BetLevelPopupSliderWidget::indexAt(-5, 332, 4), 0);

    slider->setSelectedIndex(2, true);
    bed.frame();
    // Without a glide still running here, the next call would not test an overlap at all.
    ASSERT_TRUE(slider->isSliderMoving());
    slider->setSelectedIndex(0, true);
    bed.frames(20);
    // The count was 3; the interrupted change to index 2 and the one to index 0 add one call each,
    // which makes 5. The interrupted glide does not lose its report.
    EXPECT_EQ(slider->changes, 5) << "a glide started while another runs: each change calls the hook";
    EXPECT_FALSE(slider->isSliderMoving());
    EXPECT_NEAR(slider->getKnob().getY(), labels[0]->getY() - 16, 1e-3f) << "the last one's label";

    slider->setDisabled(true);
    bed.frames(20);
    bed.tap(*labels[2]);
    bed.frames(20);
    EXPECT_EQ(slider->getSelectedIndex(), 0) << "disabled";
}

TEST_F(BetLevelPopupWidgetTest, AShorterListAfterAVariantChangeFallsBackToItsTopEntry) {
    auto slider = BetLevelPopupSliderWidget::create();
    slider->setMode(BetLevelPopupSliderWidget::Mode::MULTIPLIER);
    slider->setLevel(&level(1));
    slider->setSize(220, 372);
    slider->layout();
    // In this mode the slider lists just the targets of its variant. It starts in American, which
    // has 200 and 300; the Maxi target of 400 is left out.
    ASSERT_EQ(slider->getLeftLabels().size(), 2U);
    // Targets are turned round like the stakes, so index 0 is the 300 target with its factor 3 and
    // index 1 the 200 target with 2.5. A whole factor is written without decimals.
    EXPECT_EQ(slider->getRightLabels()[0]->getTextUtf8(), "x 3");
    EXPECT_EQ(slider->getRightLabels()[1]->getTextUtf8(), "x 2.5");
    // Index 1 is chosen because Maxi has one entry: the old index no longer exists after the
    // change and must come down to 0 rather than point past the list.
    slider->setSelectedIndex(1, false);
    slider->setVariation(ZindoVariation::Maxi);
    ASSERT_EQ(slider->getLeftLabels().size(), 1U);
    EXPECT_EQ(slider->getSelectedIndex(), 0);
    ASSERT_TRUE(slider->getSelectedMultiplier().has_value());
    EXPECT_EQ(slider->getSelectedMultiplier()->conditions->score, 400);
    EXPECT_EQ(slider->getRightLabels()[0]->getTextUtf8(), "x 2");
    slider->setVariation(ZindoVariation::Standard);
    // An empty list is shown by index -1 and an empty optional, so callers have to test
    // getSelectedMultiplier() before they use its value.
    EXPECT_EQ(slider->getSelectedIndex(), -1) << "no targets for the variant";
    EXPECT_FALSE(slider->getSelectedMultiplier().has_value());
}

TEST_F(BetLevelPopupWidgetTest, WinningsFollowTheSlidersAndTheChoiceIsRememberedPerLevel) {
    auto popup = popupFor(1);
    EXPECT_FALSE(popup->isLevelLocked());
    // Both sliders start on their top entry, the stake 100 and the target 200, which pays 2.5
    // times.
    EXPECT_EQ(popup->getWinningsLabel().getTextUtf8(), "Winnings: 250 *") << "100 × 2.5";
    popup->getBetSlider().setSelectedIndex(0, false);
    // 500 × 2.5 = 1250 is shortened by cutting digits: rounding half up would read 1.3K and
    // promise more than is won. The label follows without a frame because the selection is made
    // without a glide.
    EXPECT_EQ(popup->getWinningsLabel().getTextUtf8(), "Winnings: 1.2K *") << "500 × 2.5, cut";
    popup->getScoreSlider().setSelectedIndex(0, false);
    EXPECT_EQ(popup->getWinningsLabel().getTextUtf8(), "Winnings: 1.5K *") << "500 × 3";
    popup->setVariation(ZindoVariation::Maxi);
    EXPECT_EQ(popup->getScoreSlider().getSelectedMultiplier()->conditions->score, 400);
    popup->saveSettings();
    const auto stored = gamesettings::Settings::getBetPopupSettings(1);
    // What is stored is the slider's index, here 0 for the 500 at the bottom, not the bet's id or
    // value.
    EXPECT_EQ(stored.betIndex, 0);
    EXPECT_EQ(stored.variation, ZindoVariation::Maxi);

    // A second popup of the same level shares nothing with the first but the settings, so the
    // values below can come only from what was saved.
    auto again = popupFor(1);
    again->loadSettings();
    EXPECT_EQ(again->getVariation(), ZindoVariation::Maxi);
    EXPECT_EQ(again->getSelectedBet()->value, 500);
    EXPECT_EQ(again->getSelectedMultiplier()->conditions->score, 400);
    auto other = popupFor(2);
    other->loadSettings();
    // Nothing was saved for level 2 in this test, so it shows the starting choice: American and
    // the top stake of 100.
    EXPECT_EQ(other->getVariation(), ZindoVariation::American) << "another level keeps its own";
    EXPECT_EQ(other->getSelectedBet()->value, 100);
}

TEST_F(BetLevelPopupWidgetTest, AStakeAboveTheBalanceIsLeftToTheStartCheckWhichAsksForChips) {
    // The lobby with 200 chips; level 1 open to them, its bets and targets its own.
    testsupport::installOnlineLobby(200);
    // This works on the game data current at the call, so it has to follow the installing of the
    // lobby.
    giveEachLevelItsOwnBets();
    auto infos = global::Zindo::getLevelInfos();
    // With the minimum at 100 the 200 chips open the level, while the stake of 500 stays out of
    // reach. A locked level would not get as far as the stake.
    infos[1].conditions->minBalance = 100;
    global::Zindo::setLevelInfos(infos);
    user->isAuthenticated = true;
    // The ready state is worked out by this call, so it has to follow each change of the sign-in
    // flag; the loop below does the same pair again.
    global::Zindo::updateUserReadyOnlineState();
    ASSERT_TRUE(global::Zindo::getReadyOnlineState());
    // Set before the screen is built, so that the bet carousel starts on level 1 and its centred
    // card is the one to tap.
    gamesettings::Settings::betModeLevelId = 1;

    screen = bed.showMainScreen();
    const auto settle = [&] {
        // Waits up to 100 frames of 0.05, so 5 seconds of game time, for the screen's animation,
        // then runs 12 more frames, another 0.6 seconds, for what follows it.
        bed.framesUntil(100, [&] { return !screen->isAnimating(); }, 0.05f);
        bed.frames(12, 0.05f);
    };
    settle();
    auto* menu = dynamic_cast<ui::views::MainMenuView*>(screen->getViews().mainMenu.get());
    ASSERT_NE(menu, nullptr);
    bed.tap(*menu->getBetButton());
    settle();
    auto* view = dynamic_cast<ui::views::BetView*>(screen->getViews().bet.get());
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(screen->getActiveView(), view);
    bed.tap(*view->getCarousel().getCenteredItem());
    settle();
    auto* popup = view->getCarousel().getBetPopup();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->getLevel()->id, 1);
    bed.frame(1.0f);
    bed.tap(*popup->getBetSlider().getLeftLabels()[0]);
    bed.frames(20);
    // An empty selection falls back to a default bet and fails the comparison; reading the empty
    // optional directly would be undefined behaviour.
    ASSERT_EQ(popup->getBetSlider().getSelectedBet().value_or(nubo::zindo::common::Level::Bet()).value, 500);
    EXPECT_EQ(popup->getSelectedBet().value_or(nubo::zindo::common::Level::Bet()).value, 500) << "the slider's stake, above the balance";

    // Signed in, the start check asks whether to get the chips; offline it says the connection is
    // missing. Never a general error of the popup's own.
    const struct {
        bool signedIn;
        const char* text;
        bool question;
    } starts[] = {{true, "NOT_ENOUGH_CHIPS", true}, {false, "CONNECTION_ERROR_GENERAL", false}};
    for (const auto& start : starts) {
        user->isAuthenticated = start.signedIn;
        global::Zindo::updateUserReadyOnlineState();
        bed.frame(1.0f);
        bed.tap(view->getStartGameButton());
        settle();
        auto* shown = screen->getCurrentPopup();
        if (start.question) {
            // The kind of popup is part of the check: a question with two answers here, a plain
            // message in the other case. A failed ASSERT leaves the whole test, so the popup left
            // open does no harm to a second round.
            auto* question = dynamic_cast<ui::popups::ChipsNeededPopup*>(shown);
            ASSERT_NE(question, nullptr) << start.text;
            EXPECT_EQ(question->getMessage(), global::Zindo::getText(start.text));
            EXPECT_EQ(question->getAcceptButtonText(), global::Zindo::getText("YES"));
            EXPECT_EQ(question->getCancelButtonText(), global::Zindo::getText("NO"));
            bed.screenshot("bet-start-not-enough-chips");
        } else {
            auto* message = dynamic_cast<ui::popups::MessagePopup*>(shown);
            ASSERT_NE(message, nullptr) << start.text;
            EXPECT_EQ(message->getMessage(), global::Zindo::getText(start.text));
        }
        // The popup has to be gone before the next round, whose tap must reach the Start button
        // underneath.
        bed.key(doz::Input::Keys::BACK);
        settle();
        EXPECT_EQ(screen->getCurrentPopup(), nullptr);
    }
}

TEST_F(BetLevelPopupWidgetTest, DesignSizeGeometryTheUnlockSectionAndTheSmallLook) {
    auto popup = popupFor(1);
    // The content is the popup's width less 17 on both sides, 524 - 34 = 490, and the selector
    // takes 0.96 of that: 470.4.
    EXPECT_NEAR(popup->getVariationSelector().getWidth(), 470.4f, 1e-3f);
    EXPECT_TRUE(popup->getVariationSelector().isVisible());
    EXPECT_FLOAT_EQ(popup->getContentRect().x, 17.0f);
    EXPECT_FLOAT_EQ(popup->getContentRect().y, 17.0f);
    EXPECT_FLOAT_EQ(popup->getContentRect().width, 490.0f);

    // Level 3 asks for 3000 chips and 30 games, so 100 chips and 5 games leave 2900 and 25
    // missing. The numbers are set before the popup is created, because the lock is read from the
    // player.
    user->balance = 100;
    user->gameCount = 5;
    auto locked = popupFor(3);
    EXPECT_TRUE(locked->isLevelLocked());
    EXPECT_EQ(locked->getChipsNeededToUnlock(), 2900);
    EXPECT_EQ(locked->getGamesNeededToUnlock(), 25);
    EXPECT_TRUE(locked->getUnlockTitleLabel().isVisible());
    EXPECT_FALSE(locked->getVariationSelector().isVisible());
    EXPECT_TRUE(locked->getBuyChipsLabel().isVisible());
    EXPECT_TRUE(locked->getBuyTicketLabel().isVisible());
    EXPECT_EQ(locked->getBuyChipsLabel().getTextUtf8(), "You need 2.9K more chips");
    EXPECT_EQ(locked->getBuyTicketLabel().getTextUtf8(), "Play 25 more games");
    // Side by side, split at the popup's centre.
    EXPECT_LE(locked->getBuyChipsLabel().getX() + locked->getBuyChipsLabel().getWidth(), 262.0f);
    // 262 is half of the design width of 524: the chips text ends at or before it and the games
    // text starts at or after it.
    EXPECT_GE(locked->getBuyTicketLabel().getX(), 262.0f);
    EXPECT_FLOAT_EQ(locked->getBuyChipsLabel().getY(), locked->getBuyTicketLabel().getY());
    EXPECT_FALSE(locked->getWinningsLabel().isVisible());
    EXPECT_TRUE(locked->getBetSlider().getBar().isDisabled()) << "a locked level's sliders are grey";

    // Lacking chips only while the games of a lower level are missing: no "0 more games".
    user->gameCount = 25;
    user->balance = 1000;
    auto chipsOnly = popupFor(2);
    // Level 2 asks for 20 games and the player has 25; the surplus counts as 0, not as -5, and its
    // text is hidden.
    EXPECT_EQ(chipsOnly->getGamesNeededToUnlock(), 0);
    EXPECT_TRUE(chipsOnly->getBuyChipsLabel().isVisible());
    EXPECT_FALSE(chipsOnly->getBuyTicketLabel().isVisible());

    // At 0.4 of the design size the selector and sliders disappear, at 0.41 the selector is back,
    // so the limit lies between the two. The player's 1000 chips and 25 games still meet level 1,
    // so it is the size that hides them, not a lock.
    popup->setSize(524 * 0.4f, 626 * 0.4f);
    popup->layout();
    EXPECT_FALSE(popup->getVariationSelector().isVisible());
    EXPECT_FALSE(popup->getBetSlider().isVisible());
    popup->setSize(524 * 0.41f, 626 * 0.41f);
    popup->layout();
    EXPECT_TRUE(popup->getVariationSelector().isVisible());
}

TEST_F(BetLevelPopupWidgetTest, TheBetCarouselOpensItsPopupAndRemembersTheLevel) {
    gamesettings::Settings::betModeLevelId = 2;
    auto carousel = CarouselBetWidget::create();
    carousel->setBounds(40, 40, 523, 1000);
    bed.stage().addActor(carousel);
    // A tap before the carousel accepts clicks on its cards would be lost, so the test waits for
    // that state, for at most 240 frames.
    bed.framesUntil(240, [&] { return carousel->isItemClickEnabled(); });
    bed.frames(60);
    EXPECT_EQ(carousel->getFocusedLevel(), 2);
    EXPECT_EQ(carousel->getCurrentModeTitle(), "Bet");
    bed.tap(*carousel->getCenteredItem());
    bed.frames(50);
    auto* popup = carousel->getBetPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getLevel()->id, 2);
    EXPECT_FALSE(carousel->getArrowButtonLeft()->isVisible());
    EXPECT_FALSE(carousel->getArrowButtonRight()->isVisible());
    bed.frame();
    const auto centre = testsupport::ScreenTestBed::centreOf(*popup);
    const auto picture = bed.pixel(static_cast<int32_t>(centre[0]), static_cast<int32_t>(centre[1]));
    // A popup drawn without its background would leave the pixel at its centre close to black; the
    // sum of the three colour parts rules that out.
    EXPECT_GT(picture[0] + picture[1] + picture[2], 60) << "the popup's background";
    bed.screenshot("bet-level-popup");

    bed.frames(20);
    bed.tap(*popup->getBetSlider().getLeftLabels()[0]);
    bed.frames(20);
    EXPECT_EQ(popup->getSelectedBet()->value, 500);
    // Tapping the open card again closes it, and the carousel then has no popup any more. The raw
    // pointer taken above must not be used after this.
    bed.tap(*carousel->getSelectedItem());
    bed.frames(50);
    EXPECT_EQ(carousel->getPopupWidget(), nullptr);
    EXPECT_EQ(gamesettings::Settings::getBetPopupSettings(2).betIndex, 0) << "saved when thrown away";
    carousel->aboutToHide();
    EXPECT_EQ(gamesettings::Settings::betModeLevelId, 2);

    // Level id 8 has no popup background: its card does not open.
    const auto rect = carousel->getWidgetGroup().getCenteredTopRectForLevel(8);
    ASSERT_TRUE(rect.has_value());
    // The card is brought to the centre by its own rectangle, and the 120 frames let the scrolling
    // end before the focus is read.
    carousel->getScrollPane().scrollTo(rect->x, rect->y, rect->width, rect->height, true, true);
    bed.frames(120);
    ASSERT_EQ(carousel->getFocusedLevel(), 8);
    bed.frames(20);
    bed.tap(*carousel->getCenteredItem());
    bed.frames(50);
    EXPECT_EQ(carousel->getSelectedItem(), nullptr);
    carousel->dispose();
}

// The bet view on the main screen with Ada signed in on the loopback platform server and a game
// server on loopback that records what reaches it: what the player sees on the bet popup and
// what a tap on Start sends.
class BetViewStartTest : public testsupport::OnlineLobbyTest {
protected:
    void SetUp() override {
        OnlineLobbyTest::SetUp();
        // An ASSERT in the base class leaves just the base's SetUp, so this one has to check for
        // itself before it builds on a lobby that is not there.
        if (HasFatalFailure()) return;
        giveEachLevelItsOwnBets();
        gameServer.setEcho(false);
        // The server's port is known only at run time, so the address is set here, before a test
        // can tap Start.
        global::Zindo::setDefaultZindoEndpoint(nubo::core::net::HostAndPort("127.0.0.1", gameServer.port()));
        gamesettings::Settings::betModeLevelId = 1;
        gamesettings::Settings::showGameHints = false;
        ASSERT_TRUE(global::Zindo::getReadyOnlineState());
    }
    void TearDown() override {
        // The screen goes first, while the game server and the base's bed still exist. After an
        // early return from SetUp there is no screen, and both steps then do nothing.
        bed.setScreen(nullptr);
        screen.reset();
        gameServer.stop();
        OnlineLobbyTest::TearDown();
    }
    void settle() {
        bed.framesUntil(100, [&] { return !screen->isAnimating(); }, 0.05f);
        bed.frames(12, 0.05f);
    }
    // Goes through the buttons to find the one of the variant and leaves right after its tap. A
    // missing button is reported without ending the test; the check of the popup's variant that
    // follows each call in the test does that.
    void tapVariation(BetLevelPopupWidget& popup, ZindoVariation variation) {
        for (const auto& each : popup.getVariationSelector().getButtons()) {
            if (each.variation != variation) continue;
            bed.frame(1.0f);
            bed.tap(*each.button);
            settle();
            return;
        }
        ADD_FAILURE() << "no button for " << doz::utils::enumName(variation);
    }

    // The certificate comes from a member of the base class, which is constructed before this
    // member and so is ready to be read.
    doz::support::LoopbackFrameServer gameServer{online.serverCertificate()};
    std::unique_ptr<ui::screens::MainScreen> screen;
};

TEST_F(BetViewStartTest, AVariantWithoutTargetsSaysSoAndKeepsStartOffAndNothingIsSent) {
    // Level 1 offers targets in American and Maxi only. The player last chose Standard there.
    gamesettings::Settings::BetPopupSettings stored;
    // The choice is stored before the popup exists, because the popup takes it over when it opens;
    // saved later, it would leave the first step in American.
    stored.levelId = 1;
    stored.variation = ZindoVariation::Standard;
    gamesettings::Settings::setBetPopupSettings(stored);
    screen = bed.showMainScreen();
    settle();
    auto* menu = dynamic_cast<ui::views::MainMenuView*>(screen->getViews().mainMenu.get());
    ASSERT_NE(menu, nullptr);
    bed.tap(*menu->getBetButton());
    settle();
    auto* view = dynamic_cast<ui::views::BetView*>(screen->getViews().bet.get());
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(screen->getActiveView(), view);
    bed.tap(*view->getCarousel().getCenteredItem());
    bed.framesUntil(100, [&] { return view->getCarousel().getSelectedLevel() != nullptr; }, 0.05f);
    settle();
    auto* popup = view->getCarousel().getBetPopup();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(popup->getLevel()->id, 1);
    auto& start = view->getStartGameButton();
    const auto& winnings = popup->getWinningsLabel();
    // A copy of the English text, taken before the loop switches languages. It stays right for
    // later steps because each round of languages ends with English.
    const std::string notAvailable = global::Zindo::getText("BET_NOT_AVAILABLE");

    // Each step: the variant tapped (none at first: the stored one), what the label reads, whether
    // Start takes the tap, and the game server's connections after the tap.
    const struct {
        // Going from Standard back to American must bring 100 × 2.5 = 250 again: the target slider
        // finds its way back from an empty list. A row that cannot start needs a picture name,
        // since the language loop builds its file names from it.
        std::optional<ZindoVariation> tapped;
        std::string label;
        bool startable;
        const char* picture;
    } steps[] = {{std::nullopt, notAvailable, false, "bet-popup-opened-without-targets"},
                 {ZindoVariation::American, "Winnings: 250 *", true, "bet-popup-american"},
                 {ZindoVariation::Standard, notAvailable, false, "bet-popup-switched-to-no-targets"},
                 {ZindoVariation::American, "Winnings: 250 *", true, nullptr}};
    for (const auto& step : steps) {
        if (step.tapped) tapVariation(*popup, *step.tapped);
        const std::string name(step.tapped ? doz::utils::enumName(*step.tapped) : std::string_view("stored Standard"));
        ASSERT_EQ(popup->getVariation(), step.tapped.value_or(ZindoVariation::Standard)) << name;
        EXPECT_EQ(winnings.getTextUtf8(), step.label) << name;
        EXPECT_TRUE(winnings.isVisible()) << name;
        EXPECT_TRUE(start.isVisible()) << name;
        EXPECT_EQ(start.isDisabled(), !step.startable) << name;
        EXPECT_EQ(popup->getScoreSlider().getKnob().isVisible(), step.startable) << name << ": a knob only with targets";
        if (step.picture != nullptr) bed.screenshot(step.picture);
        // Steps that could start a game stop here. Their tap would open a connection and spoil the
        // count of 0 that the later step without targets expects.
        if (step.startable) continue;
        // The notice in every language, whole on its plate.
        for (const auto language : doz::utils::enumValues<enums::Language>()) {
            if (!enums::isLanguageSupported(language)) continue;
            global::Zindo::changeLanguage(language);
            bed.frames(2);
            const std::string code(enums::toStringISO_639_1(language));
            EXPECT_EQ(winnings.getTextUtf8(), global::Zindo::getText("BET_NOT_AVAILABLE")) << name << " " << code;
            auto& label = popup->getWinningsLabel();
            const auto text = testsupport::drawnTextBox(label);
            ASSERT_FALSE(text.empty()) << name << " " << code;
            EXPECT_TRUE(testsupport::stageBoxOf(label).containsBox(text, 0.5f)) << name << " " << code << ": on its plate";
            // An empty description means that no text on the whole stage has a fitting problem, so
            // the longer words of a language are checked beyond this label too.
            EXPECT_EQ(testsupport::describe(testsupport::findTextProblems(screen->getStage())), "") << name << " " << code;
            bed.screenshot(std::string(step.picture) + "-" + code);
        }
        global::Zindo::changeLanguage(enums::Language::English);
        bed.frames(2);
        bed.frame(1.0f);
        bed.tap(start);
        settle();
        EXPECT_EQ(screen->getCurrentPopup(), nullptr) << name << ": no error, nothing to say";
        EXPECT_FALSE(view->isDisabled()) << name << ": no game is starting";
        // The count covers all connections since the server started, so it also shows that the
        // earlier steps sent nothing.
        EXPECT_EQ(gameServer.connections(), 0) << name << ": nothing reaches the game server";
    }
    // The variant with targets starts its game on the game server.
    bed.frame(1.0f);
    // The last step left the popup on American, so Start is enabled. The view is checked straight
    // after the tap, without frames between: it has to be blocked at once, or a second tap could
    // start another game.
    bed.tap(start);
    EXPECT_TRUE(view->isDisabled()) << "the game is starting";
    EXPECT_TRUE(gameServer.waitForConnections(1)) << "the start reaches the game server";
}

// The score slider's win labels stand right of the bar, at 140 of its 220; the selected entry's
// labels are drawn 1.1 times larger on both sides; a disabled slider greys its knob too.
TEST_F(BetLevelPopupWidgetTest, TheWinsStandRightOfTheBarTheSelectedEntryIsLargerAndADisabledKnobIsGrey) {
    auto slider = BetLevelPopupSliderWidget::create();
    slider->setMode(BetLevelPopupSliderWidget::Mode::MULTIPLIER);
    slider->setLevel(&level(1));
    // Only the width is doubled, so the two directions scale apart: the win labels move to 2 × 140
    // = 280, and the selected label is drawn 2 × 1.1 = 2.2 times wide but 1.1 times high.
    slider->setSize(2 * 220, 372);
    slider->layout();
    const auto& scores = slider->getLeftLabels();
    const auto& wins = slider->getRightLabels();
    ASSERT_EQ(scores.size(), 2U);
    ASSERT_EQ(wins.size(), 2U);
    // With nothing selected the index is -1, which becomes a huge number in this cast; the ASSERT
    // below catches it before the loop compares against it.
    const auto selected = static_cast<size_t>(slider->getSelectedIndex());
    ASSERT_LT(selected, 2U);
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(scores[i]->getX(), 0);
        EXPECT_FLOAT_EQ(wins[i]->getX(), 2 * 140) << "at twice the width";
        const float f = i == selected ? 1.1f : 1.0f;
        EXPECT_FLOAT_EQ(scores[i]->getFontScaleX(), 2 * f);
        EXPECT_FLOAT_EQ(scores[i]->getFontScaleY(), f);
        EXPECT_FLOAT_EQ(wins[i]->getFontScaleX(), 2 * f);
    }

    slider->setDisabled(true);
    const auto grey = ui::Utility::TINT_COLOR_DISABLED;
    EXPECT_FLOAT_EQ(slider->getKnob().getColor().r, grey.r) << "the knob greyed with the bar";
    EXPECT_FLOAT_EQ(slider->getKnob().getColor().g, grey.g);
    slider->setDisabled(false);
    EXPECT_FLOAT_EQ(slider->getKnob().getColor().r, 1);
}

// The winnings stand 380 over the content's bottom, centred; the two sliders stand either side of
// the content's middle, 0.215 of its width from it; a disabled popup keeps its sliders disabled
// when it is given a level that is open.
TEST_F(BetLevelPopupWidgetTest, TheWinningsAndSlidersStandInTheContentAndADisabledPopupStaysDisabledOnANewLevel) {
    auto popup = popupFor(1);
    const auto& r = popup->getContentRect();
    const auto& winnings = popup->getWinningsLabel();
    ASSERT_TRUE(winnings.isVisible());
    EXPECT_FLOAT_EQ(winnings.getY(), r.y + 380);
    EXPECT_FLOAT_EQ(winnings.getX() + winnings.getWidth() / 2, popup->getWidth() / 2);
    const auto centre = [](const doz::scenes::scene2d::Actor& actor) { return actor.getX() + actor.getWidth() / 2; };
    const float middle = r.x + r.width / 2;
    // In numbers: the middle is 17 + 245 = 262 and the offset 0.215 × 490 = 105.35, so the stake
    // slider is centred at 156.65 and the score slider at 367.35.
    EXPECT_NEAR(centre(popup->getBetSlider()), middle - 0.215f * r.width, 1e-3f);
    EXPECT_NEAR(centre(popup->getScoreSlider()), middle + 0.215f * r.width, 1e-3f);

    popup->setDisabled(true);
    popup->setLevel(level(2));
    // Level 2 has to be open here, because a locked level greys its sliders too and would hide a
    // disabled state lost in setLevel.
    ASSERT_FALSE(popup->isLevelLocked());
    EXPECT_TRUE(popup->getBetSlider().getBar().isDisabled()) << "still disabled on the new level";
    EXPECT_TRUE(popup->getScoreSlider().getBar().isDisabled());
}

}  // namespace
}  // namespace brisora
