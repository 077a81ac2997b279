// The sign-in and registration popups opened from the profile board on the main screen, filled
// by typing, and answered by the HTTPS back office on loopback: validation messages, what is
// sent, what each answer shows and stores, and that no password is logged or kept.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "brisora/User.h"
#include "brisora/enums/ErrorCode.h"
#include "brisora/gamesettings/Settings.h"
#include "brisora/global/Zindo.h"
#include "brisora/packaged/popups/AccountBed.h"
#include "brisora/ui/popups/AccountPopup.h"
#include "brisora/ui/popups/ConfirmationPopup.h"
#include "brisora/ui/popups/ForgotPasswordPopup.h"
#include "brisora/ui/popups/LoginPlexaPopup.h"
#include "brisora/ui/popups/UpgradePlexaPopup.h"
#include "doz/graphics/Color.h"
#include "doz/scenes/scene2d/ui/ImageButton.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/ui/TextButton.h"
#include "doz/scenes/scene2d/ui/TextField.h"
#include "nubo/core/backoffice/enums/ResponseStatus.h"

namespace brisora {
namespace {

using global::Zindo;
using testsupport::AccountBed;
using testsupport::OnlineTestBed;
using ui::popups::AccountProgressPopup;
using ui::popups::LoginPlexaPopup;
using ui::popups::MessagePopup;
using ui::popups::UpgradePlexaPopup;
using Method = ui::widgets::profile::UserProfileWidget::LoginMethod;

// Compares the caption label's current style colour with the exact RED constant; a failed check
// turns the caption to it, so true means the field is marked as refused.
bool accountCaptionIsRed(const ui::widgets::common::LabeledTextField& field) {
    return field.getLabel()->getStyle()->fontColor == doz::graphics::Color::RED;
}

// Each test builds an account through signIn, gives the loopback back office its answers with
// route, then opens a popup from the board and types into it. The routes have to be set before the
// step that sends the request.
class LoginAndRegistrationPopupsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip raised in SetUp keeps the test body from running, so the tests use the bed
        // without asking again whether it is ready.
        if (!account.ready()) GTEST_SKIP() << "no headless context";
    }

    // The guest's login: the board's login button, the question, YES.
    std::shared_ptr<LoginPlexaPopup> openLogin() {
        auto& board = account.board();
        // Only a guest gets the question here; for a registered player the same press opens the
        // login popup directly, and this helper would then return null.
        account.press(*board.findLoginButton(Method::PLEXA));
        auto question = account.current<ui::popups::ConfirmationPopup>();
        // gtest's ASSERT macros need a function that returns void, so a missing popup is handed
        // back as null and each caller asserts on the result.
        if (question == nullptr) return nullptr;
        account.press(*question->getAcceptButton());
        return account.current<LoginPlexaPopup>();
    }
    // Taps the message of the message popup on show, which hides it.
    void dismissMessage() {
        auto message = account.current<MessagePopup>();
        // A failed ASSERT leaves only this helper; the calling test records the failure and goes
        // on.
        ASSERT_NE(message, nullptr);
        account.press(*message->getMessageWidget());
    }

    // gtest constructs a new fixture for each test, so every test starts with its own bed.
    AccountBed account;
};

