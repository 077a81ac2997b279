/*
 * Lays image buttons and translated labels over one background picture to offer a guest the ways
 * to sign in. The constructor adds the picture first, then the buttons, then the labels, and
 * records which caption belongs to which button; layout later derives every position from a single
 * scale between popup and picture. isAvailable has to hold before construction, because three
 * textures are dereferenced without a check. Two of the sign-in buttons may stay null for the
 * popup's whole life, and the code that places or captions buttons allows for that.
 */
#include "brisora/ui/popups/LoginSuggestionPopup.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "brisora/global/Assets.h"
#include "brisora/global/Zindo.h"
#include "brisora/ui/Utility.h"
#include "brisora/ui/popups/detail/PopupStyles.h"
#include "brisora/ui/widgets/common/GuardedClickListener.h"
#include "doz/graphics/Texture.h"
#include "doz/graphics/g2d/TextureRegion.h"
#include "doz/scenes/scene2d/Touchable.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/ui/ImageButton.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/utils/Align.h"
#include "nubo/core/logger/Log.h"

namespace brisora::ui::popups {

bool LoginSuggestionPopup::isAvailable() {
    using global::Assets;
    // The Apple and Google pictures are not asked for, since a missing one merely leaves its
    // button out.
    return Assets::texLoginSuggestionPopup != nullptr && Assets::texBtnLoginWithFacebook != nullptr &&
           Assets::texBtnContinueAsGuest != nullptr;
}

LoginSuggestionPopup::LoginSuggestionPopup() {
    using global::Assets;
    using widgets::common::GuardedClickListener;
    imgBackground = doz::scenes::scene2d::ui::Image::create(
        std::make_shared<doz::graphics::g2d::TextureRegion>(*Assets::texLoginSuggestionPopup));
    addActor(imgBackground);
    // Both the picture and the host's support are needed; otherwise the button stays null and gets
    // neither a caption nor a place.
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
    // The guest button and the close button share one hook, so an override of onCancel cannot tell
    // which was pressed.
    GuardedClickListener::on(btnContinueAsGuest, [this] { onCancel(); });
    btnClose = Utility::createImageButton(Assets::texCloseCircle);
    addActor(btnClose);
    GuardedClickListener::on(btnClose, [this] { onCancel(); });
    // The words over the pictures; taps go through them to the buttons.
    const auto label = [this](const std::string& key, bool wrap) {
        auto made = doz::scenes::scene2d::ui::Label::create(global::Zindo::getText(key),
                                                            detail::whiteLabelStyle(Assets::font24));
        made->setAlignment(doz::utils::Align::center);
        made->setWrap(wrap);
        made->setTouchable(doz::scenes::scene2d::Touchable::disabled);
        addActor(made);
        return made;
    };
    lblMessage = label("UPGRADE_ACCOUNT_DESC", true);
    for (const auto& [button, key] : {std::pair{btnLoginWithApple, "LOGIN_WITH_APPLE"},
                                      std::pair{btnLoginWithGoogle, "LOGIN_WITH_GOOGLE"},
                                      std::pair{btnLoginWithFacebook, "LOGIN_WITH_FACEBOOK"},
                                      std::pair{btnContinueAsGuest, "CONTINUE_AS_GUEST"}}) {
        // The null test comes before label() runs, because label() adds its actor at once and
        // would leave loose words on the popup for an absent button.
        if (button != nullptr) captions.emplace_back(button, label(key, false));
    }
}

std::shared_ptr<doz::scenes::scene2d::ui::Label> LoginSuggestionPopup::getCaption(
    const doz::scenes::scene2d::ui::ImageButton& button) const {
    // There are at most four entries, so a plain search will do. The close button is never entered
    // and therefore yields null.
    for (const auto& [captioned, caption] : captions) {
        if (captioned.get() == &button) return caption;
    }
    return nullptr;
}

float LoginSuggestionPopup::getPrefWidth() {
    // A picture 920 pixels wide gives a preferred width of 460, at which layout arrives at a scale
    // of 0.5.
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
    // The smaller ratio keeps the whole picture inside the popup and undistorted: a 920 by 1200
    // picture in a 460 by 500 popup gives min(0.5, 0.417), so it is drawn about 383 wide. The
    // floor of 0.1 keeps sizes above zero when layout runs while the popup has no size yet.
    const float s = std::max(0.1f, std::min(width / pictureWidth, height / pictureHeight));
    imgBackground->setBounds(width / 2 - pictureWidth * s / 2, height / 2 - pictureHeight * s / 2, pictureWidth * s,
                             pictureHeight * s);
    // Centres a button across the popup; y is in picture pixels, counted up from the popup's
    // bottom edge.
    const auto place = [&](const std::shared_ptr<doz::scenes::scene2d::ui::ImageButton>& button,
                           const doz::graphics::Texture& texture, float y) {
        if (button == nullptr) return;
        const float w = static_cast<float>(texture.getWidth());
        const float h = static_cast<float>(texture.getHeight());
        Utility::setImageButtonSize(*button, w * s, h * s);
        button->setPosition(width / 2 - w * s / 2, y * s);
    };
    // The test is needed out here as well as inside place, since the argument dereferences the
    // texture before place can look at the button. Rows are 212 apart: Apple stands at 724 above
    // Google at 512, or moves down to 512 when Google is absent, which leaves no gap above the 300
    // row.
    if (btnLoginWithApple != nullptr) {
        place(btnLoginWithApple, *Assets::texBtnLoginWithApple, btnLoginWithGoogle != nullptr ? 724.0f : 512.0f);
    }
    if (btnLoginWithGoogle != nullptr) place(btnLoginWithGoogle, *Assets::texBtnLoginWithGoogle, 512);
    place(btnLoginWithFacebook, *Assets::texBtnLoginWithFacebook, 300);
    place(btnContinueAsGuest, *Assets::texBtnContinueAsGuest, 40);
    // The close button keeps its own preferred size; only its position follows the scale.
    btnClose->setSize(btnClose->getPrefWidth(), btnClose->getPrefHeight());
    btnClose->setPosition(width - 110 * s, height - 115 * s);
    // The message between the header (180 picture pixels) and the top button (400 under the
    // top), 60 in from the sides, smaller when it would not fit; each caption right of its button's icon (which takes about
    // 1.05 of the button's height), a quarter height clear of the right end; shrunk to fit.
    const float top = height / 2 + pictureHeight * s / 2;
    // Bounds start at the lower edge, so 380 down with a height of 190 covers 190 to 380 picture
    // pixels below the top.
    lblMessage->setBounds(width / 2 - (pictureWidth / 2 - 60) * s, top - 380 * s, (pictureWidth - 120) * s, 190 * s);
    Utility::fitWrappedText(*lblMessage, 0.6f);
    // One size for all the captions: the smallest that any of them needs.
    std::vector<std::shared_ptr<doz::scenes::scene2d::ui::Label>> shown;
    for (const auto& [button, caption] : captions) {
        // For a button 500 wide and 100 high the caption starts 105 in and is 370 wide, so it ends
        // at 475, 25 short of the right end.
        const float h = button->getHeight();
        caption->setBounds(button->getX() + h * 1.05f, button->getY() + h * 0.2f,
                           button->getWidth() - h * 1.3f, h * 0.6f);
        Utility::fitText(caption.get(), std::nullopt, 1.0f);
        shown.push_back(caption);
    }
    // Runs after the loop, once each caption has been fitted to its own button.
    Utility::setLowestFontScale(shown);
}

}  // namespace brisora::ui::popups
