#pragma once

#include <cstdint>

#include "doz/scenes/scene2d/EventListener.h"

namespace doz::scenes::scene2d {

class Actor;
class InputEvent;

/// Turns input events into one callback per kind, with the position in the local coordinates
/// of the listener's actor. A touchDown that returns true (on an event whose touch focus is on)
/// makes the listener a touch focus of that pointer: it then receives the pointer's drags and
/// its touch up wherever they happen. Subclasses override the callbacks, not handle().
class InputListener : public EventListener {
public:
    bool handle(Event& event) override;

    virtual bool touchDown(InputEvent& event, float x, float y, int32_t pointer, int32_t button);
    virtual void touchUp(InputEvent& event, float x, float y, int32_t pointer, int32_t button);
    virtual void touchDragged(InputEvent& event, float x, float y, int32_t pointer);
    virtual bool mouseMoved(InputEvent& event, float x, float y);
    /// fromActor: the actor the pointer came from, or null.
    virtual void enter(InputEvent& event, float x, float y, int32_t pointer, Actor* fromActor);
    /// toActor: the actor the pointer went to, or null.
    virtual void exit(InputEvent& event, float x, float y, int32_t pointer, Actor* toActor);
    virtual bool scrolled(InputEvent& event, float x, float y, float amountX, float amountY);
    virtual bool keyDown(InputEvent& event, int32_t keycode);
    virtual bool keyUp(InputEvent& event, int32_t keycode);
    virtual bool keyTyped(InputEvent& event, char16_t character);
};

}  // namespace doz::scenes::scene2d
