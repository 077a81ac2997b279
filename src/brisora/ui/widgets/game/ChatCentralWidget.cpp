/*
 * Stacks chat balloons and their sender names in a pane inside a vertical scroll pane. A new
 * message passes from the list to the pane, which creates both actors, trims the oldest and
 * recomputes its height; the list then scrolls to the end. Balloons and labels sit in two parallel
 * vectors, where the same index must mean the same message. Widths have to be settled before
 * heights are asked for, because a balloon's height depends on how its text wraps.
 */
#include "brisora/ui/widgets/game/ChatCentralWidget.h"

#include <algorithm>

#include "brisora/Player.h"
#include "brisora/enums/PlayerType.h"
#include "brisora/global/Assets.h"
#include "brisora/ui/widgets/game/ChatMessageWidget.h"
#include "doz/graphics/Color.h"
#include "doz/scenes/scene2d/Touchable.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/ui/ScrollPane.h"
#include "doz/utils/Align.h"
#include "nubo/core/logger/Log.h"

namespace brisora::ui::widgets::game {

// ---- The pane.

void ChatCentralWidget::Pane::addMessage(const Player& player, int32_t index, const std::string& message) {
    auto balloon = std::make_shared<ChatMessageWidget>(player, index, message);
    auto name = doz::scenes::scene2d::ui::Label::create(
        player.name, std::make_shared<doz::scenes::scene2d::ui::Label::LabelStyle>(global::Assets::font24,
                                                                                  doz::graphics::Color::WHITE));
    name->setAlignment(doz::utils::Align::center);
    name->setTouchable(doz::scenes::scene2d::Touchable::disabled);
    name->setEllipsis(true);
    labels.push_back(name);
    addActor(name);
    widgets.push_back(balloon);
    addActor(balloon);
    // Both vectors lose their front entry together, which keeps the indices paired. The 101st
    // message makes the loop run once and drops the oldest.
    while (static_cast<int32_t>(widgets.size()) > MAX_MESSAGES) {
        widgets.front()->remove();
        labels.front()->remove();
        widgets.erase(widgets.begin());
        labels.erase(labels.begin());
    }
    computePrefHeight();
}

void ChatCentralWidget::Pane::retranslateUI() {
    for (const auto& balloon : widgets) balloon->retranslateUI();
    // Another language can wrap differently, so the balloons' widths and the total height are
    // worked out again.
    computePrefHeight();
}

void ChatCentralWidget::Pane::setWidth(float width) {
    WidgetGroup::setWidth(width);
    computePrefHeight();
}

float ChatCentralWidget::Pane::getPrefWidth() {
    auto* parent = getParent();
    return parent != nullptr ? parent->getWidth() : 0;
}

void ChatCentralWidget::Pane::updateWidths() {
    // Caps balloons and names at 82 percent of the pane. In a pane 500 wide the cap is 410: a
    // balloon preferring 600 gets 410 and wraps, one preferring 200 keeps 200.
    const float maxWidth = getWidth() * 0.82f;
    for (size_t i = 0; i < widgets.size(); ++i) {
        widgets[i]->setWidth(std::min(widgets[i]->getPrefWidth(), maxWidth));
        labels[i]->setWidth(std::min(labels[i]->getPrefWidth(), maxWidth));
    }
}

void ChatCentralWidget::Pane::computePrefHeight() {
    updateWidths();
    float height = OFFSET_TOP + OFFSET_BOTTOM;
    for (size_t i = 0; i < widgets.size(); ++i) height += widgets[i]->getPrefHeight() + labels[i]->getPrefHeight();
    // Gaps lie only between messages, so three messages add 32. The test also keeps the unsigned
    // size() - 1 from wrapping round when the list is empty.
    if (widgets.size() >= 2) height += SPACING * static_cast<float>(widgets.size() - 1);
    prefHeight = height;
    invalidateHierarchy();
}

void ChatCentralWidget::Pane::layout() {
    WidgetGroup::layout();
    nubo::core::logger::Log::v("Layout");
    updateWidths();
    const float width = getWidth();
    float y = OFFSET_BOTTOM;
    // Goes from newest to oldest while y grows upwards, placing each name first and its balloon
    // above it. The index is tested before it is decremented, so an empty list skips the loop.
    for (size_t i = widgets.size(); i-- > 0;) {
        auto& balloon = *widgets[i];
        auto& name = *labels[i];
        const bool left = balloon.getMessageSide() == ChatMessageWidget::MessageSide::LEFT;
        name.setHeight(name.getPrefHeight());
        name.setPosition(left ? 10 : width - name.getWidth() - 10, y);
        y += name.getHeight();
        balloon.setHeight(balloon.getPrefHeight());
        balloon.setPosition(left ? 10 : width - balloon.getWidth() - 10, y);
        y += balloon.getHeight() + SPACING;
    }
}

// ---- The list.

ChatCentralWidget::ChatCentralWidget() {
    widgetPane = std::make_shared<Pane>();
    scrollPane = doz::scenes::scene2d::ui::ScrollPane::create(widgetPane);
    scrollPane->setScrollingDisabled(true, false);
    scrollPane->setOverscroll(false, true);
    addActor(scrollPane);
}

void ChatCentralWidget::addMessage(const Player& player, int32_t index, const std::string& message) {
    widgetPane->addMessage(player, index, message);
    // Laid out before the jump, so that the end is measured with the new message already counted
    // in the height.
    scrollPane->layout();
    scrollPane->setScrollPercentY(1);
    scrollPane->updateVisualScroll();
}

void ChatCentralWidget::retranslateUI() { widgetPane->retranslateUI(); }

void ChatCentralWidget::layout() {
    WidgetGroup::layout();
    nubo::core::logger::Log::v("Layout");
    // The width goes first: the pane's setWidth() recomputes the preferred height that the next
    // line reads.
    widgetPane->setWidth(getWidth());
    widgetPane->setHeight(widgetPane->getPrefHeight());
    scrollPane->setBounds(0, 0, getWidth(), getHeight());
}

}  // namespace brisora::ui::widgets::game
