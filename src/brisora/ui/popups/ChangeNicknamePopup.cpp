/*
 * Builds a two-field form for changing the nickname and sends the new name to the gaming portal.
 * The constructor fills in the old name from the current user, and updateState() compares the new
 * one with it to decide whether CONFIRM can be pressed. onAccept() checks the length and the
 * online state before it sends the request. The success handler then writes the name into the
 * current user and announces the change.
 */
#include "brisora/ui/popups/ChangeNicknamePopup.h"

#include <utility>

#include "brisora/User.h"
#include "brisora/enums/ErrorCode.h"
#include "brisora/events/PlainEvents.h"
#include "brisora/events/ZindoEventDispatcher.h"
#include "brisora/global/Zindo.h"
#include "brisora/ui/widgets/common/LabeledTextField.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/ui/TextButton.h"
#include "doz/scenes/scene2d/ui/TextField.h"
#include "doz/utils/Enums.h"
#include "nubo/core/backoffice/gamingportal/ChangeNicknameRequest.h"
#include "nubo/core/backoffice/gamingportal/ChangeNicknameResponse.h"
#include "nubo/core/enums/TokenProvider.h"
#include "nubo/core/logger/Log.h"

namespace brisora::ui::popups {

ChangeNicknamePopup::ChangeNicknamePopup() {
    form = std::make_shared<AccountForm>(AccountForm::Arrangement::Scaled, AccountForm::kFieldWidth);
    oldNick = newField(false, true);
    form->addField(oldNick);
    newNick = newField(false, true);
    form->addField(newNick);
    // Filled in before updateState() runs below, because that method compares the new name with
    // this text.
    if (const auto user = global::Zindo::getUser()) oldNick->getTextField()->setText(user->userName);
    oldNick->getTextField()->setDisabled(true);
    setCentralWidget(form);

    addGlobalEventListeners();
    retranslateUI();
    updateState();
}

void ChangeNicknamePopup::retranslateUI() {
    using global::Zindo;
    getTitleLabel()->setText(Zindo::getText("CHANGE_NICKNAME"));
    getAcceptButton()->setText(Zindo::getText("CONFIRM"));
    oldNick->getLabel()->setText(Zindo::getText("OLD_NICKNAME"));
    newNick->getLabel()->setText(Zindo::getText("NEW_NICKNAME"));
}

// With the old name "Anna", typing " Anna " leaves CONFIRM disabled, since the new text is trimmed
// before the comparison.
void ChangeNicknamePopup::updateState() {
    const std::string wanted = trimmedText(*newNick);
    getAcceptButton()->setDisabled(wanted.empty() || wanted == plainText(*oldNick));
}

void ChangeNicknamePopup::onAccept() {
    using global::Zindo;
    using nubo::core::logger::Log;
    if (!validateLength(*newNick, true, minLength, "NICKNAME_MIN_LENGTH_MESSAGE", maxLength,
                        "NICKNAME_MAX_LENGTH_MESSAGE")) {
        return;
    }
    // Has to pass before the token is read below, where the current user is dereferenced.
    if (!checkOnline()) return;
    const std::string nickname = trimmedText(*newNick);
    auto request = std::make_shared<nubo::core::backoffice::gamingportal::ChangeNicknameRequest>();
    request->nickName = nickname;
    request->provider = nubo::core::enums::TokenProvider::Default;
    request->token = Zindo::getUser()->plexaToken;
    sendAccountRequest<nubo::core::backoffice::gamingportal::ChangeNicknameResponse>(
        std::move(request), true,
        {"ChangeNickname", enums::ErrorCode::ChangeNicknameRequestFailed, enums::ErrorCode::ChangeNicknameRequestCancelled},
        [nickname](const nubo::core::backoffice::gamingportal::ChangeNicknameResponse&) -> RequestResult {
            Log::i("Nickname changed successfully.");
            // The user is fetched again because the reply comes later, when nobody may be signed
            // in. The name is set before the event goes out, so a listener that reads the user
            // finds the new one.
            if (const auto user = Zindo::getUser()) user->userName = nickname;
            if (auto* dispatcher = Zindo::getEventDispatcher()) dispatcher->publish(events::UserDataChangeEvent());
            return {Zindo::getText("NICKNAME_SUCCESSFULLY_CHANGED"), true};
        });
}

}  // namespace brisora::ui::popups