// Typing adds to what a field already holds, so the inputs build up. The name goes from "  ab" to
// "  abcd", which trims to "abcd"; the password goes from "secret123" to "secret1" by two
// backspaces and back again with "23".
TEST_F(LoginAndRegistrationPopupsTest, LoginValidatesTypedInputThenStoresTheAnsweredTokenAndNeverLogsThePassword) {
    ASSERT_TRUE(account.signIn(User::Type::Guest, "Guest 42"));
    // A token together with status 0 makes a success; the next test shows that status 0 without a
    // token counts as a failure.
    std::string answer = R"({"PlexaTokenString":"token-of-77","StatusCode":0})";
    account.servers().backoffice().route(AccountBed::path("GamingPortal", "GeneratePlexaAuthToken"),
                                         [&](const auto&) { return OnlineTestBed::jsonReply(answer); });
    auto login = openLogin();
    ASSERT_NE(login, nullptr) << "a guest is asked first, then the login popup shows";
    EXPECT_TRUE(login->getAcceptButton()->isDisabled()) << "nothing typed";

    // The password first: leaving a valid field shows nothing.
    account.typeInto(*login->getPasswordField(), u"secret123");
    // Moving to the name field takes the focus off the password, which runs the password's own
    // check. The two leading spaces make the raw text four characters long while the trimmed name
    // has two.
    account.typeInto(*login->getUsernameField(), u"  ab");
    // Getting the same login popup back shows that no message popup has opened over it.
    EXPECT_EQ(account.current<LoginPlexaPopup>(), login);
    // Accept is enabled as soon as both fields hold text, whether or not the text is valid; the
    // length rules are applied when it is pressed or a field is left.
    EXPECT_FALSE(login->getAcceptButton()->isDisabled());
    EXPECT_EQ(login->getPasswordField()->getTextField()->getText(), "secret123") << "read as typed";
    account.press(*login->getAcceptButton());
    // The password is valid at this point, so the message can only come from the name.
    EXPECT_EQ(account.currentMessage(), Zindo::getText("USERNAME_MIN_LENGTH_MESSAGE")) << "two letters after trimming";
    EXPECT_TRUE(accountCaptionIsRed(*login->getUsernameField()));
    dismissMessage();

    account.typeInto(*login->getUsernameField(), u"cd");
    // Going to the password leaves the name field, whose check now passes, and each \b removes one
    // character: nine become seven.
    account.typeInto(*login->getPasswordField(), u"\b\b");
    EXPECT_EQ(account.current<LoginPlexaPopup>(), login) << "'  abcd' is a valid name";
    account.press(*login->getAcceptButton());
    // Seven characters are refused, while the next test gets through with the eight of "password".
    EXPECT_EQ(account.currentMessage(), Zindo::getText("PASSWORD_MIN_LENGTH_MESSAGE")) << "'secret1' has 7 characters";
    dismissMessage();
    // Accept has been pressed twice by now, so an empty list proves that both checks ran before
    // anything was sent.
    EXPECT_TRUE(account.requestsTo(AccountBed::path("GamingPortal", "GeneratePlexaAuthToken")).empty())
        << "invalid input never leaves the device";

    // Brings the password back to "secret123", the value expected in the request below.
    account.typeInto(*login->getPasswordField(), u"23");
    account.press(*login->getAcceptButton());
    auto progress = account.current<AccountProgressPopup>();
    ASSERT_NE(progress, nullptr);
    // The progress popup stays the same object from waiting to result and only its message
    // changes, so the test polls until the text is no longer the waiting one.
    ASSERT_TRUE(account.until([&] { return progress->getMessage() != Zindo::getText("PLEASE_WAIT"); }));
    EXPECT_EQ(progress->getMessage(), Zindo::getText("SUCCESSFULL_LOGIN"));
    EXPECT_TRUE(progress->hasAcceptButton());
    // The token is kept in a static setting, which is what a later start of the session would read
    // through the same member.
    EXPECT_EQ(gamesettings::Settings::authToken, "token-of-77");

    const auto sent = account.requestsTo(AccountBed::path("GamingPortal", "GeneratePlexaAuthToken"));
    ASSERT_EQ(sent.size(), 1u);
    // The name is sent trimmed, without the two spaces that are still in the field.
    EXPECT_NE(sent[0].query.find("username=abcd"), std::string::npos) << sent[0].query;
    EXPECT_NE(sent[0].query.find("password=secret123"), std::string::npos);
    EXPECT_TRUE(account.inLog("INFO User: abcd"));
    // "secret1" is the start of "secret123", so one search finds both the refused password and the
    // one that was sent.
    for (const auto& line : account.bed().game().log().lines()) {
        EXPECT_EQ(line.find("secret1"), std::string::npos) << "a password in the log: " << line;
        EXPECT_EQ(line.find("token-of-77"), std::string::npos) << "a token in the log: " << line;
    }
    const auto& analytics = account.bed().game().helper().analytics;
    // back() on an empty list is undefined, so the test stops here if no event was recorded.
    ASSERT_FALSE(analytics.empty());
    // The finished login has to be the last event recorded, not merely one among them.
    EXPECT_EQ(analytics.back().first, "login_finished");
    EXPECT_EQ(analytics.back().second.at("provider"), "plexa");

    account.press(*progress->getAcceptButton());
    EXPECT_TRUE(login->isClosed()) << "OK after a success closes the login popup too";
    // The test's shared pointer keeps the popup alive after it has closed, so its fields can still
    // be read.
    EXPECT_EQ(login->getPasswordField()->getTextField()->getText(), "") << "no password kept after closing";
    EXPECT_EQ(account.mainScreen().getCurrentPopup(), nullptr);
}

