#include "brisora/ui/popups/ChangePasswordPopup.h"

#include <utility>

#include "brisora/User.h"
#include "brisora/enums/ErrorCode.h"
#include "brisora/global/Zindo.h"
#include "brisora/ui/widgets/common/LabeledTextField.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/ui/TextButton.h"
#include "doz/scenes/scene2d/ui/TextField.h"
#include "doz/utils/Enums.h"
#include "nubo/core/backoffice/gamingportal/ChangePasswordRequest.h"
#include "nubo/core/backoffice/gamingportal/ChangePasswordResponse.h"
#include "nubo/core/enums/TokenProvider.h"
#include "nubo/core/logger/Log.h"

namespace brisora::ui::popups {

ChangePasswordPopup::ChangePasswordPopup() {
    form = std::make_shared<AccountForm>(AccountForm::Arrangement::Scaled, AccountForm::kFieldWidth);
    oldPass = newField(true, true);
    form->addField(oldPass);
    newPass1 = newField(true, true);
    form->addField(newPass1);
    newPass2 = newField(true, true);
    form->addField(newPass2);
    setCentralWidget(form);

    addGlobalEventListeners();
    retranslateUI();
    updateState();
}

void ChangePasswordPopup::retranslateUI() {
    using global::Zindo;
    getTitleLabel()->setText(Zindo::getText("CHANGE_PASSWORD"));
    getAcceptButton()->setText(Zindo::getText("CONFIRM"));
    oldPass->getLabel()->setText(Zindo::getText("OLD_PASSWORD"));
    newPass1->getLabel()->setText(Zindo::getText("NEW_PASSWORD"));
    newPass2->getLabel()->setText(Zindo::getText("CONFIRM_PASSWORD"));
}

void ChangePasswordPopup::updateState() {
    getAcceptButton()->setDisabled(plainText(*oldPass).empty() || plainText(*newPass1).empty() ||
                                   plainText(*newPass2).empty());
}

bool ChangePasswordPopup::validateOldPassword() {
    return validateLength(*oldPass, false, minPassLength, "PASSWORD_MIN_LENGTH_MESSAGE", 0, "");
}

bool ChangePasswordPopup::validateNewPassword1() {
    return validateLength(*newPass1, false, minPassLength, "PASSWORD_MIN_LENGTH_MESSAGE", 0, "");
}

bool ChangePasswordPopup::validateNewPassword2() {
    const bool valid = plainText(*newPass2) == plainText(*newPass1);
    newPass2->setInputValid(valid);
    return valid;
}

bool ChangePasswordPopup::validateNewPassword() { return validateNewPassword1() && validateNewPassword2(); }

bool ChangePasswordPopup::validateFieldLeft(widgets::common::LabeledTextField& field) {
    if (&field == oldPass.get()) return validateOldPassword();
    if (&field == newPass1.get()) return validateNewPassword1();
    if (&field == newPass2.get()) return validateNewPassword2();
    return true;
}

void ChangePasswordPopup::onAccept() {
    using global::Zindo;
    using nubo::core::enums::TokenProvider;
    using nubo::core::logger::Log;
    if (!validateOldPassword() || !validateNewPassword()) return;
    if (!checkOnline()) return;
    const auto user = Zindo::getUser();
    TokenProvider provider = TokenProvider::Default;
    if (user->type == User::Type::Plexa) {
        provider = TokenProvider::Default;
    } else if (user->type == User::Type::Facebook) {
        provider = TokenProvider::Facebook;
    } else {
        Log::e("ChangePassword. Invalid user type: " + std::string(doz::utils::enumName(user->type)));
        showChildMessage(Zindo::getGeneralErrorText(enums::ErrorCode::ChangePasswordInvalidUserType));
        return;
    }
    auto request = std::make_shared<nubo::core::backoffice::gamingportal::ChangePasswordRequest>();
    request->oldPassword = plainText(*oldPass);
    request->newPassword = plainText(*newPass1);
    request->token = user->plexaToken;
    request->provider = provider;
    startProgress(true);
    sendRequest(std::move(request), [weak = weakSelf<ChangePasswordPopup>()](Outcome outcome, const Response& response) {
        using nubo::core::backoffice::enums::ResponseStatus;
        const auto self = weak.lock();
        std::string text;
        bool success = false;
        if (outcome == Outcome::Finished) {
            const auto* reply =
                dynamic_cast<const nubo::core::backoffice::gamingportal::ChangePasswordResponse*>(response.get());
            if (reply == nullptr) {
                Log::e("ChangePassword. No readable reply");
                text = Zindo::getGeneralErrorText(enums::ErrorCode::ChangePasswordRequestFailed);
            } else if (reply->status != ResponseStatus::OK) {
                Log::e("ChangePassword. Status: " + std::string(doz::utils::enumName(reply->status)));
                text = Zindo::getStatusString(reply->status);
            } else {
                Log::i("Password changed successfully.");
                text = Zindo::getText("PASSWORD_SUCCESSFULLY_CHANGED");
                success = true;
            }
        } else {
            const bool failed = outcome == Outcome::Failed;
            Log::w(failed ? "Failed" : "Cancelled");
            text = Zindo::getGeneralErrorText(failed ? enums::ErrorCode::ChangePasswordRequestFailed
                                                     : enums::ErrorCode::ChangePasswordRequestCancelled);
        }
        if (self) self->showProgressResult(text, success);
    });
}

}  // namespace brisora::ui::popups
