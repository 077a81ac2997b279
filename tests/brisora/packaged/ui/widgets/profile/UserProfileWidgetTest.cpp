// The account board on the packaged assets: what each kind of account sees, the rank, the
// layout rules, the buttons' analytics and questions, and the server's answer to an upgrade (the
// upgrades themselves are signed in and sent in UserProfileSignInTest).

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "brisora/User.h"
#include "brisora/enums/Language.h"
#include "brisora/events/PlainEvents.h"
#include "brisora/events/PlatformGeneralResponseEvent.h"
#include "brisora/events/ZindoEventDispatcher.h"
#include "brisora/gamesettings/Settings.h"
#include "brisora/global/Assets.h"
#include "brisora/global/Zindo.h"
#include "brisora/launcher/LinuxFacebookManager.h"
#include "brisora/packaged/support/ScreenTestBed.h"
#include "brisora/packaged/support/TextFitCheck.h"
#include "brisora/support/GameGL.h"
#include "brisora/ui/InputGuard.h"
#include "brisora/ui/screens/MainScreen.h"
#include "brisora/ui/views/TabbedViews.h"
#include "brisora/ui/widgets/profile/UserProfileWidget.h"
#include "doz/scenes/scene2d/Stage.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/ui/ImageButton.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/ui/TextButton.h"
#include "doz/graphics/g2d/TextureRegion.h"
#include "doz/scenes/scene2d/utils/TextureRegionDrawable.h"
#include "doz/utils/Enums.h"
#include "dozfacebook/DOZFacebookSystem.h"
#include "nubo/core/general/UpgradeGuestUserResponse.h"
#include "nubo/core/packets/GeneralResponse.h"
#include "platform/social/SocialLogin.h"

namespace brisora::ui::widgets::profile {
namespace {

using global::Zindo;
using Method = UserProfileWidget::LoginMethod;

// Fixture around one headless test bed. The board stands directly on the bed's stage with no main
// screen, so a popup the board opens leaves the log line "ERRO ShowPopup. No main screen!"
// instead, and the tests count those lines to tell whether a question or answer was shown.
class UserProfileWidgetTest : public ::testing::Test {
protected:
    UserProfileWidgetTest() {
        // The input guard reads the bed's game time in milliseconds rather than wall time, so its
        // 200 ms window passes only as the bed's clock moves on, however slowly the test itself
        // runs.
        InputGuard::setClockForTests([this] { return static_cast<int64_t>(bed.game().now() * 1000.0); });
    }
    ~UserProfileWidgetTest() override {
        // The clock's lambda reads the bed through this. A destructor's body runs before the
        // members are destroyed, so the guard lets go of the lambda while the bed still exists.
        InputGuard::resetForTests();
        dozfacebook::DOZFacebookSystem::resetForTests();
    }

    // The social login the host's social manager (the game's own) goes through, answered by the
    // test.
    std::shared_ptr<platform::social::ScriptedSocialLogin> scriptSocialLogin() {
        // The manager and the caller share this one object, so a test can look at the requested
        // permissions after a tap and give the answer later with finish(). It has to be in place
        // before the tap that signs in.
        auto social = std::make_shared<platform::social::ScriptedSocialLogin>();
        bed.game().helper().facebookManager = std::make_shared<launcher::LinuxFacebookManager>(social);
        return social;
    }

