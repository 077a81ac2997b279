/*
 * Shows a picture beside a wrapped explanation in a popup stripped of its usual parts. The inner
 * widget fixes its width, derives the text width from the picture and takes its height from the
 * taller of the two. The popup passes that size on as its own.
 */
#include "brisora/ui/popups/CombinationHintPopup.h"

#include <algorithm>

#include "brisora/global/Assets.h"
#include "brisora/global/Zindo.h"
#include "doz/graphics/Color.h"
#include "doz/scenes/scene2d/Touchable.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/utils/Align.h"
#include "nubo/core/logger/Log.h"

namespace brisora::ui::popups {

CombinationHintPopup::CentralWidget::CentralWidget() {
    using doz::scenes::scene2d::Touchable;
    using doz::scenes::scene2d::ui::Label;
    image = doz::scenes::scene2d::ui::Image::create(global::Assets::texHintCombinationHint);
    image->setSize(image->getPrefWidth() * imageScale, image->getPrefHeight() * imageScale);
    image->setTouchable(Touchable::disabled);
    addActor(image);
    label = Label::create(global::Zindo::getText("HINT_COMBINATION_HINT"),
                          std::make_shared<Label::LabelStyle>(global::Assets::font24, doz::graphics::Color::WHITE));
    label->setAlignment(doz::utils::Align::left);
    label->setWrap(true);
    label->setTouchable(Touchable::disabled);
    // The 45 is the left margin of 15, the spacing of 15 and 15 left free on the right. A picture
    // 180 wide gives the text 566.82 - 180 - 45 = 341.82.
    label->setWidth(getPrefWidth() - image->getWidth() - 45);
    // Taken after the width is set, because the height of wrapped text depends on it.
    label->setHeight(label->getPrefHeight());
    addActor(label);
}

float CombinationHintPopup::CentralWidget::getPrefHeight() {
    return std::max(image->getHeight(), label->getHeight()) + 20;
}

// Centres both vertically. At height 140, a picture 90 high sits at y 25 and a text 120 high at y
// 10.
void CombinationHintPopup::CentralWidget::layout() {
    WidgetGroup::layout();
    nubo::core::logger::Log::v("Layout");
    const float height = getHeight();
    image->setPosition(15, height / 2 - image->getHeight() / 2);
    label->setPosition(image->getRight() + spacing, height / 2 - label->getHeight() / 2);
}

CombinationHintPopup::CombinationHintPopup() : PlexaPopup(PopupStyle::Black, CancelStyle::Red) {
    hintWidget = std::make_shared<CentralWidget>();
    setCentralWidget(hintWidget);
    setShowTitle(false);
    setShowIcon(false);
    setShowAcceptButton(false);
    setShowCancelButton(false);
    setShowCloseXButton(false);
    // Without padding the frame matches the central widget, whose size the popup reports as its
    // own.
    setCentralWidgetPadding(0, 0, 0, 0);
}

// Answers 0 as long as the central widget has not been created.
float CombinationHintPopup::getPrefWidth() { return hintWidget != nullptr ? hintWidget->getPrefWidth() : 0.0f; }
float CombinationHintPopup::getPrefHeight() { return hintWidget != nullptr ? hintWidget->getPrefHeight() : 0.0f; }

}  // namespace brisora::ui::popups
