#pragma once

#include <memory>
#include <vector>

#include "doz/scenes/scene2d/ui/WidgetGroup.h"

namespace doz::scenes::scene2d::ui {
class Image;
class ImageButton;
class Label;
class ScrollPane;
class TextButton;
}  // namespace doz::scenes::scene2d::ui
namespace brisora::events {
class LanguageChangeEvent;
template <typename E>
class EventListener;
}  // namespace brisora::events
namespace brisora::gamesettings {
class GameSettings;
}

namespace brisora::ui::widgets::game {

/// One running game in the switcher: the active-game picture with the first word of the game
/// configuration's name over it. It does not react to taps. Render thread only.
class GameSwitchButton : public doz::scenes::scene2d::ui::WidgetGroup {
public:
    explicit GameSwitchButton(std::shared_ptr<const gamesettings::GameSettings> gameSettings);
    ~GameSwitchButton() override;

    /// Removes the language listener; idempotent.
    void dispose();
    void retranslateUI();

    float getPrefWidth() override { return 92; }
    float getPrefHeight() override { return 89; }
    void layout() override;

    doz::scenes::scene2d::ui::Label& getNameLabel() { return *nameLabel; }

private:
    std::shared_ptr<doz::scenes::scene2d::ui::ImageButton> button;
    std::shared_ptr<const gamesettings::GameSettings> gameSettings;
    std::shared_ptr<events::EventListener<events::LanguageChangeEvent>> languageChangeListener;
    std::shared_ptr<doz::scenes::scene2d::ui::Label> nameLabel;
};

/// The column of the switcher's game buttons, scaled to the pane's width. Render thread only.
class GameSwitchPane : public doz::scenes::scene2d::ui::WidgetGroup {
public:
    static constexpr float prefSpacing = 8;

    void addButton(std::shared_ptr<GameSwitchButton> button);
    /// From the last to the first: out of the list and the pane, and disposed.
    void clearButtons();
    void dispose();

    float getPrefWidth() override { return prefWidth; }
    float getPrefHeight() override { return prefHeight; }
    void layout() override;

    const std::vector<std::shared_ptr<GameSwitchButton>>& getButtons() const { return buttons; }

private:
    void computePrefSize();

    std::vector<std::shared_ptr<GameSwitchButton>> buttons;
    float prefWidth = 0;
    float prefHeight = 0;
};

/// The game switcher: a vertical strip with one button per running game and a new-game button
/// below them. The game view fills it and keeps it hidden; none of its buttons reacts to taps.
/// Render thread only.
class GameSwitchWidget : public doz::scenes::scene2d::ui::WidgetGroup {
public:
    GameSwitchWidget();
    ~GameSwitchWidget() override;

    void addGame(std::shared_ptr<const gamesettings::GameSettings> settings);
    void clearGames();
    /// Disposes the pane's buttons and removes the language listener; idempotent.
    void dispose();
    void retranslateUI();

    float getPrefWidth() override { return 113; }
    float getPrefHeight() override;
    void layout() override;

    GameSwitchPane& getPane() { return *pane; }
    doz::scenes::scene2d::ui::TextButton& getNewGameButton() { return *btnNewGame; }

private:
    std::shared_ptr<doz::scenes::scene2d::ui::Image> imgBackground;
    std::shared_ptr<doz::scenes::scene2d::ui::TextButton> btnNewGame;
    std::shared_ptr<events::EventListener<events::LanguageChangeEvent>> languageChangeListener;
    std::shared_ptr<GameSwitchPane> pane;
    std::shared_ptr<doz::scenes::scene2d::ui::ScrollPane> scrollPane;
};

}  // namespace brisora::ui::widgets::game
