#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "doz/scenes/scene2d/ui/ImageButton.h"
#include "doz/scenes/scene2d/ui/WidgetGroup.h"

namespace doz::scenes::scene2d::ui {
class Image;
class Label;
}  // namespace doz::scenes::scene2d::ui
namespace doz::scenes::scene2d::utils {
class NinePatchDrawable;
}
namespace nubo::core::common {
class PeriodicTask;
}

namespace brisora::ui::widgets::game {

/// The name tab of one seat: the player's name in the seat's colour, brighter on the player's
/// turn; the seconds left in the turn in a badge that turns red at 15 and beeps each second from
/// then on; an add-buddy icon for an online opponent who is not a buddy yet. Tapping an online
/// opponent's tab calls onBuddyInfoClicked. The game table owns the tabs and calls dispose()
/// when it goes. Render thread only.
class PlayerNameWidget : public doz::scenes::scene2d::ui::WidgetGroup {
public:
    using ImageButton = doz::scenes::scene2d::ui::ImageButton;
    using Image = doz::scenes::scene2d::ui::Image;
    using Label = doz::scenes::scene2d::ui::Label;

    /// The seat, 0 to 3 (it picks the colour).
    explicit PlayerNameWidget(int32_t playerIndex);
    ~PlayerNameWidget() override;

    /// Stops the countdown's timer; idempotent.
    virtual void dispose();
    virtual void updateOpponentState();
    virtual void buddiesUpdated();
    virtual void setPlayerName(const std::string& name);
    virtual void setOpponentId(int64_t id);
    virtual void setShowTimeout(bool show);
    /// A new time-out in seconds. While the countdown runs, the value it shows is ignored; a
    /// stopped countdown always takes the new value.
    virtual void setTimeoutValue(int64_t seconds);
    virtual void setTimerSoundEnabled(bool enabled);
    virtual bool isTimerActive() const;
    virtual void stopTimerTask();
    virtual void startTimerTask();
    virtual void setIsActivePlayer(bool active);
    /// Hook: the tab of an online opponent was tapped.
    virtual void onBuddyInfoClicked(int64_t opponentId);

    int32_t getPlayerIndex() const { return playerIndex; }
    int64_t getTimeout() const { return timeout; }
    const std::shared_ptr<ImageButton>& getButton() const { return button; }
    const std::shared_ptr<Label>& getTimeoutLabel() const { return lblTimeout; }
    const std::shared_ptr<Label>& getNameLabel() const { return lblUserNameTop; }
    const std::shared_ptr<Label>& getNameShadowLabel() const { return lblUserNameBottom; }
    const std::shared_ptr<Image>& getAddBuddyImage() const { return imgAddBuddy; }
    bool isTimeoutRed() const;
    bool isActiveStyle() const;

    float getPrefWidth() override;
    float getPrefHeight() override;
    void layout() override;

private:
    void updateTimeout();
    void setTimeoutLabel(int64_t seconds);

    int32_t playerIndex;
    std::shared_ptr<ImageButton> button;
    std::shared_ptr<ImageButton::ImageButtonStyle> styleActive, styleInactive;
    std::shared_ptr<Label> lblUserNameTop, lblUserNameBottom;
    std::shared_ptr<Label> lblTimeout;
    std::shared_ptr<doz::scenes::scene2d::utils::NinePatchDrawable> timerDrawableGreen, timerDrawableRed;
    std::shared_ptr<Image> imgAddBuddy;
    int64_t opponentId = 0;
    int64_t timeout = 0;
    int64_t timerEndTime = 0;
    bool timeoutDirty = false;
    bool timerSoundEnabled = false;
    std::shared_ptr<nubo::core::common::PeriodicTask> timerTask;
    float leftOffset = 13, rightOffset = 13, topOffset = 12, bottomOffset = 16;
};

}  // namespace brisora::ui::widgets::game
