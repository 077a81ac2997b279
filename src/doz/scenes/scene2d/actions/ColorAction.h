#pragma once

#include "doz/graphics/Color.h"
#include "doz/scenes/scene2d/actions/TemporalAction.h"

namespace doz::scenes::scene2d::actions {

/// Changes a colour (the target's own unless one is set) to an end colour, clamped to 0..1. The
/// colour is borrowed; the end colour is the action's own copy.
class ColorAction : public TemporalAction {
public:
    ColorAction() = default;

    void reset() override;

    graphics::Color* getColor() const { return color; }
    /// The colour to animate, borrowed; null for the target's colour.
    void setColor(graphics::Color* color) { this->color = color; }
    const graphics::Color& getEndColor() const { return end; }
    /// Copies the components.
    void setEndColor(const graphics::Color& color) { end.set(color); }

protected:
    void begin() override;
    void update(float percent) override;
    bool hasSubject() const override;

private:
    float startR = 0, startG = 0, startB = 0, startA = 0;
    graphics::Color* color = nullptr;
    bool targetColor = false;
    graphics::Color end{0, 0, 0, 0};
};

}  // namespace doz::scenes::scene2d::actions
