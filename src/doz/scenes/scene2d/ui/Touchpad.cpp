/*
 * An on-screen joystick: a finger inside a circle moves a knob, and the offset from the centre is
 * reported as a vector no longer than 1. Layout derives three concentric circles from the size and
 * style, for touch, knob travel and deadzone, and the touch handlers feed each finger position
 * through one calculation that uses them. A change event goes out when the vector changes, and a
 * listener can cancel it to restore the previous state. The style must be set before any layout,
 * drawing or size query, since these read it without a check.
 */
#include "doz/scenes/scene2d/ui/Touchpad.h"

#include <algorithm>

#include "doz/graphics/g2d/Batch.h"
#include "doz/scenes/scene2d/InputEvent.h"
#include "doz/scenes/scene2d/InputListener.h"
#include "doz/scenes/scene2d/ui/Skin.h"
#include "doz/scenes/scene2d/ui/detail/WidgetSupport.h"
#include "doz/scenes/scene2d/utils/Drawable.h"
#include "doz/utils/detail/Throw.h"

namespace doz::scenes::scene2d::ui {

using doz::utils::throwIllegalArgumentException;

/// One finger moves the knob; a second is refused while the first is down.
class Touchpad::PadListener : public InputListener {
public:
    explicit PadListener(Touchpad& pad) : pad(pad) {}
    bool touchDown(InputEvent&, float x, float y, int32_t, int32_t) override {
        // The flag is cleared in touchUp, which arrives only for the touch accepted here.
        if (pad.touched) return false;
        pad.touched = true;
        pad.calculatePositionAndValue(x, y, false);
        return true;
    }
    void touchDragged(InputEvent&, float x, float y, int32_t) override { pad.calculatePositionAndValue(x, y, false); }
    void touchUp(InputEvent&, float x, float y, int32_t, int32_t) override {
        pad.touched = false;
        // Passing true recentres the knob and zeroes the value. With resetOnTouchUp off, the knob
        // stays where the finger left it.
        pad.calculatePositionAndValue(x, y, pad.resetOnTouchUp);
    }

private:
    Touchpad& pad;
};

Touchpad::Touchpad() = default;

std::shared_ptr<Touchpad> Touchpad::create(float deadzoneRadius, std::shared_ptr<TouchpadStyle> style) {
    auto pad = std::make_shared<Touchpad>();
    pad->initialize(deadzoneRadius, std::move(style));
    return pad;
}

std::shared_ptr<Touchpad> Touchpad::create(float deadzoneRadius, Skin& skin) {
    return create(deadzoneRadius, skin.get<TouchpadStyle>());
}

std::shared_ptr<Touchpad> Touchpad::create(float deadzoneRadius, Skin& skin, const std::string& styleName) {
    return create(deadzoneRadius, skin.get<TouchpadStyle>(styleName));
}

void Touchpad::initialize(float deadzoneRadius, std::shared_ptr<TouchpadStyle> style) {
    if (deadzoneRadius < 0) throwIllegalArgumentException("deadzoneRadius must be > 0");
    this->deadzoneRadius = deadzoneRadius;
    knobPosition.set(getWidth() / 2, getHeight() / 2);
    // Comes before setSize, because the preferred size is read from the style's background.
    setStyle(std::move(style));
    setSize(getPrefWidth(), getPrefHeight());
    addListener(std::make_shared<PadListener>(*this));
}

void Touchpad::setStyle(std::shared_ptr<TouchpadStyle> style) {
    if (style == nullptr) throwIllegalArgumentException("style cannot be null");
    this->style = std::move(style);
    // The background decides the preferred size, so the parents have to lay out again too.
    invalidateHierarchy();
}

void Touchpad::setStyleAny(const std::any& style) {
    setStyle(detail::styleFromAny<TouchpadStyle>(style, "style must be a TouchpadStyle."));
}

void Touchpad::setDeadzone(float deadzoneRadius) {
    if (deadzoneRadius < 0) throwIllegalArgumentException("deadzoneRadius must be > 0");
    this->deadzoneRadius = deadzoneRadius;
    // The new radius reaches deadzoneBounds at the next layout, which also centres the knob.
    invalidate();
}

Actor* Touchpad::hit(float x, float y, bool touchable) {
    if (touchable && getTouchable() != Touchable::enabled) return nullptr;
    if (!isVisible()) return nullptr;
    // The touch circle is only as fresh as the last layout, so a pending one must run first. The
    // corners don't count: on a 100 by 100 pad, (5, 5) is about 64 from the centre and misses the
    // radius of 50.
    validate();
    return touchBounds.contains(x, y) ? this : nullptr;
}

// A pad of 200 by 100 with a 20 by 20 knob gets its centre at (100, 50), a touch radius of 50 and
// a knob radius of 40. Each layout also centres the knob and zeroes the value, without a change
// event.
void Touchpad::layout() {
    const float halfWidth = getWidth() / 2, halfHeight = getHeight() / 2;
    float radius = std::min(halfWidth, halfHeight);
    touchBounds.set(halfWidth, halfHeight, radius);
    // Half the knob's larger side comes off the radius, so the knob's centre can reach the limit
    // without its sides passing the touch circle.
    if (style->knob) radius -= std::max(style->knob->getMinWidth(), style->knob->getMinHeight()) / 2;
    knobBounds.set(halfWidth, halfHeight, radius);
    deadzoneBounds.set(halfWidth, halfHeight, deadzoneRadius);
    knobPosition.set(halfWidth, halfHeight);
    knobPercent.set(0, 0);
}

// With the centre at (50, 50) and a knob radius of 40, a touch at (70, 50) gives the value (0.5,
// 0) and puts the knob under the finger. A touch at (90, 80) gives (1, 0.75) with length 1.25,
// which is scaled to (0.8, 0.6), and the knob stops on the circle at (82, 74).
void Touchpad::calculatePositionAndValue(float x, float y, bool isTouchUp) {
    const float oldPositionX = knobPosition.x, oldPositionY = knobPosition.y;
    const float oldPercentX = knobPercent.x, oldPercentY = knobPercent.y;
    const float centerX = knobBounds.x, centerY = knobBounds.y;
    knobPosition.set(centerX, centerY);
    // Zero is the result for a release that resets and for a touch in the deadzone. Just outside
    // the deadzone the value starts at its full distance from the centre, not at 0: 12 units out
    // on a radius of 40 gives 0.3.
    knobPercent.set(0, 0);
    // A knob circle of no positive radius (a pad no larger than its knob) leaves the knob centred.
    if (!isTouchUp && !deadzoneBounds.contains(x, y) && knobBounds.radius > 0) {
        knobPercent.set((x - centerX) / knobBounds.radius, (y - centerY) / knobBounds.radius);
        const float length = knobPercent.len();
        if (length > 1) knobPercent.scl(1 / length);
        if (knobBounds.contains(x, y)) {
            knobPosition.set(x, y);
        } else {
            // A copy, because nor and scl change the vector in place and knobPercent must keep the
            // value.
            math::Vector2 direction = knobPercent;
            direction.nor().scl(knobBounds.radius).add(centerX, centerY);
            knobPosition.set(direction);
        }
    }
    // Moves within the deadzone leave the value at zero and so fire nothing.
    if (oldPercentX != knobPercent.x || oldPercentY != knobPercent.y) {
        // Listeners already see the new value and position while the event runs. A true result
        // means the change was cancelled, and both are put back together so that the knob and the
        // value still agree.
        if (detail::fireChange(*this)) {
            knobPercent.set(oldPercentX, oldPercentY);
            knobPosition.set(oldPositionX, oldPositionY);
        }
    }
}

void Touchpad::draw(graphics::g2d::Batch& batch, float parentAlpha) {
    validate();
    const graphics::Color& color = getColor();
    batch.setColor(color.r, color.g, color.b, color.a * parentAlpha);
    const float x = getX(), y = getY(), w = getWidth(), h = getHeight();
    if (style->background) style->background->draw(batch, x, y, w, h);
    if (const auto& knob = style->knob) {
        const float knobWidth = knob->getMinWidth(), knobHeight = knob->getMinHeight();
        // knobPosition is the knob's centre in the pad's own coordinates, so the pad's position is
        // added and half the knob's size taken off to get the corner to draw from.
        knob->draw(batch, x + knobPosition.x - knobWidth / 2, y + knobPosition.y - knobHeight / 2, knobWidth,
                   knobHeight);
    }
}

// Without a background the pad prefers no size at all, so its size then has to come from its
// parent or the caller.
float Touchpad::getPrefWidth() { return style->background ? style->background->getMinWidth() : 0; }

float Touchpad::getPrefHeight() { return style->background ? style->background->getMinHeight() : 0; }

}  // namespace doz::scenes::scene2d::ui
