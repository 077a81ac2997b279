#pragma once

#include <memory>
#include <set>
#include <string>

#include "brisora/ui/popups/AccountPopup.h"

namespace brisora::ui::popups {

/// Turns the current guest into a registered account of the maker's service: user name, e-mail
/// and the password twice, and REGISTER. Leaving the user name or e-mail field asks the back
/// office whether it is taken (each answer is remembered while the popup lives, so a value is
/// asked once). On success the account's token is stored and the connection signs in afresh.
/// No promotional mail is asked for: the form has no consent for it. Made with
/// ZindoPopup::create. Render thread only.
class UpgradePlexaPopup : public AccountPopup {
public:
    static constexpr int32_t minUserLength = 4;
    static constexpr int32_t maxUserLength = 50;
    static constexpr int32_t minPassLength = 8;
    static constexpr int32_t maxPassLength = 50;

    UpgradePlexaPopup();

    /// Validates, then sends the registration under a progress popup.
    void onAccept() override;

    /// The user name and e-mail without blanks at either end.
    virtual std::string getUsername() const;
    std::string getEmail() const;
    const std::shared_ptr<AccountForm>& getForm() const { return form; }
    const std::shared_ptr<widgets::common::LabeledTextField>& getUsernameField() const { return usernameField; }
    const std::shared_ptr<widgets::common::LabeledTextField>& getEmailField() const { return emailField; }
    const std::shared_ptr<widgets::common::LabeledTextField>& getPassword1Field() const { return password1Field; }
    const std::shared_ptr<widgets::common::LabeledTextField>& getPassword2Field() const { return password2Field; }

protected:
    void updateState() override;
    void retranslateUI() override;
    bool validateFieldLeft(widgets::common::LabeledTextField& field) override;
    void onValidFieldLeft(widgets::common::LabeledTextField& field) override;

private:
    bool validateUsername();
    bool validateEmail();
    bool validatePassword();
    bool validatePassword1();
    bool validatePassword2();
    /// The back office's answers so far: each name or address is asked about once.
    struct KnownAnswers {
        std::set<std::string> taken;
        std::set<std::string> free;
    };
    void checkUsernameExists();
    void checkEmailExists();
    /// Asks the back office whether `value` is taken (unless `known` has the answer); `taken`
    /// tells the player when it is. `Reply` is the answer's type.
    template <class Reply>
    void checkExists(const std::string& value, std::shared_ptr<const nubo::core::backoffice::packets::BackofficeRequest> request,
                     KnownAnswers UpgradePlexaPopup::*known, void (UpgradePlexaPopup::*taken)(const std::string&));
    void usernameExists(const std::string& name);
    void emailExists(const std::string& email);

    std::shared_ptr<AccountForm> form;
    std::shared_ptr<doz::scenes::scene2d::ui::Label> descriptionLabel;
    std::shared_ptr<widgets::common::LabeledTextField> usernameField;
    std::shared_ptr<widgets::common::LabeledTextField> emailField;
    std::shared_ptr<widgets::common::LabeledTextField> password1Field;
    std::shared_ptr<widgets::common::LabeledTextField> password2Field;
    KnownAnswers usernames;
    KnownAnswers emails;
};

}  // namespace brisora::ui::popups