// Three kinds of failure go through one open popup: a status that names its reason, a status 0
// without a token, and an HTTP error. None may close the login popup or change the stored token.
TEST_F(LoginAndRegistrationPopupsTest, AFailedLoginShowsItsReasonAndKeepsThePopupAndItsInput) {
    ASSERT_TRUE(account.signIn(User::Type::Guest));
    struct Case {
        std::string body;
        int32_t status;
        std::string shown;
    };
    // Only the first case has a reason to show, placed after the heading and a blank line. The
    // other two give the same general text built from the error code, since neither carries a
    // status that explains the failure.
    const Case cases[] = {
        {R"({"PlexaTokenString":null,"StatusCode":15})", 200,
         Zindo::getText("LOGIN_FAILED") + "\n\n" + Zindo::getStatusString(nubo::core::backoffice::enums::ResponseStatus::InvalidCredentials)},
        {R"({"StatusCode":0})", 200, Zindo::getGeneralErrorText(enums::ErrorCode::GeneratePlexaTokenRequestFailed)},
        {"{}", 500, Zindo::getGeneralErrorText(enums::ErrorCode::GeneratePlexaTokenRequestFailed)},
    };
    // Shared with the route below, which picks its answer by this index when a request arrives.
    // After the loop it equals the number of cases, so no login may be sent from then on.
    size_t next = 0;
    account.servers().backoffice().route(AccountBed::path("GamingPortal", "GeneratePlexaAuthToken"), [&](const auto&) {
        const Case& c = cases[next];
        // The second argument is the HTTP status; the StatusCode in the body is a separate value,
        // which is 15 in the first case although HTTP says 200.
        auto reply = OnlineTestBed::jsonReply(c.body, c.status);
        reply.stall = true;  // held until the test lets it go
        return reply;
    });
    // Taken after the sign-in, because the guest's account may already have stored a token; the
    // last check compares with this value instead of assuming an empty one.
    const std::string storedBefore = gamesettings::Settings::authToken;
    auto login = openLogin();
    ASSERT_NE(login, nullptr);
    account.typeInto(*login->getUsernameField(), u"player");
    account.typeInto(*login->getPasswordField(), u"password");
    // Uses the outer index on purpose: a new variable declared here would leave the route
    // answering with the first case in every round.
    for (next = 0; next < std::size(cases); ++next) {
        account.press(*login->getAcceptButton());
        auto progress = account.current<AccountProgressPopup>();
        ASSERT_NE(progress, nullptr) << next;
        // The held answer gives the test time to look at the login popup while the request is
        // still running; one round is enough to show that.
        if (next == 0) {
            ASSERT_TRUE(account.servers().backoffice().waitForRequests(2));  // the guest account's, then this one
            EXPECT_TRUE(login->getAcceptButton()->isDisabled()) << "no second request while one runs";
            account.servers().backoffice().releaseStalled();
        }
        // Also passes if the answer came before this line, since it waits for the text to differ
        // and not for the moment of change.
        ASSERT_TRUE(account.until([&] { return progress->getMessage() != Zindo::getText("PLEASE_WAIT"); }));
        EXPECT_EQ(progress->getMessage(), cases[next].shown) << next;
        EXPECT_FALSE(progress->hasAcceptButton()) << "a failure has only the close-X";
        EXPECT_TRUE(progress->hasCloseXButton());
        // Closing the progress popup uncovers the login popup, which the next round needs in order
        // to press accept again.
        account.press(*progress->getCloseXButton());
        EXPECT_FALSE(login->isClosed()) << next;
        EXPECT_EQ(account.current<LoginPlexaPopup>(), login);
        // The password has to stay as well: the next round presses accept without typing, and a
        // progress popup appears only for valid input.
        EXPECT_EQ(login->getUsername(), "player") << "the input stays for another try";
    }
    EXPECT_EQ(gamesettings::Settings::authToken, storedBefore) << "an answer without a token stores nothing";
    // The log gives the status by its name, InvalidCredentials, for the 15 of the first case.
    EXPECT_TRUE(account.inLog("ERRO GeneratePlexaAuthTokenResponse. Status: InvalidCredentials"));
}

