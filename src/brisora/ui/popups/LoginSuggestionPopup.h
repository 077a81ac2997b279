#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "brisora/ui/popups/ZindoPopup.h"

namespace doz::scenes::scene2d::ui {
class Image;
class ImageButton;
class Label;
}  // namespace doz::scenes::scene2d::ui

namespace brisora::ui::popups {

/// Invites a guest to sign in: one picture with big image buttons (Apple and Google where the
/// host offers them, the social network, continue as guest) and a round close button. Drawn at
/// twice the design size: positions are picture pixels, halved at the preferred size. The
/// pictures carry no words: the message under the header and each button's caption (right of the
/// button's icon) are labels in the player's language. Each hook closes the popup unless
/// overridden.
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
    const std::shared_ptr<doz::scenes::scene2d::ui::Label>& getMessageLabel() const { return lblMessage; }
    /// The caption over a button of this popup; null for another actor.
    std::shared_ptr<doz::scenes::scene2d::ui::Label> getCaption(const doz::scenes::scene2d::ui::ImageButton& button) const;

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
    std::shared_ptr<doz::scenes::scene2d::ui::Label> lblMessage;
    /// Each sign-in and guest button with its caption.
    std::vector<std::pair<std::shared_ptr<doz::scenes::scene2d::ui::ImageButton>,
                          std::shared_ptr<doz::scenes::scene2d::ui::Label>>>
        captions;
};

}  // namespace brisora::ui::popups
