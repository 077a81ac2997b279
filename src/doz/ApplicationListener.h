#pragma once

#include <cstdint>

namespace doz {

/// What the game implements; the host calls it on the render thread: create(), resize(w, h),
/// then render() once per frame, pause()/resume() around each stay in the background, and
/// dispose() once, last.
class ApplicationListener {
public:
    virtual ~ApplicationListener() = default;

    /// Called once, after every `Doz` field is set and the GL context exists.
    virtual void create() = 0;
    /// Called right after create() and whenever the drawing surface changes size.
    virtual void resize(int32_t width, int32_t height) = 0;
    /// Called once per frame, after the frame's posted tasks and input events.
    virtual void render() = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    /// The application terminates; called once, last.
    virtual void dispose() = 0;
};

}  // namespace doz