// Follows the check that runs when the focus leaves a field, without pressing accept: a short name
// is reported once, a corrected one passes in silence.
TEST_F(LoginAndRegistrationPopupsTest, LeavingAFieldValidatesItOnceAndTheLinkOpensThePasswordReset) {
    ASSERT_TRUE(account.signIn(User::Type::Plexa));
    auto& board = account.board();
    // The helper openLogin does not fit here, as it expects the guest's question and would return
    // null.
    account.press(*board.findLoginButton(Method::PLEXA));
    auto login = account.current<LoginPlexaPopup>();
    ASSERT_NE(login, nullptr) << "a registered player is not asked first";

    account.typeInto(*login->getUsernameField(), u"ab");
    // Tapping the other field moves the focus, and that alone starts the check of the name just
    // left.
    account.bed().tap(*login->getPasswordField()->getTextField());
    account.settle();
    EXPECT_EQ(account.currentMessage(), Zindo::getText("USERNAME_MIN_LENGTH_MESSAGE"));
    dismissMessage();
    // The name is still "ab" and the password empty, yet no message may come: without this pause,
    // a player returning to correct the field would be stopped by another popup.
    account.bed().tap(*login->getUsernameField()->getTextField());
    account.settle();
    EXPECT_EQ(account.current<LoginPlexaPopup>(), login) << "after a failed check, the next focus change checks nothing";

    // Added to "ab", this makes "abcdef".
    account.typeInto(*login->getUsernameField(), u"cdef");
    account.bed().tap(*login->getPasswordField()->getTextField());
    account.settle();
    EXPECT_EQ(account.current<LoginPlexaPopup>(), login) << "a valid name shows nothing";
    EXPECT_FALSE(accountCaptionIsRed(*login->getUsernameField()));

    // The link closes the login popup first, so the reset popup replaces it and does not lie on
    // top of it.
    account.press(*login->getForgotPasswordButton());
    EXPECT_TRUE(login->isClosed());
    EXPECT_NE(account.current<ui::popups::ForgotPasswordPopup>(), nullptr);
}

