// The nickname, password change, password reset and account deletion popups, opened where the
// player opens them (the profile board, the sign-in popup's link), filled by typing and answered
// by the HTTPS back office on loopback.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "brisora/User.h"
#include "brisora/enums/ErrorCode.h"
#include "brisora/gamesettings/Settings.h"
#include "brisora/global/Zindo.h"
#include "brisora/packaged/popups/AccountBed.h"
#include "brisora/ui/popups/AccountPopup.h"
#include "brisora/ui/popups/ChangeNicknamePopup.h"
#include "brisora/ui/popups/ChangePasswordPopup.h"
#include "brisora/ui/popups/DeleteAccountPopup.h"
#include "brisora/ui/popups/ForgotPasswordPopup.h"
#include "brisora/ui/popups/LoginPlexaPopup.h"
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
using ui::popups::MessagePopup;

// Drives the account popups by taps and typed keys and checks each outcome from the outside: the
// popup on top, the requests the loopback back office received, the log and the user data. Each
// test signs in first and then registers the routes it needs, whose lambdas build the answers;
// where a lambda captures a local variable by reference, changing that variable changes the next
// answer. Accepting a nickname change or an account deletion ends in a connection error until
// makeOnlineReady has run, so the place of that call matters. Requests run asynchronously, so a
// test waits with until or answered before it reads what was sent.
class AccountChangePopupsTest : public ::testing::Test {
protected:
    // A skip issued in SetUp also keeps the test body from running, so no test touches a bed that
    // is not ready, and the run reports skipped instead of failed.
    void SetUp() override {
        if (!account.ready()) GTEST_SKIP() << "no headless context";
    }
    // Closes the message by pressing its text, which brings back the popup below for the next
    // step. The assertion returns from this helper only: the calling test is marked failed but
    // runs on.
    void dismissMessage() {
        auto message = account.current<MessagePopup>();
        ASSERT_NE(message, nullptr);
        account.press(*message->getMessageWidget());
    }
    // The progress popup's text once the answer came.
    std::string answered(const std::shared_ptr<AccountProgressPopup>& progress) {
        // Callers pass the result of current directly, which is null when another popup is on top.
        // Returning a text turns that into a readable mismatch in the caller's EXPECT_EQ instead
        // of a crash.
        if (progress == nullptr) return "no progress popup";
        // The popup shows the waiting text until its request ends, so any other text counts as the
        // answer. The comparison uses the translated text, so the language must stay the same
        // during the wait.
        if (!account.until([&] { return progress->getMessage() != Zindo::getText("PLEASE_WAIT"); })) return "no answer";
        return progress->getMessage();
    }

    // Built with the fixture, before SetUp asks whether it is ready. GoogleTest makes a new
    // fixture object for each test, so the bed is not shared between tests.
    AccountBed account;
};

