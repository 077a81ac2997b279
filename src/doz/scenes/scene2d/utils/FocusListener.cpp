/*
 * Narrows a generic event to a focus event and hands it to the keyboard or scroll callback.
 */
#include "doz/scenes/scene2d/utils/FocusListener.h"

namespace doz::scenes::scene2d::utils {

void FocusListener::FocusEvent::reset() {
    Event::reset();
    relatedActor = nullptr;
}

bool FocusListener::handle(Event& event) {
    auto* focusEvent = dynamic_cast<FocusEvent*>(&event);
    // Other kinds of event fail the cast and pass by untouched.
    if (focusEvent == nullptr) return false;
    switch (focusEvent->getType()) {
        case FocusEvent::Type::keyboard:
            keyboardFocusChanged(*focusEvent, event.getTarget(), focusEvent->isFocused());
            break;
        case FocusEvent::Type::scroll:
            scrollFocusChanged(*focusEvent, event.getTarget(), focusEvent->isFocused());
            break;
    }
    return false;
}

// Empty defaults let a subclass override just the kind of focus it cares about.
void FocusListener::keyboardFocusChanged(FocusEvent&, Actor*, bool) {}
void FocusListener::scrollFocusChanged(FocusEvent&, Actor*, bool) {}

}  // namespace doz::scenes::scene2d::utils