// Walks one popup from a taken name to a refused registration. The count of name requests is the
// thread: 1 for "taken", still 1 when it is left again, 2 after "taken2", and still 2 once the
// form is sent.
TEST_F(LoginAndRegistrationPopupsTest, RegistrationChecksTakenNamesOnceAndSendsTheGuestsTokenWithoutPromotionalMail) {
    ASSERT_TRUE(account.signIn(User::Type::Guest, "Guest 42", "guest-token-42"));
    account.servers().backoffice().route(AccountBed::path("GamingPortal", "PlayerValidateUsernameExists"), [](const auto& request) {
        // The whole query is compared, so "username=taken2" is answered as free; a search for
        // "taken" would have matched it too.
        return OnlineTestBed::jsonReply(request.query == "username=taken" ? R"({"Exists":true})" : R"({"Exists":false})");
    });
    // Every address is reported as free here, so the duplicate shown at the end can only come from
    // the registration's own answer.
    account.servers().backoffice().route(AccountBed::path("GamingPortal", "PlayerValidateEmailExists"),
                                         [](const auto&) { return OnlineTestBed::jsonReply(R"({"Exists":false})"); });
    account.servers().backoffice().route(AccountBed::path("GamingPortal", "PlayerRegisterAccount"), [](const auto&) {
        // Status 11 without a token is what the popup turns into the DUPLICATE_EMAIL text.
        return OnlineTestBed::jsonReply(R"({"PlexaTokenString":null,"StatusCode":11})");
    });
    auto& board = account.board();
    account.press(board.getUpgradeButton(Method::PLEXA));
    auto upgrade = account.current<UpgradePlexaPopup>();
    ASSERT_NE(upgrade, nullptr) << "a guest's upgrade opens at once";
    // Counts the requests again at each call, so the same lambda serves before and after a step.
    const auto checks = [&] { return account.requestsTo(AccountBed::path("GamingPortal", "PlayerValidateUsernameExists")).size(); };

    account.typeInto(*upgrade->getUsernameField(), u"taken");
    account.bed().tap(*upgrade->getEmailField()->getTextField());
    // The first message depends on an answer from the server and comes some time after the tap,
    // hence the polling.
    ASSERT_TRUE(account.until([&] { return account.currentMessage() == Zindo::getText("DUPLICATE_USERNAME"); }));
    EXPECT_TRUE(accountCaptionIsRed(*upgrade->getUsernameField()));
    EXPECT_EQ(checks(), 1u);
    dismissMessage();
    // Enters the name field and leaves it unchanged, so the second check is made on exactly the
    // same name.
    account.bed().tap(*upgrade->getUsernameField()->getTextField());
    account.settle();
    account.bed().tap(*upgrade->getEmailField()->getTextField());
    account.settle();
    // Only settle stands before this line, with no wait for a server: the earlier answer for
    // "taken" is remembered and used again.
    EXPECT_EQ(account.currentMessage(), Zindo::getText("DUPLICATE_USERNAME")) << "known taken: shown at once";
    EXPECT_EQ(checks(), 1u) << "without a second request";
    dismissMessage();

    account.typeInto(*upgrade->getUsernameField(), u"2");  // "taken2" is free
    account.bed().tap(*upgrade->getEmailField()->getTextField());
    // Its answer ("free") handled, not only the request received.
    ASSERT_TRUE(account.until([&] { return checks() == 2u && ui::popups::AccountPopup::requestsAwaited() == 0; }));
    // Leave the (valid) name again: the e-mail is left empty first, so the name is what is checked.
    account.bed().tap(*upgrade->getPassword1Field()->getTextField());
    // Back into the name and out again, so a name already answered as free is left a second time;
    // line by line nothing may open a message or ask the server.
    account.bed().tap(*upgrade->getUsernameField()->getTextField());
    account.bed().tap(*upgrade->getPassword1Field()->getTextField());
    account.settle();
    EXPECT_EQ(account.current<UpgradePlexaPopup>(), upgrade);

    // In an order that leaves no field with a message: a differing confirmation only turns red.
    account.typeInto(*upgrade->getPassword1Field(), u"password1");
    // One character differs from "password1". Leaving this field for the e-mail opens no popup.
    account.typeInto(*upgrade->getPassword2Field(), u"password2");
    account.typeInto(*upgrade->getEmailField(), u"guest@example.org");
    EXPECT_EQ(account.current<UpgradePlexaPopup>(), upgrade);
    // All four fields hold text, so accept can be pressed; the differing confirmation is what
    // stops the registration before a request is made.
    account.press(*upgrade->getAcceptButton());
    EXPECT_TRUE(accountCaptionIsRed(*upgrade->getPassword2Field())) << "the confirmation differs";
    EXPECT_TRUE(account.requestsTo(AccountBed::path("GamingPortal", "PlayerRegisterAccount")).empty());

    // The backspace removes the 2 and the 1 takes its place, giving "password1" in both fields.
    account.typeInto(*upgrade->getPassword2Field(), u"\b1");
    account.press(*upgrade->getAcceptButton());
    auto progress = account.current<AccountProgressPopup>();
    ASSERT_NE(progress, nullptr);
    // Waits for the registration's answer; until then the popup shows the waiting text.
    ASSERT_TRUE(account.until([&] { return progress->getMessage() != Zindo::getText("PLEASE_WAIT"); }));
    EXPECT_EQ(progress->getMessage(), Zindo::getText("DUPLICATE_EMAIL")) << "a taken address comes back as a status";
    const auto sent = account.requestsTo(AccountBed::path("GamingPortal", "PlayerRegisterAccount"));
    ASSERT_EQ(sent.size(), 1u);
    const std::string& query = sent[0].query;
    // The token given to signIn travels with the registration, so the back office can tell which
    // guest is being upgraded.
    EXPECT_NE(query.find("guestToken=guest-token-42"), std::string::npos) << query;
    // Nothing in this test touches a choice about promotional mail, so false is what an untouched
    // form sends.
    EXPECT_NE(query.find("receivePromotional=false"), std::string::npos) << query;
    EXPECT_NE(query.find("nickname=taken2"), std::string::npos) << query;
    // The password is part of a request, and this makes sure that sending it left no trace in the
    // log.
    EXPECT_EQ(account.logged("password1"), 0);
    EXPECT_EQ(checks(), 2u) << "a name known to be free is never asked again";
    account.press(*progress->getCloseXButton());
    // A refused registration leaves the form open, so another address can be tried.
    EXPECT_FALSE(upgrade->isClosed());
    account.press(*upgrade->getCloseXButton());
    EXPECT_TRUE(upgrade->isClosed());
    // Both password fields are emptied on closing by the X, in the same way the login popup
    // empties its own after a success.
    EXPECT_EQ(upgrade->getPassword1Field()->getTextField()->getText(), "");
    EXPECT_EQ(upgrade->getPassword2Field()->getTextField()->getText(), "");
    EXPECT_EQ(upgrade->getEmailField()->getTextField()->getText(), "guest@example.org") << "only passwords are emptied";
}

