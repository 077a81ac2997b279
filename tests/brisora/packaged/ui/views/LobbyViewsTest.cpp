// The bet, online, with-buddies, play-and-wait and player search views on the real main screen,
// reached from the main menu with real taps and left with BACK or their back button, drawn in
// portrait and landscape. With no server to reach (this desktop has none configured), starting
// a game says so with the connection error, as the start checks do. On the loopback servers, a
// game found from the online view leaves its level popup on its stakes for the player's return,
// and the play-and-wait view asks for its lists at most once in ten seconds.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "brisora/enums/ErrorCode.h"
#include "brisora/enums/Language.h"
#include "brisora/events/ReadyOnlineStateChangeEvent.h"
#include "brisora/events/ZindoEventDispatcher.h"
#include "brisora/gamesettings/Settings.h"
#include "brisora/global/Zindo.h"
#include "brisora/PlatformConnectionManager.h"
#include "brisora/packaged/support/ScreenTestBed.h"
#include "brisora/packaged/support/TextFitCheck.h"
#include "brisora/packaged/ui/widgets/carousel/OnlineLobbyTestSupport.h"
#include "brisora/gamesettings/BetGameSettings.h"
#include "brisora/gamesettings/H2HGameSettings.h"
#include "brisora/support/OnlineTestBed.h"
#include "brisora/support/RecordingOnlineGameController.h"
#include "brisora/support/ScriptedGameServer.h"
#include "brisora/support/TestPlayers.h"
#include "brisora/support/TestPlatformHelper.h"
#include "brisora/support/TestWallClock.h"
#include "brisora/ui/views/GameView.h"
#include "brisora/ui/InputGuard.h"
#include "brisora/ui/popups/MessagePopup.h"
#include "brisora/ui/popups/TopBarWidget.h"
#include "brisora/ui/screens/MainScreen.h"
#include "brisora/ui/views/LobbyViews.h"
#include "brisora/ui/views/MainMenuView.h"
#include "brisora/ui/views/PlayerSearchView.h"
#include "brisora/ui/widgets/carousel/BetLevelPopupWidget.h"
#include "brisora/ui/widgets/carousel/CarouselBetWidget.h"
#include "brisora/ui/widgets/carousel/CarouselOnlineWidget.h"
#include "brisora/ui/widgets/carousel/CarouselWidgetItem.h"
#include "brisora/ui/widgets/carousel/OnlineLevelPopupWidget.h"
#include "brisora/ui/widgets/carousel/WithBuddiesLevelPopupWidget.h"
#include "brisora/ui/widgets/lobby/MatchingWidget.h"
#include "brisora/ui/widgets/lobby/PlayAndWaitGamesWidget.h"
#include "doz/Input.h"
#include "doz/graphics/g2d/GlyphLayout.h"
#include "doz/scenes/scene2d/ui/ImageButton.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/ui/ScrollPane.h"
#include "doz/scenes/scene2d/ui/TextButton.h"
#include "doz/scenes/scene2d/ui/TextField.h"
#include "doz/utils/Enums.h"
#include "doz/utils/JsonReader.h"
#include "doz/utils/JsonValue.h"
#include "nubo/core/enums/Category.h"
#include "nubo/core/enums/GeneralRequestType.h"
#include "nubo/core/enums/MatchRequestType.h"
#include "nubo/zindo/common/GameData.h"

