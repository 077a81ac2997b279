#pragma once

#include <cstdint>

#include "doz/ApplicationListener.h"

namespace doz {

class Screen;

/// An application listener with one current screen, to which it forwards render, resize,
/// pause and resume. The screen is borrowed: Game hides screens but never disposes them.
class Game : public ApplicationListener {
public:
    /// Hides the current screen (which stays stored); never disposes it.
    void dispose() override;
    void pause() override;
    void resume() override;
    /// Renders the current screen with Doz::graphics' delta time.
    void render() override;
    void resize(int32_t width, int32_t height) override;
    /// Hides the current screen, stores the new one (null allowed), then shows and resizes it
    /// to the graphics size. The same screen again repeats all three calls.
    virtual void setScreen(Screen* screen);
    virtual Screen* getScreen();

protected:
    /// The current screen or null.
    Screen* screen = nullptr;
};

}  // namespace doz
