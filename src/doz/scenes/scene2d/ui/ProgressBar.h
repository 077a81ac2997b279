#pragma once

#include <memory>
#include <string>

#include "doz/scenes/scene2d/ui/Styleable.h"
#include "doz/scenes/scene2d/ui/Widget.h"
#include "doz/scenes/scene2d/utils/Disableable.h"

namespace doz::math {
class Interpolation;
}

namespace doz::scenes::scene2d::utils {
class Drawable;
}

namespace doz::scenes::scene2d::ui {

class Skin;

/// A value between a minimum and a maximum shown as a bar: a background, the parts before and
/// after the knob, and the knob, horizontal or vertical. setValue rounds to multiples of the step
/// size and clamps into the range; a change fires a cancellable change event and may start an
/// eased animation of the shown value.
///
/// Made with create(). The style is shared. Render thread only.
class ProgressBar : public Widget, public utils::Disableable, public Styleable {
public:
    /// The bar's drawables (each may be null) and their disabled variants.
    class ProgressBarStyle {
    public:
        ProgressBarStyle() = default;
        ProgressBarStyle(std::shared_ptr<utils::Drawable> background, std::shared_ptr<utils::Drawable> knob)
            : background(std::move(background)), knob(std::move(knob)) {}
        virtual ~ProgressBarStyle() = default;
        ProgressBarStyle(const ProgressBarStyle&) = default;
        ProgressBarStyle& operator=(const ProgressBarStyle&) = default;

        std::shared_ptr<utils::Drawable> background, disabledBackground;
        std::shared_ptr<utils::Drawable> knob, disabledKnob;
        std::shared_ptr<utils::Drawable> knobBefore, disabledKnobBefore;
        std::shared_ptr<utils::Drawable> knobAfter, disabledKnobAfter;
    };

    ProgressBar();

    /// min above max is "max must be > min. min,max: " + min + ", " + max; a step of 0 or less
    /// "stepSize must be > 0: " + step (invalid-argument errors).
    static std::shared_ptr<ProgressBar> create(float min, float max, float stepSize, bool vertical,
                                               std::shared_ptr<ProgressBarStyle> style);
    /// The skin's style "default-horizontal" or "default-vertical".
    static std::shared_ptr<ProgressBar> create(float min, float max, float stepSize, bool vertical, Skin& skin);
    static std::shared_ptr<ProgressBar> create(float min, float max, float stepSize, bool vertical, Skin& skin,
                                               const std::string& styleName);

    void act(float delta) override;
    void draw(graphics::g2d::Batch& batch, float parentAlpha) override;
    float getPrefWidth() override;
    float getPrefHeight() override;

    /// A null style is "style cannot be null.".
    virtual void setStyle(std::shared_ptr<ProgressBarStyle> style);
    const std::shared_ptr<ProgressBarStyle>& getStyle() const { return style; }
    std::any getStyleAny() const override { return style; }
    void setStyleAny(const std::any& style) override;

    float getValue() const { return value; }
    /// The shown value: eased from the old shown value while animating.
    float getVisualValue() const;
    /// Ends the animation at once.
    void updateVisualValue() { animateTime = 0; }
    float getPercent() const;
    float getVisualPercent() const;
    /// Rounds, clamps and, on a real change, fires a change event; a cancelled change keeps the
    /// old value. False when the value did not change.
    bool setValue(float value);
    /// A minimum above the maximum is "min must be <= max: " + min + " <= " + max.
    void setRange(float min, float max);
    /// 0 or less is "steps must be > 0: " + step.
    void setStepSize(float stepSize);
    float getMinValue() const { return min; }
    float getMaxValue() const { return max; }
    float getStepSize() const { return stepSize; }
    void setAnimateDuration(float duration) { animateDuration = duration; }
    /// Null is "animateInterpolation cannot be null.".
    void setAnimateInterpolation(const math::Interpolation* animateInterpolation);
    void setVisualInterpolation(const math::Interpolation& interpolation) { visualInterpolation = &interpolation; }
    void setRound(bool round) { round_ = round; }
    void setDisabled(bool disabled) override { this->disabled = disabled; }
    bool isDisabled() const override { return disabled; }
    bool isAnimating() const { return animateTime > 0; }
    bool isVertical() const { return vertical; }
    void setProgrammaticChangeEvents(bool programmaticChangeEvents) {
        this->programmaticChangeEvents = programmaticChangeEvents;
    }

protected:
    void initialize(float min, float max, float stepSize, bool vertical, std::shared_ptr<ProgressBarStyle> style);
    virtual utils::Drawable* getBackgroundDrawable();
    virtual utils::Drawable* getKnobDrawable();
    virtual utils::Drawable* getKnobBeforeDrawable();
    virtual utils::Drawable* getKnobAfterDrawable();
    /// The knob's offset along the track, from the last draw.
    virtual float getKnobPosition() const { return position; }
    /// The nearest multiple of the step (counted from 0, halves up).
    virtual float round(float value) const;
    virtual float clamp(float value) const;

    float position = 0;
    float min = 0, max = 0, stepSize = 1;
    const math::Interpolation* visualInterpolation;

private:
    void drawRound(graphics::g2d::Batch& batch, utils::Drawable& drawable, float x, float y, float w, float h) const;

    std::shared_ptr<ProgressBarStyle> style;
    float value = 0;
    float animateFromValue = 0;
    bool vertical = false;
    float animateDuration = 0, animateTime = 0;
    const math::Interpolation* animateInterpolation;
    bool disabled = false;
    bool round_ = true;
    bool programmaticChangeEvents = true;
};

}  // namespace doz::scenes::scene2d::ui
