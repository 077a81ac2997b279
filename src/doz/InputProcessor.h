#pragma once

#include <cstdint>

namespace doz {

/// Receives input events. A result of true means the event was handled and goes no further.
/// Touch coordinates have their origin at the top-left corner, y growing downwards.
class InputProcessor {
public:
    virtual ~InputProcessor() = default;

    virtual bool keyDown(int32_t keycode) = 0;
    virtual bool keyUp(int32_t keycode) = 0;
    /// One UTF-16 code unit.
    virtual bool keyTyped(char16_t character) = 0;
    virtual bool touchDown(int32_t screenX, int32_t screenY, int32_t pointer, int32_t button) = 0;
    virtual bool touchUp(int32_t screenX, int32_t screenY, int32_t pointer, int32_t button) = 0;
    virtual bool touchCancelled(int32_t screenX, int32_t screenY, int32_t pointer, int32_t button) = 0;
    virtual bool touchDragged(int32_t screenX, int32_t screenY, int32_t pointer) = 0;
    virtual bool mouseMoved(int32_t screenX, int32_t screenY) = 0;
    virtual bool scrolled(float amountX, float amountY) = 0;
};

}  // namespace doz
