// Navigation through the real main screen with real taps: from the main menu to each view that
// its buttons and the top bar lead to, and back with BACK and with the view's back button; each
// view drawn in portrait and landscape.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "brisora/packaged/support/ScreenTestBed.h"
#include "brisora/ui/popups/TopBarWidget.h"
#include "brisora/ui/screens/MainScreen.h"
#include "brisora/ui/views/MainMenuView.h"
#include "brisora/ui/views/PaneViews.h"
#include "brisora/ui/views/StatisticsView.h"
#include "brisora/ui/views/TabbedViews.h"
#include "brisora/ui/widgets/profile/InstructionsButton.h"
#include "brisora/events/ReadyOnlineStateChangeEvent.h"
#include "brisora/events/ZindoEventDispatcher.h"
#include "brisora/global/Zindo.h"
#include "brisora/support/TestPlatformHelper.h"
#include "doz/Input.h"
#include "doz/scenes/scene2d/ui/ImageButton.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/ui/TextButton.h"
#include "doz/utils/Enums.h"

namespace brisora {
namespace {

using ui::screens::MainScreen;
using ui::views::MainMenuView;

// The bool parameter picks the orientation, true for landscape, so each test runs once per shape
// of screen. SetUp builds a fresh main screen for every run, and the tests start from the settled
// menu.
class NavigationTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        // A skip here leaves out the test body but not TearDown, which therefore has to cope with
        // a screen that was never made.
        if (!bed.ready()) GTEST_SKIP() << "no headless context";
        // The size is set before the screen is made, so the screen is laid out for it from the
        // start. Portrait keeps the size the bed begins with.
        if (GetParam()) bed.resize(1072, 603);
        screen = bed.showMainScreen();
        settle();
        menu = dynamic_cast<MainMenuView*>(screen->getViews().mainMenu.get());
        ASSERT_NE(menu, nullptr);
    }
    // The test owns the screen, so the bed has to let go of it before it is deleted.
    void TearDown() override {
        bed.setScreen(nullptr);
        screen.reset();
    }
    // Waits for the slide to end, for at most 100 frames of 0.05 s (5 s of simulated time), then
    // gives 8 more frames (0.4 s) for what follows it. Running out of frames is not reported here;
    // the checks after the call would show it.
    void settle() {
        bed.framesUntil(100, [&] { return !screen->isAnimating(); }, 0.05f);
        bed.frames(8, 0.05f);
    }
    std::string orientation() const { return GetParam() ? "landscape" : "portrait"; }
    // The active view is `view`, drawn where it stands, and its picture is not the menu's.
    void expectShown(const MainScreen::ViewPtr& view, const std::string& name) {
        EXPECT_EQ(screen->getActiveView(), view.get()) << name;
        EXPECT_TRUE(view->isVisible()) << name;
        EXPECT_FALSE(menu->isVisible()) << name << ": the menu slid away";
        bed.screenshot("view-" + name + "-" + orientation());
    }

    // Declared before the screen so that it is destroyed after it, even if TearDown did not get to
    // the reset.
    testsupport::ScreenTestBed bed;
    std::unique_ptr<MainScreen> screen;
    // Not owned: it points into the screen's views and is valid only as long as the screen.
    MainMenuView* menu = nullptr;
};

TEST_P(NavigationTest, TheMenuButtonsLeadToTheirViewsAndBackComesHome) {
    bed.screenshot("view-main-menu-" + orientation());
    const auto& views = screen->getViews();
    struct Step {
        doz::scenes::scene2d::ui::ImageButton* button;
        MainScreen::ViewPtr view;
        std::string name;
    };
    const std::vector<Step> steps{{menu->getStatisticsButton().get(), views.statistics, "statistics"},
                                  {menu->getHistoryButton().get(), views.history, "history"},
                                  {menu->getInstructionsButton().get(), views.instructions, "instructions"}};
    // Alternates the two ways back: statistics returns with the key, history with the view's
    // button, instructions with the key again.
    bool useKey = true;
    for (const auto& step : steps) {
        bed.tap(*step.button);
        settle();
        expectShown(step.view, step.name);
        if (useKey) {
            bed.key(doz::Input::Keys::BACK);
        } else {
            bed.tap(*step.view->getViewBackButton());
        }
        useKey = !useKey;
        settle();
        EXPECT_EQ(screen->getActiveView(), menu) << "back from " << step.name;
        // A return that pushed a second menu on top of the old views would pass the check above
        // but not this one.
        EXPECT_EQ(screen->getViewStack().size(), 1U);
    }
}

// An instruction section opened, the view left and opened again: every section is folded.
TEST_P(NavigationTest, TheInstructionsOpenAgainWithEverySectionFolded) {
    using Section = ui::widgets::profile::InstructionsButton::ContentType;
    auto* instructions = dynamic_cast<ui::views::InstructionsView*>(screen->getViews().instructions.get());
    ASSERT_NE(instructions, nullptr);
    bed.tap(*menu->getInstructionsButton());
    settle();
    auto& training = instructions->getPane().getSection(Section::TRAINING);
    bed.tap(training.getHeader());
    settle();
    // Without proof that the section did open, the folded state at the end would show nothing.
    ASSERT_TRUE(training.isExpanded());
    bed.key(doz::Input::Keys::BACK);
    settle();
    bed.tap(*menu->getInstructionsButton());
    settle();
    // The same view object comes back, so the sections checked below are the ones that were
    // tapped, not new ones.
    ASSERT_EQ(screen->getActiveView(), instructions);
    for (const auto section : {Section::HOME, Section::TRAINING, Section::BET, Section::ONLINE, Section::PLAY_AND_WAIT, Section::GAMEPLAY}) {
        EXPECT_FALSE(instructions->getPane().getSection(section).isExpanded()) << doz::utils::enumName(section);
    }
}

