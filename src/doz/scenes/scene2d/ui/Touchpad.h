#pragma once

#include <memory>
#include <string>

#include "doz/math/Circle.h"
#include "doz/math/Vector2.h"
#include "doz/scenes/scene2d/ui/Styleable.h"
#include "doz/scenes/scene2d/ui/Widget.h"

namespace doz::scenes::scene2d::utils {
class Drawable;
}

namespace doz::scenes::scene2d::ui {

class Skin;

/// An on-screen stick: a background with a knob that follows the finger inside a circle. It
/// reports the knob's offset from the centre as a vector of length at most 1 (the knob percent),
/// ignores touches in a dead zone around the centre, and fires a cancellable change event when
/// that vector changes. Only touches inside the circle hit it.
///
/// Made with create(). The style is shared. Render thread only.
class Touchpad : public Widget, public Styleable {
public:
    /// The background and the knob (each may be null).
    class TouchpadStyle {
    public:
        TouchpadStyle() = default;
        TouchpadStyle(std::shared_ptr<utils::Drawable> background, std::shared_ptr<utils::Drawable> knob)
            : background(std::move(background)), knob(std::move(knob)) {}
        virtual ~TouchpadStyle() = default;
        TouchpadStyle(const TouchpadStyle&) = default;
        TouchpadStyle& operator=(const TouchpadStyle&) = default;

        std::shared_ptr<utils::Drawable> background, knob;
    };

    Touchpad();

    /// A negative dead zone is "deadzoneRadius must be > 0" (0 is accepted).
    static std::shared_ptr<Touchpad> create(float deadzoneRadius, std::shared_ptr<TouchpadStyle> style);
    static std::shared_ptr<Touchpad> create(float deadzoneRadius, Skin& skin);
    static std::shared_ptr<Touchpad> create(float deadzoneRadius, Skin& skin, const std::string& styleName);

    /// A null style is "style cannot be null".
    void setStyle(std::shared_ptr<TouchpadStyle> style);
    const std::shared_ptr<TouchpadStyle>& getStyle() const { return style; }
    std::any getStyleAny() const override { return style; }
    void setStyleAny(const std::any& style) override;

    /// The pad within its touch circle (laid out first).
    Actor* hit(float x, float y, bool touchable) override;
    /// Recentres the knob (without an event).
    void layout() override;
    void draw(graphics::g2d::Batch& batch, float parentAlpha) override;
    float getPrefWidth() override;
    float getPrefHeight() override;

    bool isTouched() const { return touched; }
    bool getResetOnTouchUp() const { return resetOnTouchUp; }
    void setResetOnTouchUp(bool reset) { resetOnTouchUp = reset; }
    /// A negative radius is "deadzoneRadius must be > 0".
    void setDeadzone(float deadzoneRadius);
    float getKnobX() const { return knobPosition.x; }
    float getKnobY() const { return knobPosition.y; }
    float getKnobPercentX() const { return knobPercent.x; }
    float getKnobPercentY() const { return knobPercent.y; }

protected:
    void initialize(float deadzoneRadius, std::shared_ptr<TouchpadStyle> style);
    /// Moves the knob to the pointer (the centre with isTouchUp); a change of the percent fires a
    /// change event, and a cancelled one keeps the old knob. A knob circle without a positive
    /// radius has nowhere to go: the knob stays at the centre.
    void calculatePositionAndValue(float x, float y, bool isTouchUp);

private:
    class PadListener;

    std::shared_ptr<TouchpadStyle> style;
    bool touched = false;
    bool resetOnTouchUp = true;
    float deadzoneRadius = 0;
    math::Circle knobBounds, touchBounds, deadzoneBounds;
    math::Vector2 knobPosition, knobPercent;
};

}  // namespace doz::scenes::scene2d::ui
