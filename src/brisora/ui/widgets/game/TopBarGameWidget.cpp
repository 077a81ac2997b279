/*
 * Shows a rank badge and one line of text on a panel that scales with the space it is given. The
 * constructor builds the children, registers event listeners and fills in both parts; the
 * listeners ignore what an event carries and read the current state again. Whether
 * btnConnectionQuality exists is what tells an online bar from a training one after construction.
 * The listeners capture the widget by raw pointer, so dispose() has to take them off the
 * dispatcher before the widget goes, and the destructor calls it too.
 */
#include "brisora/ui/widgets/game/TopBarGameWidget.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "brisora/User.h"
#include "brisora/events/LanguageChangeEvent.h"
#include "brisora/events/PlainEvents.h"
#include "brisora/events/ZindoEventDispatcher.h"
#include "brisora/global/Assets.h"
#include "brisora/global/Zindo.h"
#include "brisora/ui/Utility.h"
#include "brisora/ui/widgets/common/ConnectionQualityButton.h"
#include "doz/graphics/Color.h"
#include "doz/graphics/g2d/TextureRegion.h"
#include "doz/scenes/scene2d/Touchable.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/utils/TextureRegionDrawable.h"
#include "doz/utils/Align.h"
#include "nubo/core/logger/Log.h"
#include "nubo/core/plugin/ConnectionQuality.h"