// The login's accept waits for both fields; its link stands 16 in from the form's right; a name
// of the field's full 50 characters is sent; while the answer is awaited the progress popup
// offers no button; the answer's account then replaces the game data and signs the platform
// connection in again, and the host hears of a finished login.
TEST_F(LoginAndRegistrationPopupsTest, TheLoginWaitsForBothFieldsTakesAFullNameAndSignsTheConnectionInAgain) {
    ASSERT_TRUE(account.signIn(User::Type::Guest));
    account.servers().backoffice().route(AccountBed::path("GamingPortal", "GeneratePlexaAuthToken"), [](const auto&) {
        auto reply = OnlineTestBed::jsonReply(R"({"PlexaTokenString":"token-of-50","StatusCode":0})");
        // Held back so that the progress popup can be examined before the result changes it.
        reply.stall = true;
        return reply;
    });
    auto login = openLogin();
    ASSERT_NE(login, nullptr);
    const auto& link = *login->getForgotPasswordButton();
    // getRight is the link's right edge in its parent's coordinates: in a parent 300 wide it would
    // have to be 284.
    EXPECT_FLOAT_EQ(link.getRight(), link.getParent()->getWidth() - 16) << "right-aligned, 16 in";

    // The password is typed first this time, so a filled password with an empty name is the state
    // being checked.
    account.typeInto(*login->getPasswordField(), u"password1");
    EXPECT_TRUE(login->getAcceptButton()->isDisabled()) << "no name yet";
    // Fifty copies of one letter, exactly the limit; a check that refused the limit itself would
    // open a message instead of the progress popup.
    const std::u16string fifty(50, u'n');
    account.typeInto(*login->getUsernameField(), fifty);
    EXPECT_FALSE(login->getAcceptButton()->isDisabled());
    // Gives the session some game data to lose; without it, the null expected after the login
    // would prove nothing.
    global::Zindo::setGameData(std::make_shared<nubo::zindo::common::GameData>());
    // The number before the login, compared below, because the guest's sign-in may already have
    // opened a connection.
    const int32_t connections = account.servers().platform().connections();
    account.press(*login->getAcceptButton());
    auto progress = account.current<AccountProgressPopup>();
    ASSERT_NE(progress, nullptr) << "a name of 50 characters is no longer than allowed";
    // The first request belongs to the guest's account and the second to this login, so the popup
    // is examined while the answer is truly outstanding.
    ASSERT_TRUE(account.servers().backoffice().waitForRequests(2));
    EXPECT_FALSE(progress->hasCloseXButton()) << "nothing to press while the answer is awaited";
    EXPECT_FALSE(progress->hasAcceptButton());
    account.servers().backoffice().releaseStalled();
    ASSERT_TRUE(account.until([&] { return progress->getMessage() != Zindo::getText("PLEASE_WAIT"); }));
    EXPECT_EQ(progress->getMessage(), Zindo::getText("SUCCESSFULL_LOGIN"));
    EXPECT_EQ(Zindo::getGameData(), nullptr) << "fetched again for the new account";
    const auto& host = account.bed().game().helper();
    // The host must hear of exactly one login and no upgrade; the registration test below expects
    // the reverse.
    ASSERT_EQ(host.finishedLogins.size(), 1u);
    EXPECT_EQ(host.finishedLogins[0], nubo::core::enums::TokenProvider::Default);
    EXPECT_TRUE(host.finishedUpgrades.empty());
    // Polled, as the new connection may come later than the success message.
    EXPECT_TRUE(account.until([&] { return account.servers().platform().connections() > connections; }))
        << "the platform connection signs in again with the new account";
}

