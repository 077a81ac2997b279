#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "doz/scenes/scene2d/ui/ProgressBar.h"

namespace doz::scenes::scene2d::ui {

/// A progress bar whose knob a pointer drags, with optional snapping to values (off while shift
/// is held) and drawables for the dragged and hovered states. A drag's end always fires a change
/// event, so listeners learn that the drag is over. Made with create().
class Slider : public ProgressBar {
public:
    /// The bar's drawables plus their hovered and dragged variants (each may be null).
    class SliderStyle : public ProgressBarStyle {
    public:
        SliderStyle() = default;
        SliderStyle(std::shared_ptr<utils::Drawable> background, std::shared_ptr<utils::Drawable> knob)
            : ProgressBarStyle(std::move(background), std::move(knob)) {}
        SliderStyle(const SliderStyle&) = default;
        SliderStyle& operator=(const SliderStyle&) = default;

        std::shared_ptr<utils::Drawable> backgroundOver, backgroundDown;
        std::shared_ptr<utils::Drawable> knobOver, knobDown;
        std::shared_ptr<utils::Drawable> knobBeforeOver, knobBeforeDown;
        std::shared_ptr<utils::Drawable> knobAfterOver, knobAfterDown;
    };

    Slider();

    static std::shared_ptr<Slider> create(float min, float max, float stepSize, bool vertical,
                                          std::shared_ptr<SliderStyle> style);
    static std::shared_ptr<Slider> create(float min, float max, float stepSize, bool vertical, Skin& skin);
    static std::shared_ptr<Slider> create(float min, float max, float stepSize, bool vertical, Skin& skin,
                                          const std::string& styleName);

    /// Only slider styles: another is "style must be a SliderStyle.".
    void setStyle(std::shared_ptr<ProgressBarStyle> style) override;
    using ProgressBar::setStyle;
    std::shared_ptr<SliderStyle> getStyle() const;
    std::any getStyleAny() const override { return getStyle(); }

    bool isOver() const { return mouseOver; }
    bool isDragging() const { return draggingPointer != -1; }
    /// The only button that may start a drag; -1 for any.
    void setButton(int32_t button) { this->button = button; }
    /// Snapping within the threshold; no values switches it off. An empty list is "values cannot
    /// be empty.".
    void setSnapToValues(float threshold, std::optional<std::vector<float>> values);
    void setSnapToValues(std::optional<std::vector<float>> values, float threshold) {
        setSnapToValues(threshold, std::move(values));
    }
    const std::optional<std::vector<float>>& getSnapToValues() const { return snapValues; }
    float getSnapToValuesThreshold() const { return threshold; }
    void setVisualInterpolationInverse(const math::Interpolation& interpolation) {
        visualInterpolationInverse = &interpolation;
    }
    /// Sets the value at that fraction of the track.
    void setVisualPercent(float percent);
    /// Puts the knob under the pointer at (x, y) and sets the value there (snapped unless shift
    /// is held); false when the value did not change. A slider without a background drawable
    /// measures its track without insets.
    virtual bool calculatePositionAndValue(float x, float y);
    /// The nearest snap value within the threshold (the earlier on a tie), else the value.
    virtual float snap(float value) const;

protected:
    void initialize(float min, float max, float stepSize, bool vertical, std::shared_ptr<SliderStyle> style);
    utils::Drawable* getBackgroundDrawable() override;
    utils::Drawable* getKnobDrawable() override;
    utils::Drawable* getKnobBeforeDrawable() override;
    utils::Drawable* getKnobAfterDrawable() override;

private:
    class DragListener;

    utils::Drawable* pick(const std::shared_ptr<utils::Drawable>& disabledDrawable,
                          const std::shared_ptr<utils::Drawable>& down, const std::shared_ptr<utils::Drawable>& over,
                          const std::shared_ptr<utils::Drawable>& plain) const;

    int32_t button = -1;
    int32_t draggingPointer = -1;
    bool mouseOver = false;
    const math::Interpolation* visualInterpolationInverse;
    std::optional<std::vector<float>> snapValues;
    float threshold = 0;
};

}  // namespace doz::scenes::scene2d::ui