// Walks accept through its checks in order: the button is disabled for an unchanged name, a press
// then checks the length, then the online state, and only after that is a request sent. One popup
// instance is used throughout, so each step starts from the text the previous one left.
TEST_F(AccountChangePopupsTest, ANewNicknameIsCheckedNeedsTheOnlineStateAndRenamesThePlayerEverywhere) {
    ASSERT_TRUE(account.signIn(User::Type::Plexa, "Player"));
    // Registered before the refused presses as well, so that a request sent too early would be
    // found by the check for an empty list further down.
    account.servers().backoffice().route(AccountBed::path("GamingPortal", "PlayerChangeNickname"),
                                         [](const auto&) { return OnlineTestBed::jsonReply(R"({"StatusCode":0})"); });
    auto& board = account.board();
    account.press(board.getChangeUserNameButton());
    auto popup = account.current<ui::popups::ChangeNicknamePopup>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getOldNickField()->getTextField()->getText(), "Player");
    EXPECT_TRUE(popup->getOldNickField()->getTextField()->isDisabled());
    EXPECT_TRUE(popup->getAcceptButton()->isDisabled());
    EXPECT_EQ(popup->getTitleLabel()->getTextUtf8(), Zindo::getText("CHANGE_NICKNAME"));

    account.typeInto(*popup->getNewNickField(), u"Player");
    EXPECT_TRUE(popup->getAcceptButton()->isDisabled()) << "the same name";
    // Typing adds to what the field holds: six backspaces remove the six letters of "Player", and
    // "abc" leaves three characters. That is enough to enable the button, so the minimum length is
    // checked on the press and not by the button's state.
    account.typeInto(*popup->getNewNickField(), u"\b\b\b\b\b\babc");
    EXPECT_FALSE(popup->getAcceptButton()->isDisabled());
    account.press(*popup->getAcceptButton());
    EXPECT_EQ(account.currentMessage(), Zindo::getText("NICKNAME_MIN_LENGTH_MESSAGE"));
    dismissMessage();

    // Makes the name "abcd". Four characters pass the length check that three did not, so the
    // press now gets as far as the online state.
    account.typeInto(*popup->getNewNickField(), u"d");
    account.press(*popup->getAcceptButton());
    EXPECT_EQ(account.currentMessage(), Zindo::getText("CONNECTION_ERROR_GENERAL")) << "online play is not ready";
    EXPECT_TRUE(account.inLog("ERRO No user"));
    dismissMessage();
    EXPECT_TRUE(account.requestsTo(AccountBed::path("GamingPortal", "PlayerChangeNickname")).empty());

    account.makeOnlineReady();
    ASSERT_TRUE(Zindo::getReadyOnlineState());
    // The field still holds "abcd", because neither refusal cleared it or closed the popup.
    account.press(*popup->getAcceptButton());
    EXPECT_EQ(answered(account.current<AccountProgressPopup>()), Zindo::getText("NICKNAME_SUCCESSFULLY_CHANGED"));
    const auto sent = account.requestsTo(AccountBed::path("GamingPortal", "PlayerChangeNickname"));
    // Asserted, not just expected, because the next line reads the first element.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].query.find("nickname=abcd"), std::string::npos) << sent[0].query;
    // The user data is compared before settling and the board's label after it, since the label
    // takes its text from that data.
    EXPECT_EQ(Zindo::getUser()->userName, "abcd");
    account.settle();
    EXPECT_EQ(board.getUserNameLabel().getTextUtf8(), "abcd") << "the board follows the user data";
}

