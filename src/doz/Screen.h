#pragma once

#include <cstdint>

#include "doz/utils/Disposable.h"

namespace doz {

/// One full-window state of the game. Game never disposes a screen; its owner does.
class Screen : public utils::Disposable {
public:
    /// It becomes the current screen.
    virtual void show() = 0;
    /// Once per frame, with the frame's duration in seconds.
    virtual void render(float delta) = 0;
    virtual void resize(int32_t width, int32_t height) = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    /// It stops being the current screen.
    virtual void hide() = 0;
};

}  // namespace doz
