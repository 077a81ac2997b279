#pragma once

#include <memory>
#include <string>

#include "brisora/ui/popups/AccountPopup.h"

namespace brisora::ui::popups {

/// Signs in with an account of the maker's service: user name and password, a link to the
/// password reset, and LOGIN. On success the new account's token is stored, the game data is
/// fetched again, the user data is announced and the platform connection signs in afresh.
/// Made with ZindoPopup::create. Render thread only.
class LoginPlexaPopup : public AccountPopup {
public:
    static constexpr int32_t minUserLength = 4;
    static constexpr int32_t maxUserLength = 50;
    static constexpr int32_t minPassLength = 8;
    static constexpr int32_t maxPassLength = 50;

    LoginPlexaPopup();

    /// Validates, then sends the sign-in under a progress popup.
    void onAccept() override;
    /// Shows the password reset popup and closes this one.
    virtual void onForgotPassword();

    /// The user name without blanks at either end.
    std::string getUsername() const;
    const std::shared_ptr<AccountForm>& getForm() const { return form; }
    const std::shared_ptr<widgets::common::LabeledTextField>& getUsernameField() const { return usernameField; }
    const std::shared_ptr<widgets::common::LabeledTextField>& getPasswordField() const { return passwordField; }
    const std::shared_ptr<doz::scenes::scene2d::ui::TextButton>& getForgotPasswordButton() const {
        return forgotPasswordButton;
    }

protected:
    void updateState() override;
    void retranslateUI() override;
    bool validateFieldLeft(widgets::common::LabeledTextField& field) override;

private:
    bool validateUsername();
    bool validatePassword();

    std::shared_ptr<AccountForm> form;
    std::shared_ptr<doz::scenes::scene2d::ui::Label> descriptionLabel;
    std::shared_ptr<widgets::common::LabeledTextField> usernameField;
    std::shared_ptr<widgets::common::LabeledTextField> passwordField;
    std::shared_ptr<doz::scenes::scene2d::ui::TextButton> forgotPasswordButton;
};

}  // namespace brisora::ui::popups
