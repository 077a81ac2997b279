/*
 * Shows a roll button in a seat's colour with a picture of the rolls left on top. The constructor
 * prepares one style per seat, and setPlayerIndex() merely switches between them. setRollsLeft()
 * swaps the picture, while layout() alone decides sizes and positions. Both setters check their
 * number first, since it is used as an index, and leave the state as it was when it is out of
 * range.
 */
#include "brisora/ui/widgets/game/RollButton.h"

#include <string>

#include "brisora/global/Assets.h"
#include "brisora/ui/Utility.h"
#include "doz/scenes/scene2d/Touchable.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/utils/ClickListener.h"
#include "doz/scenes/scene2d/utils/TextureRegionDrawable.h"
#include "nubo/core/logger/Log.h"

namespace brisora::ui::widgets::game {

RollButton::RollButton() {
    for (const auto& region : global::Assets::texRollButton) {
        auto drawable = std::make_shared<doz::scenes::scene2d::utils::TextureRegionDrawable>(region);
        auto style = std::make_shared<ImageButton::ImageButtonStyle>();
        style->imageUp = drawable;
        style->imageOver = drawable->tint(Utility::TINT_COLOR_OVER);
        style->imageDown = drawable->tint(Utility::TINT_COLOR_DOWN);
        style->imageDisabled = drawable->tint(Utility::TINT_COLOR_DISABLED);
        buttonStyles.push_back(std::move(style));
    }
    // Style 0 and picture 3 must agree with the initial playerIndex and rollsLeft.
    // setPlayerIndex(0) returns early on a new button, so it would not correct a different
    // starting style.
    button = ImageButton::create(buttonStyles.at(0));
    button->setDisabled(true);
    addActor(button);
    numRollsImage = Image::create(global::Assets::texRollsLeft.at(3));
    // Lets taps on the picture through to the button beneath, which holds the listeners.
    numRollsImage->setTouchable(doz::scenes::scene2d::Touchable::disabled);
    addActor(numRollsImage);
}

void RollButton::setRollsLeft(int32_t rollsLeft, bool canUseJoker) {
    if (rollsLeft < 0 || rollsLeft >= static_cast<int32_t>(buttonStyles.size())) {
        nubo::core::logger::Log::e("Invalid number of rolls left: " + std::to_string(rollsLeft));
        return;
    }
    // Only logged: (2, true) stores both values and shows the joker picture.
    if (canUseJoker && rollsLeft != 0) {
        nubo::core::logger::Log::e("Inconsistent values. Rolls left: " + std::to_string(rollsLeft) +
                                   ". CanUseJoker: Yes");
    }
    this->rollsLeft = rollsLeft;
    this->canUseJoker = canUseJoker;
    // The joker takes precedence over the count. Otherwise texRollsLeft needs a picture for each
    // count that passes the check above.
    const auto& region = canUseJoker ? global::Assets::texRollsLeftJoker
                                     : global::Assets::texRollsLeft.at(static_cast<size_t>(rollsLeft));
    // Reuses the image's drawable when it is of the expected type; the cast yields null for
    // another type or none, and a new drawable is set instead.
    if (auto drawable =
            std::dynamic_pointer_cast<doz::scenes::scene2d::utils::TextureRegionDrawable>(numRollsImage->getDrawable())) {
        drawable->setRegion(region);
    } else {
        numRollsImage->setDrawable(std::make_shared<doz::scenes::scene2d::utils::TextureRegionDrawable>(region));
    }
}

void RollButton::setPlayerIndex(int32_t index) {
    if (index < 0 || index >= static_cast<int32_t>(buttonStyles.size())) {
        nubo::core::logger::Log::e("Invalid player index: " + std::to_string(index));
        return;
    }
    if (index == playerIndex) return;
    playerIndex = index;
    button->setStyle(buttonStyles[static_cast<size_t>(index)]);
}

void RollButton::addClickListener(std::shared_ptr<doz::scenes::scene2d::utils::ClickListener> listener) {
    button->addListener(std::move(listener));
}

void RollButton::setDisabled(bool disabled) {
    // Repeated calls with the same state end here, so the log shows only real changes.
    if (button->isDisabled() == disabled) return;
    button->setDisabled(disabled);
    nubo::core::logger::Log::d(std::string("RollButton. Disabled: ") + (disabled ? "true" : "false"));
}

bool RollButton::isDisabled() const { return button->isDisabled(); }

void RollButton::layout() {
    WidgetGroup::layout();
    nubo::core::logger::Log::v("Layout");
    const float width = getWidth();
    const float height = getHeight();
    Utility::setImageButtonSize(*button, width, height);
    button->setPosition(0, 0);
    const float imageWidth = 0.6f * width;
    const float imageHeight = 0.6f * height;
    // The factor 0.45 instead of 0.5 lifts the picture a little above the centre. At 130 by 130 it
    // is 78 square and starts at y = 65 - 35.1 = 29.9, where centring would give 26.
    numRollsImage->setBounds(width / 2 - imageWidth / 2, height / 2 - 0.45f * imageHeight, imageWidth, imageHeight);
}

}  // namespace brisora::ui::widgets::game
