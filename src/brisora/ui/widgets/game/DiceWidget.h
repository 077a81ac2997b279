#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "doz/graphics/g2d/Animation.h"
#include "doz/scenes/scene2d/ui/WidgetGroup.h"

namespace doz::graphics::g2d {
class TextureRegion;
}

namespace brisora::ui::widgets::game {

/// One die of the game table, drawn from the dice frame strips of the atlas: a looping tumble
/// while it rolls, then a landing strip that ends on the rolled face. A landing starts only where
/// the tumble's loop joins it (the loop wraps, comes back to its first frame, or the current strip
/// is over). Every change between rolling and resting is reported through onRollingChanged() on
/// the drawing after it. The owner sets size, position, origin and rotation; the die draws itself
/// at scale 1 rotated about its origin. Time comes from the graphics service's frame delta.
/// Render thread only.
class DiceWidget : public doz::scenes::scene2d::ui::WidgetGroup {
public:
    using Region = const doz::graphics::g2d::TextureRegion*;
    using Strip = doz::graphics::g2d::Animation<Region>;

    /// A die counts as rolling for at least this many seconds after a strip starts.
    static constexpr float MIN_ROLL_TIME = 0.2f;
    static constexpr float FRAME_TIME = 1.0f / 60.0f;

    /// The frames of each strip.
    static constexpr int32_t STRIP_FRAMES = 26;

    /// Builds the strips from the loaded atlas and shows face 1 without animation.
    DiceWidget();

    /// The atlas region "dice/dice_" + strip + "_" + the frame as two digits + "_img" (frames 00
    /// to 25); null when the atlas is not loaded or lacks it.
    static Region findFrame(int32_t strip, int32_t frame);
    /// The resting face v (1 to 6): the last frame of its landing.
    static Region findRestingFace(int32_t value) { return findFrame(value, STRIP_FRAMES - 1); }

    /// Shows face `value` (1 to 6): with `animate` the face's landing plays once, else its last
    /// frame shows at once. Another value logs "Invalid value: " + value and changes nothing.
    virtual void setValue(int32_t value, bool animate);
    /// The face shown or due; 0 while tumbling.
    virtual int32_t getValue() const { return value; }
    /// Tumbles until the next setValue.
    virtual void roll();
    /// How many tumbles were started on this die (each roll() starts one).
    int32_t getRollCount() const { return rollCount; }
    /// True while tumbling, while a strip waits, within MIN_ROLL_TIME of a strip's start, or while
    /// the current strip runs.
    virtual bool isRolling();
    /// Called from draw whenever isRolling() differs from the state reported last; empty.
    virtual void onRollingChanged() {}

    void draw(doz::graphics::g2d::Batch& batch, float parentAlpha) override;
    float getPrefWidth() override { return 60; }
    float getPrefHeight() override { return 60; }

    /// The frames of the strips: 0 the tumble loop, 1 to 6 the landings.
    const std::array<std::vector<Region>, 7>& getFrames() const { return frames; }
    /// The region drawn last, for tests and the owner's checks; null before the first drawing.
    Region getLastDrawnFrame() const { return lastDrawn; }

private:
    void setValueOrRoll(int32_t value, bool animate);
    void startNextAnimation();

    std::unique_ptr<Strip> animation;
    std::unique_ptr<Strip> nextAnimation;
    float stateTime = 0;
    bool wasFirstFrame = false;
    int32_t lastFrameIndex = -1;
    bool wasRolling = false;
    int32_t value = 0;
    int32_t rollCount = 0;
    std::array<std::vector<Region>, 7> frames;
    Region lastDrawn = nullptr;
};

}  // namespace brisora::ui::widgets::game
