#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "doz/scenes/scene2d/ui/WidgetGroup.h"

namespace doz::scenes::scene2d::utils {
class Drawable;
}
namespace doz::scenes::scene2d::ui {
class Image;
class Label;
}  // namespace doz::scenes::scene2d::ui

namespace brisora::ui::widgets::game {

/// The panel that explains one score-sheet row: its name, how it scores and, optionally, a row
/// of example dice (the dice that count bright, the others dimmed) with an example text. A black
/// band in portrait, a rounded black card in landscape. The score sheet builds and fills it; the
/// table sets its width, lays it out once, then gives it its preferred height. Render thread only.
class CombinationHintWidget : public doz::scenes::scene2d::ui::WidgetGroup {
public:
    static constexpr float sideOffset = 15;
    static constexpr int32_t diceSide = 90;
    /// The horizontal pitch of the example dice.
    static constexpr float dicePitch = 100;

    CombinationHintWidget(const std::string& title, const std::string& description);

    /// Replaces the example: one die per value (faces 1 to 6, in display order), bright at the
    /// positions listed in `highlighted` (all dimmed for none), and the text below them. A face
    /// outside 1 to 6 logs "Invalid value: " + value and fails with an IllegalArgumentException
    /// whose message is the value, before anything changes.
    void setExample(std::span<const int32_t> values, const std::vector<int32_t>* highlighted, const std::string& text);

    float getPrefWidth() override { return 603; }
    float getPrefHeight() override;
    void layout() override;

    doz::scenes::scene2d::ui::Label& getTitleLabel() { return *lblTitle; }
    doz::scenes::scene2d::ui::Label& getDescriptionLabel() { return *lblDescription; }
    doz::scenes::scene2d::ui::Label* getExampleLabel() { return lblExampleText.get(); }
    const std::vector<std::shared_ptr<doz::scenes::scene2d::ui::Image>>& getExampleDice() const {
        return imgExampleDice;
    }
    doz::scenes::scene2d::ui::Image& getBackground() { return *imgBackground; }

private:
    std::shared_ptr<doz::scenes::scene2d::utils::Drawable> drawableBackgroundPort;
    std::shared_ptr<doz::scenes::scene2d::utils::Drawable> drawableBackgroundLand;
    std::shared_ptr<doz::scenes::scene2d::ui::Image> imgBackground;
    std::shared_ptr<doz::scenes::scene2d::ui::Label> lblTitle;
    std::shared_ptr<doz::scenes::scene2d::ui::Label> lblDescription;
    std::shared_ptr<doz::scenes::scene2d::ui::Label> lblExampleText;
    std::vector<std::shared_ptr<doz::scenes::scene2d::ui::Image>> imgExampleDice;
};

}  // namespace brisora::ui::widgets::game
