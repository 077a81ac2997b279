/*
 * Leads the user through two YES/NO questions before an account is deleted. Accepting the first
 * one logs an event and opens the second; accepting the second sends the deletion request and
 * shows its progress. Both test for a user and the online state at the moment of the tap, through
 * the same helper. Once the server has confirmed with a code, the user is logged out, even if the
 * popup has gone by then.
 */
#include "brisora/ui/popups/DeleteAccountPopup.h"

#include <utility>

#include "brisora/PlatformConnectionManager.h"
#include "brisora/User.h"
#include "brisora/enums/ErrorCode.h"
#include "brisora/global/Zindo.h"
#include "brisora/ui/popups/AccountPopup.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/ui/TextButton.h"
#include "nubo/core/PlatformHelper.h"
#include "nubo/core/backoffice/socialintegration/DeleteAccountRequest.h"
#include "nubo/core/backoffice/socialintegration/DeleteAccountResponse.h"
#include "nubo/core/enums/TokenProvider.h"
#include "nubo/core/logger/Log.h"

namespace brisora::ui::popups {

namespace deleteaccountdetail {

// The two questions' common build: the title (hidden, as in every message popup), YES and NO,
// and the accept, cancel and close-X buttons shown.
void buildQuestion(MessagePopup& popup, const std::string& title) {
    using global::Zindo;
    popup.getTitleLabel()->setText(title);
    popup.getAcceptButton()->setText(Zindo::getText("YES"));
    popup.getCancelButton()->setText(Zindo::getText("NO"));
    popup.setShowAcceptButton(true);
    popup.setShowCancelButton(true);
    popup.setShowCloseXButton(true);
}

// A signed-in user and online play ready; otherwise the connection error over the question.
bool canDeleteAccount(MessagePopup& popup) {
    // Callers dereference the user after a true result, so both conditions are tested here
    // together.
    if (global::Zindo::getUser() != nullptr && global::Zindo::getReadyOnlineState()) return true;
    nubo::core::logger::Log::e("No user");
    // Uses shared_from_this(), so the question must already be held by a shared pointer; this
    // cannot be called from its constructor.
    global::Zindo::showPopup(ZindoPopup::create<MessagePopup>(global::Zindo::getText("CONNECTION_ERROR_GENERAL")),
                             std::static_pointer_cast<ZindoPopup>(popup.shared_from_this()));
    return false;
}

// Leaves one blank line between the two texts: "A" and "B" become "A", an empty line, then "B".
std::string joinedTexts(const char* first, const char* second) {
    return global::Zindo::getText(first) + "\n\n" + global::Zindo::getText(second);
}

}  // namespace deleteaccountdetail

// The message is fetched before the base class is constructed, so getConfirmationMessage() must
// not rely on any state of the popup.
DeleteAccountPopup::DeleteAccountPopup() : MessagePopup(getConfirmationMessage()) {
    deleteaccountdetail::buildQuestion(*this, getTitleMessage());
}

std::string DeleteAccountPopup::getTitleMessage() {
    return global::Zindo::getText("DELETE_ACCOUNT_CONFIRMATION_POPUP_TITLE");
}

std::string DeleteAccountPopup::getConfirmationMessage() {
    return deleteaccountdetail::joinedTexts("DELETE_ACCOUNT_CONFIRMATION_POPUP_MESSAGE_1",
                                            "DELETE_ACCOUNT_CONFIRMATION_POPUP_MESSAGE_2");
}

// A failed check returns before close(), so the first question stays open under the error and YES
// can be tried again.
void DeleteAccountPopup::onAccept() {
    if (!deleteaccountdetail::canDeleteAccount(*this)) return;
    if (const auto helper = global::Zindo::getPlatformHelper()) helper->logEvent("delete_account_final");
    global::Zindo::showPopup(ZindoPopup::create<DeleteAccountFinalPopup>());
    close();
}

DeleteAccountFinalPopup::DeleteAccountFinalPopup() : MessagePopup(getConfirmationMessage()) {
    deleteaccountdetail::buildQuestion(*this, getTitleMessage());
}

std::string DeleteAccountFinalPopup::getTitleMessage() {
    return global::Zindo::getText("DELETE_ACCOUNT_FINAL_CONFIRMATION_POPUP_TITLE");
}

std::string DeleteAccountFinalPopup::getConfirmationMessage() {
    return deleteaccountdetail::joinedTexts("DELETE_ACCOUNT_FINAL_CONFIRMATION_POPUP_MESSAGE_1",
                                            "DELETE_ACCOUNT_FINAL_CONFIRMATION_POPUP_MESSAGE_2");
}

// Sends the deletion and handles its three endings: a confirmed deletion, a reply without a code,
// and a request that failed or was cancelled. Each one yields a text and a success flag for the
// progress popup.
void DeleteAccountFinalPopup::onAccept() {
    using global::Zindo;
    using nubo::core::logger::Log;
    if (!deleteaccountdetail::canDeleteAccount(*this)) return;
    auto request = std::make_shared<nubo::core::backoffice::socialintegration::DeleteAccountRequest>();
    // Reads the user without a test of its own; canDeleteAccount() above has made sure there is
    // one.
    request->token = Zindo::getUser()->plexaToken;
    request->provider = nubo::core::enums::TokenProvider::Default;
    // One deletion at a time: YES answers again only once this one is answered.
    getAcceptButton()->setDisabled(true);
    auto self = std::static_pointer_cast<DeleteAccountFinalPopup>(shared_from_this());
    // Kept in a member so that the reply handler can turn this same popup into the result message.
    progressPopup = ZindoPopup::create<AccountProgressPopup>(std::static_pointer_cast<PlexaPopup>(self), false);
    Zindo::showPopup(progressPopup, self);
    // The handler holds a weak pointer, so a pending request does not keep the popup alive.
    AccountPopup::sendRequest(std::move(request), [weak = std::weak_ptr<DeleteAccountFinalPopup>(self)](
                                                      AccountPopup::Outcome outcome, const AccountPopup::Response& response) {
        const auto popup = weak.lock();
        std::string text;
        bool success = false;
        if (outcome == AccountPopup::Outcome::Finished) {
            const auto* reply =
                dynamic_cast<const nubo::core::backoffice::socialintegration::DeleteAccountResponse*>(response.get());
            // A finished request is not yet a deletion: a missing reply, one of another type, or
            // one with no or an empty code counts as failed, and the user stays logged in.
            if (reply == nullptr || !reply->confirmationCode || reply->confirmationCode->empty()) {
                Log::w("DeleteAccount. No ConfirmationCode.");
                text = Zindo::getText("DELETE_ACCOUNT_FAILED");
            } else {
                // The code confirms the deletion; it stays out of the log.
                Log::i("DeleteAccount. Status: OK");
                // Runs before the test for the popup below, because the session has to end even
                // when no popup is left to show it.
                PlatformConnectionManager::getInstance().logout();
                text = Zindo::getText("DELETE_ACCOUNT_SUCCESS");
                success = true;
            }
        } else {
            // An outcome that is neither Finished nor Failed is reported as cancelled.
            const bool failed = outcome == AccountPopup::Outcome::Failed;
            Log::w(failed ? "Failed" : "Cancelled");
            text = Zindo::getGeneralErrorText(failed ? enums::ErrorCode::DeleteAccountRequestFailed
                                                     : enums::ErrorCode::DeleteAccountRequestCancelled);
        }
        // From here on just the interface is updated, which needs the popup; the account's own
        // state has been dealt with above.
        if (popup == nullptr) return;
        // Done for each outcome, so that after a failure or a cancelled request the user can press
        // YES again.
        popup->getAcceptButton()->setDisabled(false);
        if (popup->progressPopup) popup->progressPopup->showResult(text, success);
    });
}

}  // namespace brisora::ui::popups