// Covers the refusals in the order accept makes them: first the two new passwords must match, then
// the account kind must allow a change. Only when both hold is a request sent, after which the
// popup empties its fields.
TEST_F(AccountChangePopupsTest, APasswordChangeChecksTheNewPairAndTheAccountKindAndKeepsTheStoredSignIn) {
    ASSERT_TRUE(account.signIn(User::Type::Plexa));
    account.servers().backoffice().route(AccountBed::path("GamingPortal", "PlayerChangePassword"),
                                         [](const auto&) { return OnlineTestBed::jsonReply(R"({"StatusCode":0})"); });
    account.makeOnlineReady();
    // A copy of the string, not a reference, so the comparison at the end would notice if the
    // change had replaced the token.
    const std::string storedToken = gamesettings::Settings::authToken;
    auto& board = account.board();
    account.press(board.getChangePasswordButton());
    auto popup = account.current<ui::popups::ChangePasswordPopup>();
    ASSERT_NE(popup, nullptr);

    account.typeInto(*popup->getOldPassField(), u"oldpass1");
    account.typeInto(*popup->getNewPass1Field(), u"newpass12");
    // Differs from the first entry in its last character only: newpass12 against newpass13. The
    // refusal shows as red text in this second field.
    account.typeInto(*popup->getNewPass2Field(), u"newpass13");
    account.press(*popup->getAcceptButton());
    EXPECT_EQ(popup->getNewPass2Field()->getLabel()->getStyle()->fontColor, doz::graphics::Color::RED);
    // A message would have become the current popup, so finding the same instance on top proves
    // that none was opened.
    EXPECT_EQ(account.current<ui::popups::ChangePasswordPopup>(), popup) << "no message for a differing pair";

    // The backspace removes the 3 and the 2 takes its place, so newpass13 becomes newpass12 and
    // the pair matches.
    account.typeInto(*popup->getNewPass2Field(), u"\b2");
    // Changed while the popup is already open, which shows that the kind is read when accept is
    // pressed and not when the popup is created.
    Zindo::getUser()->type = User::Type::Guest;
    account.press(*popup->getAcceptButton());
    EXPECT_EQ(account.currentMessage(), Zindo::getGeneralErrorText(enums::ErrorCode::ChangePasswordInvalidUserType));
    EXPECT_TRUE(account.inLog("ERRO ChangePassword. Invalid user type: Guest"));
    dismissMessage();
    EXPECT_TRUE(account.requestsTo(AccountBed::path("GamingPortal", "PlayerChangePassword")).empty());

    Zindo::getUser()->type = User::Type::Plexa;
    // Nothing is typed again: the refusal left all three fields filled, so restoring the account
    // kind is enough for the same popup to send.
    account.press(*popup->getAcceptButton());
    EXPECT_EQ(answered(account.current<AccountProgressPopup>()), Zindo::getText("PASSWORD_SUCCESSFULLY_CHANGED"));
    const auto sent = account.requestsTo(AccountBed::path("GamingPortal", "PlayerChangePassword"));
    ASSERT_EQ(sent.size(), 1u);
    // Searched as one run, so it fixes the spelling of the keys and their order as well as the
    // values. The token is the one the bed uses when signIn is given none.
    EXPECT_NE(sent[0].query.find("oldPassword=oldpass1&newPasword=newpass12&token=plexa-42"), std::string::npos)
        << sent[0].query;
    EXPECT_EQ(gamesettings::Settings::authToken, storedToken) << "the stored sign-in is not touched";
    // "pass1" is part of oldpass1, newpass12 and newpass13, so one search covers every password
    // typed here.
    EXPECT_EQ(account.logged("pass1"), 0) << "no password in the log";
    // Accepting the success message closes the password popup too. The shared pointer keeps that
    // popup alive, so its emptied fields can still be read.
    account.press(*account.current<AccountProgressPopup>()->getAcceptButton());
    EXPECT_TRUE(popup->isClosed());
    EXPECT_EQ(popup->getOldPassField()->getTextField()->getText(), "");
    EXPECT_EQ(popup->getNewPass1Field()->getTextField()->getText(), "");
}