TEST_P(NavigationTest, TheTopBarLeadsToTheSettingsAndTheViewsLineUpWithIt) {
    auto* topBar = screen->getTopBarWidget();
    bed.tap(*topBar->getInfoButton());
    settle();
    const auto& settings = screen->getViews().settings;
    expectShown(settings, "settings");
    const auto& back = *settings->getViewBackButton();
    // Centres are taken after settling, since a view that is still sliding would give passing
    // positions. Y grows upwards here, so a smaller value is lower on the screen.
    const auto [backX, backY] = testsupport::ScreenTestBed::centreOf(back);
    const auto [profileX, profileY] = testsupport::ScreenTestBed::centreOf(*topBar->getProfileButton());
    if (GetParam()) {
        EXPECT_LT(backX, profileX) << "in landscape the back button sits left of the profile button";
        EXPECT_NEAR(backY, profileY, 2.0f);
    } else {
        EXPECT_NEAR(backX, profileX, 2.0f) << "in portrait it sits under the profile button";
        EXPECT_LT(backY, profileY);
    }
    bed.tap(back);
    settle();
    EXPECT_EQ(screen->getActiveView(), menu);
}

TEST_P(NavigationTest, TheProfileButtonLeadsToTheUserViewAndTheLeaderboardsOpenOnline) {
    bed.tap(*screen->getTopBarWidget()->getProfileButton());
    settle();
    const auto& user = screen->getViews().mainUser;
    expectShown(user, "user");
    auto* userView = dynamic_cast<ui::views::MainUserView*>(user.get());
    ASSERT_NE(userView, nullptr);
    // Nobody has chosen a tab yet, so this is the one the view opens with.
    EXPECT_EQ(userView->getActiveTabSection(), ui::views::MainUserView::TabSection::PROFILE);
    // The open tab is disabled: white, and it takes no tap; the other one does.
    EXPECT_TRUE(userView->getProfileTab()->isDisabled());
    EXPECT_FALSE(userView->getFriendsTab()->isDisabled());
    bed.tap(*userView->getFriendsTab());
    settle();
    EXPECT_EQ(userView->getActiveTabSection(), ui::views::MainUserView::TabSection::FRIENDS);
    EXPECT_FALSE(userView->getProfileTab()->isDisabled());
    EXPECT_TRUE(userView->getFriendsTab()->isDisabled());
    bed.screenshot("view-user-buddies-" + orientation());
    bed.key(doz::Input::Keys::BACK);
    settle();
    // The facade opens the view on the tab it is asked for (a buddy's push asks for the buddies).
    userView->setActiveTabSection(ui::views::MainUserView::TabSection::PROFILE);
    // The tab was put back to PROFILE just before; otherwise FRIENDS, left over from the tap,
    // would pass even if this call ignored its argument.
    global::Zindo::showMainUserView(ui::views::UserTabSection::FRIENDS, false);
    settle();
    expectShown(user, "user");
    EXPECT_EQ(userView->getActiveTabSection(), ui::views::MainUserView::TabSection::FRIENDS);
    bed.key(doz::Input::Keys::BACK);
    settle();

    // The leaderboards are opened in the online state, so it is announced first and given 30
    // frames (1.5 s) to take effect before the tap.
    global::Zindo::getEventDispatcher()->publish(events::ReadyOnlineStateChangeEvent(true));
    bed.frames(30, 0.05f);
    bed.tap(*menu->getLeaderboardsButton());
    settle();
    const auto& leaderboards = screen->getViews().leaderboards;
    expectShown(leaderboards, "leaderboards");
    auto* boards = dynamic_cast<ui::views::LeaderboardsView*>(leaderboards.get());
    ASSERT_NE(boards, nullptr);
    bed.tap(*boards->getTab(ui::views::LeaderboardsView::TabSection::TOP_PLAYERS));
    settle();
    EXPECT_EQ(boards->getActiveTabSection(), ui::views::LeaderboardsView::TabSection::TOP_PLAYERS);
    // A reference to the live list, so events recorded later show up in it; the count taken below
    // is a copy and stays as it was.
    const auto& analytics = bed.game().helper().analytics;
    ASSERT_FALSE(analytics.empty());
    EXPECT_EQ(analytics.back().first, "navigate_leaderboards");
    // A missing key makes at() throw, which fails the test as well.
    EXPECT_EQ(analytics.back().second.at("leaderboard"), "top_players");
    const size_t before = analytics.size();
    bed.tap(*boards->getTab(ui::views::LeaderboardsView::TabSection::TOP_PLAYERS));
    settle();
    EXPECT_EQ(analytics.size(), before) << "the active tab is disabled: no event";
}

// The names replace the bare parameter index in the test names, so a failure tells its
// orientation: false gives Portrait, true gives Landscape.
INSTANTIATE_TEST_SUITE_P(Orientations, NavigationTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Landscape" : "Portrait"; });

}  // namespace
}  // namespace brisora