// An account that is no guest registers without a guest token; leaving the e-mail field asks
// whether the address is taken; accept waits for all four fields; the host hears of a finished
// upgrade.
TEST_F(LoginAndRegistrationPopupsTest, ARegistrationOutsideAGuestSendsNoGuestTokenAndChecksTheAddressLeft) {
    // The third argument is this account's token, a recognisable value that the test later looks
    // for in the registration request.
    ASSERT_TRUE(account.signIn(User::Type::Plexa, "Player", "plexa-42"));
    account.servers().backoffice().route(AccountBed::path("GamingPortal", "PlayerValidateUsernameExists"),
                                         [](const auto&) { return OnlineTestBed::jsonReply(R"({"Exists":false})"); });
    account.servers().backoffice().route(AccountBed::path("GamingPortal", "PlayerValidateEmailExists"),
                                         [](const auto&) { return OnlineTestBed::jsonReply(R"({"Exists":false})"); });
    account.servers().backoffice().route(AccountBed::path("GamingPortal", "PlayerRegisterAccount"), [](const auto&) {
        return OnlineTestBed::jsonReply(R"({"PlexaTokenString":"token-of-91","StatusCode":0})");
    });
    // Opened directly and not through the board's upgrade button, which the guest tests use.
    Zindo::showPopup(ui::popups::ZindoPopup::create<UpgradePlexaPopup>());
    account.settle();
    auto upgrade = account.current<UpgradePlexaPopup>();
    ASSERT_NE(upgrade, nullptr);
    const auto checks = [&] { return account.requestsTo(AccountBed::path("GamingPortal", "PlayerValidateEmailExists")).size(); };
    account.typeInto(*upgrade->getUsernameField(), u"newplayer");
    account.typeInto(*upgrade->getEmailField(), u"new@example.org");
    // Typing the password takes the focus off the e-mail field, and this starts the address check
    // awaited next.
    account.typeInto(*upgrade->getPassword1Field(), u"password1");
    ASSERT_TRUE(account.until([&] { return checks() == 1u; })) << "the address left is checked";
    // Three of the four fields are filled, so accept must still be disabled.
    EXPECT_TRUE(upgrade->getAcceptButton()->isDisabled()) << "the confirmation is still empty";
    account.typeInto(*upgrade->getPassword2Field(), u"password1");
    EXPECT_FALSE(upgrade->getAcceptButton()->isDisabled());
    account.press(*upgrade->getAcceptButton());
    auto progress = account.current<AccountProgressPopup>();
    ASSERT_NE(progress, nullptr);
    ASSERT_TRUE(account.until([&] { return progress->getMessage() != Zindo::getText("PLEASE_WAIT"); }));
    EXPECT_EQ(progress->getMessage(), Zindo::getText("ACCOUNT_UPGRADE_SUCCESSFULL"));
    const auto sent = account.requestsTo(AccountBed::path("GamingPortal", "PlayerRegisterAccount"));
    ASSERT_EQ(sent.size(), 1u);
    // Looks for the token's value anywhere in the query, so it would also be found under another
    // parameter name.
    EXPECT_EQ(sent[0].query.find("plexa-42"), std::string::npos) << "no guest token: " << sent[0].query;
    const auto& host = account.bed().game().helper();
    // A registration is reported as an upgrade even though the account was no guest, and not as a
    // login as well.
    ASSERT_EQ(host.finishedUpgrades.size(), 1u);
    EXPECT_EQ(host.finishedUpgrades[0], nubo::core::enums::TokenProvider::Default);
    EXPECT_TRUE(host.finishedLogins.empty());
}

