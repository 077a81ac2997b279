/*
 * Shows a toast whose tap and timeout both end in onClick(), so an override handles closing in one
 * place. Call aboutToShow() once the toast is owned by a shared_ptr; that starts the timer.
 * Orientation is asked for again on each layout, so background and margins follow a rotation at
 * the next one. layout() sets the label heights that getPrefHeight() adds up, so the preferred
 * height fits wrapped text only after a layout at the final width.
 */
#include "brisora/ui/widgets/game/GameNotificationWidget.h"

#include <algorithm>

#include "brisora/global/Assets.h"
#include "brisora/global/Zindo.h"
#include "brisora/ui/InputGuard.h"
#include "brisora/ui/widgets/game/detail/TableBackgrounds.h"
#include "brisora/ui/widgets/game/TapListener.h"
#include "doz/graphics/Color.h"
#include "doz/scenes/scene2d/Touchable.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/utils/Align.h"
#include "nubo/core/common/PeriodicTask.h"
#include "nubo/core/common/PeriodicTaskManager.h"

namespace brisora::ui::widgets::game {

namespace {

bool toastIsLandscape() { return global::Zindo::getOrientation() == doz::Input::Orientation::Landscape; }

std::shared_ptr<doz::scenes::scene2d::ui::Label> createToastLabel(const std::string& text) {
    auto style = std::make_shared<doz::scenes::scene2d::ui::Label::LabelStyle>(global::Assets::font24,
                                                                               doz::graphics::Color::WHITE);
    auto label = doz::scenes::scene2d::ui::Label::create(text, style);
    label->setAlignment(doz::utils::Align::left);
    label->setWrap(true);
    // Labels and icon ignore touches, so a tap on them lands on the background, which carries the
    // listener.
    label->setTouchable(doz::scenes::scene2d::Touchable::disabled);
    return label;
}

}  // namespace

GameNotificationWidget::GameNotificationWidget(const std::string& title, const std::string& message,
                                               int32_t timeout)
    : timeout(timeout) {
    imgBackground = doz::scenes::scene2d::ui::Image::create();
    imgBackground->setTouchable(doz::scenes::scene2d::Touchable::enabled);
    imgBackground->addListener(TapListener::create([this] {
        if (InputGuard::canAcceptUserInput()) onClick();
    }));
    addActor(imgBackground);
    imgIcon = doz::scenes::scene2d::ui::Image::create(global::Assets::texZindoIcon);
    imgIcon->setTouchable(doz::scenes::scene2d::Touchable::disabled);
    addActor(imgIcon);
    lblTitle = createToastLabel(title);
    addActor(lblTitle);
    if (!message.empty()) {
        lblMessage = createToastLabel(message);
        addActor(lblMessage);
    }
}

GameNotificationWidget::~GameNotificationWidget() {
    if (timeoutTask) {
        // The manager is asked for again because it may already be gone at shutdown.
        if (auto* tasks = global::Zindo::getPeriodicTaskManager()) tasks->remove(timeoutTask);
    }
}

void GameNotificationWidget::aboutToShow() {
    if (timeout < 1) return;
    auto* tasks = global::Zindo::getPeriodicTaskManager();
    if (tasks == nullptr) return;
    // A repeated call replaces the running timer, so the toast never has two and the timeout
    // starts over.
    if (timeoutTask) tasks->remove(timeoutTask);
    // In the constructor this pointer would still be empty and the timer could never reach the
    // toast, which is why the task is made here. Locking it in the callback also keeps the toast
    // alive until onClick() returns, even if the override removes it.
    std::weak_ptr<doz::scenes::scene2d::Actor> self = weak_from_this();
    timeoutTask = std::make_shared<nubo::core::common::PeriodicTask>(
        [self] {
            if (auto toast = self.lock()) static_cast<GameNotificationWidget&>(*toast).onClick();
        },
        static_cast<float>(timeout) / 1000.0f);
    tasks->add(timeoutTask);
}

float GameNotificationWidget::getOffsetLeft() { return toastIsLandscape() ? 8 : 4; }
float GameNotificationWidget::getOffsetRight() { return toastIsLandscape() ? 14 : 10; }
float GameNotificationWidget::getOffsetTop() { return toastIsLandscape() ? 8 : 4; }
float GameNotificationWidget::getOffsetBottom() { return toastIsLandscape() ? 12 : 8; }

float GameNotificationWidget::getPrefHeight() {
    // In portrait a title no taller than the icon gives 80 + 4 + 4 = 88; a message 48 high adds 48
    // + 8, making 144. These sums must match the offsets in layout(): at 144 the icon and title
    // start at 60 and the message at 60 - 4 - 48 = 8, exactly the bottom offset.
    float height = std::max(iconSide, lblTitle->getHeight()) + getOffsetTop() + iconOffsetY;
    if (lblMessage) height += lblMessage->getHeight() + getOffsetBottom();
    return height;
}

void GameNotificationWidget::layout() {
    const float width = getWidth();
    const float height = getHeight();
    const float left = getOffsetLeft();
    const float right = getOffsetRight();
    const float top = getOffsetTop();
    if (toastIsLandscape()) {
        // Each background is built the first time its orientation is laid out and then kept, so
        // rotating back and forth creates nothing new.
        if (!drawableBackgroundLand) drawableBackgroundLand = detail::createBlackCard();
        imgBackground->setDrawable(drawableBackgroundLand);
    } else {
        if (!drawableBackgroundPort) drawableBackgroundPort = detail::createBlackBand();
        imgBackground->setDrawable(drawableBackgroundPort);
    }
    imgBackground->setBounds(0, 0, width, height);

    imgIcon->setBounds(left, height - top - iconSide, iconSide, iconSide);

    const float titleWidth = width - left - imgIcon->getWidth() - iconOffsetX - right;
    // The width has to be set before the preferred height is read, because wrapping decides how
    // many lines the text takes. The message below follows the same order.
    lblTitle->setWidth(titleWidth);
    const float titleHeight = std::max(imgIcon->getHeight(), lblTitle->getPrefHeight());
    // Aligned with the icon's top edge, so a title taller than 80 grows downwards past the icon,
    // and the message then starts below the title.
    lblTitle->setBounds(imgIcon->getX() + imgIcon->getWidth() + iconOffsetX,
                        imgIcon->getY() + imgIcon->getHeight() - titleHeight, titleWidth, titleHeight);

    if (lblMessage) {
        const float messageWidth = width - left - right - 2 * messageOffsetX;
        lblMessage->setWidth(messageWidth);
        const float messageHeight = lblMessage->getPrefHeight();
        lblMessage->setBounds(left + messageOffsetX,
                              std::min(imgIcon->getY(), lblTitle->getY()) - iconOffsetY - messageHeight,
                              messageWidth, messageHeight);
    }
}

}  // namespace brisora::ui::widgets::game
