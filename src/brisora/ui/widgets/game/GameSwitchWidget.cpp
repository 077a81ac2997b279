/*
 * Shows a column of buttons, one per game, in a vertical scroll pane above a new game button.
 * Games added to the widget become buttons in the pane, which recomputes its preferred size on
 * each change; the widget's own preferred height is built on that. Preferred sizes are design
 * sizes, and the layout methods scale them to the bounds they are given. The widget and each game
 * button own a language listener that captures a raw this, so dispose() has to remove it before
 * the object goes; their destructors call it too.
 */
#include "brisora/ui/widgets/game/GameSwitchWidget.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "brisora/events/LanguageChangeEvent.h"
#include "brisora/events/ZindoEventDispatcher.h"
#include "brisora/gamesettings/GameSettings.h"
#include "brisora/global/Assets.h"
#include "brisora/global/Zindo.h"
#include "brisora/ui/Utility.h"
#include "doz/graphics/Color.h"
#include "doz/graphics/Texture.h"
#include "doz/graphics/g2d/NinePatch.h"
#include "doz/scenes/scene2d/Touchable.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/ui/ImageButton.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/ui/ScrollPane.h"
#include "doz/scenes/scene2d/ui/TextButton.h"
#include "doz/scenes/scene2d/utils/TextureRegionDrawable.h"
#include "doz/utils/Align.h"
#include "nubo/zindo/common/GameConfig.h"

