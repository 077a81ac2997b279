/*
 * Answers false to each input event, which a multiplexer takes as not handled and passes on to the
 * next processor.
 */
#pragma once

#include <cstdint>

#include "doz/InputProcessor.h"

namespace doz {

/// An input processor that handles nothing; subclasses override the events they want.
class InputAdapter : public InputProcessor {
public:
    // Returning true from an override claims the event, so later processors in a multiplexer do
    // not receive it.
    bool keyDown(int32_t) override { return false; }
    bool keyUp(int32_t) override { return false; }
    bool keyTyped(char16_t) override { return false; }
    bool touchDown(int32_t, int32_t, int32_t, int32_t) override { return false; }
    bool touchUp(int32_t, int32_t, int32_t, int32_t) override { return false; }
    bool touchCancelled(int32_t, int32_t, int32_t, int32_t) override { return false; }
    bool touchDragged(int32_t, int32_t, int32_t) override { return false; }
    bool mouseMoved(int32_t, int32_t) override { return false; }
    bool scrolled(float, float) override { return false; }
};

}  // namespace doz
