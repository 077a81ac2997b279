/*
 * Turns touches, pointer moves, scrolls and hardware keys into calls on an InputProcessor. The
 * platform callbacks update the polled state and queue events under `touchEventsLock` or
 * `keyEventsLock`; processEvents() drains the queues and sends each event to eventTarget(), the
 * open dialog or else the application's processor. Text from the on-screen keyboard skips the
 * queues and comes through field delegates. One member, `textfield`, serves both the hidden
 * keyboard field and the visible native field, so only one of them is open at a time. Closed
 * fields and dialogs are parked until the next processEvents(), because they may be closed from
 * their own callbacks.
 */
#include "doz/backends/ios/DefaultIOSInput.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>

#include "doz/Doz.h"
#include "doz/Files.h"
#include "doz/Graphics.h"
#include "doz/InputProcessor.h"
#include "doz/backends/ios/IOSApplication.h"
#include "doz/backends/ios/IOSGraphics.h"
#include "doz/backends/ios/IOSHaptics.h"
#include "doz/backends/ios/IOSUIViewController.h"
#include "doz/backends/ios/SteadyClock.h"
#include "doz/backends/ios/TextInputDialog.h"
#include "doz/backends/ios/UIAccelerometer.h"
#include "doz/files/FileHandle.h"
#include "doz/input/NativeInputConfiguration.h"
#include "doz/input/TextInputWrapper.h"
#include "doz/utils/JavaNumbers.h"
#include "doz/utils/Unicode.h"
#include "doz/utils/detail/Throw.h"
#include "platform/uikit/Application.h"
#include "platform/uikit/TableView.h"
#include "platform/uikit/TextField.h"
#include "platform/uikit/Window.h"

namespace doz::backends::ios {

namespace uikit = platform::uikit;

namespace {

constexpr const char* INPUT_TAG = "IOSInput";

// The key code of each USB HID usage of the keyboard page; 0 for the usages without one.
constexpr std::array<int32_t, 256> buildKeyTable() {
    // Starts as all zeros, so a usage that nothing below sets has no key code.
    std::array<int32_t, 256> table{};
    // Usages and key codes both run in alphabetical order: 0x04 is A, 0x05 is B, up to 0x1D for Z.
    for (int32_t i = 0; i < 26; ++i) table[0x04 + i] = Input::Keys::A + i;
    // The usage order puts 0 after 9: 0x1E to 0x26 are 1 to 9 and 0x27 is 0. The keypad block at
    // 0x59 has the same order and gives the same codes as the digit row.
    for (int32_t i = 0; i < 9; ++i) table[0x1E + i] = Input::Keys::NUM_1 + i;
    table[0x27] = Input::Keys::NUM_0;
    for (int32_t i = 0; i < 9; ++i) table[0x59 + i] = Input::Keys::NUM_1 + i;
    table[0x62] = Input::Keys::NUM_0;
    for (int32_t i = 0; i < 12; ++i) table[0x3A + i] = Input::Keys::F1 + i;
    for (int32_t i = 0; i < 12; ++i) table[0x68 + i] = Input::Keys::F13 + i;
    // Single keys that follow no run. Several usages may share a code, as 0x2A and 0x99 do with
    // DEL, so the table cannot be inverted.
    const std::pair<int32_t, int32_t> rest[] = {
        {0x28, Input::Keys::ENTER},         {0x29, Input::Keys::ESCAPE},        {0x2A, Input::Keys::DEL},
        {0x2B, Input::Keys::TAB},           {0x2C, Input::Keys::SPACE},         {0x2D, Input::Keys::MINUS},
        {0x2E, Input::Keys::EQUALS},        {0x2F, Input::Keys::LEFT_BRACKET},  {0x30, Input::Keys::RIGHT_BRACKET},
        {0x31, Input::Keys::BACKSLASH},     {0x32, Input::Keys::POUND},         {0x33, Input::Keys::SEMICOLON},
        {0x34, Input::Keys::APOSTROPHE},    {0x35, Input::Keys::GRAVE},         {0x36, Input::Keys::COMMA},
        {0x37, Input::Keys::PERIOD},        {0x38, Input::Keys::SLASH},         {0x39, Input::Keys::CAPS_LOCK},
        {0x46, Input::Keys::PRINT_SCREEN},  {0x47, Input::Keys::SCROLL_LOCK},   {0x48, Input::Keys::PAUSE},
        {0x49, Input::Keys::INSERT},        {0x4A, Input::Keys::HOME},          {0x4B, Input::Keys::PAGE_UP},
        {0x4C, Input::Keys::FORWARD_DEL},   {0x4D, Input::Keys::END},           {0x4E, Input::Keys::PAGE_DOWN},
        {0x4F, Input::Keys::RIGHT},         {0x50, Input::Keys::LEFT},          {0x51, Input::Keys::DOWN},
        {0x52, Input::Keys::UP},            {0x53, Input::Keys::NUM_LOCK},      {0x54, Input::Keys::NUMPAD_DIVIDE},
        {0x55, Input::Keys::NUMPAD_MULTIPLY}, {0x56, Input::Keys::NUMPAD_SUBTRACT}, {0x57, Input::Keys::NUMPAD_ADD},
        {0x58, Input::Keys::NUMPAD_ENTER},  {0x63, Input::Keys::NUMPAD_DOT},    {0x64, Input::Keys::BACKSLASH},
        {0x65, Input::Keys::MENU},          {0x66, Input::Keys::POWER},         {0x67, Input::Keys::NUMPAD_EQUALS},
        {0x75, Input::Keys::F1},            {0x76, Input::Keys::MENU},          {0x77, Input::Keys::BUTTON_SELECT},
        {0x78, Input::Keys::MEDIA_STOP},    {0x7E, Input::Keys::SEARCH},        {0x7F, Input::Keys::MUTE},
        {0x80, Input::Keys::VOLUME_UP},     {0x81, Input::Keys::VOLUME_DOWN},   {0x85, Input::Keys::NUMPAD_COMMA},
        {0x86, Input::Keys::NUMPAD_EQUALS}, {0x99, Input::Keys::DEL},           {0x9B, Input::Keys::ESCAPE},
        {0x9C, Input::Keys::CLEAR},         {0x9E, Input::Keys::ENTER},         {0xE0, Input::Keys::CONTROL_LEFT},
        {0xE1, Input::Keys::SHIFT_LEFT},    {0xE2, Input::Keys::ALT_LEFT},      {0xE4, Input::Keys::CONTROL_RIGHT},
        {0xE5, Input::Keys::SHIFT_RIGHT},   {0xE6, Input::Keys::ALT_RIGHT},
    };
    for (const auto& [usage, code] : rest) table[static_cast<size_t>(usage)] = code;
    return table;
}

// Built at compile time, where an index outside the 256 entries would be a compile error.
constexpr std::array<int32_t, 256> KEY_TABLE = buildKeyTable();

// Guards the slot arrays, since the getters take pointer numbers straight from the caller.
bool validPointer(int32_t pointer) { return pointer >= 0 && pointer < DefaultIOSInput::MAX_TOUCHES; }

std::string utf8(const std::u16string& text) { return utils::utf16ToUtf8(text); }
std::u16string utf16(const std::string& text) { return utils::utf8ToUtf16(text); }

}  // namespace

// The hidden field behind the on-screen keyboard: every edit becomes keyTyped calls at once.
class DefaultIOSInput::HiddenFieldDelegate : public uikit::TextFieldDelegate {
public:
    explicit HiddenFieldDelegate(DefaultIOSInput& input) : input_(input) {}

