/*
 * Draws a framed box with a title strip on top and a separator below it, and fits a list it does
 * not own into the space that remains. The list is held weakly and locked at each use, so the box
 * works without one when none was set or it has gone. The list is placed in the coordinates of the
 * box's parent, so both need the same parent.
 */
#include "brisora/ui/widgets/game/ChatSuggestionsBoxWidget.h"

#include <algorithm>
#include <vector>

#include "brisora/global/Assets.h"
#include "brisora/global/Zindo.h"
#include "brisora/ui/Utility.h"
#include "brisora/ui/widgets/game/ChatSuggestionsWidget.h"
#include "doz/graphics/Color.h"
#include "doz/graphics/g2d/NinePatch.h"
#include "doz/scenes/scene2d/Touchable.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/utils/Align.h"

namespace brisora::ui::widgets::game {

ChatSuggestionsBoxWidget::ChatSuggestionsBoxWidget() {
    imgBackground = doz::scenes::scene2d::ui::Image::create(
        std::make_shared<doz::graphics::g2d::NinePatch>(*global::Assets::texSemiTransparentRect, 16, 16, 16, 16));
    addActor(imgBackground);
    imgSeparator = doz::scenes::scene2d::ui::Image::create(global::Assets::texWhiteDot);
    addActor(imgSeparator);
    lblTitle = doz::scenes::scene2d::ui::Label::create(
        "", std::make_shared<doz::scenes::scene2d::ui::Label::LabelStyle>(global::Assets::font38,
                                                                           doz::graphics::Color::WHITE));
    lblTitle->setAlignment(doz::utils::Align::center);
    lblTitle->setTouchable(doz::scenes::scene2d::Touchable::disabled);
    addActor(lblTitle);
    retranslateUI();
}

void ChatSuggestionsBoxWidget::setChatSuggestionsWidget(const std::shared_ptr<ChatSuggestionsWidget>& list) {
    chatSuggestionsWidgetRef = list;
    // The new list gets its bounds only in layout(), so one is requested here.
    invalidate();
}

void ChatSuggestionsBoxWidget::retranslateUI() {
    lblTitle->setText(global::Zindo::getText("CHAT_PREDEFINED_MESSAGES"));
}

float ChatSuggestionsBoxWidget::getPrefWidth() {
    float width = 300;
    if (auto list = chatSuggestionsWidgetRef.lock()) width = std::max(300.0f, list->getPrefWidth());
    // layout() may have shrunk the title. Measuring at scale 1 keeps an earlier, narrower layout
    // from lowering the preferred width.
    lblTitle->setFontScale(1);
    return std::max(width, lblTitle->getPrefWidth() + 2 * TITLE_OFFSET_X);
}

void ChatSuggestionsBoxWidget::layout() {
    WidgetGroup::layout();
    const float w = getWidth();
    const float h = getHeight();
    imgBackground->setBounds(0, 0, w, h);
    // The strip is measured from the top down. A title 40 high gives an area of 60; in a box 500
    // high the title starts at 440, the separator at 436, and the list gets the 436 below.
    const float titleArea = lblTitle->getPrefHeight() + 2 * TITLE_OFFSET_Y;
    lblTitle->setBounds(TITLE_OFFSET_X, h - titleArea, w - 2 * TITLE_OFFSET_X, titleArea);
    Utility::adjustFontScale(std::vector<std::shared_ptr<doz::scenes::scene2d::ui::Label>>{lblTitle}, lblTitle->getWidth());
    imgSeparator->setBounds(2, h - titleArea - 4, w - 4, 4);
    if (auto list = chatSuggestionsWidgetRef.lock()) {
        // The box's own position is added because the list is not its child; the actors above are,
        // and count from 0.
        list->setBounds(getX(), getY(), w, imgSeparator->getY());
    }
}

}  // namespace brisora::ui::widgets::game
