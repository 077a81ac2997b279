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
    if (!checkOnline()) return;
    const std::string nickname = trimmedText(*newNick);
    auto request = std::make_shared<nubo::core::backoffice::gamingportal::ChangeNicknameRequest>();
    request->nickName = nickname;
    request->provider = nubo::core::enums::TokenProvider::Default;
    request->token = Zindo::getUser()->plexaToken;
    startProgress(true);
    sendRequest(std::move(request),
                [weak = weakSelf<ChangeNicknamePopup>(), nickname](Outcome outcome, const Response& response) {
                    using nubo::core::backoffice::enums::ResponseStatus;
                    const auto self = weak.lock();
                    std::string text;
                    bool success = false;
                    if (outcome == Outcome::Finished) {
                        const auto* reply =
                            dynamic_cast<const nubo::core::backoffice::gamingportal::ChangeNicknameResponse*>(
                                response.get());
                        if (reply == nullptr) {
                            Log::e("ChangeNickname. No readable reply");
                            text = Zindo::getGeneralErrorText(enums::ErrorCode::ChangeNicknameRequestFailed);
                        } else if (reply->status != ResponseStatus::OK) {
                            Log::e("ChangeNickname. Status: " + std::string(doz::utils::enumName(reply->status)));
                            text = Zindo::getStatusString(reply->status);
                        } else {
                            Log::i("Nickname changed successfully.");
                            if (const auto user = Zindo::getUser()) user->userName = nickname;
                            if (auto* dispatcher = Zindo::getEventDispatcher()) {
                                dispatcher->publish(events::UserDataChangeEvent());
                            }
                            text = Zindo::getText("NICKNAME_SUCCESSFULLY_CHANGED");
                            success = true;
                        }
                    } else {
                        const bool failed = outcome == Outcome::Failed;
                        Log::w(failed ? "Failed" : "Cancelled");
                        text = Zindo::getGeneralErrorText(failed ? enums::ErrorCode::ChangeNicknameRequestFailed
                                                                 : enums::ErrorCode::ChangeNicknameRequestCancelled);
                    }
                    if (self) self->showProgressResult(text, success);
                });
}

}  // namespace brisora::ui::popups
