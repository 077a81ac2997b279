// The sign-in suggestion: which buttons a host without Apple or Google sign-in gets, where they
// stand at the preferred size, and that only its buttons close it.

#include <gtest/gtest.h>

#include <memory>

#include "brisora/global/Assets.h"
#include "brisora/packaged/popups/PopupBed.h"
#include "brisora/ui/popups/LoginSuggestionPopup.h"
#include "doz/graphics/Texture.h"
#include "doz/scenes/scene2d/ui/ImageButton.h"

namespace brisora {
namespace {

using ui::popups::LoginSuggestionPopup;
using ui::popups::ZindoPopup;

class ChosenSignIn : public LoginSuggestionPopup {
public:
    void onLoginWithFacebook() override { ++social; }
    void onCancel() override {
        ++cancels;
        LoginSuggestionPopup::onCancel();
    }
    int social = 0;
    int cancels = 0;
};

TEST(LoginSuggestionPopupTest, WithoutAppleOrGoogleOnlyTheSocialGuestAndCloseButtonsAppear) {
    testsupport::PopupBed bed;
    ASSERT_TRUE(bed.ready());
    ASSERT_TRUE(LoginSuggestionPopup::isAvailable());
    auto popup = ZindoPopup::create<ChosenSignIn>();
    EXPECT_EQ(popup->getAppleButton(), nullptr);
    EXPECT_EQ(popup->getGoogleButton(), nullptr);
    EXPECT_FLOAT_EQ(popup->getWidth(), static_cast<float>(global::Assets::texLoginSuggestionPopup->getWidth()) / 2);
    EXPECT_FLOAT_EQ(popup->getFacebookButton()->getY(), 150) << "300 picture pixels at half size";
    EXPECT_FLOAT_EQ(popup->getGuestButton()->getY(), 20);
    EXPECT_FALSE(popup->canTapOutsideToClose());
    bed.place(popup);
    bed.screenshot("login-suggestion");

    bed.tap(*popup->getFacebookButton());
    EXPECT_EQ(popup->social, 1);
    bed.settle();
    bed.tap(*popup->getGuestButton());
    EXPECT_EQ(popup->cancels, 1);
    EXPECT_TRUE(popup->isClosed());

    const auto picture = global::Assets::texBtnContinueAsGuest;
    global::Assets::texBtnContinueAsGuest = nullptr;
    EXPECT_FALSE(LoginSuggestionPopup::isAvailable());
    global::Assets::texBtnContinueAsGuest = picture;
}

}  // namespace
}  // namespace brisora
