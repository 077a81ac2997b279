#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "brisora/User.h"
#include "brisora/events/LanguageChangeEvent.h"
#include "brisora/events/PlainEvents.h"
#include "brisora/events/PlatformConnectionStateChangedEvent.h"
#include "brisora/events/PlatformGeneralResponseEvent.h"
#include "doz/scenes/scene2d/ui/WidgetGroup.h"
#include "nubo/core/enums/TokenProvider.h"
#include "nubo/core/wrappers/AbstractFacebookManager.h"
#include "doz/utils/Enums.h"

namespace doz::graphics::g2d {
class TextureRegion;
}
namespace doz::scenes::scene2d::ui {
class Image;
class ImageButton;
class Label;
class TextButton;
}  // namespace doz::scenes::scene2d::ui
namespace nubo::core::common {
class PeriodicTask;
}
namespace nubo::core::packets {
class GeneralResponse;
}

namespace brisora::ui::widgets::profile {

/// The account board of the user area: the board picture with the player's name, the password
/// row of an account of the maker's service, the rank icon and name, the support and
/// delete-account buttons, and the sign-in buttons of the upgrade section (turn a guest into a
/// registered account) and the login section (switch to an existing account). What is shown
/// follows the current user's type. A guest upgrade signed in with a provider is kept as that
/// provider's pending token, bound to that guest, and sent once the platform connection has signed
/// in again as the same guest: the first pending of Facebook, Apple and Google, in that order,
/// and then all three are cleared. Tokens are secrets: kept in memory only, never logged. Positions are in the board picture's pixels, scaled to the board's
/// size, y up. Render thread only; made with std::make_shared; dispose() before it goes.
class UserProfileWidget : public doz::scenes::scene2d::ui::WidgetGroup {
public:
    enum class LoginMethod { PLEXA, FACEBOOK, APPLE, GOOGLE };
    enum class ProviderAction { LOGIN, UPGRADE };

    /// The pause before a provider's sign-in starts after a tap or an accepted question, so that
    /// the popup in front has gone.
    static constexpr float flowStartDelay = 0.35f;
    static constexpr float changeButtonPosX = 363;
    static constexpr float changeButtonWidth = 88;
    static constexpr float changeButtonHeight = 43;

    UserProfileWidget();

    float getPrefWidth() override;
    float getPrefHeight() override;
    void layout() override;

    /// Unsubscribes the board's listeners and drops its delayed steps.
    virtual void dispose();
    virtual int32_t getMinPlayerRank() const { return 0; }
    /// The number of rank icons less one.
    virtual int32_t getMaxPlayerRank() const;
    /// Shows the rank; one outside the icons is logged and shown as rank 0.
    virtual void setPlayerRank(int32_t rank);
    virtual void setPlayerName(const std::string& name);

    int32_t getPlayerRank() const { return playerRank; }
    User::Type getUserType() const { return userType; }
    /// Whether an upgrade of any provider, or of that provider, waits for the connection.
    bool hasPendingUpgrade() const;
    bool hasPendingUpgrade(nubo::core::enums::TokenProvider provider) const;

    // The children, for the view's and the tests' reading (Apple and Google buttons may be null).
    doz::scenes::scene2d::ui::Label& getUserNameLabel() const { return *lblUserName; }
    doz::scenes::scene2d::ui::Label& getPasswordLabel() const { return *lblPassword; }
    doz::scenes::scene2d::ui::Label& getPlayerRankLabel() const { return *lblPlayerRank; }
    doz::scenes::scene2d::ui::Label& getNoInternetLabel() const { return *lblNoInternet; }
    doz::scenes::scene2d::ui::Label& getLoginLabel() const { return *lblLogin; }
    doz::scenes::scene2d::ui::Label& getLoginDescLabel() const { return *lblLoginDesc; }
    doz::scenes::scene2d::ui::Label& getUpgradeLabel() const { return *lblUpgrade; }
    doz::scenes::scene2d::ui::Image& getPlayerRankImage() const { return *imgPlayerRank; }
    doz::scenes::scene2d::ui::Image& getPasswordBar() const { return *imgPasswordBar; }
    doz::scenes::scene2d::ui::TextButton& getChangeUserNameButton() const { return *btnChangeUserName; }
    doz::scenes::scene2d::ui::TextButton& getChangePasswordButton() const { return *btnChangePassword; }
    doz::scenes::scene2d::ui::TextButton& getSupportButton() const { return *btnSupport; }
    doz::scenes::scene2d::ui::TextButton& getDeleteAccountButton() const { return *btnDeleteAccount; }
    doz::scenes::scene2d::ui::ImageButton& getUpgradeButton(LoginMethod method) const;
    doz::scenes::scene2d::ui::ImageButton* findLoginButton(LoginMethod method) const;

    /// The rank icon of a rank: region `rank` of the rank pictures, region 0 outside them.
    static std::shared_ptr<doz::graphics::g2d::TextureRegion> getPlayerRankTextureRegion(int32_t rank);

private:
    // An upgrade's token waiting for the connection, and the guest it was signed in for.
    template <typename Token>
    struct GuestUpgrade {
        Token token;
        int64_t guestUserId;
    };

