#pragma once

#include <memory>

#include "brisora/ui/popups/AccountPopup.h"

namespace brisora::ui::popups {

/// Changes the password of an account of the maker's service or of the social network: the old
/// password and the new one twice, and CONFIRM. The stored sign-in is not touched. Made with
/// ZindoPopup::create. Render thread only.
class ChangePasswordPopup : public AccountPopup {
public:
    static constexpr int32_t minPassLength = 8;
    static constexpr int32_t maxPassLength = 50;

    ChangePasswordPopup();

    /// Validates; with a signed-in user of a kind that has a password and online play ready,
    /// sends the change under a progress popup.
    void onAccept() override;

    const std::shared_ptr<AccountForm>& getForm() const { return form; }
    const std::shared_ptr<widgets::common::LabeledTextField>& getOldPassField() const { return oldPass; }
    const std::shared_ptr<widgets::common::LabeledTextField>& getNewPass1Field() const { return newPass1; }
    const std::shared_ptr<widgets::common::LabeledTextField>& getNewPass2Field() const { return newPass2; }

protected:
    void updateState() override;
    void retranslateUI() override;
    bool validateFieldLeft(widgets::common::LabeledTextField& field) override;

private:
    bool validateOldPassword();
    bool validateNewPassword1();
    bool validateNewPassword2();
    bool validateNewPassword();

    std::shared_ptr<AccountForm> form;
    std::shared_ptr<widgets::common::LabeledTextField> oldPass;
    std::shared_ptr<widgets::common::LabeledTextField> newPass1;
    std::shared_ptr<widgets::common::LabeledTextField> newPass2;
};

}  // namespace brisora::ui::popups
