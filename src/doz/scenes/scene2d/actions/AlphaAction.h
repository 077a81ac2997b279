#pragma once

#include "doz/scenes/scene2d/actions/TemporalAction.h"

namespace doz::graphics {
class Color;
}

namespace doz::scenes::scene2d::actions {

/// Fades the alpha of a colour (the target's own colour unless one is set) to a value. The
/// colour is borrowed. Alpha is written unclamped.
class AlphaAction : public TemporalAction {
public:
    AlphaAction() = default;

    void reset() override;

    graphics::Color* getColor() const { return color; }
    /// The colour to animate, borrowed; null for the target's colour.
    void setColor(graphics::Color* color) { this->color = color; }
    float getAlpha() const { return end; }
    void setAlpha(float alpha) { end = alpha; }

protected:
    void begin() override;
    void update(float percent) override;
    bool hasSubject() const override;

private:
    float start = 0;
    float end = 0;
    graphics::Color* color = nullptr;
    /// The colour is the target's own, so it lives only as long as the target.
    bool targetColor = false;
};

}  // namespace doz::scenes::scene2d::actions