namespace brisora::ui::widgets::game {

// Holds the shared pointers the dispatcher was given, since removeListener() needs the same
// objects again. The balance entry stays null in an online bar.
struct TopBarGameWidget::Listeners {
    std::shared_ptr<events::EventListener<events::BalanceChangeEvent>> balance;
    std::shared_ptr<events::EventListener<events::UserDataChangeEvent>> userData;
    std::shared_ptr<events::EventListener<events::LanguageChangeEvent>> language;
};

TopBarGameWidget::TopBarGameWidget(bool online) {
    // at(0) throws on an empty list, so the rank pictures must be loaded before a bar is made.
    imgPlayerRank = Image::create(global::Assets::texTopBarPlayerRank.at(0));
    addActor(imgPlayerRank);
    imgBackground = Image::create(global::Assets::texTopBarCenterPanel);
    imgBackground->setTouchable(doz::scenes::scene2d::Touchable::disabled);
    addActor(imgBackground);
    if (online) {
        btnConnectionQuality = std::make_shared<common::ConnectionQualityButton>();
        addActor(btnConnectionQuality);
    }
    const auto& font = online ? global::Assets::font32 : global::Assets::font38;
    lblMessage = Label::create("Winnings: 2.500.000 *",
                               std::make_shared<Label::LabelStyle>(font, doz::graphics::Color::WHITE));
    lblMessage->setAlignment(doz::utils::Align::center);
    lblMessage->setTouchable(doz::scenes::scene2d::Touchable::disabled);
    addActor(lblMessage);

    listeners = std::make_unique<Listeners>();
    auto* dispatcher = global::Zindo::getEventDispatcher();
    if (!online) {
        listeners->balance = events::LambdaEventListener<events::BalanceChangeEvent>::create(
            [this](const events::BalanceChangeEvent&) { updateMessage(); });
        if (dispatcher != nullptr) dispatcher->addListener(listeners->balance);
    }
    listeners->userData = events::LambdaEventListener<events::UserDataChangeEvent>::create(
        [this](const events::UserDataChangeEvent&) { updatePlayerRank(); });
    listeners->language = events::LambdaEventListener<events::LanguageChangeEvent>::create(
        [this](const events::LanguageChangeEvent&) { updateMessage(); });
    if (dispatcher != nullptr) {
        dispatcher->addListener(listeners->userData);
        dispatcher->addListener(listeners->language);
    }
    updatePlayerRank();
    updateMessage();
}

TopBarGameWidget::~TopBarGameWidget() { TopBarGameWidget::dispose(); }

// A null listeners pointer marks a disposed widget and makes a second call return at once. With no
// dispatcher the pointers are simply dropped.
void TopBarGameWidget::dispose() {
    if (listeners == nullptr) return;
    if (auto* dispatcher = global::Zindo::getEventDispatcher()) {
        if (listeners->balance) dispatcher->removeListener(listeners->balance);
        dispatcher->removeListener(listeners->userData);
        dispatcher->removeListener(listeners->language);
    }
    listeners.reset();
}

void TopBarGameWidget::setConnectionQuality(nubo::core::plugin::ConnectionQuality quality) {
    if (btnConnectionQuality != nullptr) btnConnectionQuality->setQuality(quality);
}

void TopBarGameWidget::setWinnings(double winnings) {
    this->winnings = winnings;
    updateMessage();
}

// playerRank keeps the user's raw value, or 0 with no user, while the picture falls back to the
// first when the value has none of its own. With 8 pictures a rank of 9 leaves getPlayerRank() at
// 9, logs a warning and shows picture 0.
void TopBarGameWidget::updatePlayerRank() {
    const auto user = global::Zindo::getUser();
    playerRank = user != nullptr ? user->rank : 0;
    int32_t shown = playerRank;
    if (shown < 0 || shown >= static_cast<int32_t>(global::Assets::texTopBarPlayerRank.size())) {
        nubo::core::logger::Log::w("Unknown player rank: " + std::to_string(playerRank));
        shown = 0;
    }
    imgPlayerRank->setDrawable(std::make_shared<doz::scenes::scene2d::utils::TextureRegionDrawable>(
        global::Assets::texTopBarPlayerRank.at(static_cast<size_t>(shown))));
}

void TopBarGameWidget::updateMessage() {
    if (btnConnectionQuality != nullptr) {
        lblMessage->setText(global::Zindo::getText("BET_WINNINGS") + " " + Utility::getStringWithUnit(winnings) + " *");
    } else {
        const auto user = global::Zindo::getUser();
        lblMessage->setText(global::Zindo::getFormattedNumber(user != nullptr ? user->balance : 0) + " *");
    }
}

float TopBarGameWidget::getPrefWidth() {
    return static_cast<float>(global::Assets::texTopBarCenterPanel->getRegionWidth());
}

float TopBarGameWidget::getPrefHeight() {
    return static_cast<float>(global::Assets::texTopBarCenterPanel->getRegionHeight());
}

// One factor d scales the panel and its children alike, so the proportions hold, and the panel is
// centred in the widget. For a 400 by 100 picture in a 200 by 100 widget d is min(0.5, 1) = 0.5:
// the panel is 200 by 50 at (0, 25), the badge is 32.5 wide at (7, 33.5) and the training text
// starts at x 35.
void TopBarGameWidget::layout() {
    WidgetGroup::layout();
    nubo::core::logger::Log::v("Layout");
    const float prefWidth = getPrefWidth();
    const float prefHeight = getPrefHeight();
    const float d = std::min(getWidth() / prefWidth, getHeight() / prefHeight);
    // At a tenth of the natural size or less, which includes a widget with no area yet, the
    // children are hidden and keep their old bounds.
    const bool shown = d > 0.1f;
    imgBackground->setVisible(shown);
    imgPlayerRank->setVisible(shown);
    lblMessage->setVisible(shown);
    if (btnConnectionQuality != nullptr) btnConnectionQuality->setVisible(shown);
    if (!shown) return;

    const float panelWidth = prefWidth * d;
    const float panelHeight = prefHeight * d;
    const float px = getWidth() / 2 - panelWidth / 2;
    const float py = getHeight() / 2 - panelHeight / 2;
    imgBackground->setBounds(px, py, panelWidth, panelHeight);
    const float badge = 0.65f * panelHeight;
    imgPlayerRank->setBounds(px + 14 * d, py + 17 * d, badge, badge);
    if (btnConnectionQuality != nullptr) {
        const float side = 0.45f * panelHeight;
        btnConnectionQuality->setBounds(px + 69 * d, py + 31 * d, side, side);
        lblMessage->setBounds(px + 110 * d, py + 22 * d, 0.7f * panelWidth, 0.53f * panelHeight);
    } else {
        lblMessage->setBounds(px + 70 * d, py + 22 * d, 0.8f * panelWidth, 0.53f * panelHeight);
    }
    // The font scale follows d only when they differ by more than 0.1, so small resizes leave it
    // alone: at a scale of 0.5 a d of 0.55 changes nothing, while 0.65 is taken over.
    if (std::abs(lblMessage->getFontScaleX() - d) > 0.1f) lblMessage->setFontScale(d);
}

}  // namespace brisora::ui::widgets::game