// A reset takes two requests: one asks whether the address exists, and only a yes leads to the one
// that resets the password. The two captured variables, exists and status, steer the answers
// through no such address, a refused reset and a successful one, all in the same popup.
TEST_F(AccountChangePopupsTest, APasswordResetChecksTheAddressFirstAndIgnoresAcceptWhileBusy) {
    ASSERT_TRUE(account.signIn(User::Type::Plexa));
    bool exists = false;
    account.servers().backoffice().route(AccountBed::path("GamingPortal", "PlayerValidateEmailExists"), [&](const auto&) {
        auto reply = OnlineTestBed::jsonReply(exists ? R"({"Exists":true})" : R"({"Exists":false})");
        // Holds the answer back until releaseStalled is called, which gives the test a stretch of
        // time in which the popup is certainly still busy.
        reply.stall = true;
        return reply;
    });
    // Starts at 1, which the popup reports as an unknown user; 0 is success. The answer says
    // "Success":true in both cases, so the outcome follows the status code.
    int32_t status = 1;
    account.servers().backoffice().route(AccountBed::path("GamingPortal", "PlayerForgotPassword"), [&](const auto&) {
        return OnlineTestBed::jsonReply(R"({"StatusCode":)" + std::to_string(status) + R"(,"Success":true})");
    });
    // Counts afresh on each call, so it can be polled inside until as well as compared directly.
    const auto checks = [&] { return account.requestsTo(AccountBed::path("GamingPortal", "PlayerValidateEmailExists")).size(); };
    auto& board = account.board();
    account.press(*board.findLoginButton(ui::widgets::profile::UserProfileWidget::LoginMethod::PLEXA));
    auto login = account.current<ui::popups::LoginPlexaPopup>();
    ASSERT_NE(login, nullptr);
    account.press(*login->getForgotPasswordButton());
    auto popup = account.current<ui::popups::ForgotPasswordPopup>();
    ASSERT_NE(popup, nullptr);

    account.typeInto(*popup->getEmailField(), u"a@b.c");
    account.press(*popup->getAcceptButton());
    EXPECT_EQ(account.currentMessage(), Zindo::getText("INVALID_EMAIL_FIELD")) << "a one-letter top-level domain";
    dismissMessage();
    // The form of the address is judged locally, so a malformed one never reaches the back office.
    EXPECT_EQ(checks(), 0u);

    account.typeInto(*popup->getEmailField(), u"d");
    account.press(*popup->getAcceptButton());
    // Waits for the request to arrive while its answer is still held. Releasing or pressing again
    // before this point would not test the busy state.
    ASSERT_TRUE(account.until([&] { return checks() == 1u; }));
    EXPECT_TRUE(popup->isProcessing());
    // Pressed while the check is pending. If this press were not ignored, a second check would be
    // counted below.
    account.press(*popup->getAcceptButton());
    account.servers().backoffice().releaseStalled();
    ASSERT_TRUE(account.until([&] { return account.currentMessage() == Zindo::getText("EMAIL_DOESNT_EXIST"); }));
    EXPECT_EQ(checks(), 1u) << "accept did nothing while the check ran";
    EXPECT_FALSE(popup->isProcessing());
    dismissMessage();

    exists = true;
    account.press(*popup->getAcceptButton());
    // The address is checked first; the progress popup comes with the check's answer.
    ASSERT_TRUE(account.until([&] { return account.current<AccountProgressPopup>() != nullptr; }));
    EXPECT_EQ(answered(account.current<AccountProgressPopup>()),
              Zindo::getStatusString(nubo::core::backoffice::enums::ResponseStatus::UserNotFound));
    EXPECT_FALSE(popup->isProcessing());
    // Must be closed before the next attempt: the wait that follows takes any progress popup as
    // the new one and would otherwise find this one with its old text.
    account.press(*account.current<AccountProgressPopup>()->getCloseXButton());

    status = 0;
    account.press(*popup->getAcceptButton());
    ASSERT_TRUE(account.until([&] { return account.current<AccountProgressPopup>() != nullptr; }));
    EXPECT_EQ(answered(account.current<AccountProgressPopup>()), Zindo::getText("FORGOT_PASSWORD_SUCCESS"));
    // One check for the unknown address, one for the refused reset and one for the successful
    // reset.
    EXPECT_EQ(checks(), 3u) << "each accept checks the address again";
    const auto resets = account.requestsTo(AccountBed::path("GamingPortal", "PlayerForgotPassword"));
    // One fewer than the checks, because the first check found no address and sent no reset.
    ASSERT_EQ(resets.size(), 2u);
    EXPECT_EQ(resets[1].method, "POST");
    // The quotes are part of the search, so the body must hold exactly this address as a JSON
    // string and not a longer text containing it.
    EXPECT_NE(resets[1].body.find("\"a@b.cd\""), std::string::npos) << resets[1].body;
}