// A "taken" answer for a name or an address no longer in its field shows no message and leaves
// the caption white.
TEST_F(LoginAndRegistrationPopupsTest, ATakenAnswerThatComesAfterTheNameOrAddressWasEditedIsNotShown) {
    // The race is made repeatable by holding the answer: the check goes out, the field is edited,
    // and only then is the answer released.
    ASSERT_TRUE(account.signIn(User::Type::Guest, "Guest 42", "guest-token-42"));
    const auto takenOrFree = [](const auto& request) {
        auto reply = OnlineTestBed::jsonReply(request.query.find("taken") != std::string::npos ? R"({"Exists":true})" : R"({"Exists":false})");
        reply.stall = true;
        return reply;
    };
    account.servers().backoffice().route(AccountBed::path("GamingPortal", "PlayerValidateUsernameExists"), takenOrFree);
    account.servers().backoffice().route(AccountBed::path("GamingPortal", "PlayerValidateEmailExists"), takenOrFree);
    using Field = const std::shared_ptr<ui::widgets::common::LabeledTextField>& (UpgradePlexaPopup::*)() const;
    // Each row names the field to edit by a pointer to its getter, so the same steps run for the
    // name and for the address.
    const struct {
        const char* what;
        const char* method;  // the check's
        Field edited;
        std::u16string typed;
        std::string added;  // added to the field after the check went: another valid name or address
        Field next;            // a field left valid (a free name) or empty without a word
        std::u16string name;   // typed first into the name field
    } rows[] = {{"name", "PlayerValidateUsernameExists", &UpgradePlexaPopup::getUsernameField, u"taken", "2",
                 &UpgradePlexaPopup::getEmailField, u""},
                {"address", "PlayerValidateEmailExists", &UpgradePlexaPopup::getEmailField, u"t@taken.co", "m",
                 &UpgradePlexaPopup::getUsernameField, u"newplayer"}};
    // Every row opens its own popup and counts only its own request method, so the first row's
    // request does not disturb the second row's count.
    for (const auto& row : rows) {
        account.press(account.board().getUpgradeButton(Method::PLEXA));
        auto upgrade = account.current<UpgradePlexaPopup>();
        ASSERT_NE(upgrade, nullptr) << row.what;
        if (!row.name.empty()) account.typeInto(*upgrade->getUsernameField(), row.name);
        // Calls the getter stored in the row on this popup, then follows the shared pointer it
        // returns.
        auto& field = *((*upgrade).*row.edited)();
        account.typeInto(field, row.typed);
        account.bed().tap(*((*upgrade).*row.next)()->getTextField());
        const auto checks = [&] { return account.requestsTo(AccountBed::path("GamingPortal", row.method)).size(); };
        // The request has to arrive before the edit; otherwise there would be no answer for the
        // old text to test.
        ASSERT_TRUE(account.until([&] { return checks() == 1u; })) << "the check of the " << row.what << " is on its way";
        auto& text = *field.getTextField();
        text.setText(text.getText() + row.added);
        account.servers().backoffice().releaseStalled();
        // The count covers both kinds of check, so in the second row the answer for "newplayer"
        // has been handled too.
        ASSERT_TRUE(account.until([] { return ui::popups::AccountPopup::requestsAwaited() == 0; })) << "the answer handled";
        // Gives a message popup time to appear; without this the next check could pass too early.
        account.settle();
        EXPECT_EQ(account.current<UpgradePlexaPopup>(), upgrade) << "no message for a " << row.what << " no longer in the field";
        EXPECT_FALSE(accountCaptionIsRed(field)) << row.what;
        // Closed so that the next row's press reaches the board.
        upgrade->close();
        account.settle();
    }
}

}  // namespace
}  // namespace brisora
