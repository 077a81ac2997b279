#pragma once

#include <cstdint>
#include <memory>

#include "doz/scenes/scene2d/ui/WidgetGroup.h"

namespace doz::scenes::scene2d::ui {
class Image;
class ImageButton;
}  // namespace doz::scenes::scene2d::ui

namespace brisora::ui::widgets::lobby {

/// The bar of four segments with which the player picks how many seats a training game has (1 to
/// 4); a frame slides over the chosen segment. Design size 245 × 85. Made with create(); the view
/// derives to receive onValueChanged. Render thread only.
class NumberOfPlayersSelector : public doz::scenes::scene2d::ui::WidgetGroup {
public:
    static constexpr float DESIGN_WIDTH = 245;
    static constexpr float DESIGN_HEIGHT = 85;
    /// The frame's step from one segment to the next, in design units.
    static constexpr float HIGHLIGHTER_STEP = 52.333332f;

    NumberOfPlayersSelector();
    ~NumberOfPlayersSelector() override;
    static std::shared_ptr<NumberOfPlayersSelector> create();

    float getPrefWidth() override { return DESIGN_WIDTH; }
    float getPrefHeight() override { return DESIGN_HEIGHT; }
    void layout() override;

    virtual int32_t getValue() const { return value; }
    /// Stores the value at once; the frame slides there in 0.2 s with `animate`, and onValueChanged
    /// follows the slide. A value outside 1 to 4 is an invalid-argument error "Invalid number of
    /// players: " + value; the current value does nothing.
    virtual void setValue(int32_t value, bool animate);
    /// Called once after each change of the value.
    virtual void onValueChanged() {}

    doz::scenes::scene2d::ui::ImageButton& getButton() const { return *button; }
    doz::scenes::scene2d::ui::Image& getHighlighter() const { return *highlighter; }

    /// The value of a tap at `x` on a bar `barWidth` wide: its quarter, 1 to 4, clamped so that a
    /// tap just beside the bar picks the nearest end.
    static int32_t valueAt(float x, float barWidth);

    /// Builds the children; run once after construction by create() or a derived maker.
    void build();

private:
    std::shared_ptr<doz::scenes::scene2d::ui::ImageButton> button;
    std::shared_ptr<doz::scenes::scene2d::ui::Image> highlighter;
    int32_t value = 1;
};

}  // namespace brisora::ui::widgets::lobby