// Follows the whole chain: the first question, the online check, the final question, the request
// and its answer. An answer counts as a deletion only when it carries a confirmation code, and
// until then the stored token must stay.
TEST_F(AccountChangePopupsTest, DeletionNeedsTwoYesesAndAConfirmationCodeBeforeTheSignInIsForgotten) {
    ASSERT_TRUE(account.signIn(User::Type::Plexa));
    // Captured by reference in the route, so assigning a new text later changes what the next
    // request gets. The first version is well formed but has an empty code.
    std::string answer = R"({"url":"https://example.org/x","confirmation_code":""})";
    account.servers().backoffice().route(AccountBed::path("SocialIntegration", "DeleteAccount"),
                                         [&](const auto&) { return OnlineTestBed::jsonReply(answer); });
    const auto deletions = [&] { return account.requestsTo(AccountBed::path("SocialIntegration", "DeleteAccount")).size(); };
    ASSERT_FALSE(gamesettings::Settings::authToken.empty());
    // Kept as a copy because the setting itself changes on success, and the last check compares
    // the two.
    const std::string deletedAccount = gamesettings::Settings::authToken;
    auto& board = account.board();
    account.press(board.getDeleteAccountButton());
    auto first = account.current<ui::popups::DeleteAccountPopup>();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getMessage(), Zindo::getText("DELETE_ACCOUNT_CONFIRMATION_POPUP_MESSAGE_1") + "\n\n" +
                                       Zindo::getText("DELETE_ACCOUNT_CONFIRMATION_POPUP_MESSAGE_2"));
    EXPECT_EQ(first->getAcceptButton()->getLabel()->getTextUtf8(), Zindo::getText("YES"));
    account.press(*first->getMessageWidget());
    EXPECT_EQ(account.current<ui::popups::DeleteAccountPopup>(), first) << "a tap on the text leaves it open";

    account.press(*first->getAcceptButton());
    EXPECT_EQ(account.currentMessage(), Zindo::getText("CONNECTION_ERROR_GENERAL")) << "online play is not ready";
    dismissMessage();
    account.makeOnlineReady();
    // The same popup is pressed again: the refusal for the missing online state left the first
    // question open.
    account.press(*first->getAcceptButton());
    EXPECT_TRUE(first->isClosed());
    auto last = account.current<ui::popups::DeleteAccountFinalPopup>();
    ASSERT_NE(last, nullptr);
    account.press(*last->getCancelButton());
    EXPECT_TRUE(last->isClosed()) << "NO closes the final question";

    // After a NO the player starts over from the board, so both questions are fetched again and
    // not reused.
    account.press(board.getDeleteAccountButton());
    account.press(*account.current<ui::popups::DeleteAccountPopup>()->getAcceptButton());
    last = account.current<ui::popups::DeleteAccountFinalPopup>();
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(deletions(), 0u) << "nothing was sent before the final YES";
    account.press(*last->getAcceptButton());
    // The request itself succeeded; the empty confirmation code alone makes the popup report a
    // failure.
    EXPECT_EQ(answered(last->getProgressPopup()), Zindo::getText("DELETE_ACCOUNT_FAILED")) << "an empty code";
    EXPECT_FALSE(gamesettings::Settings::authToken.empty()) << "the player stays signed in";
    // After a failure, closing the progress popup leaves the final question open. After a success,
    // accepting it closes the question as well, as the end of the test shows.
    account.press(*last->getProgressPopup()->getCloseXButton());
    EXPECT_FALSE(last->isClosed()) << "the question stays for another YES";

    answer = R"({"url":"https://example.org/x","confirmation_code":"CODE-7781"})";
    account.press(*last->getAcceptButton());
    EXPECT_EQ(answered(last->getProgressPopup()), Zindo::getText("DELETE_ACCOUNT_SUCCESS"));
    // One request for the failed try and one for the successful try; the earlier refusals and the
    // NO sent nothing.
    EXPECT_EQ(deletions(), 2u);
    // The stored sign-in is emptied; the platform channel starts again and may already have
    // signed a new guest in.
    EXPECT_NE(gamesettings::Settings::authToken, deletedAccount) << "the deleted account's sign-in is forgotten";
    EXPECT_EQ(account.logged("CODE-7781"), 0) << "the confirmation code stays out of the log";
    account.press(*last->getProgressPopup()->getAcceptButton());
    EXPECT_TRUE(last->isClosed()) << "OK after the deletion closes the question too";
}

