#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "doz/scenes/scene2d/ui/ImageButton.h"
#include "doz/scenes/scene2d/ui/WidgetGroup.h"

namespace doz::scenes::scene2d::ui {
class Image;
}
namespace doz::scenes::scene2d::utils {
class ClickListener;
}

namespace brisora::ui::widgets::game {

/// The button a player taps to roll: in the colour of the player whose turn it is, with the rolls
/// left in the turn (or the extra-roll joker) over it. It starts disabled; the game table attaches
/// its roll listener and keeps it in step with the game. Render thread only.
class RollButton : public doz::scenes::scene2d::ui::WidgetGroup {
public:
    using ImageButton = doz::scenes::scene2d::ui::ImageButton;
    using Image = doz::scenes::scene2d::ui::Image;

    RollButton();

    virtual int32_t getRollsLeft() const { return rollsLeft; }
    /// A count outside 0 to 3 is logged and changes nothing; a joker with a count other than 0 is
    /// logged and shown anyway.
    virtual void setRollsLeft(int32_t rollsLeft, bool canUseJoker);
    virtual bool getCanUseJoker() const { return canUseJoker; }
    virtual int32_t getPlayerIndex() const { return playerIndex; }
    /// The colour of seat 0 to 3; others are logged and ignored.
    virtual void setPlayerIndex(int32_t index);
    virtual void addClickListener(std::shared_ptr<doz::scenes::scene2d::utils::ClickListener> listener);
    virtual void setDisabled(bool disabled);
    virtual bool isDisabled() const;

    const std::shared_ptr<ImageButton>& getButton() const { return button; }
    const std::shared_ptr<Image>& getRollsImage() const { return numRollsImage; }

    float getPrefWidth() override { return 130; }
    float getPrefHeight() override { return 130; }
    void layout() override;

private:
    std::vector<std::shared_ptr<ImageButton::ImageButtonStyle>> buttonStyles;
    std::shared_ptr<ImageButton> button;
    std::shared_ptr<Image> numRollsImage;
    int32_t playerIndex = 0;
    int32_t rollsLeft = 3;
    bool canUseJoker = false;
};

}  // namespace brisora::ui::widgets::game
