/*
 * Shows one picture per connection level inside an image button. The button's style and this
 * widget share one drawable, so setQuality() changes the picture by swapping the region in that
 * drawable, and the preferred size follows the region now shown. Taps pass the guarded listener
 * before they reach onClick().
 */
#include "brisora/ui/widgets/common/ConnectionQualityButton.h"

#include "brisora/global/Assets.h"
#include "brisora/ui/Utility.h"
#include "brisora/ui/widgets/common/GuardedClickListener.h"
#include "doz/graphics/g2d/TextureRegion.h"
#include "doz/scenes/scene2d/ui/ImageButton.h"
#include "doz/scenes/scene2d/utils/TextureRegionDrawable.h"
#include "doz/utils/Enums.h"
#include "nubo/core/logger/Log.h"

namespace brisora::ui::widgets::common {

ConnectionQualityButton::ConnectionQualityButton() {
    using doz::scenes::scene2d::ui::ImageButton;
    icon = std::make_shared<doz::scenes::scene2d::utils::TextureRegionDrawable>(global::Assets::texConnQuality.at(0));
    auto style = std::make_shared<ImageButton::ImageButtonStyle>();
    style->imageUp = icon;
    button = ImageButton::create(style);
    // onClick() is looked up at tap time, so a subclass's override runs although the listener is
    // attached here.
    GuardedClickListener::on(button, [this] { onClick(); });
    addActor(button);
    pack();
}

void ConnectionQualityButton::setQuality(ConnectionQuality newQuality) {
    if (newQuality == quality) return;
    quality = newQuality;
    const auto index = static_cast<size_t>(doz::utils::enumId(newQuality));
    // An id past the end of the table keeps the old picture, though the new level is already
    // stored.
    if (index < global::Assets::texConnQuality.size()) icon->setRegion(global::Assets::texConnQuality[index]);
}

float ConnectionQualityButton::getPrefWidth() { return static_cast<float>(icon->getRegion()->getRegionWidth()); }
float ConnectionQualityButton::getPrefHeight() { return static_cast<float>(icon->getRegion()->getRegionHeight()); }

void ConnectionQualityButton::layout() {
    WidgetGroup::layout();
    nubo::core::logger::Log::v("Layout");
    button->setPosition(0, 0);
    Utility::setImageButtonSize(*button, getWidth(), getHeight());
}

}  // namespace brisora::ui::widgets::common