    // Replays an edit as keystrokes: one backspace for each replaced character, then the new ones.
    // Replacing 3 characters by "the" gives three backspaces, then t, h and e. These calls go out
    // directly, not through the key queue.
    bool shouldChangeCharacters(uikit::TextField&, uikit::TextRange range, const std::u16string& replacement) override {
        InputProcessor* processor = input_.eventTarget();
        if (processor != nullptr) {
            for (int32_t i = 0; i < range.length; ++i) processor->keyTyped(u'\b');
        }
        if (replacement.empty()) {
            if (range.length > 0) input_.requestRendering();
            // Refusing the deletion keeps the field's "x" in place, so the next backspace again
            // has a character to delete and is reported too.
            return false;
        }
        if (processor != nullptr) {
            for (const char16_t unit : replacement) processor->keyTyped(unit);
        }
        input_.requestRendering();
        // A password never stays in the field: it keeps only its "x".
        return !input_.hiddenFieldSecure;
    }

    bool shouldEndEditing(uikit::TextField& field) override {
        // Restores the one-character content the backspace handling depends on.
        field.setText(u"x");
        input_.requestRendering();
        return true;
    }

    // Sends the key press and its character, with no keyUp.
    bool shouldReturn(uikit::TextField&) override {
        // This may retire the very field that is making the call, which is why retire() delays its
        // destruction.
        if (input_.keyboardCloseOnReturn) input_.setOnscreenKeyboardVisible(false);
        if (InputProcessor* processor = input_.eventTarget()) {
            processor->keyDown(Input::Keys::ENTER);
            processor->keyTyped(u'\r');
        }
        input_.requestRendering();
        return false;
    }

private:
    DefaultIOSInput& input_;
};

// A shown one-line field.
class DefaultIOSInput::NativeFieldDelegate : public uikit::TextFieldDelegate {
public:
    explicit NativeFieldDelegate(DefaultIOSInput& input) : input_(input) {}

    bool shouldChangeCharacters(uikit::TextField& field, uikit::TextRange range,
                                const std::u16string& replacement) override {
        return input_.acceptsEdit(field, range, replacement);
    }

    bool shouldReturn(uikit::TextField&) override {
        // Closing with true posts the Return to the application. With `keyboardCloseOnReturn` off
        // the key only asks for a new frame.
        if (input_.keyboardCloseOnReturn && Doz::input != nullptr) Doz::input->closeTextInputField(true);
        input_.requestRendering();
        return false;
    }

private:
    DefaultIOSInput& input_;
};

// A shown multi-line field, which shows its placeholder as grey text.
class DefaultIOSInput::NativeViewDelegate : public uikit::TextFieldDelegate {
public:
    explicit NativeViewDelegate(DefaultIOSInput& input) : input_(input) {}

    bool shouldChangeCharacters(uikit::TextField& field, uikit::TextRange range,
                                const std::u16string& replacement) override {
        // Light gray text is the sign that the placeholder is showing; closeTextInputField() reads
        // the same sign. The placeholder itself cannot be deleted from, and the first typed text
        // replaces it.
        if (field.textColor() == uikit::Color::LightGray) {
            if (replacement.empty()) return false;
            field.setText(u"");
            field.setTextColor(uikit::Color::Black);
        }
        return input_.acceptsEdit(field, range, replacement);
    }

