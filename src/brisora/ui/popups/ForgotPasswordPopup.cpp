/*
 * Runs a password reset as two requests in a row, the second sent from the reply handler of the
 * first. Accepting checks the address locally, asks whether it exists and only then asks for the
 * reset. The processing flag is set across both steps and blocks another accept, so each path that
 * ends the chain has to clear it. Both handlers hold the popup weakly and do nothing once it is
 * gone.
 */
#include "brisora/ui/popups/ForgotPasswordPopup.h"

#include <utility>

#include "brisora/enums/ErrorCode.h"
#include "brisora/global/Zindo.h"
#include "brisora/ui/widgets/common/LabeledTextField.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/ui/TextButton.h"
#include "doz/scenes/scene2d/ui/TextField.h"
#include "doz/utils/Enums.h"
#include "nubo/core/backoffice/gamingportal/ForgotPasswordRequest.h"
#include "nubo/core/backoffice/gamingportal/ForgotPasswordResponse.h"
#include "nubo/core/backoffice/gamingportal/ValidateEmailExistsRequest.h"
#include "nubo/core/backoffice/gamingportal/ValidateEmailExistsResponse.h"
#include "nubo/core/common/Utility.h"
#include "nubo/core/enums/TokenProvider.h"
#include "nubo/core/logger/Log.h"

namespace brisora::ui::popups {

// The labels and the field must exist before the last calls, because retranslateUI and updateState
// use them without a null check. The closing updateState gives the accept button its first state,
// disabled while the field is empty.
ForgotPasswordPopup::ForgotPasswordPopup() {
    form = std::make_shared<AccountForm>(AccountForm::Arrangement::Fixed, 460);
    titleLabel = newFormLabel(true);
    form->setTitle(titleLabel);
    descriptionLabel = newFormLabel(false);
    form->setDescription(descriptionLabel);
    emailField = newField(false, true);
    form->addField(emailField);
    setCentralWidget(form);

    addGlobalEventListeners();
    retranslateUI();
    updateState();
}

std::string ForgotPasswordPopup::getEmail() const { return trimmedText(*emailField); }

void ForgotPasswordPopup::retranslateUI() {
    using global::Zindo;
    getAcceptButton()->setText(Zindo::getText("CONFIRM"));
    titleLabel->setText(Zindo::getText("FORGOT_YOUR_PASSWORD"));
    descriptionLabel->setText(Zindo::getText("ENTER_EMAIL_TO_RESET_PASSWORD"));
    emailField->getLabel()->setText(Zindo::getText("EMAIL"));
}

// Only emptiness counts here, and blanks alone count as empty because the text is trimmed. Length
// and form are checked on accept, so a half-typed address is not reported as wrong.
void ForgotPasswordPopup::updateState() { getAcceptButton()->setDisabled(getEmail().empty()); }

// The bounds are inclusive, so lengths 5 and 50 pass, while "a@b" fails on its length before its
// form is looked at. The field is marked for either result, which clears the mark of an earlier
// failed attempt.
bool ForgotPasswordPopup::validateEmail() {
    const std::string email = getEmail();
    const int32_t length = textLength(email);
    const bool valid =
        length >= minMailLength && length <= maxMailLength && nubo::core::common::Utility::isValidEmail(email);
    emailField->setInputValid(valid);
    if (!valid) showChildMessage(global::Zindo::getText("INVALID_EMAIL_FIELD"));
    return valid;
}

void ForgotPasswordPopup::onAccept() {
    using global::Zindo;
    using nubo::core::logger::Log;
    if (processing) return;
    if (!validateEmail()) return;
    // Set only after validation, so a rejected address leaves the popup ready for another try.
    processing = true;
    auto request = std::make_shared<nubo::core::backoffice::gamingportal::ValidateEmailExistsRequest>();
    request->email = getEmail();
    // The weak reference lets the popup be destroyed while the request is running without the
    // handler touching it.
    sendRequest(std::move(request), [weak = weakSelf<ForgotPasswordPopup>()](Outcome outcome, const Response& response) {
        const auto self = weak.lock();
        if (self == nullptr) return;
        // Failure and cancellation are only logged here; clearing the flag lets the player accept
        // again.
        if (outcome != Outcome::Finished) {
            Log::w(outcome == Outcome::Failed ? "Failed" : "Cancelled");
            self->processing = false;
            return;
        }
        // Gives null both for an empty response and for one of another type, so the two are
        // handled alike below.
        const auto* reply =
            dynamic_cast<const nubo::core::backoffice::gamingportal::ValidateEmailExistsResponse*>(response.get());
        if (reply != nullptr && reply->exists) {
            // The flag stays set on this path, because the second request takes it over and its
            // handler clears it.
            self->sendForgotPasswordRequest();
            return;
        }
        if (reply == nullptr) {
            Log::e("ValidateEmailExists. No readable reply");
            self->processing = false;
            return;
        }
        self->showChildMessage(Zindo::getText("EMAIL_DOESNT_EXIST"));
        self->emailField->setInputValid(false);
        self->processing = false;
    });
}

// Sets the flag itself, so the guard in onAccept also holds when this is called directly. It does
// not validate the address; onAccept has done that before it gets here.
void ForgotPasswordPopup::sendForgotPasswordRequest() {
    using global::Zindo;
    using nubo::core::logger::Log;
    processing = true;
    auto request = std::make_shared<nubo::core::backoffice::gamingportal::ForgotPasswordRequest>();
    auto& parameters = request->parameters.emplace();
    parameters.email = getEmail();
    parameters.token = "";
    parameters.message = "";
    parameters.provider = nubo::core::enums::TokenProvider::Default;
    // Comes before sending, so that the progress popup is already up when the handler reports
    // through showProgressResult.
    startProgress(false);
    sendRequest(std::move(request), [weak = weakSelf<ForgotPasswordPopup>()](Outcome outcome, const Response& response) {
        using nubo::core::backoffice::enums::ResponseStatus;
        const auto self = weak.lock();
        if (self == nullptr) return;
        // Cleared before the outcome is examined, so none of the branches below can leave the
        // popup blocked.
        self->processing = false;
        std::string text;
        // Turns true only for a readable reply with status OK. Each branch sets a text, so the
        // progress popup has something to show for each outcome.
        bool success = false;
        if (outcome == Outcome::Finished) {
            const auto* reply =
                dynamic_cast<const nubo::core::backoffice::gamingportal::ForgotPasswordResponse*>(response.get());
            if (reply == nullptr) {
                Log::e("No readable reply");
                // An unreadable reply gets the same text as a failed request, whereas a readable
                // one with a bad status gets the text for that status.
                text = Zindo::getGeneralErrorText(enums::ErrorCode::ForgotPasswordRequestFailed);
            } else if (reply->status != ResponseStatus::OK) {
                Log::e("Status: " + std::string(doz::utils::enumName(reply->status)));
                text = Zindo::getStatusString(reply->status);
            } else {
                Log::i("Success.");
                text = Zindo::getText("FORGOT_PASSWORD_SUCCESS");
                success = true;
            }
        } else if (outcome == Outcome::Failed) {
            Log::e("Failed");
            text = Zindo::getGeneralErrorText(enums::ErrorCode::ForgotPasswordRequestFailed);
        } else {
            Log::w("Cancelled");
            text = Zindo::getGeneralErrorText(enums::ErrorCode::ForgotPasswordRequestCancelled);
        }
        self->showProgressResult(text, success);
    });
}

}  // namespace brisora::ui::popups
