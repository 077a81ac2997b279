#pragma once

#include <memory>
#include <string>

#include "brisora/ui/popups/AccountPopup.h"

namespace brisora::ui::popups {

/// Asks the back office to mail a password reset: a title, a description and the e-mail, and
/// CONFIRM. The address is first checked to belong to an account (no progress popup for that),
/// then the reset is asked for under a progress popup. Accept does nothing while either runs.
/// Made with ZindoPopup::create. Render thread only.
class ForgotPasswordPopup : public AccountPopup {
public:
    static constexpr int32_t minMailLength = 5;
    static constexpr int32_t maxMailLength = 50;

    ForgotPasswordPopup();

    void onAccept() override;
    /// Sends the reset request under a progress popup.
    virtual void sendForgotPasswordRequest();

    /// The e-mail without blanks at either end.
    std::string getEmail() const;
    bool isProcessing() const { return processing; }
    const std::shared_ptr<AccountForm>& getForm() const { return form; }
    const std::shared_ptr<widgets::common::LabeledTextField>& getEmailField() const { return emailField; }

protected:
    void updateState() override;
    void retranslateUI() override;

private:
    bool validateEmail();

    std::shared_ptr<AccountForm> form;
    std::shared_ptr<doz::scenes::scene2d::ui::Label> titleLabel;
    std::shared_ptr<doz::scenes::scene2d::ui::Label> descriptionLabel;
    std::shared_ptr<widgets::common::LabeledTextField> emailField;
    bool processing = false;
};

}  // namespace brisora::ui::popups
