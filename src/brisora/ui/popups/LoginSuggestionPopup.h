#pragma once

#include <memory>

#include "brisora/ui/popups/ZindoPopup.h"

namespace doz::scenes::scene2d::ui {
class Image;
class ImageButton;
}  // namespace doz::scenes::scene2d::ui

namespace brisora::ui::popups {

/// Invites a guest to sign in: one picture with big image buttons (Apple and Google where the
/// host offers them, the social network, continue as guest) and a round close button. Drawn at
/// twice the design size: positions are picture pixels, halved at the preferred size. Each hook
/// closes the popup unless overridden.
class LoginSuggestionPopup : public ZindoPopup {
public:
    /// Whether the background, social-network and guest pictures are loaded.
    static bool isAvailable();

    LoginSuggestionPopup();

    virtual void onLoginWithFacebook() { close(); }
    virtual void onLoginWithApple() { close(); }
    virtual void onLoginWithGoogle() { close(); }
    virtual void onCancel() { close(); }

    /// Null where the host does not offer the sign-in.
    const std::shared_ptr<doz::scenes::scene2d::ui::ImageButton>& getAppleButton() const { return btnLoginWithApple; }
    const std::shared_ptr<doz::scenes::scene2d::ui::ImageButton>& getGoogleButton() const { return btnLoginWithGoogle; }
    const std::shared_ptr<doz::scenes::scene2d::ui::ImageButton>& getFacebookButton() const {
        return btnLoginWithFacebook;
    }
    const std::shared_ptr<doz::scenes::scene2d::ui::ImageButton>& getGuestButton() const { return btnContinueAsGuest; }
    const std::shared_ptr<doz::scenes::scene2d::ui::ImageButton>& getCloseButton() const { return btnClose; }

    bool canTapOutsideToClose() override { return false; }
    /// Half the background picture's size.
    float getPrefWidth() override;
    float getPrefHeight() override;
    void layout() override;

private:
    std::shared_ptr<doz::scenes::scene2d::ui::Image> imgBackground;
    std::shared_ptr<doz::scenes::scene2d::ui::ImageButton> btnLoginWithApple;
    std::shared_ptr<doz::scenes::scene2d::ui::ImageButton> btnLoginWithGoogle;
    std::shared_ptr<doz::scenes::scene2d::ui::ImageButton> btnLoginWithFacebook;
    std::shared_ptr<doz::scenes::scene2d::ui::ImageButton> btnContinueAsGuest;
    std::shared_ptr<doz::scenes::scene2d::ui::ImageButton> btnClose;
};

}  // namespace brisora::ui::popups
