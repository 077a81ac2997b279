#pragma once

#include <memory>

#include "brisora/ui/popups/AccountPopup.h"

namespace brisora::ui::popups {

/// Changes the player's display name: the current name (read only) over the new one, and
/// CONFIRM. On success the current user takes the new name and the user data is announced.
/// Made with ZindoPopup::create. Render thread only.
class ChangeNicknamePopup : public AccountPopup {
public:
    static constexpr int32_t minLength = 4;
    static constexpr int32_t maxLength = 50;

    ChangeNicknamePopup();

    /// Validates the new name; with a signed-in user and online play ready, sends the change
    /// under a progress popup.
    void onAccept() override;

    const std::shared_ptr<AccountForm>& getForm() const { return form; }
    const std::shared_ptr<widgets::common::LabeledTextField>& getOldNickField() const { return oldNick; }
    const std::shared_ptr<widgets::common::LabeledTextField>& getNewNickField() const { return newNick; }

protected:
    void updateState() override;
    void retranslateUI() override;

private:
    std::shared_ptr<AccountForm> form;
    std::shared_ptr<widgets::common::LabeledTextField> oldNick;
    std::shared_ptr<widgets::common::LabeledTextField> newNick;
};

}  // namespace brisora::ui::popups
