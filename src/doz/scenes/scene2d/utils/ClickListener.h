#pragma once

#include <cstdint>

#include "doz/scenes/scene2d/InputListener.h"

namespace doz::scenes::scene2d::utils {

/// Turns a press and release over the listener's actor into a click: the release must land on
/// the actor (or its descendants) or within the tap square around the press. Counts quick
/// successive taps, keeps a short visual press after a tap, tracks the mouse hovering, and can
/// cancel a press. With the default button 0, pointer 0 only presses with button 0.
class ClickListener : public InputListener {
public:
    /// How long a tap keeps isVisualPressed() true, in seconds; shared by all click listeners.
    static inline float visualPressedDuration = 0.1f;
    static void resetForTests() { visualPressedDuration = 0.1f; }

    ClickListener() = default;
    /// The button that may start a press on pointer 0; -1 accepts every button.
    explicit ClickListener(int32_t button) : button(button) {}

    bool touchDown(InputEvent& event, float x, float y, int32_t pointer, int32_t button) override;
    void touchDragged(InputEvent& event, float x, float y, int32_t pointer) override;
    void touchUp(InputEvent& event, float x, float y, int32_t pointer, int32_t button) override;
    void enter(InputEvent& event, float x, float y, int32_t pointer, Actor* fromActor) override;
    void exit(InputEvent& event, float x, float y, int32_t pointer, Actor* toActor) override;

    /// Called once per click with the local position of the release.
    virtual void clicked(InputEvent& event, float x, float y);

    /// The current press ends at its touch up without a click.
    void cancel();
    /// The point hits the actor or a descendant, or lies in the tap square.
    bool isOver(Actor& actor, float x, float y);
    bool inTapSquare(float x, float y) const;
    bool inTapSquare() const { return touchDownX != -1; }
    /// Coming back near the press no longer counts; only the actor itself does.
    void invalidateTapSquare();
    bool isPressed() const { return pressed; }
    /// Pressed, or a tap ended less than visualPressedDuration ago.
    bool isVisualPressed();
    void setVisualPressed(bool visualPressed);
    /// The mouse is over the actor, or it is pressed.
    bool isOver() const { return over || pressed; }
    /// Half the side of the tap square, in the actor's local units.
    void setTapSquareSize(float halfTapSquareSize) { tapSquareSize = halfTapSquareSize; }
    float getTapSquareSize() const { return tapSquareSize; }
    /// The longest gap between taps of one series, in seconds.
    void setTapCountInterval(float tapCountInterval);
    int32_t getTapCount() const { return tapCount; }
    void setTapCount(int32_t tapCount) { this->tapCount = tapCount; }
    float getTouchDownX() const { return touchDownX; }
    float getTouchDownY() const { return touchDownY; }
    int32_t getPressedButton() const { return pressedButton; }
    int32_t getPressedPointer() const { return pressedPointer; }
    int32_t getButton() const { return button; }
    void setButton(int32_t button) { this->button = button; }

private:
    float tapSquareSize = 14;
    float touchDownX = -1;
    float touchDownY = -1;
    int32_t pressedPointer = -1;
    int32_t pressedButton = -1;
    int32_t button = 0;
    bool pressed = false;
    bool over = false;
    bool cancelled = false;
    /// Milliseconds of TimeUtils::millis() at which the visual press ends; 0 for none.
    int64_t visualPressedTime = 0;
    /// Nanoseconds.
    int64_t tapCountInterval = 400000000;
    int32_t tapCount = 0;
    /// Nanoseconds of TimeUtils::nanoTime().
    int64_t lastTapTime = 0;
};

}  // namespace doz::scenes::scene2d::utils
