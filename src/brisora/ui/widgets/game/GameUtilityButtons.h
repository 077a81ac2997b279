#pragma once

#include <memory>

#include "doz/scenes/scene2d/ui/WidgetGroup.h"

namespace doz::scenes::scene2d::ui {
class ImageButton;
}

namespace brisora::ui::widgets::game {

/// The three buttons in the table's top-right corner, left to right: leave, settings and
/// instructions. They overlap when the row is narrower than three sides. Each tap that the input
/// guard accepts calls its hook, which the table overrides. Render thread only.
class GameUtilityButtons : public doz::scenes::scene2d::ui::WidgetGroup {
public:
    GameUtilityButtons();

    virtual void showInstructionsClicked() {}
    virtual void showSettingsClicked() {}
    virtual void leaveClicked() {}

    static float getPrefButtonSide() { return 100; }
    /// 240 in portrait, 270 in landscape.
    float getPrefWidth() override;
    float getPrefHeight() override { return getPrefButtonSide(); }
    void layout() override;

    doz::scenes::scene2d::ui::ImageButton& getInstructionsButton() { return *instructionsButton; }
    doz::scenes::scene2d::ui::ImageButton& getOptionsButton() { return *optionsButton; }
    doz::scenes::scene2d::ui::ImageButton& getLeaveButton() { return *leaveButton; }

private:
    std::shared_ptr<doz::scenes::scene2d::ui::ImageButton> instructionsButton;
    std::shared_ptr<doz::scenes::scene2d::ui::ImageButton> optionsButton;
    std::shared_ptr<doz::scenes::scene2d::ui::ImageButton> leaveButton;
};

}  // namespace brisora::ui::widgets::game