// A social account's password change names its provider; the old password is checked when its
// field is left; accept waits for the confirmation; the fields stand 15 apart.
TEST_F(AccountChangePopupsTest, ASocialAccountsPasswordChangeNamesItsProviderAndChecksTheFieldLeft) {
    ASSERT_TRUE(account.signIn(User::Type::Plexa));
    account.servers().backoffice().route(AccountBed::path("GamingPortal", "PlayerChangePassword"),
                                         [](const auto&) { return OnlineTestBed::jsonReply(R"({"StatusCode":0})"); });
    account.makeOnlineReady();
    // The bed signs in as another kind and the type is switched afterwards, before the popup is
    // created, so the popup sees a social account from the start.
    Zindo::getUser()->type = User::Type::Facebook;
    Zindo::showPopup(ui::popups::ZindoPopup::create<ui::popups::ChangePasswordPopup>());
    account.settle();
    auto popup = account.current<ui::popups::ChangePasswordPopup>();
    ASSERT_NE(popup, nullptr);
    // 15 apart at the fields' 96 of height, scaled with them.
    const float gap = 15 * popup->getOldPassField()->getHeight() / 96;
    EXPECT_FLOAT_EQ(popup->getNewPass1Field()->getTop(), popup->getOldPassField()->getY() - gap);
    EXPECT_FLOAT_EQ(popup->getNewPass2Field()->getTop(), popup->getNewPass1Field()->getY() - gap);

    // Five characters are too few. The "123" typed after the message makes it short123, and eight
    // characters pass.
    account.typeInto(*popup->getOldPassField(), u"short");
    // Tapping the next field takes the focus from the old password, and that alone triggers its
    // length check; accept has not been pressed.
    account.bed().tap(*popup->getNewPass1Field()->getTextField());
    account.settle();
    EXPECT_EQ(account.currentMessage(), Zindo::getText("PASSWORD_MIN_LENGTH_MESSAGE")) << "the old password left";
    dismissMessage();
    account.typeInto(*popup->getOldPassField(), u"123");
    account.typeInto(*popup->getNewPass1Field(), u"newpass12");
    EXPECT_TRUE(popup->getAcceptButton()->isDisabled()) << "no confirmation yet";
    account.typeInto(*popup->getNewPass2Field(), u"newpass12");
    EXPECT_FALSE(popup->getAcceptButton()->isDisabled());
    account.press(*popup->getAcceptButton());
    EXPECT_EQ(answered(account.current<AccountProgressPopup>()), Zindo::getText("PASSWORD_SUCCESSFULLY_CHANGED"));
    const auto sent = account.requestsTo(AccountBed::path("GamingPortal", "PlayerChangePassword"));
    ASSERT_EQ(sent.size(), 1u);
    // Built from the enum, so the expected number follows the enumeration if its values change.
    const std::string facebook = "type=" + std::to_string(doz::utils::enumId(nubo::core::enums::TokenProvider::Facebook));
    EXPECT_NE(sent[0].query.find(facebook), std::string::npos) << sent[0].query;
}

// A nickname change carries the account's token.
TEST_F(AccountChangePopupsTest, ANicknameChangeCarriesTheAccountsToken) {
    // The token is given explicitly so that the query check at the end does not depend on the
    // default of signIn.
    ASSERT_TRUE(account.signIn(User::Type::Plexa, "Player", "plexa-42"));
    account.servers().backoffice().route(AccountBed::path("GamingPortal", "PlayerChangeNickname"),
                                         [](const auto&) { return OnlineTestBed::jsonReply(R"({"StatusCode":0})"); });
    account.makeOnlineReady();
    account.press(account.board().getChangeUserNameButton());
    auto popup = account.current<ui::popups::ChangeNicknamePopup>();
    ASSERT_NE(popup, nullptr);
    account.typeInto(*popup->getNewNickField(), u"Newname");
    account.press(*popup->getAcceptButton());
    EXPECT_EQ(answered(account.current<AccountProgressPopup>()), Zindo::getText("NICKNAME_SUCCESSFULLY_CHANGED"));
    const auto sent = account.requestsTo(AccountBed::path("GamingPortal", "PlayerChangeNickname"));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_NE(sent[0].query.find("token=plexa-42"), std::string::npos) << sent[0].query;
}