namespace brisora {
namespace {

using ui::screens::MainScreen;
using ui::views::MainMenuView;

// A window size the lobby views are drawn at.
struct LobbyScreenSize {
    // In window pixels: SetUp resizes the bed to them. The name goes into the screenshot names
    // and, in two of the suites below, is also the test's name, so it may hold only letters,
    // digits and underscores.
    int32_t width, height;
    const char* name;
};

// Fixture shared by the suites that run without a server: it puts the real main screen on the bed
// at the parameter's size and offers the steps that the tests chain, which are to open a view,
// open a level, read the error and go back.
class LobbyScreenTest : public ::testing::TestWithParam<LobbyScreenSize> {
protected:
    // The order matters: size and clock first, then the lobby data and stored levels, and the
    // screen last, so that it is built with all of them in place.
    void SetUp() override {
        // The skip returns from SetUp and the test body does not run, but TearDown still does, so
        // TearDown has to cope with a screen that was never made.
        if (!bed.ready()) GTEST_SKIP() << "no headless context";
        if (GetParam().width != bed.width() || GetParam().height != bed.height()) {
            bed.resize(GetParam().width, GetParam().height);
        }
        // The input guard wants milliseconds and the game counts seconds, so 1.5 becomes 1500.
        // Tying the guard to the game's time makes its waits follow the frames a test draws. The
        // lambda holds this fixture, which is why TearDown takes it out again.
        ui::InputGuard::setClockForTests([this] { return static_cast<int64_t>(bed.game().now() * 1000.0); });
        testsupport::installOnlineLobby();
        // Each carousel centres the stored level: level 1 has head-to-head configurations.
        gamesettings::Settings::betModeLevelId = storedLevel;
        // The value is read here, during SetUp, so a derived fixture that wants another level has
        // to set storedLevel in its constructor.
        gamesettings::Settings::onlineWithRandomModeLevelId = storedLevel;
        gamesettings::Settings::onlineWithBuddyModeLevelId = storedLevel;
        gamesettings::Settings::playAndWaitModeLevelId = storedLevel;
        screen = bed.showMainScreen();
        // The menu offers the online modes; the platform itself cannot be reached.
        global::Zindo::getEventDispatcher()->publish(events::ReadyOnlineStateChangeEvent(true));
        settle();
        menu = dynamic_cast<MainMenuView*>(screen->getViews().mainMenu.get());
        ASSERT_NE(menu, nullptr);
        // Publishing the event only tells the listeners that the online modes are ready. The state
        // itself must still read false, because the connection errors expected below depend on it.
        ASSERT_FALSE(global::Zindo::getReadyOnlineState());
    }
    // The bed lets go of the screen before the screen is destroyed, and the guard's clock is reset
    // before the fixture it points to goes away.
    void TearDown() override {
        bed.setScreen(nullptr);
        screen.reset();
        ui::InputGuard::resetForTests();
    }
    // Waits up to 100 steps of 0.05 seconds, 5 seconds of game time, for the screen's animation to
    // end, then draws 12 more, 0.6 seconds, for what still moves inside the view. Running out of
    // steps is not reported here; the checks that follow a call would show it.
    void settle() {
        bed.framesUntil(100, [&] { return !screen->isAnimating(); }, 0.05f);
        bed.frames(12, 0.05f);
    }
    // The name of the parameter, which is not only portrait or landscape: the popup suite also
    // runs with a size named tablet.
    std::string orientation() const { return GetParam().name; }
    // The view is active and something is drawn where its carousel or list stands: the pixels
    // along the actor's middle line are not one flat colour.
    void expectDrawn(const MainScreen::ViewPtr& view, const doz::scenes::scene2d::Actor& actor, const std::string& name) {
        EXPECT_EQ(screen->getActiveView(), view.get()) << name;
        EXPECT_FALSE(menu->isVisible()) << name;
        const auto [x, y] = testsupport::ScreenTestBed::centreOf(actor);
        std::set<uint32_t> colours;
        // Takes 21 pixels on a vertical line, from 100 below the actor's centre to 100 above it,
        // and packs each one's red, green and blue into a number; alpha is left out. A flat
        // background gives a set of one colour, and three or more count as drawn content.
        for (int32_t dy = -100; dy <= 100; dy += 10) {
            const auto p = bed.pixel(static_cast<int32_t>(x), static_cast<int32_t>(y) + dy);
            colours.insert(static_cast<uint32_t>(p[0]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[2]);
        }
        EXPECT_GE(colours.size(), 3U) << name << ": the middle of its content is drawn";
        bed.screenshot("view-" + name + "-" + orientation());
    }
    // The middle card, level 1, opens its level.
    void openLevel(ui::widgets::carousel::CarouselWidget& carousel) {
        // Fatal checks need a function that returns void, so the opened level is not handed back:
        // callers ask the carousel for its popup afterwards. The check for id 1 ties this helper
        // to fixtures that store level 1.
        auto* card = carousel.getCenteredItem();
        ASSERT_NE(card, nullptr);
        ASSERT_NE(card->getLevel(), nullptr);
        EXPECT_EQ(card->getLevel()->id, 1);
        bed.tap(*card);
        // 1.5 seconds of game time for the card to open into its level.
        bed.frames(30, 0.05f);
        ASSERT_NE(carousel.getSelectedLevel(), nullptr);
    }
    // The message popup on show says the platform cannot be reached.
    void expectConnectionError(const std::string& name) {
        // One second for the popup to come up before it is looked for.
        bed.frames(20, 0.05f);
        auto* message = dynamic_cast<ui::popups::MessagePopup*>(screen->getCurrentPopup());
        ASSERT_NE(message, nullptr) << name;
        EXPECT_EQ(message->getMessage(), global::Zindo::getText("CONNECTION_ERROR_GENERAL")) << name;
        bed.screenshot("view-" + name + "-unreachable-" + orientation());
        // This BACK closes only the message. The level behind it stays open, and callers count on
        // that: they send a further BACK for the level and another way out for the view.
        bed.key(doz::Input::Keys::BACK);
        bed.frames(20, 0.05f);
        EXPECT_EQ(screen->getCurrentPopup(), nullptr);
    }
    // One step back, by the BACK key or by the view's own button, followed by settling. The view
    // is used only for its button; with the key, the screen decides what closes, so a call may
    // close a level, change a layout or leave the view.
    void back(bool useKey, const MainScreen::ViewPtr& view) {
        if (useKey) {
            bed.key(doz::Input::Keys::BACK);
        } else {
            bed.tap(*view->getViewBackButton());
        }
        settle();
    }

    // Declared before the screen, so it is destroyed after it: members go in reverse order, and
    // the screen must not outlive the bed it was shown on.
    testsupport::ScreenTestBed bed;
    std::unique_ptr<MainScreen> screen;
    // Not owned: it points into the main screen's views and is valid only as long as the screen
    // is.
    MainMenuView* menu = nullptr;
    int32_t storedLevel = 1;
};

// Adds nothing to its base. A type of its own gives these tests a suite name and a parameter list
// apart from those of the hint and popup tests.
class LobbyViewsTest : public LobbyScreenTest {};

// The lobbies open on their first level: the strip stands at its top.
class LobbyHintTest : public LobbyScreenTest {
protected:
    // Set in the constructor because SetUp, which runs after it, copies the value into the
    // settings.
    LobbyHintTest() { storedLevel = 0; }
};

// Goes through the bet view by itself and then through the two online modes in a loop. In each,
// the level opened from the middle card has to close before the view can be left, so two steps
// back lead to the menu.
TEST_P(LobbyViewsTest, BetAndOnlineViewsOpenALevelAndSayWhenTheServerCannotBeReached) {
    const auto& views = screen->getViews();
    bed.tap(*menu->getBetButton());
    settle();
    auto* bet = dynamic_cast<ui::views::BetView*>(views.bet.get());
    ASSERT_NE(bet, nullptr);
    expectDrawn(views.bet, bet->getCarousel(), "bet");
    EXPECT_EQ(bet->getViewTitle()->getTextUtf8(), global::Zindo::getText("BET_MODE_TITLE"));
    // The start button belongs to an open level: hidden while the strip of cards shows, then
    // visible and enabled once a level is open.
    EXPECT_FALSE(bet->getStartGameButton().isVisible()) << "no level open";
    openLevel(bet->getCarousel());
    EXPECT_TRUE(bet->getStartGameButton().isVisible());
    EXPECT_FALSE(bet->getStartGameButton().isDisabled());
    bed.screenshot("view-bet-level-" + orientation());
    bed.frame(1.0f);
    bed.tap(bet->getStartGameButton());
    expectConnectionError("bet");
    back(true, views.bet);
    // The carousel has its own transition from the level back to the strip, which the screen's
    // animation state does not cover, so it is waited for separately. Without the wait, the popup
    // could still be there at the next check, or the next step back could come too early.
    bed.framesUntil(100, [&] { return !bet->getCarousel().isSwitchingMode(); }, 0.05f);
    EXPECT_EQ(bet->getCarousel().getPopupWidget(), nullptr) << "BACK closes the level first";
    EXPECT_EQ(screen->getActiveView(), views.bet.get());
    // The bet view is left with its back button and the online views below with the BACK key, so
    // both ways out are used.
    back(false, views.bet);
    EXPECT_EQ(screen->getActiveView(), menu);

    // Holds references to the button and view pointers kept by the menu and the screen, so a Mode
    // must not outlive them. The title is a text key that is looked up when compared, not the text
    // on show.
    struct Mode {
        const std::shared_ptr<doz::scenes::scene2d::ui::TextButton>& button;
        const MainScreen::ViewPtr& view;
        std::string name;
        std::string title;
    };
    const std::vector<Mode> modes{{menu->getOnlineButton(), views.online, "online", "ONLINE_TITLE"},
                                  {menu->getWithBuddiesButton(), views.withBuddies, "with-buddies", "WITH_BUDDY"}};
    for (const Mode& mode : modes) {
        bed.tap(*mode.button);
        settle();
        // Both modes are the same view class; what differs is the popup their carousels open for a
        // level.
        auto* view = dynamic_cast<ui::views::OnlineView*>(mode.view.get());
        ASSERT_NE(view, nullptr);
        expectDrawn(mode.view, view->getCarousel(), mode.name);
        EXPECT_EQ(view->getViewTitle()->getTextUtf8(), global::Zindo::getText(mode.title));
        openLevel(view->getCarousel());
        bed.screenshot("view-" + mode.name + "-level-" + orientation());
        // The popup's type picks the check. The one with stake buttons can try to start a game
        // without further choices and must end in the connection error; the other is only checked
        // for being the with-buddies popup.
        if (auto* random = dynamic_cast<ui::widgets::carousel::OnlineLevelPopupWidget*>(view->getCarousel().getPopupWidget())) {
            bed.frame(1.0f);
            bed.tap(random->getLowButton());
            expectConnectionError(mode.name);
        } else {
            EXPECT_NE(dynamic_cast<ui::widgets::carousel::WithBuddiesLevelPopupWidget*>(view->getCarousel().getPopupWidget()), nullptr);
        }
        back(true, mode.view);
        bed.framesUntil(100, [&] { return !view->getCarousel().isSwitchingMode(); }, 0.05f);
        EXPECT_EQ(view->getCarousel().getPopupWidget(), nullptr) << mode.name << ": BACK closes the level first";
        back(true, mode.view);
        EXPECT_EQ(screen->getActiveView(), menu) << mode.name;
    }
    EXPECT_NE(views.online, views.withBuddies) << "two views, each with its own carousel";
}

// The view has two layouts, its list of games and the carousel for creating one. The test follows
// a path inwards, from list to carousel to level, and then checks that three BACKs undo it one
// step at a time.
TEST_P(LobbyViewsTest, PlayAndWaitSlidesToItsCarouselAndBackAndThePlayerSearchOpensEmpty) {
    const auto& views = screen->getViews();
    bed.tap(*menu->getPlayAndWaitButton());
    settle();
    auto* paw = dynamic_cast<ui::views::PlayAndWaitView*>(views.playAndWait.get());
    ASSERT_NE(paw, nullptr);
    EXPECT_EQ(paw->getLayoutMode(), ui::views::PlayAndWaitView::LayoutMode::ACTIVE_GAMES);
    expectDrawn(views.playAndWait, paw->getGamesWidget(), "play-and-wait");
    bed.frame(1.0f);
    bed.tap(paw->getCreateGameButton());
    EXPECT_TRUE(paw->isAnimating());
    // A second tap while the slide from the first is still running. After settling, the layout
    // must be the carousel all the same, so the extra tap may neither turn the slide round nor
    // start another.
    bed.tap(paw->getCreateGameButton());
    settle();
    EXPECT_EQ(paw->getLayoutMode(), ui::views::PlayAndWaitView::LayoutMode::CREATE_GAME);
    EXPECT_FALSE(paw->getCreateGameButton().isVisible());
    expectDrawn(views.playAndWait, paw->getCarousel(), "play-and-wait-create");
    openLevel(paw->getCarousel());
    // Three BACKs in a row, each taking off one layer: the level first with the carousel still
    // there, then the carousel with the view still active, and at last the view itself.
    back(true, views.playAndWait);
    EXPECT_EQ(paw->getLayoutMode(), ui::views::PlayAndWaitView::LayoutMode::CREATE_GAME) << "the level closes first";
    back(true, views.playAndWait);
    EXPECT_EQ(paw->getLayoutMode(), ui::views::PlayAndWaitView::LayoutMode::ACTIVE_GAMES);
    EXPECT_EQ(screen->getActiveView(), views.playAndWait.get());
    back(true, views.playAndWait);
    EXPECT_EQ(screen->getActiveView(), menu);

    bed.tap(*menu->getAddBuddiesButton());
    settle();
    auto* search = dynamic_cast<ui::views::PlayerSearchView*>(views.playerSearch.get());
    ASSERT_NE(search, nullptr);
    // The title serves as the sampled actor, so the line of pixels runs through the title and what
    // stands up to 100 pixels above and below it.
    expectDrawn(views.playerSearch, *search->getViewTitle(), "player-search");
    EXPECT_EQ(search->getSearchField().getText(), "");
    // Refreshing is tied to the view being on show: it runs while the view is open with an empty
    // field, and it must have stopped once the back button has led away.
    EXPECT_TRUE(search->isRefreshing());
    back(false, views.playerSearch);
    EXPECT_FALSE(search->isRefreshing()) << "no refresh while hidden";
}

// Compares the controls with the picture behind them by reading pixels, because the field and the
// button are laid over a box that is part of the drawing: their own coordinates alone would not
// show a shift or a stretch of the picture.
TEST_P(LobbyViewsTest, ThePlayerSearchBoardKeepsItsSearchBoxWholeWithTheFieldAndButtonOverIt) {
    bed.tap(*menu->getAddBuddiesButton());
    settle();
    auto* search = dynamic_cast<ui::views::PlayerSearchView*>(screen->getViews().playerSearch.get());
    ASSERT_NE(search, nullptr);
    using Bed = testsupport::ScreenTestBed;
    // Window pixels per view unit.
    const float scale = Bed::windowPointOf(*search, 0, 100)[1] - Bed::windowPointOf(*search, 0, 0)[1];
    const auto& field = search->getSearchField();
    // The column to sample lies at 85 percent of the field's width, at half its height. The count
    // below starts from this pixel, so it must be a white one: any text or rim there would end the
    // run at once.
    const auto fieldPoint = Bed::windowPointOf(field, 0.85f * field.getWidth(), field.getHeight() / 2);
    const float fx = fieldPoint[0];
    const float fy = fieldPoint[1];
    // Near white is enough: all three channels above 200 allow for smoothing and scaling, while a
    // coloured rim or the board around the box ends the run.
    auto white = [&](float y) {
        const auto p = bed.pixel(static_cast<int32_t>(fx), static_cast<int32_t>(y));
        return p[0] > 200 && p[1] > 200 && p[2] > 200;
    };
    // The box's white part, as tall as drawn in the picture (80 with its rim), not stretched.
    float run = 0;
    // Counts white pixels from the middle up, then from the pixel under it down, so that the
    // middle is counted once. White from 39 below to 40 above gives 41 and 39, together 80. The
    // limit of 1000 ends the loops if no edge is met.
    for (float y = fy; white(y) && run < 1000; ++y) ++run;
    for (float y = fy - 1; white(y) && run < 1000; --y) ++run;
    // The scale was measured between the heights 0 and 100 of the view, so it is the pixels in 100
    // units and is divided by 100 here. With 120 pixels to 100 units, the run must lie between
    // 79.2 and 100.8 pixels.
    EXPECT_GT(run, 66 * scale / 100) << "the field lies over the box's white part";
    EXPECT_LT(run, 84 * scale / 100) << "and the box is not stretched";
    const auto [bx, by] = Bed::centreOf(search->getSearchButton());
    const auto green = bed.pixel(static_cast<int32_t>(bx), static_cast<int32_t>(by));
    // Green has to lead both other channels by more than 40: a pixel of 60, 160, 50 passes, while
    // white or grey, with equal channels, fails. This holds only if the button's centre falls on
    // the green part of the picture.
    EXPECT_GT(green[1], green[0] + 40) << "the button lies over the green button of the picture";
    EXPECT_GT(green[1], green[2] + 40);
    // Window heights grow upwards here, so a smaller value is lower. Half the white run under the
    // field's middle is taken as the box's lower edge, and the list's top has to be beneath it.
    const float listTop = Bed::windowPointOf(search->getScrollPane(), 0, search->getScrollPane().getHeight())[1];
    EXPECT_LT(listTop, fy - run / 2) << "the list starts under the box";
    bed.screenshot("view-player-search-board-" + orientation());

    // The empty field's message stands whole in the field in every language.
    for (int32_t id = 0; id <= static_cast<int32_t>(enums::Language::Turkish); ++id) {
        // The ids are walked by number from 0 to Turkish, without asking whether a language is
        // supported. A language added with a higher id would not be measured until the loop's
        // bound is moved.
        const auto language = static_cast<enums::Language>(id);
        global::Zindo::changeLanguage(language);
        bed.frames(2);
        const auto& style = *search->getSearchField().getStyle();
        // A style may leave out the font for messages; the field's normal font is then the one to
        // measure with.
        auto& font = style.messageFont ? *style.messageFont : *style.font;
        // Measures the message as one line in that font without drawing it, so the width can
        // exceed the field's. That is the case the next check catches, even where the field would
        // cut the text off on screen.
        const doz::graphics::g2d::GlyphLayout line(font, search->getSearchField().getMessageText().value_or(""));
        EXPECT_LE(line.width, search->getSearchField().getWidth()) << enums::toStringISO_639_1(language);
        if (language == enums::Language::French) bed.screenshot("view-player-search-board-fr-" + orientation());
    }
    // The language is global and outlives this test, so it is put back for the tests that run
    // after it.
    global::Zindo::changeLanguage(enums::Language::English);
}

// With the strip at its top, the carousel's hint ("Swipe to pick a level") fades in over the
// first card: in every language it stands whole inside the carousel, under the view's title and
// over the first card, which stands whole in the carousel too.
TEST_P(LobbyHintTest, TheSwipeHintStandsBetweenTheTitleAndTheFirstCardInEveryLanguage) {
    // Each lobby is opened once and the language is changed while it is open, so the hint and the
    // title are measured after a relabelling in place, not only as they are first built.
    const auto& views = screen->getViews();
    struct Lobby {
        const std::shared_ptr<doz::scenes::scene2d::ui::TextButton>& button;
        const MainScreen::ViewPtr& view;
        std::string name;
    };
    for (const Lobby& lobby : {Lobby{menu->getBetButton(), views.bet, "bet"}, Lobby{menu->getOnlineButton(), views.online, "online"}}) {
        bed.tap(*lobby.button);
        settle();
        // The common base is enough for the title, but the carousel is reached through the
        // concrete classes, so the two casts below try each of them and exactly one is expected to
        // match.
        auto* view = dynamic_cast<ui::views::ZindoView*>(lobby.view.get());
        ASSERT_NE(view, nullptr);
        ui::widgets::carousel::CarouselWidget* carousel = nullptr;
        if (auto* bet = dynamic_cast<ui::views::BetView*>(view)) carousel = &bet->getCarousel();
        if (auto* online = dynamic_cast<ui::views::OnlineView*>(view)) carousel = &online->getCarousel();
        ASSERT_NE(carousel, nullptr);
        for (const auto language : doz::utils::enumValues<enums::Language>()) {
            // Unlike the player search test, only supported languages are measured here.
            if (!enums::isLanguageSupported(language)) continue;
            global::Zindo::changeLanguage(language);
            bed.frames(2);
            // The language code and the size are part of the name, so the screenshots of one run
            // do not overwrite each other and a failed check tells which case it was.
            const std::string name = lobby.name + "-" + std::string(enums::toStringISO_639_1(language)) + "-" + orientation();
            auto& hint = carousel->getTopInfoLabel();
            ASSERT_TRUE(hint.isVisible()) << name << ": the strip is at its top";
            auto* card = carousel->getCenteredItem();
            ASSERT_NE(card, nullptr);
            // For the hint and the title, the box of the drawn text counts, not that of the label,
            // which may be larger than its words. The card and the carousel are compared by their
            // whole actor.
            const auto hintText = testsupport::drawnTextBox(hint);
            const auto titleText = testsupport::drawnTextBox(*view->getViewTitle());
            const auto cardBox = testsupport::stageBoxOf(*card);
            const auto carouselBox = testsupport::stageBoxOf(*carousel);
            // A box without any text could pass the comparisons below by chance, so empty text
            // fails first.
            ASSERT_FALSE(hintText.empty()) << name;
            ASSERT_FALSE(titleText.empty()) << name;
            EXPECT_TRUE(carouselBox.containsBox(hintText, 0.5f)) << name << ": the hint stands inside the carousel";
            // Stage heights grow upwards: under the title means that the hint's top is less than
            // the title's bottom. With the title's bottom at 900 and the card's top at 800, a hint
            // from 840 to 870 passes both this check and the next.
            EXPECT_LT(hintText.top, titleText.bottom) << name << ": under the title's text";
            EXPECT_GT(hintText.bottom, cardBox.top) << name << ": over the first card";
            EXPECT_TRUE(carouselBox.containsBox(cardBox, 0.5f)) << name << ": the card stands whole in the carousel";
            bed.screenshot("view-hint-" + name);
        }
        // Back to English before the next lobby is opened, and before the test ends, as the
        // setting is global. No level was opened here, so one step back is enough to reach the
        // menu.
        global::Zindo::changeLanguage(enums::Language::English);
        back(false, lobby.view);
    }
}

// An opened level's popup lies whole in its view's carousel, on screen, drawn at its own shape;
// its bottom edge shows in the pixels. The with-buddies popup keeps its controls: it is drawn
// smaller, not laid out smaller.
class LevelPopupFitTest : public LobbyScreenTest {
protected:
    // Checks an opened popup in two ways: first by its corners in window pixels against those of
    // the carousel, then by hiding it and comparing pixels around its bottom edge, which shows
    // that the popup is really drawn there and not merely placed there.
    void expectPopupFits(ui::widgets::carousel::CarouselWidget& carousel, const std::string& name) {
        auto* popup = carousel.getPopupWidget();
        ASSERT_NE(popup, nullptr) << name;
        bed.frames(10, 0.05f);
        using Bed = testsupport::ScreenTestBed;
        // The lower left and upper right corners. They are converted from the popup's own
        // coordinates to the window, so a popup drawn at a smaller scale gives its size on screen,
        // although its width and height stay those of its layout.
        const auto low = Bed::windowPointOf(*popup, 0, 0);
        const auto high = Bed::windowPointOf(*popup, popup->getWidth(), popup->getHeight());
        const auto carouselLow = Bed::windowPointOf(carousel, 0, 0);
        const auto carouselHigh = Bed::windowPointOf(carousel, carousel.getWidth(), carousel.getHeight());
        EXPECT_GE(low[1], carouselLow[1] - 0.5f) << name << ": the popup ends above the carousel's bottom edge";
        EXPECT_GE(low[1], 1.0f) << name << ": and on screen";
        EXPECT_LE(high[1], carouselHigh[1] + 0.5f) << name;
        EXPECT_GE(low[0], carouselLow[0] - 0.5f) << name;
        EXPECT_LE(high[0], carouselHigh[0] + 0.5f) << name;
        // Width over height must be near 524 / 626, about 0.837. A popup drawn 262 by 313 pixels
        // passes; one squeezed to the same width at a height of 330 gives 0.794 and fails.
        EXPECT_NEAR((high[0] - low[0]) / (high[1] - low[1]), 524.0f / 626.0f, 0.01f) << name << ": not distorted";
        // The pixels read back: just above the popup's bottom edge the popup is drawn (they
        // change when it is hidden), just below it nothing of it is (they do not).
        auto row = [&](float dy) {
            std::vector<std::array<uint8_t, 4>> pixels;
            // Five columns at sixths of the width, which keeps clear of the corners. For a popup
            // from 60 to 540 they stand at 140, 220, 300, 380 and 460. The offset is counted from
            // the bottom edge: 4 lies inside the popup, -4 under it.
            for (int32_t i = 1; i <= 5; ++i) {
                const float x = low[0] + (high[0] - low[0]) * static_cast<float>(i) / 6;
                pixels.push_back(bed.pixel(static_cast<int32_t>(x), static_cast<int32_t>(low[1] + dy)));
            }
            return pixels;
        };
        // Frames of no length redraw the screen without moving any animation on. Between the two
        // sets of readings only the popup's visibility changes, so any difference in the pixels
        // comes from the popup.
        bed.frame(0);
        const auto shownInside = row(4);
        const auto shownBelow = row(-4);
        popup->setVisible(false);
        bed.frame(0);
        const auto hiddenInside = row(4);
        const auto hiddenBelow = row(-4);
        // Shown again and redrawn, so that the screenshot and the steps that follow find the popup
        // as it was.
        popup->setVisible(true);
        bed.frame(0);
        auto differs = [](const std::array<uint8_t, 4>& a, const std::array<uint8_t, 4>& b) {
            int32_t difference = 0;
            // The largest difference among red, green and blue decides. The bytes are widened to
            // int before subtracting, so a negative result does not wrap round. A difference of 8
            // still counts as equal, 9 does not.
            for (size_t c = 0; c < 3; ++c) difference = std::max(difference, std::abs(a[c] - b[c]));
            return difference > 8;
        };
        int32_t drawn = 0;
        int32_t spilled = 0;
        for (size_t i = 0; i < shownInside.size(); ++i) {
            drawn += differs(shownInside[i], hiddenInside[i]) ? 1 : 0;
            spilled += differs(shownBelow[i], hiddenBelow[i]) ? 1 : 0;
        }
        // One of the five columns may happen to match the background behind the popup. Under the
        // edge no such allowance is made: a single changed pixel fails.
        EXPECT_GE(drawn, 4) << name << ": the popup's bottom edge is drawn on screen";
        EXPECT_EQ(spilled, 0) << name << ": nothing of it below that edge";
        bed.screenshot("level-popup-" + name + "-" + orientation());
    }
    // The first BACK closes the level, the second leaves the view. The wait between them lets the
    // carousel finish its change back to the strip, so the second BACK is not spent on a level
    // that is still closing.
    void closeLevelAndLeave(ui::widgets::carousel::CarouselWidget& carousel, const MainScreen::ViewPtr& view) {
        back(true, view);
        bed.framesUntil(100, [&] { return !carousel.isSwitchingMode(); }, 0.05f);
        back(true, view);
    }
};

// Opens a level in each of the four lobbies in turn. Back on the menu is a fatal check after each
// one, because the next button can be tapped only from there.
TEST_P(LevelPopupFitTest, EveryLobbyViewDrawsItsOpenedLevelPopupWholeOnScreen) {
    const auto& views = screen->getViews();
    bed.tap(*menu->getBetButton());
    settle();
    auto* bet = dynamic_cast<ui::views::BetView*>(views.bet.get());
    ASSERT_NE(bet, nullptr);
    openLevel(bet->getCarousel());
    expectPopupFits(bet->getCarousel(), "bet");
    closeLevelAndLeave(bet->getCarousel(), views.bet);
    ASSERT_EQ(screen->getActiveView(), menu);

    // Pointers to the shared pointers kept by the menu and the screen, so nothing is copied;
    // comparing the view pointer later tells which of the two modes is running.
    const std::vector<std::pair<const std::shared_ptr<doz::scenes::scene2d::ui::TextButton>*, const MainScreen::ViewPtr*>> online{
        {&menu->getOnlineButton(), &views.online}, {&menu->getWithBuddiesButton(), &views.withBuddies}};
    for (const auto& [button, viewPtr] : online) {
        bed.tap(**button);
        settle();
        auto* view = dynamic_cast<ui::views::OnlineView*>(viewPtr->get());
        ASSERT_NE(view, nullptr);
        openLevel(view->getCarousel());
        const bool buddies = *viewPtr == views.withBuddies;
        expectPopupFits(view->getCarousel(), buddies ? "with-buddies" : "online");
        // Ties the popup's type to the mode: the with-buddies popup must show its search field or
        // its button for adding a buddy, and another type is accepted only for the online view.
        if (auto* popup = dynamic_cast<ui::widgets::carousel::WithBuddiesLevelPopupWidget*>(view->getCarousel().getPopupWidget())) {
            EXPECT_TRUE(popup->getSearchField().isVisible() || popup->getAddBuddyButton().isVisible())
                << "the with-buddies popup shows its controls";
        } else {
            EXPECT_FALSE(buddies);
        }
        closeLevelAndLeave(view->getCarousel(), *viewPtr);
        ASSERT_EQ(screen->getActiveView(), menu);
    }

    bed.tap(*menu->getPlayAndWaitButton());
    settle();
    auto* paw = dynamic_cast<ui::views::PlayAndWaitView*>(views.playAndWait.get());
    ASSERT_NE(paw, nullptr);
    bed.frame(1.0f);
    bed.tap(paw->getCreateGameButton());
    settle();
    openLevel(paw->getCarousel());
    // The level is left open at the end, since TearDown drops the whole screen.
    expectPopupFits(paw->getCarousel(), "play-and-wait");
}

// A bet view that keeps the settings it is asked to start a game with, and starts from a popup as
// its start button does from the open one.
class StartingBetView : public ui::views::BetView {
public:
    // Construction and initialize are separate steps, and a view made with make_shared alone would
    // miss the second. By then the object is complete, so virtual calls made during initialize
    // reach this class.
    static std::shared_ptr<StartingBetView> create() {
        auto view = std::make_shared<StartingBetView>();
        view->initialize();
        return view;
    }
    using BetView::startGame;
    // Keeps the settings and does not call the base method, so the test can look at what would
    // have been started. An empty list means that the start was refused before this point.
    void onStartGame(const std::shared_ptr<gamesettings::BetGameSettings>& settings) override { started.push_back(settings); }
    std::vector<std::shared_ptr<gamesettings::BetGameSettings>> started;
};

// The bet view's start from a popup: with the server's rules for the popup's variant and the
// popup's level, stake and target, it asks for a game with them (past the facade's start check);
// without the rules or a level the general error shows and nothing starts.
TEST(BetViewStartFromAPopupTest, APopupsChoiceStartsWithTheVariantsRulesAndWithoutThemTheGeneralErrorShows) {
    testsupport::ScreenTestBed bed;
    ASSERT_TRUE(bed.ready());
    testsupport::installOnlineLobby();
    // Each level's stakes and targets its own, so that a stake tells its level.
    auto levels = std::make_shared<nubo::zindo::common::GameData>(*global::Zindo::getGameData());
    for (auto& each : *levels->levels) {
        // Moves the ids by ten times the level's: a stake with id 2 becomes 12 in level 1 and 32
        // in level 3. Had the view taken the stake of another level, the comparison of ids below
        // would fail.
        for (auto& bet : *each.bets) bet.id += 10 * each.id;
        for (auto& multiplier : *each.multipliers) multiplier.id += 10 * each.id;
    }
    global::Zindo::setGameData(levels);
    // A start has to get past the online check to reach the rules under test, so the user is
    // signed in and the state worked out anew, then checked as a condition for the rest.
    global::Zindo::getUser()->isAuthenticated = true;
    global::Zindo::updateUserReadyOnlineState();
    ASSERT_TRUE(global::Zindo::getReadyOnlineState());
    auto screen = bed.showMainScreen();
    const auto settle = [&] {
        bed.framesUntil(100, [&] { return !screen->isAnimating(); }, 0.05f);
        bed.frames(12, 0.05f);
    };
    settle();
    const auto view = StartingBetView::create();
    // Reads the game data when called, not when defined, so a popup made after the data was
    // replaced gets its level from the new data. The index 1 picks the second level in the list.
    const auto withLevel = [] {
        auto popup = ui::widgets::carousel::BetLevelPopupWidget::create();
        popup->setLevel(global::Zindo::getGameData()->levels->at(1));
        return popup;
    };

    const auto chosen = withLevel();
    // A popup that has just been given a level must already have a stake and a target chosen; the
    // test taps neither.
    ASSERT_TRUE(chosen->getSelectedBet().has_value());
    ASSERT_TRUE(chosen->getSelectedMultiplier().has_value());
    // Called directly on a view that is not on the screen, which leaves out the start button and
    // its own checks. The main screen is there to show the message popup in the refused cases.
    view->startGame(*chosen);
    ASSERT_EQ(view->started.size(), 1U);
    const auto& settings = *view->started.front();
    const auto rules = global::Zindo::getGameConfig(chosen->getVariation());
    ASSERT_NE(rules, nullptr);
    ASSERT_NE(settings.config, nullptr);
    EXPECT_EQ(settings.config->variation, chosen->getVariation()) << "the variant's rules";
    EXPECT_EQ(settings.config->id, rules->id);
    // Both are pointers that are followed in the next lines, so a missing one must end the test
    // here.
    ASSERT_TRUE(settings.bet && settings.multiplier);
    EXPECT_EQ(settings.bet->id, chosen->getSelectedBet()->id);
    EXPECT_EQ(settings.multiplier->id, chosen->getSelectedMultiplier()->id);
    EXPECT_EQ(settings.endpoint, global::Zindo::getDefaultZindoEndpoint());
    settle();
    // An accepted start shows no message. It also gives the refused cases a clean start, as any
    // message they find must be their own.
    EXPECT_EQ(screen->getCurrentPopup(), nullptr);

    // Functions, not ready-made popups, because making the second one also changes the game data.
    // The order counts: the case without a level runs while the rules are still there, so its
    // refusal comes from the missing level alone.
    const struct {
        const char* name;
        std::function<std::shared_ptr<ui::widgets::carousel::BetLevelPopupWidget>()> popup;
    } refused[] = {
        {"no level", [] { return ui::widgets::carousel::BetLevelPopupWidget::create(); }},
        {"no rules for the variant",
         [&] {
             // The rules are taken out of a copy, which then replaces the shared game data. The
             // popup is made after that and still has its level, so only the rules are missing.
             auto data = std::make_shared<nubo::zindo::common::GameData>(*global::Zindo::getGameData());
             data->gameConfigs.reset();
             global::Zindo::setGameData(data);
             return withLevel();
         }},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        const auto popup = c.popup();
        view->startGame(*popup);
        // Still the one start from the accepted popup: the list is not cleared between the cases.
        EXPECT_EQ(view->started.size(), 1U) << "nothing starts";
        settle();
        auto* message = dynamic_cast<ui::popups::MessagePopup*>(screen->getCurrentPopup());
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->getMessage(), global::Zindo::getGeneralErrorText(enums::ErrorCode::StartBetGameInvalidPreconditions));
        // Closes the message so that the next case cannot mistake it for its own.
        bed.key(doz::Input::Keys::BACK);
        settle();
    }
    // The view was never handed to the screen, so the test disposes of it itself. The bed then
    // lets go of the screen before the local variable destroys it.
    view->dispose();
    bed.setScreen(nullptr);
}

// The online view with the player signed in on the loopback platform server, so that a stake
// tap registers for a match.
class OnlineViewTest : public testsupport::OnlineLobbyTest {
protected:
    void SetUp() override {
        OnlineLobbyTest::SetUp();
        // A fatal failure in the base SetUp returns only from that method, so it has to be asked
        // for here before going on with a half-made set-up.
        if (HasFatalFailure()) return;
        gamesettings::Settings::onlineWithRandomModeLevelId = 1;
        // The same variation as in the configuration given to the scripted game server, so the
        // game that is asked for and the one that is served agree.
        gamesettings::Settings::onlineModeVariation = nubo::zindo::enums::ZindoVariation::American;
        screen = bed.showMainScreen();
        settle();
        menu = dynamic_cast<MainMenuView*>(screen->getViews().mainMenu.get());
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(global::Zindo::getReadyOnlineState());
    }
    void TearDown() override {
        // Games are taken off the game view while the screen still exists, and the base is torn
        // down last. The screen is null if SetUp stopped early, hence the check.
        if (auto* game = screen != nullptr ? screen->getGameView() : nullptr) game->clearGames();
        bed.setScreen(nullptr);
        screen.reset();
        OnlineLobbyTest::TearDown();
    }
    void settle() {
        bed.framesUntil(100, [&] { return !screen->isAnimating(); }, 0.05f);
        bed.frames(12, 0.05f);
    }

