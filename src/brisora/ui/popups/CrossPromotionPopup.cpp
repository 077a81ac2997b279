/*
 * Shows a promotional picture with a close button and opens the promoted address after a tap on
 * the picture. The tap hands a delayed task to the shared task manager and closes the popup at
 * once, so the task works from global state and not from the popup. Positions are given in pixels
 * of the picture and scaled to the popup's current size.
 */
#include "brisora/ui/popups/CrossPromotionPopup.h"

#include <algorithm>

#include "brisora/global/Assets.h"
#include "brisora/global/Zindo.h"
#include "brisora/ui/InputGuard.h"
#include "brisora/ui/Utility.h"
#include "brisora/ui/widgets/common/GuardedClickListener.h"
#include "doz/Doz.h"
#include "doz/Net.h"
#include "doz/graphics/Texture.h"
#include "doz/graphics/g2d/TextureRegion.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/ui/ImageButton.h"
#include "doz/scenes/scene2d/utils/ClickListener.h"
#include "nubo/core/PlatformHelper.h"
#include "nubo/core/common/PeriodicTask.h"
#include "nubo/core/common/PeriodicTaskManager.h"
#include "nubo/core/logger/Log.h"

namespace brisora::ui::popups {

namespace crosspromotiondetail {
/// A tap on the picture, debounced only; the popup owns the picture that holds this.
class PictureTapListener : public doz::scenes::scene2d::utils::ClickListener {
public:
    // Keeps a plain pointer: a shared one would form a cycle, as the popup owns the picture and
    // the picture owns this listener.
    explicit PictureTapListener(CrossPromotionPopup* popup) : popup(popup) {}
    void clicked(doz::scenes::scene2d::InputEvent&, float, float) override {
        if (InputGuard::canAcceptUserInput()) popup->onClick();
    }

private:
    CrossPromotionPopup* popup;
};
}  // namespace crosspromotiondetail

// The size comes from the texture, so the popup texture must be loaded before this runs.
CrossPromotionPopup::CrossPromotionPopup()
    : prefWidth(static_cast<float>(global::Assets::texCrossPromotionPopup->getWidth())),
      prefHeight(static_cast<float>(global::Assets::texCrossPromotionPopup->getHeight())) {
    imgBackground = doz::scenes::scene2d::ui::Image::create(
        std::make_shared<doz::graphics::g2d::TextureRegion>(*global::Assets::texCrossPromotionPopup));
    imgBackground->addListener(std::make_shared<crosspromotiondetail::PictureTapListener>(this));
    addActor(imgBackground);
    btnCloseX = Utility::createImageButton(*global::Assets::texCrossPromotionButtonX);
    // Added after the background, so it is drawn on top and gets the taps on its own area.
    addActor(btnCloseX);
    widgets::common::GuardedClickListener::on(btnCloseX, [this] { onCancel(); });
    setSize(prefWidth / 2, prefHeight / 2);
}

// Uses half of what getPrefWidth() and getPrefHeight() report: a picture of 800 by 600 gives a
// popup of 400 by 300. Calling validate() lays the children out at once.
void CrossPromotionPopup::pack() {
    setSize(prefWidth / 2, prefHeight / 2);
    validate();
}

// Without a task manager nothing is opened, but the popup still closes.
void CrossPromotionPopup::onClick() {
    if (auto* tasks = global::Zindo::getPeriodicTaskManager()) {
        // The task captures nothing, since the popup may be gone by the time it runs. The address
        // is looked up then too, and a missing or empty one opens nothing.
        tasks->add(std::make_shared<nubo::core::common::PeriodicTask>(
            [] {
                if (auto helper = global::Zindo::getPlatformHelper()) helper->logEvent("click_cross_promo_popup");
                const auto uri = global::Zindo::getCrossPromotionUri();
                if (uri && !uri->empty() && doz::Doz::net != nullptr) doz::Doz::net->openURI(*uri);
            },
            0.5f));
    }
    close();
}

void CrossPromotionPopup::layout() {
    ZindoPopup::layout();
    nubo::core::logger::Log::v("Layout");
    const float width = getWidth();
    const float height = getHeight();
    const float sx = width / prefWidth;
    const float sy = height / prefHeight;
    imgBackground->setBounds(0, 0, width, height);
    // The smaller factor keeps the button's proportions if the popup is stretched unevenly. At the
    // packed size both factors are 0.5, so the button is drawn at 0.75 of its texture.
    const float scale = 1.5f * std::min(sx, sy);
    const float closeWidth = static_cast<float>(global::Assets::texCrossPromotionButtonX->getWidth()) * scale;
    const float closeHeight = static_cast<float>(global::Assets::texCrossPromotionButtonX->getHeight()) * scale;
    Utility::setImageButtonSize(*btnCloseX, closeWidth, closeHeight);
    // Puts the button's centre 50 picture pixels from the right edge and 45 from the top. In a 400
    // by 300 popup at factor 0.5 that is x 375, y 277.5; a button 30 wide then starts at x 360.
    btnCloseX->setPosition(width - 50 * sx - closeWidth / 2, height - 45 * sy - closeHeight / 2);
}

}  // namespace brisora::ui::popups
