#include "brisora/ui/popups/UpgradePlexaPopup.h"

#include <utility>

#include "brisora/User.h"
#include "brisora/enums/ErrorCode.h"
#include "brisora/global/Zindo.h"
#include "brisora/ui/widgets/common/LabeledTextField.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/ui/TextButton.h"
#include "doz/scenes/scene2d/ui/TextField.h"
#include "doz/utils/Enums.h"
#include "nubo/core/PlatformHelper.h"
#include "nubo/core/backoffice/gamingportal/RegisterAccountRequest.h"
#include "nubo/core/backoffice/gamingportal/RegisterAccountResponse.h"
#include "nubo/core/backoffice/gamingportal/ValidateEmailExistsRequest.h"
#include "nubo/core/backoffice/gamingportal/ValidateEmailExistsResponse.h"
#include "nubo/core/backoffice/gamingportal/ValidateUsernameExistsRequest.h"
#include "nubo/core/backoffice/gamingportal/ValidateUsernameExistsResponse.h"
#include "nubo/core/common/Utility.h"
#include "nubo/core/enums/TokenProvider.h"
#include "nubo/core/logger/Log.h"

namespace brisora::ui::popups {

UpgradePlexaPopup::UpgradePlexaPopup() {
    form = std::make_shared<AccountForm>(AccountForm::Arrangement::Fixed, getPrefCentralWidgetWidth());
    descriptionLabel = newFormLabel(false);
    form->setDescription(descriptionLabel);
    usernameField = newField(false, true);
    form->addField(usernameField);
    emailField = newField(false, true);
    form->addField(emailField);
    password1Field = newField(true, true);
    form->addField(password1Field);
    password2Field = newField(true, true);
    form->addField(password2Field);
    setCentralWidget(form);

    addGlobalEventListeners();
    retranslateUI();
    updateState();
}

std::string UpgradePlexaPopup::getUsername() const { return trimmedText(*usernameField); }

std::string UpgradePlexaPopup::getEmail() const { return trimmedText(*emailField); }

void UpgradePlexaPopup::retranslateUI() {
    using global::Zindo;
    getAcceptButton()->setText(Zindo::getText("REGISTER"));
    descriptionLabel->setText(Zindo::getText("PLEXA_UPGRADE_DESCRIPTION"));
    usernameField->getLabel()->setText(Zindo::getText("USERNAME"));
    emailField->getLabel()->setText(Zindo::getText("EMAIL"));
    password1Field->getLabel()->setText(Zindo::getText("PASSWORD"));
    password2Field->getLabel()->setText(Zindo::getText("CONFIRM_PASSWORD"));
}

void UpgradePlexaPopup::updateState() {
    getAcceptButton()->setDisabled(getUsername().empty() || getEmail().empty() || plainText(*password1Field).empty() ||
                                   plainText(*password2Field).empty());
}

bool UpgradePlexaPopup::validateUsername() { return validateUserName(*usernameField); }

bool UpgradePlexaPopup::validateEmail() {
    const bool valid = nubo::core::common::Utility::isValidEmail(getEmail());
    emailField->setInputValid(valid);
    return valid;
}

bool UpgradePlexaPopup::validatePassword1() { return validatePasswordLength(*password1Field); }

bool UpgradePlexaPopup::validatePassword2() { return validateRepeated(*password2Field, *password1Field); }

bool UpgradePlexaPopup::validatePassword() { return validatePassword1() && validatePassword2(); }

bool UpgradePlexaPopup::validateFieldLeft(widgets::common::LabeledTextField& field) {
    if (&field == usernameField.get()) return validateUsername();
    if (&field == emailField.get()) return validateEmail();
    if (&field == password1Field.get()) return validatePassword1();
    if (&field == password2Field.get()) return validatePassword2();
    return true;
}

void UpgradePlexaPopup::onValidFieldLeft(widgets::common::LabeledTextField& field) {
    if (&field == usernameField.get()) checkUsernameExists();
    if (&field == emailField.get()) checkEmailExists();
}

template <class Reply>
void UpgradePlexaPopup::checkExists(const std::string& value,
                                    std::shared_ptr<const nubo::core::backoffice::packets::BackofficeRequest> request,
                                    KnownAnswers UpgradePlexaPopup::*known, void (UpgradePlexaPopup::*taken)(const std::string&)) {
    if (value.empty()) return;
    if ((this->*known).taken.contains(value)) {
        (this->*taken)(value);
        return;
    }
    if ((this->*known).free.contains(value)) return;
    sendRequest(std::move(request), [weak = weakSelf<UpgradePlexaPopup>(), value, known, taken](Outcome outcome,
                                                                                                const Response& response) {
        using nubo::core::logger::Log;
        if (outcome != Outcome::Finished) {
            Log::w(outcome == Outcome::Failed ? "Failed" : "Cancelled");
            return;
        }
        const auto self = weak.lock();
        const auto* reply = dynamic_cast<const Reply*>(response.get());
        if (self == nullptr || reply == nullptr) return;
        if (reply->exists) {
            ((*self).*known).taken.insert(value);
            ((*self).*taken)(value);
        } else {
            ((*self).*known).free.insert(value);
        }
    });
}

void UpgradePlexaPopup::checkUsernameExists() {
    const std::string name = getUsername();
    auto request = std::make_shared<nubo::core::backoffice::gamingportal::ValidateUsernameExistsRequest>();
    request->userName = name;
    checkExists<nubo::core::backoffice::gamingportal::ValidateUsernameExistsResponse>(
        name, request, &UpgradePlexaPopup::usernames, &UpgradePlexaPopup::usernameExists);
}

void UpgradePlexaPopup::checkEmailExists() {
    const std::string email = getEmail();
    auto request = std::make_shared<nubo::core::backoffice::gamingportal::ValidateEmailExistsRequest>();
    request->email = email;
    checkExists<nubo::core::backoffice::gamingportal::ValidateEmailExistsResponse>(
        email, request, &UpgradePlexaPopup::emails, &UpgradePlexaPopup::emailExists);
}

void UpgradePlexaPopup::usernameExists(const std::string& name) {
    if (getUsername() != name) return;
    showChildMessage(global::Zindo::getText("DUPLICATE_USERNAME"));
    usernameField->setInputValid(false);
    forgetFocusedField();
}

void UpgradePlexaPopup::emailExists(const std::string& email) {
    if (getEmail() != email) return;
    showChildMessage(global::Zindo::getText("DUPLICATE_EMAIL"));
    emailField->setInputValid(false);
    forgetFocusedField();
}

void UpgradePlexaPopup::onAccept() {
    using global::Zindo;
    using nubo::core::logger::Log;
    if (!validateUsername() || !validateEmail() || !validatePassword()) return;

    auto request = std::make_shared<nubo::core::backoffice::gamingportal::RegisterAccountRequest>();
    request->userName = getUsername();
    request->nickName = getUsername();
    request->email = getEmail();
    request->password = plainText(*password1Field);
    request->firstName = "";
    request->lastName = "";
    // The player gave no consent to promotional mail in this form.
    request->receivePromotionalEmails = false;
    request->guestToken = "";
    const auto user = Zindo::getUser();
    if (user && user->type == User::Type::Guest && !user->plexaToken.empty()) request->guestToken = user->plexaToken;
    const RequestTexts texts{"RegisterPlexaAccount", enums::ErrorCode::RegisterAccountRequestFailed,
                             enums::ErrorCode::RegisterAccountRequestCancelled};
    sendAccountRequest<nubo::core::backoffice::gamingportal::RegisterAccountResponse>(
        std::move(request), true, texts,
        [texts](const nubo::core::backoffice::gamingportal::RegisterAccountResponse& reply) {
            return signedInAnswer(texts, reply.token, true, "ACCOUNT_UPGRADE_SUCCESSFULL");
        });
}

}  // namespace brisora::ui::popups