    // Brings the placeholder back once the text is empty, with the cursor in front of it.
    void didChange(uikit::TextField& field) override {
        if (!field.text().empty()) return;
        field.setText(input_.placeHolder);
        field.setTextColor(uikit::Color::LightGray);
        field.setSelectedRange({0, 0});
    }

private:
    DefaultIOSInput& input_;
};

DefaultIOSInput::DefaultIOSInput(IOSApplication& app)
    : app(app), config(app.config), keyboardCloseOnReturn(app.config.keyboardCloseOnReturn) {
    touchEvents.reserve(16);
    keyEvents.reserve(16);
    // The fields get raw pointers to these three delegates, so the delegates are made once and
    // kept by the input rather than by a field.
    textViewDelegate = std::make_unique<NativeViewDelegate>(*this);
    textDelegate = std::make_unique<NativeFieldDelegate>(*this);
    textDelegateInvisible = std::make_unique<HiddenFieldDelegate>(*this);
}

DefaultIOSInput::~DefaultIOSInput() {
    // The accelerometer is shared and the delegate refers to this input, so it must be detached
    // before the input goes. The comparison leaves alone a delegate that someone else has set
    // since.
    UIAccelerometer& accelerometer = UIAccelerometer::getSharedAccelerometer();
    if (accelerometerDelegate != nullptr && accelerometer.getDelegate() == accelerometerDelegate) {
        accelerometer.setDelegate(nullptr);
    }
}

// Has to run before any vibrate() call, as those use `haptics` without a check.
void DefaultIOSInput::setupPeripherals() {
    setupAccelerometer();
    setupCompass();
    setupHaptics();
    setupPressure();
}

void DefaultIOSInput::setupHaptics() { haptics = std::make_unique<IOSHaptics>(config.useHaptics); }

// Without force touch a touch reports the fixed pressure 1.
void DefaultIOSInput::setupPressure() { pressureSupported = app.uiApp != nullptr && app.uiApp->profile().forceTouch; }

// The input's accelerometer delegate: each reading, negated and times ten, is the input's.
class DefaultIOSInput::AccelerometerDelegate : public UIAccelerometerDelegateAdapter {
public:
    explicit AccelerometerDelegate(DefaultIOSInput& input) : input_(input) {}
    // A reading of -1 on an axis is stored as 10.
    void didAccelerate(UIAccelerometer&, const UIAcceleration& reading) override {
        input_.acceleration[0] = -(static_cast<float>(reading.getX()) * 10.0f);
        input_.acceleration[1] = -(static_cast<float>(reading.getY()) * 10.0f);
        input_.acceleration[2] = -(static_cast<float>(reading.getZ()) * 10.0f);
    }

private:
    DefaultIOSInput& input_;
};

void DefaultIOSInput::setupAccelerometer() {
    // Leaves `accelerometerDelegate` null, which the destructor takes as nothing to detach.
    if (!config.useAccelerometer || app.uiApp == nullptr) return;
    accelerometerDelegate = std::make_shared<AccelerometerDelegate>(*this);
    UIAccelerometer& accelerometer = UIAccelerometer::getSharedAccelerometer();
    accelerometer.setDelegate(accelerometerDelegate);
    accelerometer.setUpdateInterval(static_cast<double>(config.accelerometerUpdate));
}

// Input arriving between frames asks for a new one, so that queued events are not left waiting
// when frames are drawn on request. Does nothing before the graphics exist.
void DefaultIOSInput::requestRendering() {
    if (Doz::graphics != nullptr) Doz::graphics->requestRendering();
}

// Returns the lowest free slot, so numbers are reused: with 0, 1 and 2 down, lifting 1 makes the
// next touch pointer 1. A slot is free when its identity is 0.
int32_t DefaultIOSInput::getFreePointer() const {
    for (int32_t i = 0; i < MAX_TOUCHES; ++i) {
        if (touchDown[static_cast<size_t>(i)] == 0) return i;
    }
    return POINTER_NOT_FOUND;
}

// Maps a platform touch identity to its slot. A miss is logged with the whole slot table and
// returned as POINTER_NOT_FOUND; it happens, for one, with a touch that found no free slot when it
// began.
int32_t DefaultIOSInput::findPointer(int64_t identity) {
    for (int32_t i = 0; i < MAX_TOUCHES; ++i) {
        if (touchDown[static_cast<size_t>(i)] == identity) return i;
    }
    std::string message = "Pointer ID lookup failed: " + std::to_string(identity) + ", ";
    for (int32_t i = 0; i < MAX_TOUCHES; ++i) {
        message += std::to_string(i) + ":" + std::to_string(touchDown[static_cast<size_t>(i)]) + " ";
    }
    app.error(INPUT_TAG, message);
    return POINTER_NOT_FOUND;
}

// Makes a window location relative to the screen bounds and scales it in Pixels mode only. With
// bounds starting at 10 and 3 pixels per point, 110 becomes 300, or 100 in the other mode.
std::pair<int32_t, int32_t> DefaultIOSInput::toScreen(uikit::Point location) {
    const IOSScreenBounds bounds = app.getScreenBounds();
    const bool pixels = config.hdpiMode == graphics::glutils::HdpiMode::Pixels;
    const double dx = location.x - bounds.x;
    const double dy = location.y - bounds.y;
    const double scale = static_cast<double>(app.pixelsPerPoint);
    return {utils::d2i(pixels ? dx * scale : dx), utils::d2i(pixels ? dy * scale : dy)};
}

// A move without a touch: it changes no slot, and `kind` is what separates it from a finger's
// Moved event. The timestamp goes from seconds to nanoseconds, so 1.5 becomes 1500000000.
void DefaultIOSInput::onPointerMoved(uikit::Point location, double timestamp) {
    const auto [x, y] = toScreen(location);
    {
        std::lock_guard<std::mutex> guard(touchEventsLock);
        TouchEvent event{uikit::TouchPhase::Moved, utils::d2l(timestamp * 1000000000.0), x, y, 0};
        event.kind = TouchEvent::Kind::PointerMoved;
        touchEvents.push_back(event);
    }
    requestRendering();
}

void DefaultIOSInput::onScroll(float amountX, float amountY) {
    {
        std::lock_guard<std::mutex> guard(touchEventsLock);
        // A scroll arrives without a time, so the steady clock supplies it. The phase and position
        // are fillers that processEvents() does not read for this kind.
        TouchEvent event{uikit::TouchPhase::Moved, detail::steadyNanoTime(), 0, 0, 0};
        event.kind = TouchEvent::Kind::Scrolled;
        event.amountX = amountX;
        event.amountY = amountY;
        touchEvents.push_back(event);
    }
    requestRendering();
}

// Updates the polled slots at once and queues the matching event, both under the lock. The getters
// can therefore be ahead of the processor: a touch that began and ended between two
// processEvents() calls already polls as up while both of its events still wait.
void DefaultIOSInput::onTouch(std::span<const uikit::Touch> touches) {
    const IOSScreenBounds bounds = app.getScreenBounds();
    const bool pixels = config.hdpiMode == graphics::glutils::HdpiMode::Pixels;
    for (const uikit::Touch& touch : touches) {
        const double dx = touch.location.x - bounds.x;
        const double dy = touch.location.y - bounds.y;
        const double scale = static_cast<double>(app.pixelsPerPoint);
        const int32_t x = utils::d2i(pixels ? dx * scale : dx);
        const int32_t y = utils::d2i(pixels ? dy * scale : dy);
        const float pressure = pressureSupported ? static_cast<float>(touch.force) : 1.0f;
        std::lock_guard<std::mutex> guard(touchEventsLock);
        // The pointer starts as not found; a touch that gets no slot keeps that value and is not
        // queued.
        TouchEvent event{touch.phase, utils::d2l(touch.timestamp * 1000000000.0), x, y, POINTER_NOT_FOUND};
        switch (touch.phase) {
            case uikit::TouchPhase::Began: {
                const int32_t p = getFreePointer();
                if (p == POINTER_NOT_FOUND) {
                    // More fingers than slots: the extra touch is left out, the others go on.
                    app.error(INPUT_TAG, "Couldn't find free pointer id!");
                    break;
                }
                const auto slot = static_cast<size_t>(p);
                event.pointer = p;
                // Storing the identity is what claims the slot and lets later phases of this touch
                // find it.
                touchDown[slot] = touch.identity;
                touchX[slot] = x;
                touchY[slot] = y;
                deltaX[slot] = 0;
                deltaY[slot] = 0;
                pressures[slot] = pressure;
                // Counts the occupied slots; the decrement under Ended is its counterpart, and
                // both run only when a slot was found.
                ++numTouched;
                break;
            }
            case uikit::TouchPhase::Moved:
            case uikit::TouchPhase::Stationary: {
                const int32_t p = findPointer(touch.identity);
                event.pointer = p;
                if (p == POINTER_NOT_FOUND) break;
                const auto slot = static_cast<size_t>(p);
                // Must come before `touchX` and `touchY` are overwritten. The delta is the step
                // from this touch's previous event, not from the last frame: x going 100, 104, 110
                // between two frames leaves 6.
                deltaX[slot] = utils::wrapSub(x, touchX[slot]);
                deltaY[slot] = utils::wrapSub(y, touchY[slot]);
                touchX[slot] = x;
                touchY[slot] = y;
                pressures[slot] = pressure;
                break;
            }
            case uikit::TouchPhase::Cancelled:
            case uikit::TouchPhase::Ended: {
                const int32_t p = findPointer(touch.identity);
                event.pointer = p;
                if (p == POINTER_NOT_FOUND) break;
                const auto slot = static_cast<size_t>(p);
                // Frees the slot at once, so a later touch in the same batch can take it. The
                // queued event carries its own pointer number and is not affected. The last
                // position stays readable.
                touchDown[slot] = 0;
                touchX[slot] = x;
                touchY[slot] = y;
                deltaX[slot] = 0;
                deltaY[slot] = 0;
                pressures[slot] = 0;
                --numTouched;
                break;
            }
        }
        if (event.pointer != POINTER_NOT_FOUND) touchEvents.push_back(event);
    }
    requestRendering();
}

// Delivers what was queued since the last call, touches first and then keys, whatever their
// timestamps. Afterwards it takes down a dialog that has closed.
void DefaultIOSInput::processEvents() {
    // Objects parked since the last call are destroyed here, outside the callbacks that closed
    // them.
    retired.clear();
    retiredDialogs.clear();
    {
        // The lock is held while the processor's methods run, so nothing can be added to the queue
        // during the loop. Such a method must not call onTouch(), onScroll() or onPointerMoved()
        // itself: the mutex is not recursive.
        std::lock_guard<std::mutex> guard(touchEventsLock);
        // Cleared on each call, so the flag tells of touches that began since the previous one.
        justTouchedFlag = false;
        // The target is looked up anew for each event, since a callback may open a dialog; the
        // rest of the queue then goes to it.
        for (const TouchEvent& event : touchEvents) {
            currentEventTimeStamp = event.timestamp;
            // An open dialog is modal: it takes every event.
            InputProcessor* processor = eventTarget();
            if (event.kind == TouchEvent::Kind::PointerMoved) {
                if (processor != nullptr) processor->mouseMoved(event.x, event.y);
                // These two kinds carry a filler Moved phase and would be taken for a drag below.
                continue;
            }
            if (event.kind == TouchEvent::Kind::Scrolled) {
                if (processor != nullptr) processor->scrolled(event.amountX, event.amountY);
                continue;
            }
            switch (event.phase) {
                case uikit::TouchPhase::Began:
                    if (processor != nullptr) processor->touchDown(event.x, event.y, event.pointer, 0);
                    // Every touch that began counts, even one already lifted again.
                    justTouchedFlag = true;
                    break;
                case uikit::TouchPhase::Ended:
                    if (processor != nullptr) processor->touchUp(event.x, event.y, event.pointer, 0);
                    break;
                case uikit::TouchPhase::Cancelled:
                    if (processor != nullptr) processor->touchCancelled(event.x, event.y, event.pointer, 0);
                    break;
                case uikit::TouchPhase::Moved:
                case uikit::TouchPhase::Stationary:
                    if (processor != nullptr) processor->touchDragged(event.x, event.y, event.pointer);
                    break;
            }
        }
        touchEvents.clear();
    }
    processKeyEvents();
    // A dialog that closed takes this frame's events still; the application has the next ones,
    // except the rest of the presses it saw go down (the Return that closed it comes back up).
    if (textDialog != nullptr && textDialog->isAnswered()) releaseDialogKeyboard();
    // An answered dialog gives up the keyboard first, but it remains the target of events until it
    // is no longer open.
    if (textDialog != nullptr && !textDialog->isOpen()) {
        std::lock_guard<std::mutex> guard(keyEventsLock);
        // `pressedKeys` follows the hardware directly, so it holds the keys that are still down.
        // processKeyEvents() swallows the release of each one marked here, so the application gets
        // no keyUp without its keyDown.
        for (size_t code = 0; code < pressedKeys.size(); ++code) {
            if (pressedKeys[code]) heldByDialog[code] = true;
        }
        // Parked rather than destroyed. The member is null from here on, which makes eventTarget()
        // return the application's processor.
        retiredDialogs.push_back(std::move(textDialog));
    }
}

// Works like the touch loop, with `keyEventsLock` held during the callbacks, so these must not
// call onKey().
void DefaultIOSInput::processKeyEvents() {
    std::lock_guard<std::mutex> guard(keyEventsLock);
    // A key counts as just pressed for one call only; the fill is skipped when nothing was pressed
    // last time.
    if (keyJustPressed) {
        keyJustPressed = false;
        justPressedKeys.fill(false);
    }
    for (const KeyEvent& event : keyEvents) {
        currentEventTimeStamp = event.timeStamp;
        const auto code = static_cast<size_t>(event.keyCode);
        if (event.type != KeyEvent::KEY_DOWN && code < heldByDialog.size() && heldByDialog[code]) {
            // The release of a key pressed for the dialog: its up, then its typed character.
            if (event.type == KeyEvent::KEY_TYPED) heldByDialog[code] = false;
            continue;
        }
        // A new press belongs to the current target; an old mark would swallow its release.
        if (event.type == KeyEvent::KEY_DOWN && code < heldByDialog.size()) heldByDialog[code] = false;
        InputProcessor* processor = eventTarget();
        switch (event.type) {
            case KeyEvent::KEY_DOWN:
                if (processor != nullptr) processor->keyDown(event.keyCode);
                // Recorded even without a processor, so that polling for pressed keys works on its
                // own.
                keyJustPressed = true;
                justPressedKeys[static_cast<size_t>(event.keyCode)] = true;
                break;
            case KeyEvent::KEY_UP:
                if (processor != nullptr) processor->keyUp(event.keyCode);
                break;
            default:
                // While the on-screen keyboard is active the field's delegate reports the
                // characters, and sending them here as well would type each one twice.
                if (!softkeyboardActive && processor != nullptr) processor->keyTyped(event.keyChar);
                break;
        }
    }
    keyEvents.clear();
}

// A usage outside the table is unknown instead of an out-of-range read. Usage 0x04 gives A.
int32_t DefaultIOSInput::getDozKeyCode(int32_t usage) {
    if (usage < 0 || usage >= static_cast<int32_t>(KEY_TABLE.size())) return Keys::UNKNOWN;
    return KEY_TABLE[static_cast<size_t>(usage)];
}

// Queues a press as one event and a release as two, the up and the typed character, so hardware
// characters are typed on release. The result tells whether the key is one the application
// catches, not whether it was queued.
bool DefaultIOSInput::onKey(const uikit::Press* key, bool down) {
    if (key == nullptr) return false;
    const int32_t code = getDozKeyCode(key->usage);
    if (code != Keys::UNKNOWN) {
        std::lock_guard<std::mutex> guard(keyEventsLock);
        // Read by isPeripheralAvailable(), which on older systems has no other sign of a keyboard.
        hadHardwareKeyEvent = true;
        const int64_t time = detail::steadyNanoTime();
        const auto slot = static_cast<size_t>(code);
        keyEvents.push_back({time, down ? KeyEvent::KEY_DOWN : KeyEvent::KEY_UP, code, 0});
        if (down) {
            // A repeated down is queued again but counted once. The check in the release branch
            // likewise keeps an up without a known down from lowering the count.
            if (!pressedKeys[slot]) {
                ++pressedKeyCount;
                pressedKeys[slot] = true;
            }
        } else {
            // Only a single UTF-16 unit can be typed; no character or several become NUL. Enter
            // and the two delete keys then get fixed characters, whatever the platform sent.
            char16_t typed = key->characters.size() == 1 ? key->characters[0] : u'\0';
            if (code == Keys::ENTER) typed = u'\r';
            if (code == Keys::FORWARD_DEL) typed = 127;
            if (code == Keys::DEL) typed = u'\b';
            keyEvents.push_back({time, KeyEvent::KEY_TYPED, code, typed});
            if (pressedKeys[slot]) {
                --pressedKeyCount;
                pressedKeys[slot] = false;
            }
        }
    }
    return isCatchKey(code);
}

// A pointer out of range reads as 0. After a touch ends, its last position can still be read.
int32_t DefaultIOSInput::getX(int32_t pointer) { return validPointer(pointer) ? touchX[static_cast<size_t>(pointer)] : 0; }
int32_t DefaultIOSInput::getDeltaX(int32_t pointer) {
    return validPointer(pointer) ? deltaX[static_cast<size_t>(pointer)] : 0;
}
int32_t DefaultIOSInput::getY(int32_t pointer) { return validPointer(pointer) ? touchY[static_cast<size_t>(pointer)] : 0; }
int32_t DefaultIOSInput::getDeltaY(int32_t pointer) {
    return validPointer(pointer) ? deltaY[static_cast<size_t>(pointer)] : 0;
}
bool DefaultIOSInput::isTouched() {
    return std::any_of(touchDown.begin(), touchDown.end(), [](int64_t identity) { return identity != 0; });
}
bool DefaultIOSInput::isTouched(int32_t pointer) {
    return validPointer(pointer) && touchDown[static_cast<size_t>(pointer)] != 0;
}
// While a touch is down this is its force, or 1 where force is not supported; it is 0 once lifted.
float DefaultIOSInput::getPressure(int32_t pointer) {
    return validPointer(pointer) ? pressures[static_cast<size_t>(pointer)] : 0.0f;
}

bool DefaultIOSInput::isPeripheralAvailable(Peripheral peripheral) {
    switch (peripheral) {
        // Only a machine that has one reports readings.
        case Peripheral::Accelerometer:
            return config.useAccelerometer && app.uiApp != nullptr && app.uiApp->hasAccelerometer();
        case Peripheral::MultitouchScreen: return true;
        case Peripheral::Vibrator: return haptics != nullptr && haptics->isVibratorSupported();
        case Peripheral::HapticFeedback: return haptics != nullptr && haptics->isHapticsSupported();
        case Peripheral::Compass: return compassSupported;
        case Peripheral::OnscreenKeyboard: return true;
        case Peripheral::Pressure: return pressureSupported;
        // Below version 14 a keyboard is known only after its first mapped key; from 14 on the
        // answer is a fixed true.
        case Peripheral::HardwareKeyboard: return app.getVersion() < 14 ? hadHardwareKeyEvent : true;
        default: return false;
    }
}

// Degrees for the status bar's orientation; upright, unknown and a missing UI application all give
// 0.
int32_t DefaultIOSInput::getRotation() {
    if (app.uiApp == nullptr) return 0;
    switch (app.uiApp->statusBarOrientation()) {
        case uikit::InterfaceOrientation::LandscapeLeft: return 270;
        case uikit::InterfaceOrientation::PortraitUpsideDown: return 180;
        case uikit::InterfaceOrientation::LandscapeRight: return 90;
        default: return 0;
    }
}

// All four overloads need setupHaptics() to have run; `haptics` is null until then.
void DefaultIOSInput::vibrate(int32_t milliseconds) { haptics->vibrate(milliseconds, true); }
void DefaultIOSInput::vibrate(int32_t milliseconds, bool fallback) { haptics->vibrate(milliseconds, fallback); }
void DefaultIOSInput::vibrate(int32_t milliseconds, int32_t strength, bool fallback) {
    haptics->vibrate(milliseconds, strength, fallback);
}
void DefaultIOSInput::vibrate(VibrationType type) { haptics->vibrate(type); }

void DefaultIOSInput::setKeyboardHeightObserver(std::shared_ptr<KeyboardHeightObserver> observer) {
    // The view controller keeps the observer, so one set before the graphics exist is dropped.
    if (app.graphics != nullptr) app.graphics->viewController->observer = std::move(observer);
}

uikit::KeyboardType DefaultIOSInput::getIosInputType(OnscreenKeyboardType type) {
    switch (type) {
        case OnscreenKeyboardType::NumberPad: return uikit::KeyboardType::NumberPad;
        case OnscreenKeyboardType::PhonePad: return uikit::KeyboardType::PhonePad;
        case OnscreenKeyboardType::Email: return uikit::KeyboardType::EmailAddress;
        case OnscreenKeyboardType::URI: return uikit::KeyboardType::URL;
        // Password ends up here as well: hiding the text is a separate setting on the field, not a
        // keyboard type.
        default: return uikit::KeyboardType::Default;
    }
}

// Makes the common base of the hidden and the native field: hidden, placed just beyond the lower
// right corner, with correction on. The callers change what they need. The field is added to the
// window but owned by the caller, so it should go back through retire().
std::unique_ptr<uikit::TextField> DefaultIOSInput::createDefaultTextField(bool multiLine, bool toolbar) {
    const IOSScreenBounds bounds = app.graphics != nullptr ? app.graphics->screenBounds : app.getScreenBounds();
    auto field = std::make_unique<uikit::TextField>(
        uikit::Rect{static_cast<double>(bounds.width), static_cast<double>(bounds.height),
                    static_cast<double>(bounds.width), 50},
        multiLine);
    if (toolbar) {
        // The Done button gives a way to close where Return does not: in multi-line text that key
        // makes a line break, and a number pad has none.
        field->setToolbarDone([] {
            if (Doz::input != nullptr) Doz::input->closeTextInputField(true);
        });
    }
    field->setTextColor(uikit::Color::Black);
    field->setReturnKeyType(multiLine ? uikit::ReturnKeyType::Default : uikit::ReturnKeyType::Done);
    field->setKeyboardType(uikit::KeyboardType::Default);
    field->setAutocapitalization(uikit::TextAutocapitalization::None);
    field->setAutocorrection(uikit::TextCheck::Yes);
    field->setSpellChecking(uikit::TextCheck::Yes);
    field->setHidden(true);
    field->setBackgroundColor(uikit::Color::White);
    if (app.getUIWindow() != nullptr) app.getUIWindow()->addSubview(*field);
    return field;
}

// Takes the field off the screen now and leaves its destruction to the next processEvents(),
// because the caller may be running inside one of the field's own callbacks. Null is accepted.
void DefaultIOSInput::retire(std::unique_ptr<uikit::TextField> field) {
    if (field == nullptr) return;
    field->removeFromSuperview();
    retired.push_back(std::move(field));
}

void DefaultIOSInput::setOnscreenKeyboardVisible(bool visible) {
    setOnscreenKeyboardVisible(visible, OnscreenKeyboardType::Default);
}

void DefaultIOSInput::setOnscreenKeyboardVisible(bool visible, OnscreenKeyboardType type) {
    // A field that is not hidden is the native one from openTextInputField(). It cannot share the
    // keyboard, so a request to show the keyboard throws.
    if (textfield != nullptr && !textfield->isHidden()) {
        // Hiding never fails: the native field keeps the keyboard.
        if (!visible) return;
        throw std::runtime_error("Can't open KeyBoard, if TextInputField KeyBoard is already open");
    }
    if (textfield == nullptr) textfield = createDefaultTextField(false, false);
    // From here processKeyEvents() leaves typed characters to the field's delegate.
    softkeyboardActive = visible;
    if (visible) {
        // Read by the hidden field's delegate, which then lets no typed character stay in the
        // field.
        hiddenFieldSecure = type == OnscreenKeyboardType::Password;
        textfield->setKeyboardType(getIosInputType(type));
        textfield->setAutocorrection(uikit::TextCheck::No);
        textfield->setSpellChecking(uikit::TextCheck::No);
        textfield->setSecureTextEntry(hiddenFieldSecure);
        // The field may already be open with another keyboard type; reloading makes the new
        // settings take effect.
        textfield->reloadInputViews();
        textfield->becomeFirstResponder();
        textfield->setDelegate(textDelegateInvisible.get());
        // Gives the first backspace something to delete; in an empty field it would cause no edit.
        textfield->setText(u"x");
    } else {
        textfield->resignFirstResponder();
        retire(std::move(textfield));
    }
}

// Shared by both native delegates: checks the length limit first, then the validator. With a limit
// of 10 and 9 units of text, replacing 2 by "abc" gives 9 + 3 - 2 = 10 and passes. The limit
// counts UTF-16 units, so most emoji take two.
bool DefaultIOSInput::acceptsEdit(uikit::TextField& field, uikit::TextRange range, const std::u16string& replacement) {
    const auto length = static_cast<int64_t>(field.text().size());
    if (maxTextLength.has_value() &&
        length + static_cast<int64_t>(replacement.size()) - range.length > static_cast<int64_t>(*maxTextLength)) {
        return false;
    }
    if (inputStringValidator == nullptr) return true;
    // The validator judges the text the edit would leave, not the typed fragment alone.
    std::u16string result = field.text();
    // Clamping keeps replace() from throwing on a range beyond the text: location 5 in a text of 3
    // becomes start 3 and count 0.
    const auto start = static_cast<size_t>(std::clamp<int64_t>(range.location, 0, length));
    const auto count = static_cast<size_t>(std::clamp<int64_t>(range.length, 0, length - static_cast<int64_t>(start)));
    result.replace(start, count, replacement);
    return inputStringValidator->validate(utf8(result));
}

// Sets up the shared state the delegates read, then the field, then the keyboard and the
// selection. closeTextInputField() is its counterpart and hands the text back.
void DefaultIOSInput::openTextInputField(const input::NativeInputConfiguration& configuration) {
    configuration.validate();
    // The hidden keyboard field counts too: `textfield` is set for either kind.
    if (textfield != nullptr) utils::throwRarIvedeziZeredoruv("Can't open TextInputField, if KeyBoard is already open");
    const OnscreenKeyboardType type = configuration.getType();
    const bool multiLine = configuration.isMultiLine();
    // One-line default and password fields do without the toolbar, as their keyboard has a Return
    // key.
    const bool toolbar = multiLine || (type != OnscreenKeyboardType::Default && type != OnscreenKeyboardType::Password);
    textfield = createDefaultTextField(multiLine, toolbar);
    placeHolder = utf16(configuration.getPlaceholder());
    softkeyboardActive = true;
    inputStringValidator = configuration.getValidator();
    maxTextLength = configuration.getMaxLength();
    textfield->setHidden(false);
    textInputWrapper = configuration.getTextInputWrapper();

    const bool password = type == OnscreenKeyboardType::Password;
    textfield->setKeyboardType(getIosInputType(type));
    // A password is never offered to correction.
    const bool correct = !configuration.isPreventCorrection() && !password;
    textfield->setAutocorrection(correct ? uikit::TextCheck::Yes : uikit::TextCheck::No);
    textfield->setSpellChecking(correct ? uikit::TextCheck::Yes : uikit::TextCheck::No);
    textfield->setAutocapitalization(uikit::TextAutocapitalization::Sentences);

    const std::u16string text = utf16(textInputWrapper->getText());
    if (multiLine) {
        // The multi-line field has no placeholder of its own here, so it is shown as gray text
        // that the delegate and the close both recognize by its color.
        if (text.empty()) {
            textfield->setText(placeHolder);
            textfield->setTextColor(uikit::Color::LightGray);
        } else {
            textfield->setText(text);
        }
        textfield->setDelegate(textViewDelegate.get());
    } else {
        if (const auto& words = configuration.getAutoComplete()) {
            const IOSScreenBounds bounds = app.graphics->screenBounds;
            suggestionTable = std::make_unique<uikit::TableView>(uikit::Rect{static_cast<double>(bounds.width),
                                                                             static_cast<double>(bounds.height),
                                                                             static_cast<double>(bounds.width), 50});
            suggestionTable->setScrollEnabled(true);
            suggestionTable->setBackgroundColor(uikit::Color::White);
            suggestionTable->setRowHeight(40);
            // `autoComplete` keeps the full list and `available` the rows shown. The table reads
            // `available` through the callbacks below, so each change to it must be followed by
            // reloadData().
            autoComplete = *words;
            available = autoComplete;
            suggestionTable->setDataSource([this] { return static_cast<int32_t>(available.size()); },
                                           [this](int32_t row) { return utf16(available[static_cast<size_t>(row)]); });
            suggestionTable->setDidSelectRow([this](int32_t row) {
                suggestionTable->deselectRow();
                textfield->setText(utf16(available[static_cast<size_t>(row)]));
                // The chosen word is already in the field, so closing hands it to the wrapper;
                // false means that no Return is sent.
                if (Doz::input != nullptr) Doz::input->closeTextInputField(false);
            });
            textfield->setEditingChanged([this] { changedText(); });
            suggestionTable->reloadData();
            if (app.getUIWindow() != nullptr) app.getUIWindow()->addSubview(*suggestionTable);
        }
        textfield->setText(text);
        textfield->setDelegate(textDelegate.get());
        textfield->setPlaceholder(placeHolder, uikit::Color::LightGray);
        if (password) {
            if (configuration.isShowPasswordButton()) {
                textfield->setRightButton([this] { togglePasswordView(); });
                // The call made here also loads the button's first image.
                togglePasswordView();
            } else {
                textfield->setSecureTextEntry(true);
            }
        }
    }
    textfield->reloadInputViews();
    textfield->becomeFirstResponder();
    const int32_t start = textInputWrapper->getSelectionStart();
    // The range wants a length, not an end: a selection from 2 to 5 becomes start 2 and length 3.
    // It comes after the text is set, because it refers to positions in that text.
    textfield->setSelectedRange({start, textInputWrapper->getSelectionEnd() - start});
}

// Keeps the words that begin with the typed text, case included: "ap" keeps "apple" but not
// "Apple". An empty field keeps them all.
void DefaultIOSInput::changedText() {
    if (textfield == nullptr || suggestionTable == nullptr) return;
    const std::string typed = utf8(textfield->text());
    available.clear();
    for (const std::string& word : autoComplete) {
        if (word.compare(0, typed.size(), typed) == 0) available.push_back(word);
    }
    const int32_t height = utils::d2i(suggestionTable->rowHeight() * static_cast<double>(available.size()));
    const uikit::Rect frame = textfield->frame();
    // The table grows upward, with its lower edge on the field's top: 3 matches at 40 each make it
    // 120 high and start it 120 above the field.
    suggestionTable->setFrame({frame.x, frame.y - height, frame.width, static_cast<double>(height)});
    suggestionTable->reloadData();
}

void DefaultIOSInput::togglePasswordView() {
    uikit::TextField* field = getActiveKeyboardTextField();
    if (field == nullptr) return;
    field->setSecureTextEntry(!field->isSecureTextEntry());
    // The image shows what a tap will do: the "visible" one while the text is hidden.
    const char* icon = field->isSecureTextEntry() ? "ic_password_visible.png" : "ic_password_invisible.png";
    // A missing image is only logged; the switch above has already happened.
    try {
        field->setRightButtonImage(Doz::files->classpath(icon).readBytes());
    } catch (...) {
        app.error(INPUT_TAG, std::string("Cannot load the password button's image ") + icon, std::current_exception());
    }
}

// Reads all it needs from the field first, posts the result to the application, then tears the
// field down. A second call finds no field and returns, so the text is delivered once.
void DefaultIOSInput::closeTextInputField(bool sendReturn) {
    if (textfield == nullptr) return;
    softkeyboardActive = false;
    // The gray placeholder is not the user's text and must be returned as empty.
    const bool placeholderShown = textfield->isMultiLine() && textfield->textColor() == uikit::Color::LightGray;
    const std::string text = placeholderShown ? std::string() : utf8(textfield->text());
    const int32_t position = textfield->selectedRange().location;
    // The posted function needs its own reference, because the member is reset below, possibly
    // before the function runs.
    std::shared_ptr<input::TextInputWrapper> wrapper = textInputWrapper;
    app.postRunnable([wrapper, text, position, sendReturn] {
        if (wrapper != nullptr) {
            wrapper->setText(text);
            // The position refers to the new text, so it has to be set after it.
            wrapper->setPosition(position);
        }
        if (!sendReturn || Doz::input == nullptr) return;
        // Goes to the application's processor directly, not to eventTarget(), so an open dialog
        // does not receive this Return.
        if (InputProcessor* processor = Doz::input->getInputProcessor()) {
            processor->keyDown(Keys::ENTER);
            processor->keyTyped(u'\r');
        }
    });
    if (suggestionTable != nullptr) {
        // Detached before the table goes, since changedText() works on both.
        textfield->setEditingChanged(nullptr);
        suggestionTable->removeFromSuperview();
        suggestionTable.reset();
    }
    textfield->resignFirstResponder();
    retire(std::move(textfield));
    inputStringValidator.reset();
    textInputWrapper.reset();
}

void DefaultIOSInput::getTextInput(std::shared_ptr<TextInputListener> listener, const std::string& title,
                                   const std::string& text, const std::string& hint) {
    getTextInput(std::move(listener), title, text, hint, OnscreenKeyboardType::Default);
}

// Opens a dialog that becomes the target of events at once. The listener passes to the dialog, and
// a null one throws before anything changes.
void DefaultIOSInput::getTextInput(std::shared_ptr<TextInputListener> listener, const std::string& title,
                                   const std::string& text, const std::string& hint, OnscreenKeyboardType type) {
    if (listener == nullptr) utils::throwNullPointerException("listener cannot be null.");
    // One dialog at a time: a listener left without an answer would wait for ever.
    if (textDialog != nullptr) {
        textDialog->dismiss();
        // Parked, as this call may come from the earlier dialog's own callback.
        retiredDialogs.push_back(std::move(textDialog));
    }
    textDialog = std::make_unique<TextInputDialog>(std::move(listener), title, text, hint, type);
    // The typed text comes through the keyboard's hidden field, as for any focused text field;
    // a native field already open keeps the keyboard.
    if (!dialogKeyboard && (textfield == nullptr || textfield->isHidden())) {
        setOnscreenKeyboardVisible(true, type);
        // Records that the keyboard was opened for the dialog, so that releaseDialogKeyboard()
        // closes it and leaves a native field's keyboard alone.
        dialogKeyboard = true;
    }
    requestRendering();
}

// The pointer is valid only as long as the dialog exists, so callers ask again for each event
// instead of keeping it. Null when there is neither a dialog nor a processor.
InputProcessor* DefaultIOSInput::eventTarget() {
    return textDialog != nullptr ? &textDialog->inputProcessor() : inputProcessor;
}

// Clearing the flag first makes further calls harmless, as processEvents() may call this on
// several frames while an answered dialog is still open.
void DefaultIOSInput::releaseDialogKeyboard() {
    if (!dialogKeyboard) return;
    dialogKeyboard = false;
    setOnscreenKeyboardVisible(false);
}

void DefaultIOSInput::drawOverlays() {
    // Without graphics the dialog is drawn with no time elapsed.
    if (textDialog != nullptr) textDialog->draw(Doz::graphics != nullptr ? Doz::graphics->getDeltaTime() : 0.0f);
}

// Destroys the dialogs at once instead of parking them, so it must not be called from a dialog's
// callback. The flag is cleared without closing the keyboard field.
void DefaultIOSInput::releaseOverlays() {
    retiredDialogs.clear();
    textDialog.reset();
    dialogKeyboard = false;
}

}  // namespace doz::backends::ios
