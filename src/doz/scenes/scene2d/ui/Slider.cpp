/*
 * Turns pointer input into slider values and picks the drawables that match the slider's state.
 * The drag listener added by initialize records the dragging pointer and the hover flag, and sends
 * pointer positions to calculatePositionAndValue, which maps them to a value, snaps it and calls
 * setValue. The same two fields decide, through pick, which variant of each drawable is used.
 */
#include "doz/scenes/scene2d/ui/Slider.h"

#include <cmath>

#include "doz/Doz.h"
#include "doz/Input.h"
#include "doz/math/Interpolation.h"
#include "doz/scenes/scene2d/InputEvent.h"
#include "doz/scenes/scene2d/InputListener.h"
#include "doz/scenes/scene2d/ui/Skin.h"
#include "doz/scenes/scene2d/ui/detail/WidgetSupport.h"
#include "doz/scenes/scene2d/utils/Drawable.h"
#include "doz/utils/detail/Throw.h"

namespace doz::scenes::scene2d::ui {

using Keys = Input::Keys;

/// A pointer drags the knob: the first accepted touch down owns the drag until its touch up.
class Slider::DragListener : public InputListener {
public:
    // The listener holds a plain reference to the slider it is added to, so it must not be used
    // after that slider is gone.
    explicit DragListener(Slider& slider) : slider(slider) {}