// An address check that fails frees the reset popup: the next accept checks again.
TEST_F(AccountChangePopupsTest, AFailedAddressCheckLeavesThePasswordResetReadyForAnotherTry) {
    ASSERT_TRUE(account.signIn(User::Type::Plexa));
    // Every check gets HTTP status 500, so the second try fails too; the test only needs it to be
    // sent.
    account.servers().backoffice().route(AccountBed::path("GamingPortal", "PlayerValidateEmailExists"),
                                         [](const auto&) { return OnlineTestBed::jsonReply("{}", 500); });
    Zindo::showPopup(ui::popups::ZindoPopup::create<ui::popups::ForgotPasswordPopup>());
    account.settle();
    auto popup = account.current<ui::popups::ForgotPasswordPopup>();
    ASSERT_NE(popup, nullptr);
    const auto checks = [&] { return account.requestsTo(AccountBed::path("GamingPortal", "PlayerValidateEmailExists")).size(); };
    account.typeInto(*popup->getEmailField(), u"a@b.cd");
    account.press(*popup->getAcceptButton());
    // Both conditions are needed: the count shows that the request arrived, and no awaited
    // requests shows that its failure was handled. With the count alone, the popup could still be
    // processing.
    ASSERT_TRUE(account.until([&] { return checks() == 1u && ui::popups::AccountPopup::requestsAwaited() == 0; }));
    EXPECT_FALSE(popup->isProcessing()) << "the failure ended the check";
    account.press(*popup->getAcceptButton());
    EXPECT_TRUE(account.until([&] { return checks() == 2u; })) << "a second check";
}

// The first YES is reported before the final question; a tap beside the question closes it.
TEST_F(AccountChangePopupsTest, TheFirstYesIsReportedAndATapBesideTheQuestionClosesIt) {
    ASSERT_TRUE(account.signIn(User::Type::Plexa, "Player", "plexa-42"));
    std::string answer = R"({"url":"https://example.org/x","confirmation_code":"CODE-1"})";
    account.servers().backoffice().route(AccountBed::path("SocialIntegration", "DeleteAccount"),
                                         [&](const auto&) { return OnlineTestBed::jsonReply(answer); });
    account.makeOnlineReady();
    auto& board = account.board();
    account.press(board.getDeleteAccountButton());
    auto first = account.current<ui::popups::DeleteAccountPopup>();
    ASSERT_NE(first, nullptr);
    // A point close to the window's corner, which the question does not cover.
    account.bed().tapAt(3, 3);
    account.settle();
    // Asks the screen for any popup at all, so this also rules out another popup having taken the
    // question's place.
    EXPECT_EQ(account.mainScreen().getCurrentPopup(), nullptr) << "a tap beside the question closes it";

    account.press(board.getDeleteAccountButton());
    account.press(*account.current<ui::popups::DeleteAccountPopup>()->getAcceptButton());
    const auto& analytics = account.bed().game().helper().analytics;
    // Guards the call to back, which is undefined on an empty container.
    ASSERT_FALSE(analytics.empty());
    EXPECT_EQ(analytics.back().first, "delete_account_final");
    auto last = account.current<ui::popups::DeleteAccountFinalPopup>();
    ASSERT_NE(last, nullptr);
    account.press(*last->getAcceptButton());
    EXPECT_EQ(answered(last->getProgressPopup()), Zindo::getText("DELETE_ACCOUNT_SUCCESS"));
    const auto sent = account.requestsTo(AccountBed::path("SocialIntegration", "DeleteAccount"));
    ASSERT_EQ(sent.size(), 1u);
    // An account of the Plexa kind is sent under the Default provider's number, in the same type
    // parameter that names a social provider in a password change.
    const std::string provider = "type=" + std::to_string(doz::utils::enumId(nubo::core::enums::TokenProvider::Default));
    EXPECT_NE(sent[0].query.find(provider), std::string::npos) << sent[0].query;
}

}  // namespace
}  // namespace brisora