namespace brisora::ui::widgets::game {

namespace {

// The caller must keep the returned pointer, as it is needed to remove the listener again. The
// callback may run until then, so whatever it captures has to live that long.
std::shared_ptr<events::EventListener<events::LanguageChangeEvent>> addSwitcherLanguageListener(
    std::function<void()> retranslate) {
    auto listener = events::LambdaEventListener<events::LanguageChangeEvent>::create(
        [retranslate = std::move(retranslate)](const events::LanguageChangeEvent&) { retranslate(); });
    if (auto* dispatcher = global::Zindo::getEventDispatcher()) dispatcher->addListener(listener);
    return listener;
}

// Clears the caller's pointer through the reference, which makes a second dispose() do nothing.
void removeSwitcherLanguageListener(std::shared_ptr<events::EventListener<events::LanguageChangeEvent>>& listener) {
    if (!listener) return;
    if (auto* dispatcher = global::Zindo::getEventDispatcher()) dispatcher->removeListener(listener);
    listener.reset();
}

}  // namespace

// ---- GameSwitchButton

GameSwitchButton::GameSwitchButton(std::shared_ptr<const gamesettings::GameSettings> gameSettings)
    : gameSettings(std::move(gameSettings)) {
    button = Utility::createImageButton(*global::Assets::texMultitableActiveGame);
    addActor(button);
    auto style = std::make_shared<doz::scenes::scene2d::ui::Label::LabelStyle>(global::Assets::font18,
                                                                               doz::graphics::Color::WHITE);
    nameLabel = doz::scenes::scene2d::ui::Label::create("", style);
    nameLabel->setAlignment(doz::utils::Align::center);
    nameLabel->setWrap(true);
    nameLabel->setTouchable(doz::scenes::scene2d::Touchable::disabled);
    addActor(nameLabel);
    languageChangeListener = addSwitcherLanguageListener([this] { retranslateUI(); });
    retranslateUI();
}

GameSwitchButton::~GameSwitchButton() { dispose(); }

void GameSwitchButton::dispose() { removeSwitcherLanguageListener(languageChangeListener); }

void GameSwitchButton::retranslateUI() {
    std::string name;
    if (gameSettings && gameSettings->config && gameSettings->config->name) name = *gameSettings->config->name;
    // Shows the first word only: "Royal Table 5" becomes "Royal". Without a space find() returns
    // npos and substr() keeps the whole name; a game without settings, config or name gets an
    // empty label.
    nameLabel->setText(name.substr(0, name.find(' ')));
}

void GameSwitchButton::layout() {
    const float width = getWidth();
    const float height = getHeight();
    Utility::setImageButtonSize(*button, width, height);
    button->setPosition(0, 0);
    // Places the name in the upper half of the button: at a height of 100 it spans 50 to 90.
    nameLabel->setBounds(0, 0.5f * height, width, 0.4f * height);
}

// ---- GameSwitchPane

void GameSwitchPane::addButton(std::shared_ptr<GameSwitchButton> button) {
    if (!button) return;
    // The pane keeps its own list beside the actor tree because sizes and order come from it; the
    // first button added ends up on top. Both hold the button, so removal has to clear both.
    buttons.push_back(button);
    computePrefSize();
    addActor(std::move(button));
}

void GameSwitchPane::clearButtons() {
    while (!buttons.empty()) {
        // The local pointer keeps the button alive after it has left the list and the tree, so
        // dispose() can still be called on it.
        auto button = buttons.back();
        buttons.pop_back();
        computePrefSize();
        removeActor(button.get());
        button->dispose();
    }
}

// Removes the buttons' language listeners but leaves the buttons in place; clearButtons() is what
// takes them out.
void GameSwitchPane::dispose() {
    for (const auto& button : buttons) button->dispose();
}

void GameSwitchPane::computePrefSize() {
    prefWidth = 0;
    prefHeight = 0;
    for (const auto& button : buttons) {
        prefWidth = std::max(prefWidth, button->getPrefWidth());
        prefHeight += button->getPrefHeight();
    }
    // The empty check matters because size() is unsigned and size() - 1 would wrap to a huge
    // number. Two buttons of 100 by 60 give a width of 100 and a height of 120 plus one spacing.
    if (!buttons.empty()) prefHeight += prefSpacing * static_cast<float>(buttons.size() - 1);
    invalidateHierarchy();
}

void GameSwitchPane::layout() {
    // Guards the divisions below; with no buttons both preferred sizes are 0.
    if (buttons.empty() || prefWidth <= 0 || prefHeight <= 0) return;
    // Button width and height share this factor to keep their proportions, while the gap follows
    // the pane's height. With a preferred width of 100 in a pane 50 wide, a button of 80 by 60
    // becomes 40 by 30 and is centred at x = 5.
    const float scaleX = getWidth() / prefWidth;
    const float gap = prefSpacing * getHeight() / prefHeight;
    float y = getHeight();
    for (const auto& button : buttons) {
        const float width = button->getPrefWidth() * scaleX;
        const float height = button->getPrefHeight() * scaleX;
        button->setBounds((getWidth() - width) / 2, y - height, width, height);
        y = button->getY() - gap;
    }
}

// ---- GameSwitchWidget

GameSwitchWidget::GameSwitchWidget() {
    auto& slider = *global::Assets::texMultitableSlider;
    imgBackground = doz::scenes::scene2d::ui::Image::create(
        std::make_shared<doz::graphics::g2d::NinePatch>(slider, 20, 20, 20, 20));
    addActor(imgBackground);

    pane = std::make_shared<GameSwitchPane>();
    scrollPane = doz::scenes::scene2d::ui::ScrollPane::create(pane);
    // Turns off horizontal scrolling and leaves vertical scrolling on.
    scrollPane->setScrollingDisabled(true, false);
    addActor(scrollPane);

    // Serves as the template: the style gets a copy for the normal state and tinted versions for
    // the others, so one texture covers all four states.
    const doz::scenes::scene2d::utils::TextureRegionDrawable up(*global::Assets::texMultitableNewGame);
    auto style = std::make_shared<doz::scenes::scene2d::ui::TextButton::TextButtonStyle>();
    style->up = std::make_shared<doz::scenes::scene2d::utils::TextureRegionDrawable>(up);
    style->over = up.tint(Utility::TINT_COLOR_OVER);
    style->down = up.tint(Utility::TINT_COLOR_DOWN);
    style->disabled = up.tint(Utility::TINT_COLOR_DISABLED);
    style->font = global::Assets::font24;
    style->fontColor = doz::graphics::Color::WHITE;
    style->disabledFontColor = doz::graphics::Color::GRAY;
    Utility::setTextOffsetsY(style.get(), 1, 0);
    btnNewGame = doz::scenes::scene2d::ui::TextButton::create("", style);
    btnNewGame->getLabel()->setAlignment(doz::utils::Align::center);
    btnNewGame->getLabel()->setWrap(true);
    addActor(btnNewGame);

    languageChangeListener = addSwitcherLanguageListener([this] { retranslateUI(); });
    retranslateUI();
}

GameSwitchWidget::~GameSwitchWidget() { dispose(); }

void GameSwitchWidget::addGame(std::shared_ptr<const gamesettings::GameSettings> settings) {
    pane->addButton(std::make_shared<GameSwitchButton>(std::move(settings)));
}

void GameSwitchWidget::clearGames() { pane->clearButtons(); }

void GameSwitchWidget::dispose() {
    pane->dispose();
    // Needed in addition to the pane's own cleanup, as this listener belongs to the widget and
    // retranslates the new game button.
    removeSwitcherLanguageListener(languageChangeListener);
}

void GameSwitchWidget::retranslateUI() { btnNewGame->setText(global::Zindo::getText("NEW_GAME")); }

float GameSwitchWidget::getPrefHeight() {
    // The 42 extra are the gap of 4 and the margins of 38 used in layout(). A pane of 300 and a
    // button of 80 give 422; a pane of 700 is capped at 626 and the remaining games are reached by
    // scrolling.
    return std::min(626.0f, pane->getPrefHeight() + btnNewGame->getPrefHeight() + 4 + 38);
}

void GameSwitchWidget::layout() {
    const float width = getWidth();
    const float height = getHeight();
    // A width of 113 gives scale 1, so the offsets below are in that design size. Vertical offsets
    // use scaleY instead, which is 1 when the widget has its preferred height.
    const float scaleX = width / 113;
    const float prefHeight = getPrefHeight();
    const float scaleY = prefHeight > 0 ? height / prefHeight : 1;
    imgBackground->setBounds(0, 0, width, height);
    btnNewGame->setBounds(11 * scaleX, 16 * scaleY, (btnNewGame->getPrefWidth() - 1) * scaleX,
                          btnNewGame->getPrefHeight() * scaleY);
    // The tolerance leaves the label alone when the width hasn't really changed since the last
    // layout.
    if (std::fabs(btnNewGame->getLabel()->getFontScaleX() - scaleX) > 0.001f) {
        btnNewGame->getLabel()->setFontScale(scaleX);
    }
    // Starts 4 above the button and ends 18 below the top edge. At 113 by 422 with a button 80
    // high it runs from 100 to 404, enough for a pane of 300 without scrolling.
    scrollPane->setBounds(btnNewGame->getX(), btnNewGame->getY() + btnNewGame->getHeight() + 4 * scaleY,
                          btnNewGame->getWidth(), height - btnNewGame->getHeight() - 38 * scaleY);
}

}  // namespace brisora::ui::widgets::game
