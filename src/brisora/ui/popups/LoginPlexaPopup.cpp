/*
 * Turns a user name and a password into one token request and offers a way over to the password
 * reset. The constructor builds the form before it registers for events, sets the texts and works
 * out whether LOGIN may be pressed. Accepting runs both field checks again, and only then builds
 * the request and passes it to sendAccountRequest, whose callback makes the popup's answer from
 * the reply's token. The same checks serve validateFieldLeft, so leaving a field and pressing
 * LOGIN apply the same rules.
 */
#include "brisora/ui/popups/LoginPlexaPopup.h"

#include <utility>

#include "brisora/enums/ErrorCode.h"
#include "brisora/global/Assets.h"
#include "brisora/global/Zindo.h"
#include "brisora/ui/Utility.h"
#include "brisora/ui/popups/ForgotPasswordPopup.h"
#include "brisora/ui/widgets/common/GuardedClickListener.h"
#include "brisora/ui/widgets/common/LabeledTextField.h"
#include "doz/graphics/Color.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/ui/TextButton.h"
#include "doz/scenes/scene2d/ui/TextField.h"
#include "doz/utils/Enums.h"
#include "nubo/core/PlatformHelper.h"
#include "nubo/core/backoffice/gamingportal/GeneratePlexaAuthTokenRequest.h"
#include "nubo/core/backoffice/gamingportal/GeneratePlexaAuthTokenResponse.h"
#include "nubo/core/enums/TokenProvider.h"
#include "nubo/core/logger/Log.h"

namespace brisora::ui::popups {

LoginPlexaPopup::LoginPlexaPopup() {
    using global::Assets;
    form = std::make_shared<AccountForm>(AccountForm::Arrangement::Fixed, 460);
    descriptionLabel = newFormLabel(false);
    form->setDescription(descriptionLabel);
    usernameField = newField(false, true);
    form->addField(usernameField);
    passwordField = newField(true, true);
    form->addField(passwordField);

    // A text link: no background, cyan while pressed.
    auto linkStyle = std::make_shared<doz::scenes::scene2d::ui::TextButton::TextButtonStyle>();
    linkStyle->font = Assets::font24;
    linkStyle->fontColor = doz::graphics::Color::WHITE;
    linkStyle->overFontColor = doz::graphics::Color::CYAN;
    linkStyle->downFontColor = doz::graphics::Color::CYAN;
    linkStyle->disabledFontColor = doz::graphics::Color::GRAY;
    Utility::setTextOffsetsY(linkStyle.get(), 1, 0);
    forgotPasswordButton = doz::scenes::scene2d::ui::TextButton::create("", linkStyle);
    form->setLink(forgotPasswordButton);
    widgets::common::GuardedClickListener::on(forgotPasswordButton, [this] { onForgotPassword(); });
    setCentralWidget(form);

    addGlobalEventListeners();
    // These two use the fields, the description and the link without null checks, so they have to
    // come after all of those are made. Called from a constructor, they reach no override of a
    // further subclass.
    retranslateUI();
    updateState();
}

std::string LoginPlexaPopup::getUsername() const { return trimmedText(*usernameField); }

void LoginPlexaPopup::retranslateUI() {
    using global::Zindo;
    getAcceptButton()->setText(Zindo::getText("LOGIN"));
    descriptionLabel->setText(Zindo::getText("LOGIN_WITH_YOUR_PLEXA_ACCOUNT"));
    usernameField->getLabel()->setText(Zindo::getText("USERNAME"));
    passwordField->getLabel()->setText(Zindo::getText("PASSWORD"));
    forgotPasswordButton->setText(Zindo::getText("FORGOT_YOUR_PASSWORD"));
}

void LoginPlexaPopup::updateState() {
    // The user name is tested after trimming, so one made of blanks alone keeps the button
    // disabled. Only emptiness counts here; the other rules are left to the validators.
    getAcceptButton()->setDisabled(getUsername().empty() || plainText(*passwordField).empty());
}

bool LoginPlexaPopup::validateUsername() { return validateUserName(*usernameField); }

bool LoginPlexaPopup::validatePassword() { return validatePasswordLength(*passwordField); }

bool LoginPlexaPopup::validateFieldLeft(widgets::common::LabeledTextField& field) {
    // Fields are told apart by address, not by content; a field that is neither of the two passes
    // as valid.
    if (&field == usernameField.get()) return validateUsername();
    if (&field == passwordField.get()) return validatePassword();
    return true;
}

void LoginPlexaPopup::onForgotPassword() {
    global::Zindo::showPopup(ZindoPopup::create<ForgotPasswordPopup>());
    close();
}

void LoginPlexaPopup::onAccept() {
    using global::Zindo;
    using nubo::core::logger::Log;
    Log::i("User: " + getUsername());
    // The password is checked only once the user name has passed, so one press deals with at most
    // one failing field.
    if (!validateUsername() || !validatePassword()) return;

    auto request = std::make_shared<nubo::core::backoffice::gamingportal::GeneratePlexaAuthTokenRequest>();
    request->userName = getUsername();
    request->password = plainText(*passwordField);
    request->ipAddress.reset();
    const RequestTexts texts{"GeneratePlexaAuthTokenResponse", enums::ErrorCode::GeneratePlexaTokenRequestFailed,
                             enums::ErrorCode::GeneratePlexaTokenRequestCancelled, "LOGIN_FAILED"};
    sendAccountRequest<nubo::core::backoffice::gamingportal::GeneratePlexaAuthTokenResponse>(
        std::move(request), true, texts,
        [texts](const nubo::core::backoffice::gamingportal::GeneratePlexaAuthTokenResponse& reply) {
            // The callback works on its own copy of texts and does not depend on the local still
            // existing when the reply arrives.
            return signedInAnswer(texts, reply.token, false, "SUCCESSFULL_LOGIN");
        });
}

}  // namespace brisora::ui::popups
