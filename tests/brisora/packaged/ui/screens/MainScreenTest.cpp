// The main screen on the headless host with real input: the start-up wait, the view stack and
// its slides, BACK and ESCAPE, the loading view, the layout of views in both orientations and
// the application icon's badge.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "brisora/gamesettings/Settings.h"
#include "brisora/global/Assets.h"
#include "brisora/global/Zindo.h"
#include "brisora/packaged/support/ScreenTestBed.h"
#include "brisora/support/TestPlatformHelper.h"
#include "brisora/ui/popups/TopBarWidget.h"
#include "brisora/ui/screens/MainScreen.h"
#include "brisora/ui/views/LoadingView.h"
#include "brisora/ui/views/ZindoView.h"
#include "doz/Doz.h"
#include "doz/Graphics.h"
#include "doz/Input.h"
#include "doz/scenes/scene2d/Stage.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/utils/JavaNumbers.h"

namespace brisora {
namespace {

using ui::screens::MainScreen;

// A view painted in one colour that records the main screen's calls.
class MainScreenProbeView : public ui::views::ZindoView {
public:
    // The view gets one image that fills it in a single flat colour, so one sampled pixel tells
    // which view is on screen. The journal is shared by the probes of a test, which puts the calls
    // of different views into one ordered list.
    static std::shared_ptr<MainScreenProbeView> create(const std::string& name, doz::graphics::Color colour,
                                                       std::vector<std::string>* journal) {
        auto view = std::make_shared<MainScreenProbeView>();
        view->name = name;
        view->journal = journal;
        // The texture is a plain white dot, so tinting it should give the pure colour: Color(1, 0,
        // 0, 1) reads back as 255 in the red byte.
        auto fill = doz::scenes::scene2d::ui::Image::create(global::Assets::texWhiteDot);
        // The image takes its size from the view, so it needs no size of its own here and still
        // covers the view after a new layout.
        fill->setFillParent(true);
        fill->setColor(colour);
        view->addActor(fill);
        return view;
    }
    // The call is recorded before the answer is given, so a key that the view consumes leaves an
    // entry too.
    bool handleBackKey() override {
        record("back");
        return consumeBack;
    }
    void aboutToHide() override { record("aboutToHide"); }
    void aboutToShow() override { record("aboutToShow"); }
    void hidden() override { record("hidden"); }
    void shown() override { record("shown"); }
    std::string getViewName() const override { return name; }

    // True makes the view claim the back key, and the screen then keeps it on the stack; false
    // lets the screen go back one view.
    bool consumeBack = false;

private:
    // Entries have the form "menu.aboutToHide". A probe without a journal records nothing.
    void record(const std::string& what) {
        if (journal != nullptr) journal->push_back(name + "." + what);
    }
    std::string name;
    // Not owned: the vector must outlive the view, because the screen may still call the view
    // while it is being taken down.
    std::vector<std::string>* journal = nullptr;
};

// Puts a main screen with three probe views on a headless host and moves its time forward by hand.
// The probes are kept here as well as in the screen's Views, so a test can read their position and
// visibility directly.
class MainScreenTest : public ::testing::Test {
protected:
    // Without a graphics context the skip returns before anything is built. The test body is then
    // left out, but TearDown still runs, with a null screen.
    void SetUp() override {
        if (!bed.ready()) GTEST_SKIP() << "no headless context";
        MainScreen::Views views;
        mainMenu = MainScreenProbeView::create("menu", doz::graphics::Color(1, 0, 0, 1), &journal);
        settings = MainScreenProbeView::create("settings", doz::graphics::Color(0, 1, 0, 1), &journal);
        history = MainScreenProbeView::create("history", doz::graphics::Color(0, 0, 1, 1), &journal);
        views.mainMenu = mainMenu;
        views.settings = settings;
        views.history = history;
        screen = std::make_unique<MainScreen>(nullptr, views);
        bed.setScreen(screen.get());
        screen->resize(bed.width(), bed.height());
    }
    // The bed was given a raw pointer, so it has to let go of the screen before the screen is
    // destroyed.
    void TearDown() override {
        bed.setScreen(nullptr);
        screen.reset();
    }
    // Runs in steps of 0.05 s, at most 200 of them (10 s of game time), until the start-up wait is
    // over. The 30 further frames add 1.5 s in which whatever the activation set going can finish.
    void activateNow() {
        bed.framesUntil(200, [&] { return screen->isActivated(); }, 0.05f);
        bed.frames(30, 0.05f);
    }
    // Allows up to 5 s of game time for a running slide, then 0.25 s more so that the layout and
    // the drawn picture have caught up before a test reads pixels or positions.
    void settle() {
        bed.framesUntil(100, [&] { return !screen->isAnimating(); }, 0.05f);
        bed.frames(5, 0.05f);
    }
    // Names run from the bottom of the stack to the top, so the active view comes last.
    std::vector<std::string> stackNames() const {
        std::vector<std::string> names;
        for (const auto& view : screen->getViewStack()) names.push_back(view->getViewName());
        return names;
    }
    // The position is worked out from the bed's current size, so it stays the centre after a
    // resize. Index 0 is red and index 1 is green.
    std::array<uint8_t, 4> centrePixel() { return bed.pixel(bed.width() / 2, bed.height() / 2); }

