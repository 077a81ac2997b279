/*
 * Keeps a value on a step grid within a range and draws it as a bar. Changes pass through
 * setValue, which rounds, clamps, reports the change and may start an animation; act then counts
 * the animation's time down and getVisualValue derives the shown value from what is left of it.
 * Drawing turns the shown value into a knob offset along the track and builds the parts before and
 * after the knob around that offset. The style must be set before sizes are asked for or anything
 * is drawn, since both read its drawables.
 */
#include "doz/scenes/scene2d/ui/ProgressBar.h"

#include <cmath>

#include "doz/Doz.h"
#include "doz/Graphics.h"
#include "doz/graphics/g2d/Batch.h"
#include "doz/math/Interpolation.h"
#include "doz/math/MathUtils.h"
#include "doz/scenes/scene2d/Stage.h"
#include "doz/scenes/scene2d/ui/Skin.h"
#include "doz/scenes/scene2d/ui/Slider.h"
#include "doz/scenes/scene2d/ui/detail/WidgetSupport.h"
#include "doz/scenes/scene2d/utils/Drawable.h"
#include "doz/utils/JavaNumbers.h"
#include "doz/utils/detail/Throw.h"

namespace doz::scenes::scene2d::ui {

using doz::utils::floatToString;
using doz::utils::throwIllegalArgumentException;

// Both curves start as linear, so the getters can use them without a null test;
// setAnimateInterpolation keeps this true by refusing null.
ProgressBar::ProgressBar()
    : visualInterpolation(&math::Interpolation::linear()), animateInterpolation(&math::Interpolation::linear()) {}

std::shared_ptr<ProgressBar> ProgressBar::create(float min, float max, float stepSize, bool vertical,
                                                 std::shared_ptr<ProgressBarStyle> style) {
    auto bar = std::make_shared<ProgressBar>();
    bar->initialize(min, max, stepSize, vertical, std::move(style));
    return bar;
}

std::shared_ptr<ProgressBar> ProgressBar::create(float min, float max, float stepSize, bool vertical, Skin& skin) {
    return create(min, max, stepSize, vertical, skin, vertical ? "default-vertical" : "default-horizontal");
}

std::shared_ptr<ProgressBar> ProgressBar::create(float min, float max, float stepSize, bool vertical, Skin& skin,
                                                 const std::string& styleName) {
    return create(min, max, stepSize, vertical, skin.get<ProgressBarStyle>(styleName));
}

void ProgressBar::initialize(float min, float max, float stepSize, bool vertical,
                             std::shared_ptr<ProgressBarStyle> style) {
    // An empty range (min == max) is allowed, as setRange allows it.
    if (min > max) {
        throwIllegalArgumentException("max must be > min. min,max: " + floatToString(min) + ", " + floatToString(max));
    }
    if (stepSize <= 0) throwIllegalArgumentException("stepSize must be > 0: " + floatToString(stepSize));
    // Must come before setSize, since the preferred size reads the style's drawables. The value is
    // then set to the minimum directly, without rounding or a change event.
    setStyle(std::move(style));
    this->max = max;
    this->min = min;
    this->stepSize = stepSize;
    this->vertical = vertical;
    value = min;
    setSize(getPrefWidth(), getPrefHeight());
}

void ProgressBar::setStyle(std::shared_ptr<ProgressBarStyle> style) {
    if (style == nullptr) throwIllegalArgumentException("style cannot be null.");
    this->style = std::move(style);
    invalidateHierarchy();
}

void ProgressBar::setStyleAny(const std::any& style) {
    setStyle(detail::styleFromAny<ProgressBarStyle, Slider::SliderStyle>(style, "style must be a ProgressBarStyle."));
}

void ProgressBar::act(float delta) {
    Widget::act(delta);
    if (animateTime > 0) {
        // The remaining time may drop below zero here; the users of animateTime test for > 0, so
        // that counts as finished.
        animateTime -= delta;
        Stage* stage = getStage();
        if (stage != nullptr && stage->getActionsRequestRendering()) Doz::graphics->requestRendering();
    }
}

float ProgressBar::getVisualValue() const {
    // Progress is the share of the duration already used. With a duration of 2 and 0.5 left it is
    // 1 - 0.25 = 0.75, so a linear move from 10 to 20 shows 17.5.
    if (animateTime > 0) return animateInterpolation->apply(animateFromValue, value, 1 - animateTime / animateDuration);
    return value;
}

float ProgressBar::getPercent() const {
    // An empty range would divide by zero; it counts as 0 percent.
    if (min == max) return 0;
    return (value - min) / (max - min);
}

float ProgressBar::getVisualPercent() const {
    if (min == max) return 0;
    return visualInterpolation->apply((getVisualValue() - min) / (max - min));
}

utils::Drawable* ProgressBar::getBackgroundDrawable() {
    // The disabled variants are optional: without one, a disabled bar keeps the normal drawable.
    // The three getters below follow the same rule.
    if (disabled && style->disabledBackground) return style->disabledBackground.get();
    return style->background.get();
}

utils::Drawable* ProgressBar::getKnobDrawable() {
    if (disabled && style->disabledKnob) return style->disabledKnob.get();
    return style->knob.get();
}

utils::Drawable* ProgressBar::getKnobBeforeDrawable() {
    if (disabled && style->disabledKnobBefore) return style->disabledKnobBefore.get();
    return style->knobBefore.get();
}

utils::Drawable* ProgressBar::getKnobAfterDrawable() {
    if (disabled && style->disabledKnobAfter) return style->disabledKnobAfter.get();
    return style->knobAfter.get();
}

float ProgressBar::round(float value) const {
    // With a step of 5, 12.5 becomes floor(2.5 + 0.5) = 3 steps, so 15, while -12.5 becomes
    // floor(-2.5 + 0.5) = -2 steps, so -10.
    return static_cast<float>(doz::utils::f2i(std::floor(value / stepSize + 0.5f))) * stepSize;
}

float ProgressBar::clamp(float value) const { return math::MathUtils::clamp(value, min, max); }

bool ProgressBar::setValue(float newValue) {
    // Clamping comes last, so the ends of the range can be reached even when they are off the step
    // grid. For a range of 1 to 10 with a step of 4, 10 rounds to 12 and is clamped back to 10.
    newValue = clamp(round(newValue));
    const float oldValue = value;
    if (newValue == oldValue) return false;
    // Has to be read before value changes, because the running animation eases toward value.
    const float oldVisualValue = getVisualValue();
    value = newValue;
    // The new value is already stored when the event fires, so listeners read it from the bar; a
    // cancelled event puts the old one back and no animation starts.
    if (programmaticChangeEvents && detail::fireChange(*this)) {
        value = oldValue;
        return false;
    }
    if (animateDuration > 0) {
        // Starting from the shown value rather than the old one keeps the bar from jumping when a
        // change arrives in mid-animation.
        animateFromValue = oldVisualValue;
        animateTime = animateDuration;
    }
    return true;
}

void ProgressBar::setRange(float min, float max) {
    if (min > max) {
        throwIllegalArgumentException("min must be <= max: " + floatToString(min) + " <= " + floatToString(max));
    }
    this->min = min;
    this->max = max;
    // A value still inside the new range stays as it is. One outside goes through setValue, so a
    // change event may fire.
    if (value < min) setValue(min);
    else if (value > max) setValue(max);
}

void ProgressBar::setStepSize(float stepSize) {
    if (stepSize <= 0) throwIllegalArgumentException("steps must be > 0: " + floatToString(stepSize));
    // The current value is not rounded again here; the new step takes effect with the next
    // setValue.
    this->stepSize = stepSize;
}

void ProgressBar::setAnimateInterpolation(const math::Interpolation* animateInterpolation) {
    if (animateInterpolation == nullptr) throwIllegalArgumentException("animateInterpolation cannot be null.");
    this->animateInterpolation = animateInterpolation;
}

float ProgressBar::getPrefWidth() {
    if (vertical) {
        // Measures the normal knob even when disabled, as draw does for the track, whereas the
        // background is the one for the current state.
        const utils::Drawable* knob = style->knob.get();
        const utils::Drawable* bg = getBackgroundDrawable();
        return std::max(knob ? knob->getMinWidth() : 0, bg ? bg->getMinWidth() : 0);
    }
    return 140;
}

float ProgressBar::getPrefHeight() {
    if (vertical) return 140;
    const utils::Drawable* knob = style->knob.get();
    const utils::Drawable* bg = getBackgroundDrawable();
    return std::max(knob ? knob->getMinHeight() : 0, bg ? bg->getMinHeight() : 0);
}

void ProgressBar::drawRound(graphics::g2d::Batch& batch, utils::Drawable& drawable, float x, float y, float w,
                            float h) const {
    if (round_) {
        x = std::floor(x);
        y = std::floor(y);
        w = std::ceil(w);
        h = std::ceil(h);
    }
    drawable.draw(batch, x, y, w, h);
}

void ProgressBar::draw(graphics::g2d::Batch& batch, float parentAlpha) {
    // The normal knob sets the track's measurements and the current one is what gets drawn, so a
    // disabled knob of another size does not shift the travel.
    const utils::Drawable* styleKnob = style->knob.get();
    utils::Drawable* currentKnob = getKnobDrawable();
    utils::Drawable* bg = getBackgroundDrawable();
    utils::Drawable* knobBefore = getKnobBeforeDrawable();
    utils::Drawable* knobAfter = getKnobAfterDrawable();

    const graphics::Color& color = getColor();
    const float x = getX(), y = getY(), width = getWidth(), height = getHeight();
    const float knobHeight = styleKnob ? styleKnob->getMinHeight() : 0;
    const float knobWidth = styleKnob ? styleKnob->getMinWidth() : 0;
    const float percent = getVisualPercent();

    batch.setColor(color.r, color.g, color.b, color.a * parentAlpha);

    if (vertical) {
        float bgTopHeight = 0, bgBottomHeight = 0;
        if (bg != nullptr) {
            drawRound(batch, *bg, x + (width - bg->getMinWidth()) * 0.5f, y, bg->getMinWidth(), height);
            bgTopHeight = bg->getTopHeight();
            bgBottomHeight = bg->getBottomHeight();
        }
        const float total = height - (bgTopHeight + bgBottomHeight);
        const float travel = total - knobHeight;
        // With a height of 100, borders of 5 and a knob of 10, the track is 90 and the travel 80;
        // at 25 percent the knob sits at 20, and position becomes 25. The clamp holds the knob on
        // the track when a curve returns less than 0 or more than 1.
        const float knobPosition = math::MathUtils::clamp(travel * percent, 0.0f, travel);
        position = knobPosition + bgBottomHeight;
        const float knobHeightHalf = knobHeight * 0.5f;
        if (knobBefore != nullptr) {
            // Reaches from the bottom border to the middle of the knob, 20 + 5 = 25 in the example
            // above.
            drawRound(batch, *knobBefore, x + (width - knobBefore->getMinWidth()) * 0.5f, y + bgBottomHeight,
                      knobBefore->getMinWidth(), knobPosition + knobHeightHalf);
        }
        if (knobAfter != nullptr) {
            // Without rounding the example gives start = 15 and a length of 80 - 15 = 65, from 30
            // up to 95, where the top border begins.
            const float start = round_ ? std::ceil(knobPosition - knobHeightHalf) : knobPosition - knobHeightHalf;
            drawRound(batch, *knobAfter, x + (width - knobAfter->getMinWidth()) * 0.5f, y + position + knobHeightHalf,
                      knobAfter->getMinWidth(), travel - start);
        }
        if (currentKnob != nullptr) {
            const float w = currentKnob->getMinWidth(), h = currentKnob->getMinHeight();
            // Centres the drawn knob on the normal knob's place: a height of 16 over a normal 10
            // starts 3 lower.
            drawRound(batch, *currentKnob, x + (width - w) * 0.5f, y + position + (knobHeight - h) * 0.5f, w, h);
        }
    } else {
        float bgLeftWidth = 0, bgRightWidth = 0;
        if (bg != nullptr) {
            // The vertical place and height go through roundHalfUp here even when round_ is off.
            drawRound(batch, *bg, x, detail::roundHalfUp(y + (height - bg->getMinHeight()) * 0.5f), width,
                      detail::roundHalfUp(bg->getMinHeight()));
            bgLeftWidth = bg->getLeftWidth();
            bgRightWidth = bg->getRightWidth();
        }
        // Same arithmetic as the vertical branch, with the left border in the place of the bottom
        // one.
        const float total = width - (bgLeftWidth + bgRightWidth);
        const float travel = total - knobWidth;
        const float knobPosition = math::MathUtils::clamp(travel * percent, 0.0f, travel);
        position = knobPosition + bgLeftWidth;
        const float knobWidthHalf = knobWidth * 0.5f;
        if (knobBefore != nullptr) {
            drawRound(batch, *knobBefore, x + bgLeftWidth, y + (height - knobBefore->getMinHeight()) * 0.5f,
                      knobPosition + knobWidthHalf, knobBefore->getMinHeight());
        }
        if (knobAfter != nullptr) {
            const float start = round_ ? std::ceil(knobPosition - knobWidthHalf) : knobPosition - knobWidthHalf;
            drawRound(batch, *knobAfter, x + position + knobWidthHalf, y + (height - knobAfter->getMinHeight()) * 0.5f,
                      travel - start, knobAfter->getMinHeight());
        }
        if (currentKnob != nullptr) {
            const float w = currentKnob->getMinWidth(), h = currentKnob->getMinHeight();
            drawRound(batch, *currentKnob, x + position + (knobWidth - w) * 0.5f, y + (height - h) * 0.5f, w, h);
        }
    }
}

}  // namespace doz::scenes::scene2d::ui
