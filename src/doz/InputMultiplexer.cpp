/*
 * Forwards each input event to a chain of processors, in order, until one returns true. The event
 * methods wrap their arguments in a lambda and hand it to dispatch, which does the walking, so the
 * rule of stopping at the first handler lives in one place. The other methods edit or expose the
 * chain; both addProcessor overloads reject null. The chain holds plain pointers and nothing here
 * deletes a processor, so each must outlive its place in the chain.
 */
#include "doz/InputMultiplexer.h"

#include "doz/utils/detail/Throw.h"

namespace doz {

namespace {

void checkNotNull(const InputProcessor* processor) {
    if (processor == nullptr) utils::throwNullPointerException("processor cannot be null");
}

}  // namespace

InputMultiplexer::InputMultiplexer(std::initializer_list<InputProcessor*> processors) {
    for (InputProcessor* processor : processors) this->processors.add(processor);
}

void InputMultiplexer::addProcessor(int32_t index, InputProcessor* processor) {
    checkNotNull(processor);
    processors.insert(index, processor);
}

void InputMultiplexer::removeProcessor(int32_t index) { processors.removeIndex(index); }

void InputMultiplexer::addProcessor(InputProcessor* processor) {
    checkNotNull(processor);
    processors.add(processor);
}

void InputMultiplexer::removeProcessor(InputProcessor* processor) { processors.removeValue(processor, true); }

int32_t InputMultiplexer::size() { return processors.size; }

void InputMultiplexer::clear() { processors.clear(); }

void InputMultiplexer::setProcessors(std::initializer_list<InputProcessor*> processors) {
    // Clearing first makes this a replacement; an empty list leaves no processors, and events then
    // return false.
    this->processors.clear();
    for (InputProcessor* processor : processors) this->processors.add(processor);
}

void InputMultiplexer::setProcessors(const utils::Array<InputProcessor*>& processors) {
    // Copy first: the argument may be this chain itself.
    const utils::Array<InputProcessor*> given(processors);
    this->processors.clear();
    this->processors.addAll(given);
}

// Returns the live array, not a copy: edits through the reference change the chain itself and
// bypass the null check of addProcessor.
utils::SnapshotArray<InputProcessor*>& InputMultiplexer::getProcessors() { return processors; }

// Calls event on the processors in order and stops at the first true: with three entries where the
// second handles the event, the third does not see it. Returns false when the chain is empty or no
// processor handles the event.
template <typename Event>
bool InputMultiplexer::dispatch(Event&& event) {
    // Its destructor pairs the begin() below with end() on each way out, including the early
    // return and an exception from a handler.
    struct Walk {
        utils::SnapshotArray<InputProcessor*>& array;
        ~Walk() { array.end(); }
    };
    InputProcessor** items = processors.begin();
    const Walk walk{processors};
    // The count is fixed before the first call, so a handler that changes the chain does not alter
    // how many items this walk covers.
    for (int32_t i = 0, n = processors.size; i < n; i++) {
        // The constructor and setProcessors take entries unchecked; a null one is passed over.
        if (items[i] != nullptr && event(*items[i])) return true;
    }
    return false;
}

bool InputMultiplexer::keyDown(int32_t keycode) {
    return dispatch([&](InputProcessor& processor) { return processor.keyDown(keycode); });
}

bool InputMultiplexer::keyUp(int32_t keycode) {
    return dispatch([&](InputProcessor& processor) { return processor.keyUp(keycode); });
}

bool InputMultiplexer::keyTyped(char16_t character) {
    return dispatch([&](InputProcessor& processor) { return processor.keyTyped(character); });
}

bool InputMultiplexer::touchDown(int32_t screenX, int32_t screenY, int32_t pointer, int32_t button) {
    return dispatch([&](InputProcessor& processor) { return processor.touchDown(screenX, screenY, pointer, button); });
}

bool InputMultiplexer::touchUp(int32_t screenX, int32_t screenY, int32_t pointer, int32_t button) {
    return dispatch([&](InputProcessor& processor) { return processor.touchUp(screenX, screenY, pointer, button); });
}

bool InputMultiplexer::touchCancelled(int32_t screenX, int32_t screenY, int32_t pointer, int32_t button) {
    return dispatch(
        [&](InputProcessor& processor) { return processor.touchCancelled(screenX, screenY, pointer, button); });
}

bool InputMultiplexer::touchDragged(int32_t screenX, int32_t screenY, int32_t pointer) {
    return dispatch([&](InputProcessor& processor) { return processor.touchDragged(screenX, screenY, pointer); });
}

bool InputMultiplexer::mouseMoved(int32_t screenX, int32_t screenY) {
    return dispatch([&](InputProcessor& processor) { return processor.mouseMoved(screenX, screenY); });
}

bool InputMultiplexer::scrolled(float amountX, float amountY) {
    return dispatch([&](InputProcessor& processor) { return processor.scrolled(amountX, amountY); });
}

}  // namespace doz