    // Members are destroyed in reverse order, so the bed and the journal, declared first, outlive
    // the views and the screen that use them.
    testsupport::ScreenTestBed bed;
    std::vector<std::string> journal;
    std::shared_ptr<MainScreenProbeView> mainMenu, settings, history;
    std::unique_ptr<MainScreen> screen;
};

TEST_F(MainScreenTest, WaitsBeforeTakingInputAndRegistersItselfInTheFacade) {
    EXPECT_EQ(global::Zindo::getMainScreen(), screen.get());
    EXPECT_TRUE(screen->isAnimating()) << "the start-up wait";
    EXPECT_FALSE(screen->isActivated());
    // A view asked for during the wait is kept in a queue, not dropped, and is shown once the
    // screen is active.
    screen->setActiveView(settings);
    EXPECT_EQ(screen->getShowViewQueueSize(), 1U) << "queued during the wait";
    bed.frames(20, 0.05f);
    EXPECT_FALSE(screen->isActivated()) << "1.0 s of 1.5 s";
    // 32 frames of 0.05 s make 1.6 s, a little past the 1.5 s wait, so the check does not hang on
    // the rounding of the last step.
    bed.frames(12, 0.05f);
    EXPECT_TRUE(screen->isActivated());
    settle();
    EXPECT_EQ(stackNames(), (std::vector<std::string>{"menu", "settings"})) << "the queued view came in";
    screen.reset();
    EXPECT_EQ(global::Zindo::getMainScreen(), nullptr);
}

TEST_F(MainScreenTest, SlidesInFromTheRightWhenLeavingTheMenuAndFromTheLeftOtherwise) {
    activateNow();
    EXPECT_EQ(centrePixel()[0], 255) << "the red menu";
    // Drops what the start-up recorded, so the comparison below sees this one switch.
    journal.clear();
    screen->setActiveView(settings);
    bed.frame(0.15f);  // half of the slide
    EXPECT_GT(settings->getX(), 0) << "coming in from the right";
    EXPECT_LT(mainMenu->getX(), 0) << "leaving to the left";
    settle();
    // The order matters: both views are told before the slide, and after it the old view hears
    // that it is hidden before the new one hears that it is shown.
    EXPECT_EQ(journal, (std::vector<std::string>{"menu.aboutToHide", "settings.aboutToShow", "menu.hidden",
                                                 "settings.shown"}));
    EXPECT_EQ(centrePixel()[1], 255) << "the green settings view";
    EXPECT_FALSE(mainMenu->isVisible());

    screen->setActiveView(history);
    bed.frame(0.15f);
    EXPECT_LT(history->getX(), 0) << "from any other view the new one comes in from the left";
    EXPECT_GT(settings->getX(), 0);
    settle();
    EXPECT_EQ(stackNames(), (std::vector<std::string>{"menu", "settings", "history"}));
    bed.screenshot("main-screen-history");

    // Settings is already on the stack below history. It is moved up, not added a second time, so
    // going back cannot meet the same view twice.
    screen->setActiveView(settings);
    settle();
    EXPECT_EQ(stackNames(), (std::vector<std::string>{"menu", "history", "settings"})) << "moved to the top";
    screen->setActiveView(settings);
    EXPECT_FALSE(screen->isAnimating()) << "the active view again: nothing";
    screen->setActiveView(mainMenu);
    settle();
    EXPECT_EQ(stackNames(), (std::vector<std::string>{"menu"})) << "the menu empties the stack";
}

TEST_F(MainScreenTest, BackKeyAndEscapeGoBackOneViewAndAreLeftAloneDuringASlide) {
    activateNow();
    screen->setActiveView(settings);
    settle();
    screen->setActiveView(history);
    EXPECT_TRUE(screen->isAnimating());
    // Pressed with no frame in between, so the slide to history is still running when the key
    // arrives.
    bed.key(doz::Input::Keys::BACK);
    settle();
    EXPECT_EQ(stackNames(), (std::vector<std::string>{"menu", "settings", "history"}))
        << "BACK during the slide is not taken";

    bed.key(doz::Input::Keys::BACK);
    settle();
    EXPECT_EQ(stackNames(), (std::vector<std::string>{"menu", "settings"}));
    EXPECT_EQ(centrePixel()[1], 255);

    // The view now answers true to the key, so ESCAPE must leave the stack as it is.
    settings->consumeBack = true;
    bed.key(doz::Input::Keys::ESCAPE);
    settle();
    EXPECT_EQ(stackNames(), (std::vector<std::string>{"menu", "settings"})) << "the view consumed it";
    settings->consumeBack = false;
    bed.key(doz::Input::Keys::ESCAPE);
    settle();
    EXPECT_EQ(stackNames(), (std::vector<std::string>{"menu"}));
    EXPECT_EQ(centrePixel()[0], 255);

    bed.key(doz::Input::Keys::BACK);
    settle();
    EXPECT_EQ(stackNames(), (std::vector<std::string>{"menu"})) << "on iOS BACK on the menu does nothing";
    EXPECT_TRUE(mainMenu->isVisible());
}

TEST_F(MainScreenTest, TheLoadingViewCoversTheViewsAndHidesItselfAfterTenSeconds) {
    activateNow();
    global::Zindo::showLoadingView();
    EXPECT_TRUE(screen->isLoadingViewVisible());
    // 5 s pass before the view is asked for again.
    bed.frames(10, 0.5f);
    global::Zindo::showLoadingView();  // restarts the ten seconds
    // 9.5 s after the second call but 14.5 s after the first: the view could not still be up if
    // the second call had not restarted the time.
    bed.frames(19, 0.5f);
    EXPECT_TRUE(screen->isLoadingViewVisible());
    // Now 11 s after the second call, past the limit.
    bed.frames(3, 0.5f);
    EXPECT_FALSE(screen->isLoadingViewVisible());

    global::Zindo::showLoadingView();
    screen->setActiveView(settings);
    EXPECT_FALSE(screen->isLoadingViewVisible()) << "any view switch takes it away";
}

TEST_F(MainScreenTest, ViewsAreScaledIntoTheFreeAreaInBothOrientations) {
    activateNow();
    auto* topBar = screen->getTopBarWidget();
    const float topBarY = topBar->getY();
    EXPECT_NEAR(topBarY, 1072.0f - 78.0f - 4.0f, 0.5f) << "the top bar across the whole width";
    // The view's own size is 603 by 994. The width fits the 603 wide screen exactly, so the height
    // decides: about 990 / 994 = 0.996.
    EXPECT_NEAR(mainMenu->getScaleX(), topBarY / 994.0f, 1e-4f) << "the free height below the top bar";
    EXPECT_FLOAT_EQ(mainMenu->getWidth(), 603.0f);
    EXPECT_FLOAT_EQ(mainMenu->getHeight(), 994.0f);
    // The scaled top edge of the view meets the lower edge of the top bar.
    EXPECT_NEAR(mainMenu->getY() + 994.0f * mainMenu->getScaleY(), topBarY, 0.5f);
    bed.resize(1072, 603);
    bed.frames(3);
    const float scale = mainMenu->getScaleX();
    EXPECT_LT(scale, 1.0f);
    // The view keeps its size of 603 by 994 and is only scaled, so its drawn width is 603 times
    // the scale, and half of that added to X gives the middle of the screen.
    EXPECT_NEAR(mainMenu->getX() + 603.0f * scale / 2, 1072.0f / 2, 0.5f) << "centred";
    EXPECT_EQ(bed.pixel(536, 300)[0], 255) << "the menu in the middle";
    // Fitted into a height of 603 the view is at most about 366 wide, so its left edge lies near
    // 353 or further right and x = 20 is well outside it.
    const auto beside = bed.pixel(20, 300);
    EXPECT_FALSE(beside[0] == 255 && beside[1] == 0 && beside[2] == 0) << "the background beside the view";
    bed.screenshot("main-screen-landscape");
}

// A test build writes how the menu is laid out between the banner and the top bar, where the
// slide back to it ends, and where each view's watermark stands in the banner area.
TEST_F(MainScreenTest, ATestBuildLogsTheMenusBannerLayoutItsSlideAndTheWatermark) {
    using doz::utils::floatToString;
    // Works on a copy, so the build settings other than the target keep their values. The target
    // is set before the activation, so the layouts from then on run as in a test build.
    auto build = gamesettings::Settings::getBuildSettings();
    build.buildTarget = gamesettings::Settings::BuildTarget::BETA;
    gamesettings::Settings::setBuildSettings(build);
    activateNow();
    screen->setShowAds(true);
    screen->resizeViews();  // the menu's scale now is the one its last layout had
    // Finds the newest line that begins with the given text, since earlier layouts write the same
    // kind of line. Without a match it returns an empty string, which fails the comparison.
    const auto lastLine = [&](const std::string& start) {
        std::string found;
        for (const auto& line : bed.game().log().lines()) {
            if (line.rfind(start, 0) == 0) found = line;
        }
        return found;
    };
    const auto* topBar = screen->getTopBarWidget();
    const float scale = mainMenu->getScaleY();
    const float rawTop = mainMenu->getBottomBannerTop();
    // The banner's top is measured in the view's own units; times the scale it becomes a screen
    // position. The free height, DstH, is the top bar's Y less this value.
    const float bannerTop = scale * rawTop;
    // The expected text is put together from the live positions, so nothing may move the menu or
    // the top bar between resizeViews and this point.
    const std::string resize =
        "DEBG DBL. resizeViews. ScreenW: 603. ScreenH: 1072. IL: 0. IR: 0. IT: 0. IB: 0. TopBarY: " + floatToString(topBar->getY()) +
        ". TopBarSY: " + floatToString(topBar->getScaleY()) + ". ShowAds: true. TopBar: true. ViewSX: " + floatToString(scale) +
        ". ViewSY: " + floatToString(scale) + ". RawBT: " + floatToString(rawTop) + ". FinBT: " + floatToString(bannerTop) +
        ". SrcW: 603.0. SrcH: 994.0. DstW: 603.0. DstH: " + floatToString(topBar->getY() - bannerTop) +
        ". ViewX: " + floatToString(mainMenu->getX()) + ". ViewY: " + floatToString(mainMenu->getY()) +
        ". ViewW: 603.0. ViewH: 994.0. ViewS: " + floatToString(scale) + ". Class: menu";
    EXPECT_EQ(lastLine("DEBG DBL. resizeViews."), resize);
    // Equal counts mean that no layout line was written for another view.
    EXPECT_EQ(bed.game().log().count("DBL. resizeViews."), bed.game().log().count("Class: menu")) << "the menu's only";

    const auto& logo = *mainMenu->getLogoWatermark();
    const std::string watermark = "VERB Watermark. X: " + floatToString(logo.getX()) + ". Y: " + floatToString(logo.getY()) +
                                  ". W: " + floatToString(logo.getWidth()) + ". H: " + floatToString(logo.getHeight()) +
                                  ". RealHeight: " + floatToString(mainMenu->getBottomBannerRectangle().height) +
                                  ". Density: " + floatToString(doz::Doz::graphics->getDensity()) + ". SX: " + floatToString(scale) +
                                  ". SY: " + floatToString(scale);
    EXPECT_TRUE(bed.game().log().contains(watermark)) << watermark;

    screen->setActiveView(settings);
    settle();
    EXPECT_EQ(bed.game().log().count("DBL. switchViews."), 0) << "only a slide to the menu is written";
    bed.key(doz::Input::Keys::BACK);
    settle();
    // After settling, the menu rests where its slide ended, so its present position must be the
    // one that was logged.
    EXPECT_EQ(lastLine("DEBG DBL. switchViews."),
              "DEBG DBL. switchViews. X: " + floatToString(mainMenu->getX()) + ". Y: " + floatToString(mainMenu->getY()));
}

TEST_F(MainScreenTest, TheIconBadgeWaitsForBothCountsAndThenShowsTheirSumOnEachChange) {
    // A reference to the helper's own list, so badge changes made later in the test show up in it.
    const auto& badges = bed.game().helper().badgeCounts;
    screen->setBuddyNotificationCount(2);
    EXPECT_TRUE(badges.empty()) << "the play-and-wait count is not known yet";
    screen->setPlayAndWaitNotificationCount(3);
    EXPECT_EQ(badges, (std::vector<int32_t>{5})) << "both known: their sum";
    screen->setBuddyNotificationCount(2);
    EXPECT_EQ(badges.size(), 1U) << "an unchanged count leaves the badge alone";
    // Zero is a known count, not a missing one: the badge goes to 2 + 0 = 2.
    screen->setPlayAndWaitNotificationCount(0);
    EXPECT_EQ(badges, (std::vector<int32_t>{5, 2}));
}

TEST_F(MainScreenTest, TheIconBadgeWaitsForTheBuddyCountToo) {
    const auto& badges = bed.game().helper().badgeCounts;
    // The counts arrive the other way round here, to show that neither one alone sets the badge;
    // the sum is then 3 + 1 = 4.
    screen->setPlayAndWaitNotificationCount(3);
    EXPECT_TRUE(badges.empty()) << "the buddy count is not known yet";
    screen->setBuddyNotificationCount(1);
    EXPECT_EQ(badges, (std::vector<int32_t>{4}));
}

}  // namespace
}  // namespace brisora