    // Wall time under the test's control, separate from the game time that the frames move on; the
    // ten-second test advances it by hand.
    testsupport::TestWallClock wallClock;
    std::unique_ptr<MainScreen> screen;
    MainMenuView* menu = nullptr;
};

// The match found from the online view starts on the game view, which takes the view's place;
// the level popup left behind goes back to its stakes, and the player coming back from the game
// finds them offered, not the finished search.
TEST_F(OnlineViewTest, AGameStartedFromALevelLeavesItsPopupOnItsStakesForTheReturn) {
    const auto& views = screen->getViews();
    bed.tap(*menu->getOnlineButton());
    settle();
    auto* view = dynamic_cast<ui::views::OnlineView*>(views.online.get());
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(screen->getActiveView(), view);
    auto* card = view->getCarousel().getCenteredItem();
    ASSERT_NE(card, nullptr);
    bed.tap(*card);
    bed.frames(30, 0.05f);
    auto* popup = dynamic_cast<ui::widgets::carousel::OnlineLevelPopupWidget*>(view->getCarousel().getPopupWidget());
    ASSERT_NE(popup, nullptr);

    // Ada asks for an opponent; the platform registers her and pairs her with Bo.
    testsupport::ScriptedGameServer referee(online.serverCertificate(), "GS-LOBBY", testsupport::packagedConfig(nubo::zindo::enums::ZindoVariation::American),
                                            {{testsupport::ADA, "Ada"}, {testsupport::BO, "Bo"}}, "session-501");
    // The server is listed so that the waits below can serve it between frames; the client, the
    // scripted server and the other player's controller then make progress together in one loop.
    const std::vector<testsupport::ScriptedGameServer*> referees{&referee};
    const auto play = [&](const std::function<bool()>& done, float seconds) {
        return testsupport::serveFramesUntil(bed, wallClock, referees, done, seconds);
    };
    bed.frame(1.0f);
    // Taken right before the tap, so the wait below ends on a frame that the tap caused and not on
    // earlier traffic.
    const size_t before = platformFrames();
    bed.tap(popup->getLowButton());
    ASSERT_EQ(popup->getState(), ui::widgets::carousel::OnlineLevelPopupWidget::State::MATCHING);
    ASSERT_TRUE(play([&] { return platformFrames() > before; }, 0.0f)) << "the registration";
    ASSERT_TRUE(online.platform().sendFrame(
        R"({"category":2,"code":1,"status":0,"request":2,"matchId":9001,"registrationId":77,"matchConfigId":7,"matchMakingMode":0})"));
    // The match sent next names registration 77. The controller has to have taken that number in
    // first, or it could not tell that the match is meant for it.
    ASSERT_TRUE(play([&] { return popup->getGameController() != nullptr && popup->getGameController()->getRegistrationId() == 77; }, 0.0f));
    ASSERT_TRUE(online.platform().sendFrame(
        R"({"category":2,"code":1,"status":0,"request":4,"matchId":"9001","matchConfigId":"7","registrationId":"77",)"
        R"("gameSessionId":"GS-LOBBY","entryFee":500,"host":"127.0.0.1","ports":[{"port":)" +
        std::to_string(referee.port(0)) + R"(,"type":1}]})"));
    // The opponent joins the same match 9001 and session with a registration of his own, 78, and
    // the second of the server's two ports; the first went to Ada in the message above.
    auto bo = testsupport::RecordingOnlineGameController::create(
        testsupport::joinedSettings(testsupport::packagedConfig(nubo::zindo::enums::ZindoVariation::American),
                                    testsupport::loopbackJoin(9001, 78, "GS-LOBBY", 500, referee.port(1))));
    bo->start();

    // The game starts and, a second later, the game view takes the online view's place.
    auto* game = screen->getGameView();
    // These frames are given 0.1 where the earlier waits pass 0, because the change of view
    // depends on time passing and not only on messages arriving.
    ASSERT_TRUE(play([&] { return screen->getActiveView() == game && !screen->isAnimating(); }, 0.1f)) << "the game view";
    ASSERT_EQ(game->getGameWidgets().size(), 1U);
    EXPECT_FALSE(view->isVisible());
    // The same popup object as before the game, not a new one. The checks after the return can
    // therefore go on using this pointer.
    EXPECT_EQ(view->getCarousel().getPopupWidget(), popup) << "the level stays open behind the game";
    EXPECT_EQ(popup->getState(), ui::widgets::carousel::OnlineLevelPopupWidget::State::INITIAL);

    // The player leaves the game and comes back to the online view.
    game->clearGames();
    bo->stop();
    // Switches straight to the menu instead of going back step by step, since this test is about
    // the popup and not about the way out of a game.
    screen->setActiveView(views.mainMenu);
    settle();
    bed.frame(1.0f);
    bed.tap(*menu->getOnlineButton());
    settle();
    ASSERT_EQ(screen->getActiveView(), view);
    EXPECT_FALSE(popup->getMatchingWidget().isVisible()) << "no search shown";
    EXPECT_TRUE(popup->getLowButton().isVisible()) << "the stakes are offered again";
    EXPECT_FALSE(popup->getLowButton().isDisabled());
    bed.screenshot("view-online-level-after-a-game");
}

// The online view asks the platform for the buddies list as it opens, for the counts its cards
// show; a mark sent after the opening shows that everything the opening sent has arrived.
TEST_F(OnlineViewTest, TheViewAsksForTheBuddiesListAsItOpens) {
    using nubo::core::enums::GeneralRequestType;
    // Counts over everything received since the server started, so callers compare two counts
    // rather than expect a fixed one. A frame that cannot be parsed is passed over, and a missing
    // field reads as -1.
    const auto sent = [&](GeneralRequestType type) {
        int32_t found = 0;
        for (const auto& raw : online.platform().received()) {
            const auto frame = doz::utils::JsonReader().parse(raw);
            if (frame != nullptr && frame->getInt("category", -1) == doz::utils::enumId(nubo::core::enums::Category::General) &&
                frame->getInt("code", -1) == doz::utils::enumId(type)) {
                ++found;
            }
        }
        return found;
    };
    // Sends a mark and waits until one more has arrived than before. As frames arrive in the order
    // they were sent, everything sent before the mark has then been received too, and the count is
    // complete without waiting for a fixed time.
    const auto buddyRequestsSoFar = [&] {
        const int32_t marks = sent(GeneralRequestType::GetLocalizedData);
        PlatformConnectionManager::getInstance().sendGetLocalizedDataRequest("en");
        EXPECT_TRUE(framesUntil([&] { return sent(GeneralRequestType::GetLocalizedData) > marks; }));
        return sent(GeneralRequestType::GetPlatformBuddies);
    };
    bed.frame(1.0f);
    // The first mark also brings in what was sent while the screen was being built, so the
    // difference below belongs to the opening alone.
    const int32_t before = buddyRequestsSoFar();
    bed.tap(*menu->getOnlineButton());
    settle();
    ASSERT_EQ(screen->getActiveView(), screen->getViews().online.get());
    EXPECT_EQ(buddyRequestsSoFar(), before + 1);
}

// The play-and-wait view on the loopback platform server: what its openings ask for, and where
// its bottom banner shows.
class PlayAndWaitViewTest : public OnlineViewTest {
protected:
    // The platform frames from `from` on that ask for the play-and-wait requests ("R") or
    // matches ("M"), and the marks ("|") the test sends after them.
    std::string listRequests(size_t from) {
        using nubo::core::enums::Category;
        using nubo::core::enums::MatchRequestType;
        std::string kinds;
        // A snapshot of what has arrived so far, read from the given index on; frames before it
        // and frames of other kinds leave no letter.
        const auto frames = online.platform().received();
        for (size_t i = from; i < frames.size(); ++i) {
            const auto frame = doz::utils::JsonReader().parse(frames[i]);
            if (frame == nullptr) continue;
            // The two list requests are told apart by the request field, the mark by the code
            // field, so a frame is read with -1 for whichever it does not carry.
            const int32_t category = frame->getInt("category", -1);
            const int32_t request = frame->getInt("request", -1);
            if (category == doz::utils::enumId(Category::Tournament) && request == doz::utils::enumId(MatchRequestType::AsyncClientRequests)) {
                kinds += 'R';
            } else if (category == doz::utils::enumId(Category::Tournament) &&
                       request == doz::utils::enumId(MatchRequestType::AsyncActiveMatches)) {
                kinds += 'M';
            } else if (category == doz::utils::enumId(Category::General) &&
                       frame->getInt("code", -1) == doz::utils::enumId(nubo::core::enums::GeneralRequestType::GetLocalizedData)) {
                kinds += '|';
            }
        }
        return kinds;
    }
    // Opens the view from the menu and goes back, then sends a mark after what the opening sent:
    // once the mark is in, so is everything before it.
    void openAndLeave(size_t from) {
        // Opens and leaves with the wall clock untouched, so the time between two openings is just
        // what the test adds in between.
        bed.tap(*menu->getPlayAndWaitButton());
        settle();
        ASSERT_EQ(screen->getActiveView(), screen->getViews().playAndWait.get());
        bed.key(doz::Input::Keys::BACK);
        settle();
        ASSERT_EQ(screen->getActiveView(), menu);
        const auto marks = [&] {
            const std::string kinds = listRequests(from);
            return std::count(kinds.begin(), kinds.end(), '|');
        };
        // Earlier openings have left marks in the same string, so the wait is for one more than
        // there were and not for the first.
        const auto before = marks();
        PlatformConnectionManager::getInstance().sendGetLocalizedDataRequest("en");
        ASSERT_TRUE(framesUntil([&] { return marks() > before; }));
    }
};

TEST_F(PlayAndWaitViewTest, TheListsAreAskedForAtMostOnceInTenSecondsOfOpenings) {
    // Taken once for the whole test, so the string grows from opening to opening and each check
    // shows the full history.
    const size_t from = platformFrames();
    openAndLeave(from);
    EXPECT_EQ(listRequests(from), "RM|") << "the first opening asks for both lists";
    // Exactly 10000 milliseconds after the first opening is still too early; at 10001 the lists
    // are asked for again. This also shows that an opening that asks for nothing does not restart
    // the count: otherwise the third would come just 1 millisecond after the second.
    wallClock.advance(10000);
    openAndLeave(from);
    EXPECT_EQ(listRequests(from), "RM||") << "ten seconds later: not yet";
    wallClock.advance(1);
    openAndLeave(from);
    EXPECT_EQ(listRequests(from), "RM||RM|") << "more than ten seconds later";
}

// The view asks for the bottom banner only in its create-game layout. (A build that shows ads
// shows the banner whenever it is allowed, so what the view asks is what tells the layouts apart.)
TEST_F(PlayAndWaitViewTest, TheBottomBannerIsAskedForOnlyOverTheLevelCarousel) {
    // Banners are allowed and switched on first, so a false reading below comes from the view's
    // layout and not from a general refusal.
    global::Zindo::setShowBannerAdAllowed(true);
    screen->setShowAds(true);
    auto* paw = dynamic_cast<ui::views::PlayAndWaitView*>(screen->getViews().playAndWait.get());
    ASSERT_NE(paw, nullptr);
    ASSERT_TRUE(paw->isBottomBannerEnabled());
    bed.tap(*menu->getPlayAndWaitButton());
    settle();
    ASSERT_EQ(paw->getLayoutMode(), ui::views::PlayAndWaitView::LayoutMode::ACTIVE_GAMES);
    EXPECT_FALSE(global::Zindo::getShowBannerAdLastValue()) << "no banner under the list of games";
    bed.frame(1.0f);
    bed.tap(paw->getCreateGameButton());
    settle();
    ASSERT_EQ(paw->getLayoutMode(), ui::views::PlayAndWaitView::LayoutMode::CREATE_GAME);
    EXPECT_TRUE(global::Zindo::getShowBannerAdLastValue()) << "the banner under the carousel";
    // No level is open, so a single BACK slides to the list of games while the view stays active,
    // and the banner must go with the carousel.
    bed.key(doz::Input::Keys::BACK);
    settle();
    ASSERT_EQ(paw->getLayoutMode(), ui::views::PlayAndWaitView::LayoutMode::ACTIVE_GAMES);
    EXPECT_FALSE(global::Zindo::getShowBannerAdLastValue()) << "gone with the carousel";
}

// The same two window sizes, turned round. Here the test names are worked out from the shape and
// not taken from the parameter's name.
INSTANTIATE_TEST_SUITE_P(Orientations, LobbyViewsTest,
                         ::testing::Values(LobbyScreenSize{603, 1072, "portrait"}, LobbyScreenSize{1072, 603, "landscape"}),
                         [](const auto& info) { return info.param.width < info.param.height ? "Portrait" : "Landscape"; });
INSTANTIATE_TEST_SUITE_P(Orientations, LobbyHintTest,
                         ::testing::Values(LobbyScreenSize{603, 1072, "portrait"}, LobbyScreenSize{1072, 603, "landscape"}),
                         [](const auto& info) { return std::string(info.param.name); });
// The tablet size is also taller than wide, so naming by shape would give two tests the name
// Portrait. Names within a suite must be unique, which is why the parameter's own name is used.
INSTANTIATE_TEST_SUITE_P(Sizes, LevelPopupFitTest,
                         ::testing::Values(LobbyScreenSize{603, 1072, "portrait"}, LobbyScreenSize{1072, 603, "landscape"},
                                           LobbyScreenSize{768, 1024, "tablet"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace brisora
