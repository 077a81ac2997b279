#pragma once

#include <cstdint>
#include <memory>

#include "doz/scenes/scene2d/ui/WidgetGroup.h"

namespace doz::scenes::scene2d::ui {
class Image;
class Label;
}  // namespace doz::scenes::scene2d::ui
namespace nubo::core::plugin {
enum class ConnectionQuality;
}
namespace brisora::ui::widgets::common {
class ConnectionQualityButton;
}

namespace brisora::ui::widgets::game {

/// The panel over the game table on tablets: the signed-in player's rank badge and one line, the
/// chip balance in training games, the amount at stake with a connection-quality button in
/// online games. The game table owns it and calls dispose() when it goes. Render thread only.
class TopBarGameWidget : public doz::scenes::scene2d::ui::WidgetGroup {
public:
    using Image = doz::scenes::scene2d::ui::Image;
    using Label = doz::scenes::scene2d::ui::Label;

    explicit TopBarGameWidget(bool online);
    ~TopBarGameWidget() override;

    /// Removes the listeners it registered; idempotent.
    virtual void dispose();
    /// Passed to the connection button; nothing without one.
    virtual void setConnectionQuality(nubo::core::plugin::ConnectionQuality quality);
    virtual void setWinnings(double winnings);

    int32_t getPlayerRank() const { return playerRank; }
    const std::shared_ptr<Image>& getBackground() const { return imgBackground; }
    const std::shared_ptr<Image>& getRankImage() const { return imgPlayerRank; }
    const std::shared_ptr<common::ConnectionQualityButton>& getConnectionQualityButton() const {
        return btnConnectionQuality;
    }
    const std::shared_ptr<Label>& getMessageLabel() const { return lblMessage; }

    float getPrefWidth() override;
    float getPrefHeight() override;
    void layout() override;

private:
    void updatePlayerRank();
    void updateMessage();

    std::shared_ptr<Image> imgBackground;
    std::shared_ptr<Image> imgPlayerRank;
    std::shared_ptr<common::ConnectionQualityButton> btnConnectionQuality;
    std::shared_ptr<Label> lblMessage;
    int32_t playerRank = 0;
    double winnings = 0;
    // Kept apart from the base listener types so the header stays light.
    struct Listeners;
    std::unique_ptr<Listeners> listeners;
};

}  // namespace brisora::ui::widgets::game
