/*
 * Sorts an input event by its type and passes it to the matching callback, returning whether the
 * event counts as handled. Key events go out first, without a position; for the rest the stage
 * position is converted for the listener's actor. A touch down that is accepted also registers
 * this listener with the stage, which later calls handle() directly with that pointer's drags and
 * touch up.
 */
#include "doz/scenes/scene2d/InputListener.h"

#include "doz/math/Vector2.h"
#include "doz/scenes/scene2d/InputEvent.h"
#include "doz/scenes/scene2d/Stage.h"

namespace doz::scenes::scene2d {

namespace {

// Scratch point shared by all input listeners (render thread only).
math::Vector2 tmpCoords;

}  // namespace

bool InputListener::handle(Event& e) {
    // Events of another class are left unhandled, so other listeners can deal with them.
    auto* event = dynamic_cast<InputEvent*>(&e);
    if (event == nullptr) return false;

    switch (event->getType()) {
        case InputEvent::Type::keyDown:
            return keyDown(*event, event->getKeyCode());
        case InputEvent::Type::keyUp:
            return keyUp(*event, event->getKeyCode());
        case InputEvent::Type::keyTyped:
            return keyTyped(*event, event->getCharacter());
        default:
            break;
    }

    // The listener actor is dereferenced here, so whoever fires a positioned event must have set
    // it.
    event->toCoordinates(*event->getListenerActor(), tmpCoords);
    // The position is copied out before any callback runs, because a callback can fire another
    // event whose handling overwrites the shared scratch point.
    const float x = tmpCoords.x;
    const float y = tmpCoords.y;

    switch (event->getType()) {
        case InputEvent::Type::touchDown: {
            const bool handled = touchDown(*event, x, y, event->getPointer(), event->getButton());
            // An event without a stage can still be handled, but it registers no focus.
            if (handled && event->getTouchFocus() && event->getStage() != nullptr) {
                event->getStage()->addTouchFocus(*this, event->getListenerActor(), event->getTarget(),
                                                 event->getPointer(), event->getButton());
            }
            return handled;
        }
        case InputEvent::Type::touchUp:
            touchUp(*event, x, y, event->getPointer(), event->getButton());
            return true;
        case InputEvent::Type::touchDragged:
            touchDragged(*event, x, y, event->getPointer());
            return true;
        case InputEvent::Type::mouseMoved:
            return mouseMoved(*event, x, y);
        case InputEvent::Type::scrolled:
            return scrolled(*event, x, y, event->getScrollAmountX(), event->getScrollAmountY());
        case InputEvent::Type::enter:
            enter(*event, x, y, event->getPointer(), event->getRelatedActor());
            // Enter and exit report false whatever the callback does, so hovering does not mark an
            // event as handled.
            return false;
        case InputEvent::Type::exit:
            exit(*event, x, y, event->getPointer(), event->getRelatedActor());
            return false;
        default:
            return false;
    }
}

// The defaults accept nothing: until a subclass returns true from touchDown, handle() registers no
// touch focus for it.
bool InputListener::touchDown(InputEvent&, float, float, int32_t, int32_t) { return false; }
void InputListener::touchUp(InputEvent&, float, float, int32_t, int32_t) {}
void InputListener::touchDragged(InputEvent&, float, float, int32_t) {}
bool InputListener::mouseMoved(InputEvent&, float, float) { return false; }
void InputListener::enter(InputEvent&, float, float, int32_t, Actor*) {}
void InputListener::exit(InputEvent&, float, float, int32_t, Actor*) {}
bool InputListener::scrolled(InputEvent&, float, float, float, float) { return false; }
bool InputListener::keyDown(InputEvent&, int32_t) { return false; }
bool InputListener::keyUp(InputEvent&, int32_t) { return false; }
bool InputListener::keyTyped(InputEvent&, char16_t) { return false; }

}  // namespace doz::scenes::scene2d