    // Switches the account the way the running game does: a fresh User is installed, then both
    // change events tell the board. The id stays 42 unless given, so successive calls change the
    // kind of account rather than the player number.
    void setUser(User::Type type, bool authenticated = true, const std::string& name = "Player", int64_t id = 42) {
        auto user = std::make_shared<User>();
        user->type = type;
        user->isAuthenticated = authenticated;
        user->userName = name;
        user->id = id;
        // The user goes in before the events, because a listener that reads the current user from
        // Zindo would otherwise refresh from the previous account.
        Zindo::setUser(user);
        Zindo::getEventDispatcher()->publish(events::UserChangeEvent());
        Zindo::getEventDispatcher()->publish(events::UserDataChangeEvent());
        bed.frames(2);
    }
    // The board is returned after two frames on the stage, so its sizes and positions can be read
    // at once. The caller ends its use with dispose().
    std::shared_ptr<UserProfileWidget> showBoard() {
        // At its natural size, centred, as the user view shows it.
        auto board = std::make_shared<UserProfileWidget>();
        board->setPosition((static_cast<float>(bed.width()) - board->getWidth()) / 2,
                           (static_cast<float>(bed.height()) - board->getHeight()) / 2);
        bed.stage().addActor(board);
        bed.frames(2);
        return board;
    }
    // Counts whole lines that match exactly, level prefix included, over everything logged so far.
    // Counts therefore add up within a test: a second popup is expected as 2, not as 1 again.
    size_t logLines(const std::string& line) {
        const auto lines = bed.game().log().lines();
        return static_cast<size_t>(std::count(lines.begin(), lines.end(), line));
    }

