#include "brisora/ui/popups/LoginSuggestionPopup.h"

#include <algorithm>

#include "brisora/global/Assets.h"
#include "brisora/global/Zindo.h"
#include "brisora/ui/Utility.h"
#include "brisora/ui/widgets/common/GuardedClickListener.h"
#include "doz/graphics/Texture.h"
#include "doz/graphics/g2d/TextureRegion.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/ui/ImageButton.h"
#include "nubo/core/logger/Log.h"

namespace brisora::ui::popups {

bool LoginSuggestionPopup::isAvailable() {
    using global::Assets;
    return Assets::texLoginSuggestionPopup != nullptr && Assets::texBtnLoginWithFacebook != nullptr &&
           Assets::texBtnContinueAsGuest != nullptr;
}

LoginSuggestionPopup::LoginSuggestionPopup() {
    using global::Assets;
    using widgets::common::GuardedClickListener;
    imgBackground = doz::scenes::scene2d::ui::Image::create(
        std::make_shared<doz::graphics::g2d::TextureRegion>(*Assets::texLoginSuggestionPopup));
    addActor(imgBackground);
    if (Assets::texBtnLoginWithApple != nullptr && global::Zindo::isAppleSignInAvailable()) {
        btnLoginWithApple = Utility::createImageButton(*Assets::texBtnLoginWithApple);
        addActor(btnLoginWithApple);
        GuardedClickListener::on(btnLoginWithApple, [this] { onLoginWithApple(); });
    }
    if (Assets::texBtnLoginWithGoogle != nullptr && global::Zindo::isGoogleSignInAvailable()) {
        btnLoginWithGoogle = Utility::createImageButton(*Assets::texBtnLoginWithGoogle);
        addActor(btnLoginWithGoogle);
        GuardedClickListener::on(btnLoginWithGoogle, [this] { onLoginWithGoogle(); });
    }
    btnLoginWithFacebook = Utility::createImageButton(*Assets::texBtnLoginWithFacebook);
    addActor(btnLoginWithFacebook);
    GuardedClickListener::on(btnLoginWithFacebook, [this] { onLoginWithFacebook(); });
    btnContinueAsGuest = Utility::createImageButton(*Assets::texBtnContinueAsGuest);
    addActor(btnContinueAsGuest);
    GuardedClickListener::on(btnContinueAsGuest, [this] { onCancel(); });
    btnClose = Utility::createImageButton(Assets::texCloseCircle);
    addActor(btnClose);
    GuardedClickListener::on(btnClose, [this] { onCancel(); });
}

float LoginSuggestionPopup::getPrefWidth() {
    return static_cast<float>(global::Assets::texLoginSuggestionPopup->getWidth()) / 2;
}

float LoginSuggestionPopup::getPrefHeight() {
    return static_cast<float>(global::Assets::texLoginSuggestionPopup->getHeight()) / 2;
}

void LoginSuggestionPopup::layout() {
    ZindoPopup::layout();
    nubo::core::logger::Log::v("Layout");
    using global::Assets;
    const float width = getWidth();
    const float height = getHeight();
    const float pictureWidth = static_cast<float>(Assets::texLoginSuggestionPopup->getWidth());
    const float pictureHeight = static_cast<float>(Assets::texLoginSuggestionPopup->getHeight());
    const float s = std::max(0.1f, std::min(width / pictureWidth, height / pictureHeight));
    imgBackground->setBounds(width / 2 - pictureWidth * s / 2, height / 2 - pictureHeight * s / 2, pictureWidth * s,
                             pictureHeight * s);
    const auto place = [&](const std::shared_ptr<doz::scenes::scene2d::ui::ImageButton>& button,
                           const doz::graphics::Texture& texture, float y) {
        if (button == nullptr) return;
        const float w = static_cast<float>(texture.getWidth());
        const float h = static_cast<float>(texture.getHeight());
        Utility::setImageButtonSize(*button, w * s, h * s);
        button->setPosition(width / 2 - w * s / 2, y * s);
    };
    if (btnLoginWithApple != nullptr) {
        place(btnLoginWithApple, *Assets::texBtnLoginWithApple, btnLoginWithGoogle != nullptr ? 724.0f : 512.0f);
    }
    if (btnLoginWithGoogle != nullptr) place(btnLoginWithGoogle, *Assets::texBtnLoginWithGoogle, 512);
    place(btnLoginWithFacebook, *Assets::texBtnLoginWithFacebook, 300);
    place(btnContinueAsGuest, *Assets::texBtnContinueAsGuest, 40);
    btnClose->setSize(btnClose->getPrefWidth(), btnClose->getPrefHeight());
    btnClose->setPosition(width - 110 * s, height - 115 * s);
}

}  // namespace brisora::ui::popups
