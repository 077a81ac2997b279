#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "doz/scenes/scene2d/ui/WidgetGroup.h"

namespace doz::scenes::scene2d::utils {
class Drawable;
}
namespace doz::scenes::scene2d::ui {
class Image;
class Label;
}  // namespace doz::scenes::scene2d::ui
namespace nubo::core::common {
class PeriodicTask;
}

namespace brisora::ui::widgets::game {

/// The toast that tells a player about the game: the game's icon, a title and an optional
/// message, on a black band in portrait or a rounded black card in landscape. It closes itself
/// after its timeout (a one-shot task of the facade's task manager started by aboutToShow) and
/// reports taps on its background through onClick(), which the table overrides. The timer holds
/// the toast weakly and is withdrawn when the toast goes, so it never fires into a gone table.
/// The owner sets the width; the height is the preferred height. Render thread only.
class GameNotificationWidget : public doz::scenes::scene2d::ui::WidgetGroup {
public:
    static constexpr float messageOffsetX = 6;
    static constexpr float iconOffsetX = 12;
    static constexpr float iconOffsetY = 4;
    static constexpr float iconSide = 80;

    /// The message label exists only for a non-empty message. A timeout of 0 or less keeps the
    /// toast open until tapped.
    GameNotificationWidget(const std::string& title, const std::string& message, int32_t timeout);
    ~GameNotificationWidget() override;

    /// Starts the timeout (timeout / 1000 seconds) when it is at least 1 ms.
    virtual void aboutToShow();
    /// A tap the input guard accepted, or the timeout; empty.
    virtual void onClick() {}

    float getPrefWidth() override { return 0; }
    float getPrefHeight() override;
    void layout() override;

    static float getOffsetLeft();
    static float getOffsetRight();
    static float getOffsetTop();
    static float getOffsetBottom();

    int32_t getTimeout() const { return timeout; }
    doz::scenes::scene2d::ui::Image& getBackground() { return *imgBackground; }
    doz::scenes::scene2d::ui::Image& getIcon() { return *imgIcon; }
    doz::scenes::scene2d::ui::Label& getTitleLabel() { return *lblTitle; }
    doz::scenes::scene2d::ui::Label* getMessageLabel() { return lblMessage.get(); }

private:
    std::shared_ptr<doz::scenes::scene2d::utils::Drawable> drawableBackgroundPort;
    std::shared_ptr<doz::scenes::scene2d::utils::Drawable> drawableBackgroundLand;
    std::shared_ptr<doz::scenes::scene2d::ui::Image> imgBackground;
    std::shared_ptr<doz::scenes::scene2d::ui::Image> imgIcon;
    std::shared_ptr<doz::scenes::scene2d::ui::Label> lblTitle;
    std::shared_ptr<doz::scenes::scene2d::ui::Label> lblMessage;
    int32_t timeout;
    std::shared_ptr<nubo::core::common::PeriodicTask> timeoutTask;
};

}  // namespace brisora::ui::widgets::game