    // As a member, the bed is built before the fixture's constructor body hands its clock to the
    // input guard.
    testsupport::ScreenTestBed bed;
};

// One board goes through all the accounts in turn, so each switch must also hide what the previous
// account showed: the password bar is there for Plexa and has to be gone again for Facebook.
TEST_F(UserProfileWidgetTest, EachKindOfAccountSeesItsOwnChildren) {
    ASSERT_TRUE(bed.ready());
    auto board = showBoard();
    struct Case {
        User::Type type;
        bool authenticated;
        bool changeName, password, noInternet, support, login, upgrade, remove;
    };
    // The flags follow the order of the fields in Case. The last row shows that the type alone
    // does not decide: a Plexa account that is not authenticated gets the same children as an
    // Unknown one, the no-internet label and none of the account buttons.
    for (const Case& c : {Case{User::Type::Unknown, true, false, false, true, false, false, false, false},
                          Case{User::Type::Guest, true, false, false, false, true, true, true, false},
                          Case{User::Type::Plexa, true, true, true, false, true, true, false, true},
                          Case{User::Type::Facebook, true, true, false, false, true, true, false, true},
                          Case{User::Type::Plexa, false, false, false, true, false, false, false, false}}) {
        setUser(c.type, c.authenticated);
        const std::string what = std::string(doz::utils::enumName(c.type)) + (c.authenticated ? "" : " signed out");
        EXPECT_EQ(board->getChangeUserNameButton().isVisible(), c.changeName) << what;
        EXPECT_EQ(board->getPasswordBar().isVisible(), c.password) << what;
        EXPECT_EQ(board->getPasswordLabel().isVisible(), c.password) << what;
        EXPECT_EQ(board->getNoInternetLabel().isVisible(), c.noInternet) << what;
        EXPECT_EQ(board->getSupportButton().isVisible(), c.support) << what;
        EXPECT_EQ(board->getLoginLabel().isVisible(), c.login) << what;
        EXPECT_EQ(board->findLoginButton(Method::FACEBOOK)->isVisible(), c.login) << what;
        EXPECT_EQ(board->getUpgradeLabel().isVisible(), c.upgrade) << what;
        EXPECT_EQ(board->getUpgradeButton(Method::PLEXA).isVisible(), c.upgrade) << what;
        EXPECT_EQ(board->getDeleteAccountButton().isVisible(), c.remove) << what;
        EXPECT_TRUE(board->getPlayerRankImage().isVisible()) << what;
    }
    // The password label holds a fixed mask of six bullets. The signed-out case just before has
    // hidden the label, but its text stays.
    EXPECT_EQ(board->getPasswordLabel().getTextUtf8(), "\u2022 \u2022 \u2022 \u2022 \u2022 \u2022");
    setUser(User::Type::Guest);
    EXPECT_EQ(board->getLoginDescLabel().getTextUtf8(), Zindo::getText("ALREADY_HAVE_AN_ACCOUNT") + "\n" +
                                                            Zindo::getText("LOGIN_AND_CONTINUE_WITH_THAT_ACCOUNT") + "\n" +
                                                            Zindo::getText("CURRENT_GUEST_ACCOUNT_WILL_BE_LOST"))
        << "a guest is told the guest account is lost";
    setUser(User::Type::Facebook);
    EXPECT_EQ(board->getLoginDescLabel().getTextUtf8(), Zindo::getText("LOGIN_CONFIRMATION_ANOTHER_USER"));
    board->dispose();
}

// Ranks 0 to 7 have icons, so 8 and -1 are the nearest values outside on either side.
TEST_F(UserProfileWidgetTest, RanksOutsideTheIconsShowRankZeroAfterAnError) {
    ASSERT_TRUE(bed.ready());
    auto board = showBoard();
    EXPECT_EQ(board->getMaxPlayerRank(), 7);
    board->setPlayerRank(3);
    // This pointer is fetched once and used for the rest of the test, so it also relies on
    // setPlayerRank changing the region inside the same drawable. A rank change that installed a
    // new drawable would leave the checks below looking at the old one.
    const auto* icon =
        dynamic_cast<doz::scenes::scene2d::utils::TextureRegionDrawable*>(board->getPlayerRankImage().getDrawable().get());
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->getRegion(), global::Assets::texPlayerRank[3]);
    EXPECT_EQ(board->getPlayerRankLabel().getTextUtf8(), Zindo::getRankName(3));
    board->setPlayerRank(7);
    EXPECT_EQ(icon->getRegion(), global::Assets::texPlayerRank[7]) << "the highest rank has its own icon";
    EXPECT_EQ(board->getPlayerRank(), 7);
    for (const int32_t rank : {8, -1}) {
        // Going back to 3 first makes the fall to 0 a real change on each pass. Without it the
        // second pass would start at 0 already and could not show that -1 resets the rank.
        board->setPlayerRank(3);
        board->setPlayerRank(rank);
        EXPECT_EQ(board->getPlayerRank(), 0) << rank;
        EXPECT_EQ(icon->getRegion(), global::Assets::texPlayerRank[0]) << rank;
        EXPECT_EQ(logLines("ERRO Invalid player rank: " + std::to_string(rank)), 1u);
    }
    // The rank is 0 after the loop. Foreign text in the label shows whether setting 0 again
    // rewrites it.
    board->getPlayerRankLabel().setText("changed elsewhere");
    board->setPlayerRank(0);
    EXPECT_EQ(board->getPlayerRankLabel().getTextUtf8(), "changed elsewhere") << "the same rank refreshes nothing";
    board->dispose();
}

TEST_F(UserProfileWidgetTest, LayoutFollowsTheAccountKindAndNameWidth) {
    ASSERT_TRUE(bed.ready());
    auto board = showBoard();
    // The numbers below are measured on a board of preferred size, and these factors convert them
    // to the actual one. Both are 1 when the board stands at its preferred size.
    const float sx = board->getWidth() / board->getPrefWidth();
    const float sy = board->getHeight() / board->getPrefHeight();
    setUser(User::Type::Guest, true, "Short");
    EXPECT_NEAR(board->getUserNameLabel().getWidth(), 250 * sx, 1e-3);
    // A long guest name widens the label from 250 to 274. The same name on a Plexa account, where
    // the change-name button is visible, gets only 190.
    setUser(User::Type::Guest, true, "A rather long guest name that goes on");
    EXPECT_NEAR(board->getUserNameLabel().getWidth(), 274 * sx, 1e-3);
    EXPECT_NEAR(board->getLoginLabel().getY(), 400 * sy, 1e-3);
    EXPECT_NEAR(board->getUpgradeLabel().getY(), 190 * sy, 1e-3);
    // The sign-in buttons are squares scaled by the larger factor: with sx 0.8 and sy 1 the side
    // would be 74, not 59.2.
    const float b = 74 * std::max(sx, sy);
    const float cx = board->getWidth() / 2;
    const auto* facebook = board->findLoginButton(Method::FACEBOOK);
    // findLoginButton gives null for a method the board does not offer. These positions hold only
    // for a row of two: the left button ends at cx - 15 and the right one starts at cx + 15, which
    // leaves a gap of 30 around the centre.
    if (board->findLoginButton(Method::APPLE) == nullptr && board->findLoginButton(Method::GOOGLE) == nullptr) {
        EXPECT_NEAR(board->findLoginButton(Method::PLEXA)->getX(), cx - b - 15, 1e-3);
        EXPECT_NEAR(facebook->getX(), cx + 15, 1e-3);
    }
    EXPECT_NEAR(facebook->getWidth(), b, 1e-3);

    setUser(User::Type::Plexa, true, "A rather long guest name that goes on");
    EXPECT_NEAR(board->getUserNameLabel().getWidth(), 190 * sx, 1e-3);
    EXPECT_NEAR(board->getSupportButton().getY(), 457 * sy, 1e-3);
    EXPECT_NEAR(board->getLoginLabel().getY(), 300 * sy, 1e-3);
    const auto& remove = board->getDeleteAccountButton();
    EXPECT_NEAR(remove.getY(), 40 * sy, 1e-3) << "the delete button stands 40 above the board's bottom";
    EXPECT_NEAR(remove.getX() + remove.getWidth() / 2, board->getWidth() / 2, 1e-3);
    bed.screenshot("profile-board-plexa");
    const auto centre = testsupport::ScreenTestBed::centreOf(board->getDeleteAccountButton());
    // Only the balance of two channels is compared, so the exact shade of the button may change
    // without failing the test.
    const auto pixel = bed.pixel(static_cast<int32_t>(centre[0]), static_cast<int32_t>(centre[1]));
    EXPECT_GT(pixel[0], pixel[2]) << "the red delete button is drawn";
    setUser(User::Type::Facebook);
    EXPECT_NEAR(board->getSupportButton().getY(), 475 * sy, 1e-3);

    const float x = board->getSupportButton().getX();
    // layout() is called directly, so the unchanged x can only mean that it returned without
    // placing anything. At a width of 40 a real layout would have moved the button.
    board->setSize(40, 40);
    board->layout();
    EXPECT_FLOAT_EQ(board->getSupportButton().getX(), x) << "a board under 50 places nothing";
    const float y = board->getSupportButton().getY();
    // Here only the height is too small, so y is the coordinate that would give away a layout: it
    // would shrink in proportion to the height.
    board->setSize(board->getPrefWidth(), 40);
    board->layout();
    EXPECT_FLOAT_EQ(board->getSupportButton().getY(), y) << "nor one under 50 in one direction only";
    board->setSize(board->getPrefWidth(), board->getPrefHeight());
    setUser(User::Type::Guest, true, "Guest 1234");
    bed.screenshot("profile-board-guest");

    // On a board drawn smaller, a guest's name counts as long against the scaled width.
    const float scale = 0.8f;
    // At 0.8 the short label is 200 wide. The loop below lengthens the name until it passes 204,
    // and the assertion after it keeps the name under 250, so a board that compared with the
    // unscaled width would call it short and fail. The expected long label is 274 * 0.8 = 219.2.
    // The account is still the guest set above.
    board->setSize(scale * board->getPrefWidth(), scale * board->getPrefHeight());
    std::string name = "W";
    // Each call also puts the current name on the board, so the name measured last is the one the
    // layout below works with.
    const auto nameWidth = [&] {
        board->setPlayerName(name);
        return board->getUserNameLabel().getPrefWidth();
    };
    while (nameWidth() <= scale * 250 + 4) name += "i";
    ASSERT_LT(nameWidth(), 250) << "a name long only on the smaller board";
    board->layout();
    EXPECT_NEAR(board->getUserNameLabel().getWidth(), 274 * scale, 1e-3);
    board->setSize(board->getPrefWidth(), board->getPrefHeight());
    board->dispose();
}

// Runs outside the fixture with a bed of the window's size, and takes the board from the real main
// screen. The account is a guest because a guest sees both the login and the upgrade buttons.
TEST(UserProfileBoardInTheWindowTest, TheSignInButtonsKeepTheShapeOfTheirPicturesInEveryLanguage) {
    using testsupport::ScreenTestBed;
    ScreenTestBed bed(ScreenTestBed::kWindowWidth, ScreenTestBed::kWindowHeight);
    ASSERT_TRUE(bed.ready());
    auto user = std::make_shared<User>();
    user->type = User::Type::Guest;
    user->isAuthenticated = true;
    user->userName = "Guest 1234";
    Zindo::setUser(user);
    const auto screen = bed.showMainScreen();
    // Published after the main screen is shown, so that the board built with it is there to hear
    // the event.
    Zindo::getEventDispatcher()->publish(events::UserDataChangeEvent());
    screen->setActiveView(screen->getViews().mainUser);
    // The change of view is animated, and the board is measured only once it has come to rest.
    bed.framesUntil(100, [&] { return !screen->isAnimating(); }, 0.05f);
    auto* view = dynamic_cast<ui::views::MainUserView*>(screen->getViews().mainUser.get());
    ASSERT_NE(view, nullptr);
    auto& board = *view->getUserProfileWidget();
    for (const auto language : doz::utils::enumValues<enums::Language>()) {
        if (!enums::isLanguageSupported(language)) continue;
        Zindo::changeLanguage(language);
        bed.frames(4, 0.05f);
        const std::string code(enums::toStringISO_639_1(language));
        std::vector<std::pair<std::string, doz::scenes::scene2d::ui::ImageButton*>> buttons;
        // The buttons are looked up again for each language, so no pointer is carried across a
        // language change. Login buttons may be absent and come back as null, while
        // getUpgradeButton returns a reference and is asked only for the two methods the board
        // upgrades with.
        for (const auto method : doz::utils::enumValues<Method>()) {
            const std::string name(doz::utils::enumName(method));
            if (auto* login = board.findLoginButton(method)) buttons.emplace_back("login " + name, login);
            if (method == Method::PLEXA || method == Method::FACEBOOK) buttons.emplace_back("upgrade " + name, &board.getUpgradeButton(method));
        }
        // Two login and two upgrade buttons are the least a guest sees. The check also keeps the
        // loop below from passing on an empty list.
        ASSERT_GE(buttons.size(), 4u) << code;
        for (const auto& [what, button] : buttons) {
            ASSERT_TRUE(button->isVisible()) << code << " " << what;
            // The picture as drawn: the button's image, stretched or not to the square the board
            // gives the button.
            auto& image = *button->getImage();
            const auto* drawable = dynamic_cast<doz::scenes::scene2d::utils::TextureRegionDrawable*>(image.getDrawable().get());
            ASSERT_NE(drawable, nullptr) << what;
            const auto& region = *drawable->getRegion();
            const float picture = static_cast<float>(region.getRegionWidth()) / static_cast<float>(region.getRegionHeight());
            // The height is a divisor just below, so an image that was never laid out stops the
            // test here.
            ASSERT_GT(image.getImageHeight(), 0) << code << " " << what;
            const float drawn = image.getImageWidth() / image.getImageHeight();
            // Compares the two aspect ratios with 3 percent to spare. A 100 x 50 picture stretched
            // over a 74 x 74 button gives 1 / 2 = 0.5 and fails; a square picture drawn 74 x 73
            // gives about 1.01 and passes.
            EXPECT_NEAR(drawn / picture, 1.0f, 0.03f) << code << " " << what << ": drawn " << image.getImageWidth() << " x "
                                                      << image.getImageHeight() << " from a picture of " << region.getRegionWidth()
                                                      << " x " << region.getRegionHeight();
            EXPECT_NEAR(testsupport::stageBoxOf(*button).width(), testsupport::stageBoxOf(*button).height(), 0.5f)
                << code << " " << what << ": the board's square";
        }
        bed.screenshot("profile-board-window-" + code);
    }
    // The language is changed through a static call, so without this a later test in the same
    // process would start in the last language tried here.
    Zindo::changeLanguage(enums::Language::English);
    bed.frames(2);
    bed.setScreen(nullptr);
}

TEST_F(UserProfileWidgetTest, ProviderButtonsReportTheirTapAndAGuestIsAskedBeforeLeavingTheAccount) {
    ASSERT_TRUE(bed.ready());
    auto board = showBoard();
    auto& analytics = bed.game().helper().analytics;
    setUser(User::Type::Guest);
    // The frame before a tap takes the game clock past the guard's 200 ms. The support tap further
    // down leaves it out on purpose and is refused.
    bed.frame(1);
    bed.tap(*board->findLoginButton(Method::FACEBOOK));
    ASSERT_FALSE(analytics.empty());
    EXPECT_EQ(analytics.back().first, "click_login");
    EXPECT_EQ(analytics.back().second.at("provider"), "facebook");
    EXPECT_EQ(logLines("ERRO ShowPopup. No main screen!"), 1u) << "the question is shown";

    bed.frame(1);
    bed.tap(board->getUpgradeButton(Method::PLEXA));
    EXPECT_EQ(analytics.back().first, "click_upgrade");
    EXPECT_EQ(analytics.back().second.at("provider"), "plexa");
    // One popup more: the registration popup itself, with no question before it (the account
    // popups' tests see which popup it is on the main screen).
    EXPECT_EQ(logLines("ERRO ShowPopup. No main screen!"), 2u) << "a guest's upgrade asks nothing";

    setUser(User::Type::Plexa);
    bed.frame(1);
    bed.tap(board->getDeleteAccountButton());
    EXPECT_EQ(analytics.back().first, "delete_account");
    // A refused tap reaches no handler, so the last analytics entry is still the one from the
    // delete button.
    bed.tap(board->getSupportButton());
    EXPECT_EQ(analytics.back().first, "delete_account") << "a second tap within 200 ms is refused";

    setUser(User::Type::Unknown);
    bed.frame(1);
    // An Unknown account hides the sign-in buttons. Showing one by force lets the tap through to
    // the handler, which must turn the account away itself.
    board->findLoginButton(Method::PLEXA)->setVisible(true);
    // Taken here because earlier taps have already logged popups; only the difference made by the
    // next tap counts.
    const size_t shown = logLines("ERRO ShowPopup. No main screen!");
    bed.tap(*board->findLoginButton(Method::PLEXA));
    EXPECT_EQ(logLines("WARN Unknown type"), 1u);
    EXPECT_EQ(logLines("ERRO ShowPopup. No main screen!"), shown) << "a signed-out board opens no sign-in";
    board->dispose();
}

TEST_F(UserProfileWidgetTest, TheServersAnswerToAnUpgradeIsShownAndOnlyThatAnswerIsRead) {
    ASSERT_TRUE(bed.ready());
    auto board = showBoard();
    const auto publish = [&](std::shared_ptr<nubo::core::packets::GeneralResponse> response) {
        Zindo::getEventDispatcher()->publish(events::PlatformGeneralResponseEvent(std::move(response)));
        bed.frames(2);
    };
    // The response has the upgrade's class but another request type, so the board must choose by
    // requestType. A choice by class would show a popup here.
    auto other = std::make_shared<nubo::core::general::UpgradeGuestUserResponse>();
    other->requestType = nubo::core::enums::GeneralRequestType::JoinGame;
    other->status = nubo::core::enums::Status::Error;
    publish(other);
    EXPECT_EQ(logLines("ERRO ShowPopup. No main screen!"), 0u) << "another request's answer";

    auto failed = std::make_shared<nubo::core::general::UpgradeGuestUserResponse>();
    // Only the status is changed. The response keeps the request type it is built with, which is
    // the one the board listens for.
    failed->status = nubo::core::enums::Status::Error;
    publish(failed);
    EXPECT_EQ(logLines("ERRO UpgradeGuestUser failed. Status: Error"), 1u);
    EXPECT_EQ(logLines("ERRO ShowPopup. No main screen!"), 1u);

    // A response left as constructed counts as a success. It opens a popup of its own, so the
    // total below is one for the failure and one for this.
    auto done = std::make_shared<nubo::core::general::UpgradeGuestUserResponse>();
    publish(done);
    EXPECT_EQ(logLines("INFO UpgradeGuestUser: OK"), 1u);
    EXPECT_EQ(logLines("ERRO ShowPopup. No main screen!"), 2u);
    board->dispose();
}

// A board button's accepted tap clicks; a tap the input guard refuses is silent.
TEST_F(UserProfileWidgetTest, AnAcceptedBoardTapClicksAndARefusedOneIsSilent) {
    ASSERT_TRUE(bed.ready());
    gamesettings::Settings::enableSounds = true;
    auto board = showBoard();
    setUser(User::Type::Plexa);
    bed.frame(1);
    // The counter belongs to the shared asset and may already be above zero, so the test compares
    // with this starting value. A negative value would mean the sound does not count its plays.
    const int64_t before = testsupport::SilentSound::playsOf(global::Assets::sndButtonClick);
    ASSERT_GE(before, 0) << "the bed's sounds count their plays";
    bed.tap(board->getDeleteAccountButton());
    EXPECT_EQ(testsupport::SilentSound::playsOf(global::Assets::sndButtonClick), before + 1);
    bed.tap(board->getSupportButton());
    EXPECT_EQ(testsupport::SilentSound::playsOf(global::Assets::sndButtonClick), before + 1) << "refused within 200 ms";
    board->dispose();
}

// Covers two ways a board can go too early: before its delayed sign-in step has started, and while
// a sign-in already started is still waiting for its answer.
TEST_F(UserProfileWidgetTest, ADisposedBoardStartsNoDelayedSignInAndRecordsNoLateUpgrade) {
    ASSERT_TRUE(bed.ready());
    auto social = scriptSocialLogin();
    auto board = showBoard();

    // A registered player's social login waits for the pause; the board goes before it ends.
    setUser(User::Type::Plexa);
    bed.frame(1);
    bed.tap(*board->findLoginButton(Method::FACEBOOK));
    board->dispose();
    board->remove();
    // Ten frames of 0.1 s give the pending step a full second of game time to come due.
    bed.frames(10, 0.1f);
    EXPECT_TRUE(social->requestedPermissions.empty()) << "the disposed board's step does not run";

    // A guest's upgrade sign-in answers after the board has gone.
    auto other = showBoard();
    setUser(User::Type::Guest);
    bed.frame(1);
    bed.tap(other->getUpgradeButton(Method::FACEBOOK));
    ASSERT_EQ(social->requestedPermissions.size(), 1u) << "a guest's upgrade signs in at once";
    other->dispose();
    other->remove();
    // Drops the test's own reference as well, so the late answer has to cope without a board kept
    // alive from here.
    other.reset();
    // The token is set before finish(), which delivers the answer, so the sign-in looks complete
    // and the missing board is the only reason to ignore it.
    social->token = platform::social::SocialLogin::AuthenticationToken{"late.social.jwt", "limited"};
    social->finish({false, {"public_profile"}, {}, std::nullopt});
    EXPECT_EQ(logLines("WARN Upgrade sign-in ignored: the profile board is gone"), 1u);
    // The last entry is still the one from the tap, since a completed upgrade would have added
    // another after it.
    EXPECT_EQ(bed.game().helper().analytics.back().first, "click_upgrade") << "no upgrade recorded";
}

}  // namespace
}  // namespace brisora::ui::widgets::profile
