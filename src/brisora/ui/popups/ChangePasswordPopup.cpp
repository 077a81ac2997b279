/*
 * Collects the old password and the new one twice, checks them and sends the change to the gaming
 * portal with the signed-in user's token. updateState() asks just for non-empty fields; the
 * stricter checks run in validateFieldLeft() and again in onAccept(). The user's type then picks
 * the token provider, and a type without one ends in an error message instead of a request.
 */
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
    // This call and updateState() dereference the three fields, so both stay after the newField()
    // assignments.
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

// Two different new passwords still enable CONFIRM; the mismatch is left to
// validateNewPassword2().
void ChangePasswordPopup::updateState() {
    getAcceptButton()->setDisabled(plainText(*oldPass).empty() || plainText(*newPass1).empty() ||
                                   plainText(*newPass2).empty());
}

bool ChangePasswordPopup::validateOldPassword() { return validatePasswordLength(*oldPass); }

bool ChangePasswordPopup::validateNewPassword1() { return validatePasswordLength(*newPass1); }

bool ChangePasswordPopup::validateNewPassword2() { return validateRepeated(*newPass2, *newPass1); }

// The repeat is compared only once the first entry has passed its own length check, so one call
// reports at most one of the two problems.
bool ChangePasswordPopup::validateNewPassword() { return validateNewPassword1() && validateNewPassword2(); }

// The fields share one type, so they are told apart by address. A field that is none of the three
// counts as valid.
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
    // Stops at the first failure: with a bad old password the new ones are not looked at.
    if (!validateOldPassword() || !validateNewPassword()) return;
    if (!checkOnline()) return;
    // The pointer is dereferenced without a further test, which relies on checkOnline() having
    // passed.
    const auto user = Zindo::getUser();
    TokenProvider provider = TokenProvider::Default;
    if (user->type == User::Type::Plexa) {
        provider = TokenProvider::Default;
    } else if (user->type == User::Type::Facebook) {
        provider = TokenProvider::Facebook;
    } else {
        // Neither of the two known types, so there is no provider to name and the method leaves
        // before a request is built.
        Log::e("ChangePassword. Invalid user type: " + std::string(doz::utils::enumName(user->type)));
        showChildMessage(Zindo::getGeneralErrorText(enums::ErrorCode::ChangePasswordInvalidUserType));
        return;
    }
    auto request = std::make_shared<nubo::core::backoffice::gamingportal::ChangePasswordRequest>();
    request->oldPassword = plainText(*oldPass);
    // Taking the first entry is enough, since validation has just matched the second against it.
    request->newPassword = plainText(*newPass1);
    request->token = user->plexaToken;
    request->provider = provider;
    sendAccountRequest<nubo::core::backoffice::gamingportal::ChangePasswordResponse>(
        std::move(request), true,
        {"ChangePassword", enums::ErrorCode::ChangePasswordRequestFailed, enums::ErrorCode::ChangePasswordRequestCancelled},
        [](const nubo::core::backoffice::gamingportal::ChangePasswordResponse&) -> RequestResult {
            Log::i("Password changed successfully.");
            return {Zindo::getText("PASSWORD_SUCCESSFULLY_CHANGED"), true};
        });
}

}  // namespace brisora::ui::popups
