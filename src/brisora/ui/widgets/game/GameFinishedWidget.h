#pragma once

#include <cstdint>
#include <memory>

#include "doz/scenes/scene2d/ui/WidgetGroup.h"

namespace doz::scenes::scene2d::ui {
class Image;
class Label;
class TextButton;
}  // namespace doz::scenes::scene2d::ui
namespace nubo::core::enums {
enum class GameResultStatus;
}
namespace nubo::core::notifications {
class H2HChallengeReceivedNotification;
}
namespace nubo::core::common {
class PeriodicTask;
}
namespace nubo::zindo::enums {
enum class ZindoGameMode;
}
namespace brisora::gamesettings {
class GameSettings;
}

namespace brisora::ui::widgets::game {

/// The result of an online head-to-head or bet game over the table: the outcome under a star,
/// and close, play again (new opponent) and rematch (same opponent, on a countdown) buttons. The
/// opponent's rematch request turns rematch into accept. The buttons call hooks the table
/// overrides; play again and rematch only work while the platform connection is signed in. The
/// table calls dispose() when it goes. Render thread only.
class GameFinishedWidget : public doz::scenes::scene2d::ui::WidgetGroup {
public:
    using GameResultStatus = nubo::core::enums::GameResultStatus;
    using ZindoGameMode = nubo::zindo::enums::ZindoGameMode;
    using RematchNotification = nubo::core::notifications::H2HChallengeReceivedNotification;
    using Image = doz::scenes::scene2d::ui::Image;
    using Label = doz::scenes::scene2d::ui::Label;
    using TextButton = doz::scenes::scene2d::ui::TextButton;

    GameFinishedWidget(std::shared_ptr<const gamesettings::GameSettings> gameSettings, GameResultStatus status,
                       ZindoGameMode mode, int64_t amount);
    ~GameFinishedWidget() override;

    /// Unregisters the listeners and stops the countdown; idempotent.
    virtual void dispose();
    virtual void setDisabled(bool disabled);
    virtual void pause();
    virtual void resume();
    virtual void setRematchNotification(std::shared_ptr<const RematchNotification> request);
    virtual std::shared_ptr<const RematchNotification> getRematchNotification() const { return rematchNotification; }
    virtual GameResultStatus getGameResultStatus() const { return status; }
    virtual int64_t getAmount() const { return amount; }
    virtual void onPlayAgainClicked() {}
    virtual void onRematchClicked() {}
    virtual void onCloseClicked() {}

    int64_t getRematchTimeLeftSec() const { return rematchTimeLeftSec; }
    const std::shared_ptr<Label>& getTitleLabel() const { return lblTitle; }
    const std::shared_ptr<Image>& getStarImage() const { return imgStar; }
    const std::shared_ptr<TextButton>& getCloseButton() const { return btnClose; }
    const std::shared_ptr<TextButton>& getRematchButton() const { return btnRematch; }
    const std::shared_ptr<TextButton>& getPlayAgainButton() const { return btnPlayAgain; }
    const std::shared_ptr<Label>& getSameOpponentLabel() const { return lblSameOpponent; }
    const std::shared_ptr<Label>& getRandomOpponentLabel() const { return lblRandomOpponent; }

    float getPrefWidth() override { return 380; }
    float getPrefHeight() override { return 820; }
    void layout() override;

private:
    void retranslateUI();
    void setRematchText();
    void setRematchTimeLeft(int64_t seconds);
    void stopRematchTask();
    void updateButtonsState();
    void adjustButtonFonts();
    void registerListeners();
    void unregisterListeners();
    void onButtonTapped(TextButton& button, void (GameFinishedWidget::*hook)());

    std::shared_ptr<const gamesettings::GameSettings> gameSettings;
    GameResultStatus status;
    int64_t amount;
    bool hasRematch = false;
    bool hasPlayAgain = false;
    bool hasButtonDesc = false;
    bool explicitlyDisabled = false;
    std::shared_ptr<Image> imgBackground;
    std::shared_ptr<Label> lblTitle;
    std::shared_ptr<Image> imgStar;
    std::shared_ptr<TextButton> btnClose, btnRematch, btnPlayAgain;
    std::shared_ptr<Label> lblSameOpponent, lblRandomOpponent;
    std::shared_ptr<const RematchNotification> rematchNotification;
    std::shared_ptr<nubo::core::common::PeriodicTask> rematchTask;
    int64_t rematchTimeLeftSec = 0;
    int64_t rematchEndTime = 0;
    struct Listeners;
    std::unique_ptr<Listeners> listeners;
    bool disposed = false;
};

}  // namespace brisora::ui::widgets::game
