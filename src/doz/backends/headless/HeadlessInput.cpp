/*
 * Replays scripted input as if it came from a device. The queue operations append timestamped
 * events under a lock, and processEvents swaps the list out and runs through it on the render
 * thread. Each pass first clears the per-frame state, then settles text dialogs and a closed text
 * field, then applies events one by one. An event updates the polled state before the processor
 * hears of it, so both views agree inside a callback. Text requests are only recorded when made;
 * their callbacks come in a later pass.
 */
#include "doz/backends/headless/HeadlessInput.h"

#include <algorithm>
#include <utility>

#include "doz/InputProcessor.h"
#include "doz/utils/TimeUtils.h"
#include "doz/utils/Unicode.h"

namespace doz::backends::headless {

void HeadlessInput::queueTouchDown(int32_t x, int32_t y, int32_t pointer, int32_t button) {
    // The time of 0 is a placeholder that queue() overwrites; the same holds for the other queue
    // operations.
    queue({.type = EventType::TouchDown, .time = 0, .x = x, .y = y, .pointer = pointer, .button = button});
}

void HeadlessInput::queueTouchDragged(int32_t x, int32_t y, int32_t pointer) {
    queue({.type = EventType::TouchDragged, .time = 0, .x = x, .y = y, .pointer = pointer});
}

void HeadlessInput::queueTouchUp(int32_t x, int32_t y, int32_t pointer, int32_t button) {
    queue({.type = EventType::TouchUp, .time = 0, .x = x, .y = y, .pointer = pointer, .button = button});
}

void HeadlessInput::queueTouchCancelled(int32_t x, int32_t y, int32_t pointer, int32_t button) {
    queue({.type = EventType::TouchCancelled, .time = 0, .x = x, .y = y, .pointer = pointer, .button = button});
}

void HeadlessInput::queueKeyDown(int32_t keycode) { queue({.type = EventType::KeyDown, .time = 0, .keycode = keycode}); }

void HeadlessInput::queueKeyUp(int32_t keycode) { queue({.type = EventType::KeyUp, .time = 0, .keycode = keycode}); }

void HeadlessInput::queueKeyTyped(char16_t character) {
    queue({.type = EventType::KeyTyped, .time = 0, .character = character});
}

void HeadlessInput::queueScrolled(float amountX, float amountY) {
    queue({.type = EventType::Scrolled, .time = 0, .amountX = amountX, .amountY = amountY});
}

void HeadlessInput::queueMouseMoved(int32_t x, int32_t y) {
    queue({.type = EventType::MouseMoved, .time = 0, .x = x, .y = y});
}

void HeadlessInput::queue(Event event) {
    // Stamped here, so getCurrentEventTime later tells when the event was queued, not when it was
    // dispatched.
    event.time = utils::TimeUtils::nanoTime();
    const std::lock_guard lock(queueLock);
    queued.push_back(event);
}

void HeadlessInput::processEvents() {
    {
        const std::lock_guard lock(queueLock);
        // `dispatching` is empty at this point, so the swap leaves an empty queue. The lock is
        // released before any callback runs, which lets a processor queue events without
        // deadlocking on the mutex.
        std::swap(queued, dispatching);
    }
    // The flag saves clearing the whole key array on frames that follow no key press.
    if (keyJustPressed) {
        keyJustPressed = false;
        justPressedKeys.fill(false);
    }
    // These describe a single pass and must be cleared before its events are handled; the held
    // state (touched, pressedKeys) carries over.
    justTouchedFlag = false;
    justPressedButtons.clear();
    deltaX.fill(0);
    deltaY.fill(0);

    answerTextInputs();
    finishTextInputField();
    // A processor may queue more events while this pass runs; they wait for the next pass.
    for (const Event& event : dispatching) handle(event);
    // Without this the next swap would put handled events back into the queue.
    dispatching.clear();
}

void HeadlessInput::handle(const Event& event) {
    // Set before the callbacks so that a processor can read the time of the event it is handling.
    currentEventTime = event.time;
    switch (event.type) {
        case EventType::TouchDown:
            // A pointer outside 0 to 19 has no slot in the arrays. Its state is not tracked, but
            // the processor still gets the event.
            if (isPointer(event.pointer)) {
                const auto index = static_cast<size_t>(event.pointer);
                // Written directly instead of through moveTo, so the jump from the pointer's
                // previous touch does not count as movement.
                touchX[index] = event.x;
                touchY[index] = event.y;
                touched[index] = true;
                touchButton[index] = event.button;
                justTouchedFlag = true;
                justPressedButtons.push_back(event.button);
            }
            if (processor != nullptr) processor->touchDown(event.x, event.y, event.pointer, event.button);
            break;
        case EventType::TouchDragged:
            moveTo(event.pointer, event.x, event.y);
            if (processor != nullptr) processor->touchDragged(event.x, event.y, event.pointer);
            break;
        case EventType::TouchUp:
        case EventType::TouchCancelled:
            // The release position counts as a last movement. justTouchedFlag is left alone, so a
            // down and up within one pass still reads as just touched although isTouched is false.
            moveTo(event.pointer, event.x, event.y);
            if (isPointer(event.pointer)) touched[static_cast<size_t>(event.pointer)] = false;
            if (processor == nullptr) break;
            if (event.type == EventType::TouchUp) {
                processor->touchUp(event.x, event.y, event.pointer, event.button);
            } else {
                processor->touchCancelled(event.x, event.y, event.pointer, event.button);
            }
            break;
        case EventType::KeyDown:
            if (event.keycode >= 0 && event.keycode <= Keys::MAX_KEYCODE) {
                const auto index = static_cast<size_t>(event.keycode);
                // A repeated down for a held key must not raise the count again, or a single up
                // would leave it above zero. The repeat does mark the key as just pressed.
                if (!pressedKeys[index]) {
                    pressedKeys[index] = true;
                    pressedKeyCount++;
                }
                keyJustPressed = true;
                justPressedKeys[index] = true;
            }
            if (processor != nullptr) processor->keyDown(event.keycode);
            break;
        case EventType::KeyUp:
            if (event.keycode >= 0 && event.keycode <= Keys::MAX_KEYCODE) {
                const auto index = static_cast<size_t>(event.keycode);
                // An up without a matching down changes nothing, which keeps pressedKeyCount equal
                // to the number of keys set here. The just-pressed mark stays, so a quick tap is
                // still visible this frame.
                if (pressedKeys[index]) {
                    pressedKeys[index] = false;
                    pressedKeyCount--;
                }
            }
            if (processor != nullptr) processor->keyUp(event.keycode);
            break;
        case EventType::KeyTyped:
            if (processor != nullptr) processor->keyTyped(event.character);
            break;
        case EventType::Scrolled:
            if (processor != nullptr) processor->scrolled(event.amountX, event.amountY);
            break;
        case EventType::MouseMoved:
            // Leaves the touch coordinates alone: getX and getY go on reporting the last touch.
            if (processor != nullptr) processor->mouseMoved(event.x, event.y);
            break;
    }
}

void HeadlessInput::moveTo(int32_t pointer, int32_t x, int32_t y) {
    if (!isPointer(pointer)) return;
    const auto index = static_cast<size_t>(pointer);
    // Deltas add up over a pass, and the old position must be read before it is replaced. A touch
    // at x 10 dragged to 15 and then 22 in one pass gives 5 + 7 = 12.
    deltaX[index] += x - touchX[index];
    deltaY[index] += y - touchY[index];
    touchX[index] = x;
    touchY[index] = y;
}

// Keeps the last position after release; a pointer out of range reads as 0, as in the other
// pointer getters.
int32_t HeadlessInput::getX(int32_t pointer) { return isPointer(pointer) ? touchX[static_cast<size_t>(pointer)] : 0; }

int32_t HeadlessInput::getDeltaX(int32_t pointer) {
    return isPointer(pointer) ? deltaX[static_cast<size_t>(pointer)] : 0;
}

int32_t HeadlessInput::getY(int32_t pointer) { return isPointer(pointer) ? touchY[static_cast<size_t>(pointer)] : 0; }

int32_t HeadlessInput::getDeltaY(int32_t pointer) {
    return isPointer(pointer) ? deltaY[static_cast<size_t>(pointer)] : 0;
}

bool HeadlessInput::isTouched() { return std::find(touched.begin(), touched.end(), true) != touched.end(); }

bool HeadlessInput::isTouched(int32_t pointer) { return isPointer(pointer) && touched[static_cast<size_t>(pointer)]; }

float HeadlessInput::getPressure(int32_t pointer) { return isTouched(pointer) ? 1.0f : 0.0f; }

bool HeadlessInput::isButtonPressed(int32_t button) {
    for (size_t i = 0; i < touched.size(); i++) {
        // touchButton keeps its value after release, so it counts only while the pointer is
        // touched.
        if (touched[i] && touchButton[i] == button) return true;
    }
    return false;
}

bool HeadlessInput::isButtonJustPressed(int32_t button) {
    return std::find(justPressedButtons.begin(), justPressedButtons.end(), button) != justPressedButtons.end();
}

void HeadlessInput::getTextInput(std::shared_ptr<TextInputListener> listener, const std::string& title,
                                 const std::string& text, const std::string& hint) {
    getTextInput(std::move(listener), title, text, hint, OnscreenKeyboardType::Default);
}

void HeadlessInput::getTextInput(std::shared_ptr<TextInputListener> listener, const std::string& title,
                                 const std::string& text, const std::string& hint, OnscreenKeyboardType type) {
    // Recorded even without a listener, so a test can see the request; only a real listener is put
    // in line for an answer.
    textInputRequests.push_back({title, text, hint, type});
    if (listener != nullptr) pendingTextInputs.push_back(std::move(listener));
}

void HeadlessInput::setTextInputAnswer(std::optional<std::string> answer) { textInputAnswer = std::move(answer); }

void HeadlessInput::answerTextInputs() {
    // Taken first: a listener may ask for another dialog, which is answered at the next pass.
    const std::vector<std::shared_ptr<TextInputListener>> listeners = std::move(pendingTextInputs);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly before listeners
    // can add to it.
    pendingTextInputs.clear();
    for (const std::shared_ptr<TextInputListener>& listener : listeners) {
        // The answer is not used up: it serves every waiting dialog and later ones until it is
        // changed.
        if (textInputAnswer) {
            listener->input(*textInputAnswer);
        } else {
            listener->canceled();
        }
    }
}

void HeadlessInput::setOnscreenKeyboardVisible(bool visible) {
    setOnscreenKeyboardVisible(visible, OnscreenKeyboardType::Default);
}

void HeadlessInput::setOnscreenKeyboardVisible(bool visible, OnscreenKeyboardType type) {
    // The type is stored on hiding as well, and the overload without a type stores Default.
    onscreenKeyboardVisible = visible;
    onscreenKeyboardType = type;
}

void HeadlessInput::openTextInputField(const input::NativeInputConfiguration& configuration) {
    // Runs before any member changes, so a configuration rejected with an exception leaves the
    // current field as it was.
    configuration.validate();
    textInputField = configuration;
    textInputFieldText = configuration.getTextInputWrapper()->getText();
}

const input::NativeInputConfiguration* HeadlessInput::getOpenTextInputField() const {
    // Points into the member itself, so it must not be kept past closeTextInputField.
    return textInputField ? &*textInputField : nullptr;
}

void HeadlessInput::setTextInputFieldText(std::string text) { textInputFieldText = std::move(text); }

void HeadlessInput::closeTextInputField(bool sendReturn) {
    if (!textInputField) return;
    // The text is not handed back here but parked for the next event pass, so the wrapper is never
    // called from inside the close. Closing with no field open does nothing.
    closingField = std::move(textInputField);
    closingFieldText = std::move(textInputFieldText);
    closingSendsReturn = sendReturn;
    // Moving from an optional leaves it engaged, so without the reset the field would still be
    // reported as open.
    textInputField.reset();
    textInputFieldText.clear();
}

void HeadlessInput::finishTextInputField() {
    if (!closingField) return;
    // This copy keeps the wrapper alive once the configuration is dropped. Dropping it before the
    // calls below means a field closed from within them is not wiped out.
    const std::shared_ptr<input::TextInputWrapper> wrapper = closingField->getTextInputWrapper();
    closingField.reset();
    wrapper->setText(closingFieldText);
    // The cursor goes to the end, counted in UTF-16 units rather than bytes: "aé😀" is 7 bytes in
    // UTF-8 but gives position 4.
    wrapper->setPosition(static_cast<int32_t>(utils::utf8ToUtf16(closingFieldText).size()));
    if (closingSendsReturn && processor != nullptr) {
        // Sent straight to the processor after the text is in place. It bypasses handle(), so
        // ENTER does not show up in the polled key state.
        processor->keyDown(Keys::ENTER);
        processor->keyTyped(u'\r');
    }
}

void HeadlessInput::setKeyboardHeightObserver(std::shared_ptr<KeyboardHeightObserver> observer) {
    keyboardHeightObserver = std::move(observer);
}

bool HeadlessInput::isPeripheralAvailable(Peripheral peripheral) {
    return peripheral == Peripheral::HardwareKeyboard || peripheral == Peripheral::MultitouchScreen;
}

}  // namespace doz::backends::headless