    bool touchDown(InputEvent&, float x, float y, int32_t pointer, int32_t button) override {
        if (slider.isDisabled()) return false;
        // A button of -1 accepts any button; otherwise only the configured one starts a drag.
        if (slider.button != -1 && slider.button != button) return false;
        // A second pointer is refused while one is dragging, so it cannot take over the knob.
        if (slider.draggingPointer != -1) return false;
        slider.draggingPointer = pointer;
        slider.calculatePositionAndValue(x, y);
        return true;
    }
    void touchUp(InputEvent& event, float x, float y, int32_t pointer, int32_t) override {
        if (pointer != slider.draggingPointer) return;
        // Cleared before any event is fired below, so change listeners already see isDragging() as
        // false.
        slider.draggingPointer = -1;
        // A cancelled touch skips the calculation, leaving the value where the last drag put it.
        // Otherwise the event is fired here only when the final position did not change the value.
        if (event.isTouchFocusCancel() || !slider.calculatePositionAndValue(x, y)) detail::fireChange(slider);
    }
    void touchDragged(InputEvent&, float x, float y, int32_t) override { slider.calculatePositionAndValue(x, y); }
    void enter(InputEvent&, float, float, int32_t pointer, Actor*) override {
        // Only pointer -1 changes the hover flag; enter and exit events with another pointer index
        // leave it alone.
        if (pointer == -1) slider.mouseOver = true;
    }
    void exit(InputEvent&, float, float, int32_t pointer, Actor*) override {
        if (pointer == -1) slider.mouseOver = false;
    }

private:
    Slider& slider;
};

// The interpolation is kept as a pointer and not owned, so one set later must outlive its use by
// the slider.
Slider::Slider() : visualInterpolationInverse(&math::Interpolation::linear()) {}

std::shared_ptr<Slider> Slider::create(float min, float max, float stepSize, bool vertical,
                                       std::shared_ptr<SliderStyle> style) {
    auto slider = std::make_shared<Slider>();
    slider->initialize(min, max, stepSize, vertical, std::move(style));
    return slider;
}

std::shared_ptr<Slider> Slider::create(float min, float max, float stepSize, bool vertical, Skin& skin) {
    // The skin must hold a SliderStyle under the name chosen here, or get() throws.
    return create(min, max, stepSize, vertical, skin, vertical ? "default-vertical" : "default-horizontal");
}

std::shared_ptr<Slider> Slider::create(float min, float max, float stepSize, bool vertical, Skin& skin,
                                       const std::string& styleName) {
    return create(min, max, stepSize, vertical, skin.get<SliderStyle>(styleName));
}

void Slider::initialize(float min, float max, float stepSize, bool vertical, std::shared_ptr<SliderStyle> style) {
    ProgressBar::initialize(min, max, stepSize, vertical, std::move(style));
    addListener(std::make_shared<DragListener>(*this));
}

void Slider::setStyle(std::shared_ptr<ProgressBarStyle> style) {
    // A null style passes this check and is left to ProgressBar::setStyle. Rejecting other style
    // classes here is what keeps the static cast in getStyle valid.
    if (style != nullptr && std::dynamic_pointer_cast<SliderStyle>(style) == nullptr) {
        doz::utils::throwIllegalArgumentException("style must be a SliderStyle.");
    }
    ProgressBar::setStyle(std::move(style));
}

std::shared_ptr<Slider::SliderStyle> Slider::getStyle() const {
    return std::static_pointer_cast<SliderStyle>(ProgressBar::getStyle());
}

// Tries disabled, dragged, hovered and plain in that order, and a state without a drawable falls
// through to the next. A disabled slider with no disabledKnob that is still being dragged
// therefore shows knobDown. The result may be null and stays owned by the style.
utils::Drawable* Slider::pick(const std::shared_ptr<utils::Drawable>& disabledDrawable,
                              const std::shared_ptr<utils::Drawable>& down,
                              const std::shared_ptr<utils::Drawable>& over,
                              const std::shared_ptr<utils::Drawable>& plain) const {
    if (isDisabled() && disabledDrawable) return disabledDrawable.get();
    if (isDragging() && down) return down.get();
    if (mouseOver && over) return over.get();
    return plain.get();
}

utils::Drawable* Slider::getBackgroundDrawable() {
    const SliderStyle& s = *getStyle();
    return pick(s.disabledBackground, s.backgroundDown, s.backgroundOver, s.background);
}

utils::Drawable* Slider::getKnobDrawable() {
    const SliderStyle& s = *getStyle();
    return pick(s.disabledKnob, s.knobDown, s.knobOver, s.knob);
}

utils::Drawable* Slider::getKnobBeforeDrawable() {
    const SliderStyle& s = *getStyle();
    return pick(s.disabledKnobBefore, s.knobBeforeDown, s.knobBeforeOver, s.knobBefore);
}

utils::Drawable* Slider::getKnobAfterDrawable() {
    const SliderStyle& s = *getStyle();
    return pick(s.disabledKnobAfter, s.knobAfterDown, s.knobAfterOver, s.knobAfter);
}

// The knob's centre follows the pointer, so its travel is the track less one knob length. For a
// horizontal slider 200 wide with insets of 10, a knob 20 wide and a range of 0 to 100, x = 100
// gives position 80 of a travel of 160, which the linear inverse turns into 50.
bool Slider::calculatePositionAndValue(float x, float y) {
    const SliderStyle& style = *getStyle();
    const utils::Drawable* knob = style.knob.get();
    const utils::Drawable* bg = getBackgroundDrawable();
    const float oldPosition = position;
    const float min = getMinValue(), max = getMaxValue();
    float value;
    if (isVertical()) {
        const float bgTop = bg ? bg->getTopHeight() : 0, bgBottom = bg ? bg->getBottomHeight() : 0;
        const float height = getHeight() - bgTop - bgBottom;
        const float knobHeight = knob ? knob->getMinHeight() : 0;
        position = y - bgBottom - knobHeight * 0.5f;
        // Computed before the position is clamped, so a pointer beyond the track gives a fraction
        // below 0 or above 1.
        value = min + (max - min) * visualInterpolationInverse->apply(position / (height - knobHeight));
        position = std::max(std::min(0.0f, bgBottom), position);
        // The upper limit is applied last and so wins if the two limits conflict.
        position = std::min(height - knobHeight, position);
    } else {
        const float bgLeft = bg ? bg->getLeftWidth() : 0, bgRight = bg ? bg->getRightWidth() : 0;
        const float width = getWidth() - bgLeft - bgRight;
        const float knobWidth = knob ? knob->getMinWidth() : 0;
        position = x - bgLeft - knobWidth * 0.5f;
        value = min + (max - min) * visualInterpolationInverse->apply(position / (width - knobWidth));
        position = std::max(std::min(0.0f, bgLeft), position);
        position = std::min(width - knobWidth, position);
    }
    // This is the value before snapping, not the slider's previous value.
    const float oldValue = value;
    if (!Doz::input->isKeyPressed(Keys::SHIFT_LEFT) && !Doz::input->isKeyPressed(Keys::SHIFT_RIGHT)) value = snap(value);
    const bool valueSet = setValue(value);
    // The position computed above is kept only when snapping altered the value; otherwise the
    // earlier one is restored.
    if (value == oldValue) position = oldPosition;
    return valueSet;
}

// With snap values 0, 50 and 100 and a threshold of 10, 43 becomes 50, while 30 is 20 away from
// its nearest value and is returned as it is.
float Slider::snap(float value) const {
    if (!snapValues || snapValues->empty()) return value;
    float bestDiff = -1, bestValue = 0;
    for (const float snapValue : *snapValues) {
        const float diff = std::abs(value - snapValue);
        // A distance equal to the threshold still snaps. -1 marks that nothing has matched yet,
        // which no absolute difference can equal.
        if (diff <= threshold && (bestDiff == -1 || diff < bestDiff)) {
            bestDiff = diff;
            bestValue = snapValue;
        }
    }
    return bestDiff == -1 ? value : bestValue;
}

void Slider::setSnapToValues(float threshold, std::optional<std::vector<float>> values) {
    // Checked before anything is stored, so a rejected call keeps the previous values and
    // threshold.
    if (values && values->empty()) doz::utils::throwIllegalArgumentException("values cannot be empty.");
    snapValues = std::move(values);
    this->threshold = threshold;
}

// Does not snap: with the linear inverse, 0.25 on a range of 0 to 200 passes 50 to setValue,
// whatever the snap values are.
void Slider::setVisualPercent(float percent) {
    setValue(getMinValue() + (getMaxValue() - getMinValue()) * visualInterpolationInverse->apply(percent));
}

}  // namespace doz::scenes::scene2d::ui