    void createUpgradeAndLoginSection();
    std::shared_ptr<doz::scenes::scene2d::ui::TextButton> createChangeButton();
    void updateUserType(bool force);
    void setUserType(User::Type type, bool force);
    void retranslateUI();
    void refreshRank();
    bool isPasswordSectionVisible() const { return userType == User::Type::Plexa; }
    void setEventListeners();
    void addGlobalEventListeners();
    void removeGlobalEventListeners();
    bool canClick(const doz::scenes::scene2d::ui::TextButton* textButton,
                  const doz::scenes::scene2d::ui::ImageButton* imageButton);
    void logProviderEvent(const std::string& name, LoginMethod method);
    void startLoginFlow(LoginMethod method);
    void continueLoginFlow(LoginMethod method);
    void startUpgradeFlow(LoginMethod method);
    void continueUpgradeFlow(LoginMethod method);
    // Each starts the provider's sign-in for a login (the facade completes it) or an upgrade
    // (the board records it); a started sign-in discards an upgrade of that provider waiting.
    void startFacebookAction(ProviderAction action);
    void startSignInWithAppleAction(ProviderAction action);
    void startGoogleAction(ProviderAction action);
    // Each records a successful upgrade sign-in of its provider for the guest signed in: the
    // analytics event, the host's notice, the pending token, the game data dropped, the user data
    // announced and the connection reset to sign in again. Nothing for an account that is no guest.
    void upgradeWithFacebook(const nubo::core::wrappers::AbstractFacebookManager::AccessToken& accessToken);
    void upgradeWithApple(const std::string& identityToken, const std::string& userName);
    void upgradeWithGoogle(const std::string& userIdentifier, const std::string& userName);
    /// The analytics event and the host's notice of an upgrade sign-in; the guest's user id, or
    /// none (logged) when the current account is no guest.
    std::optional<int64_t> finishUpgradeSignIn(nubo::core::enums::TokenProvider provider);
    void reconnectForUpgrade();
    /// Runs `step` on the board after the flows' pause (0.35 s of frames), unless it has gone.
    void later(std::function<void(UserProfileWidget&)> step);
    std::weak_ptr<UserProfileWidget> weakBoard();
    void sendPendingUpgradeRequest();
    void handleUpgradeGuestUserResponse(const nubo::core::packets::GeneralResponse& response);

    std::shared_ptr<doz::scenes::scene2d::ui::Image> imgBoard, imgUserName, imgPasswordBar, imgPassword, imgPlayerRank;
    std::shared_ptr<doz::scenes::scene2d::ui::Label> lblUserName, lblPassword, lblPlayerRank, lblNoInternet, lblUpgrade,
        lblUpgradeDesc, lblLogin, lblLoginDesc;
    std::shared_ptr<doz::scenes::scene2d::ui::TextButton> btnChangeUserName, btnChangePassword, btnSupport,
        btnDeleteAccount;
    std::shared_ptr<doz::scenes::scene2d::ui::ImageButton> btnUpgradePlexa, btnUpgradeFacebook, btnUpgradeAppleID,
        btnUpgradeGoogle, btnLoginPlexa, btnLoginFacebook, btnLoginAppleID, btnLoginGoogle;
    int32_t playerRank = 0;
    User::Type userType = User::Type::Unknown;
    std::optional<GuestUpgrade<nubo::core::wrappers::AbstractFacebookManager::AccessToken>> facebookUpgradeAccessToken;
    std::optional<GuestUpgrade<std::string>> appleUpgradeToken;
    std::optional<GuestUpgrade<std::string>> googleUpgradeToken;
    std::vector<std::shared_ptr<nubo::core::common::PeriodicTask>> delayedSteps;
    std::shared_ptr<events::UserChangeListener> userChangeListener;
    std::shared_ptr<events::LanguageChangeListener> languageChangeListener;
    std::shared_ptr<events::UserDataChangeListener> userDataChangeListener;
    std::shared_ptr<events::PlatformGeneralResponseListener> platformGeneralResponseListener;
    std::shared_ptr<events::PlatformConnectionStateChangedListener> platformConnectionStateChangedListener;
};

}  // namespace brisora::ui::widgets::profile

template <>
struct doz::utils::EnumTraits<brisora::ui::widgets::profile::UserProfileWidget::LoginMethod> {
    static constexpr std::string_view typeName = "UserProfileWidget.LoginMethod";
    static constexpr std::array<std::string_view, 4> names{"PLEXA", "FACEBOOK", "APPLE", "GOOGLE"};
};

template <>
struct doz::utils::EnumTraits<brisora::ui::widgets::profile::UserProfileWidget::ProviderAction> {
    static constexpr std::string_view typeName = "UserProfileWidget.ProviderAction";
    static constexpr std::array<std::string_view, 2> names{"LOGIN", "UPGRADE"};
};
