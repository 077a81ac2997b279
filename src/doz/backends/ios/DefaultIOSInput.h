#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "doz/backends/ios/IOSInput.h"
#include "platform/uikit/TextField.h"

namespace doz::input {
class TextInputWrapper;
}

namespace platform::uikit {
class TableView;
}

namespace doz::backends::ios {

class IOSApplication;
class IOSApplicationConfiguration;
class IOSHaptics;
class TextInputDialog;
class UIAccelerometerDelegate;

/// The input service of the shell. Touches take one of 20 pointer slots from Began to Ended or
/// Cancelled and are converted and queued at intake; keys are mapped from their USB HID usage and
/// queued; once per frame the touch events, then the key events, go to the input processor.
/// Text arrives through a hidden text field (the on-screen keyboard), a shown native field, or a
/// text dialog. Render thread; the two event queues have their own locks, never held together.
class DefaultIOSInput : public IOSInput {
public:
    static constexpr int32_t MAX_TOUCHES = 20;
    static constexpr int32_t POINTER_NOT_FOUND = -1;

    /// A queued touch event, or a pointer move or scroll of the mouse (queued with the touches,
    /// so all keep their order).
    struct TouchEvent {
        enum class Kind { Touch, PointerMoved, Scrolled };
        platform::uikit::TouchPhase phase = platform::uikit::TouchPhase::Began;
        int64_t timestamp = 0;
        int32_t x = 0;
        int32_t y = 0;
        int32_t pointer = 0;
        Kind kind = Kind::Touch;
        float amountX = 0;
        float amountY = 0;
    };

    /// A queued key event.
    struct KeyEvent {
        static constexpr int32_t KEY_DOWN = 0;
        static constexpr int32_t KEY_UP = 1;
        static constexpr int32_t KEY_TYPED = 2;
        int64_t timeStamp = 0;
        int32_t type = 0;
        int32_t keyCode = 0;
        char16_t keyChar = 0;
    };

    explicit DefaultIOSInput(IOSApplication& app);
    ~DefaultIOSInput() override;

    /// The four set-up steps below, in this order.
    void setupPeripherals() override;
    void onTouch(std::span<const platform::uikit::Touch> touches) override;
    void processEvents() override;
    bool onKey(const platform::uikit::Press* key, bool down) override;
    /// Moves reach the processor's mouseMoved, scrolls its scrolled, in the touch events' order.
    void onPointerMoved(platform::uikit::Point location, double timestamp) override;
    void onScroll(float amountX, float amountY) override;
    void drawOverlays() override;
    void releaseOverlays() override;
    /// The open text-input dialog, or null.
    TextInputDialog* getTextInputDialog() const { return textDialog.get(); }

    /// The key code of a USB HID usage (keyboard page), or 0.
    static int32_t getDozKeyCode(int32_t usage);
    static platform::uikit::KeyboardType getIosInputType(OnscreenKeyboardType type);

    float getAccelerometerX() override { return acceleration[0]; }
    float getAccelerometerY() override { return acceleration[1]; }
    float getAccelerometerZ() override { return acceleration[2]; }
    float getGyroscopeX() override { return 0; }
    float getGyroscopeY() override { return 0; }
    float getGyroscopeZ() override { return 0; }
    int32_t getMaxPointers() override { return MAX_TOUCHES; }
    // A pointer outside 0..19 reads 0 (or false).
    int32_t getX() override { return touchX[0]; }
    int32_t getX(int32_t pointer) override;
    int32_t getDeltaX() override { return deltaX[0]; }
    int32_t getDeltaX(int32_t pointer) override;
    int32_t getY() override { return touchY[0]; }
    int32_t getY(int32_t pointer) override;
    int32_t getDeltaY() override { return deltaY[0]; }
    int32_t getDeltaY(int32_t pointer) override;
    bool isTouched() override;
    bool justTouched() override { return justTouchedFlag; }
    bool isTouched(int32_t pointer) override;
    float getPressure() override { return pressures[0]; }
    float getPressure(int32_t pointer) override;
    bool isButtonPressed(int32_t button) override { return button == 0 && numTouched > 0; }
    bool isButtonJustPressed(int32_t button) override { return button == 0 && justTouchedFlag; }

    void getTextInput(std::shared_ptr<TextInputListener> listener, const std::string& title, const std::string& text,
                      const std::string& hint) override;
    /// Shows the text-input dialog (TextInputDialog) over the frame; while it is open it takes
    /// every input event. A dialog still open is closed first, its listener told `canceled`.
    void getTextInput(std::shared_ptr<TextInputListener> listener, const std::string& title, const std::string& text,
                      const std::string& hint, OnscreenKeyboardType type) override;
    void setOnscreenKeyboardVisible(bool visible) override;
    /// Hiding never fails; showing while the native field is open is a runtime_error.
    void setOnscreenKeyboardVisible(bool visible, OnscreenKeyboardType type) override;
    void openTextInputField(const input::NativeInputConfiguration& configuration) override;
    void closeTextInputField(bool sendReturn) override;
    void setKeyboardHeightObserver(std::shared_ptr<KeyboardHeightObserver> observer) override;
    void setKeyboardCloseOnReturnKey(bool close) { keyboardCloseOnReturn = close; }
    /// The hidden or the native field, or null.
    platform::uikit::TextField* getActiveKeyboardTextField() const { return textfield.get(); }
    platform::uikit::TableView* getSuggestionTable() const { return suggestionTable.get(); }

    void vibrate(int32_t milliseconds) override;
    void vibrate(int32_t milliseconds, bool fallback) override;
    void vibrate(int32_t milliseconds, int32_t strength, bool fallback) override;
    void vibrate(VibrationType type) override;
    IOSHaptics* getHaptics() const { return haptics.get(); }

    float getAzimuth() override { return compassSupported ? rotation[0] : 0.0f; }
    float getPitch() override { return compassSupported ? rotation[1] : 0.0f; }
    float getRoll() override { return compassSupported ? rotation[2] : 0.0f; }
    void getRotationMatrix(std::span<float>) override {}
    int64_t getCurrentEventTime() override { return currentEventTimeStamp; }
    void setInputProcessor(InputProcessor* processor) override { inputProcessor = processor; }
    InputProcessor* getInputProcessor() override { return inputProcessor; }
    bool isPeripheralAvailable(Peripheral peripheral) override;
    int32_t getRotation() override;
    Orientation getNativeOrientation() override { return Orientation::Portrait; }
    void setCursorCatched(bool) override {}
    bool isCursorCatched() override { return false; }
    void setCursorPosition(int32_t, int32_t) override {}

protected:
    // The steps of setupPeripherals, each overridable (a subclass may set a peripheral up its own
    // way, or leave it out).
    /// Makes the input the shared accelerometer's delegate at the configuration's interval, when
    /// the configuration uses the accelerometer.
    virtual void setupAccelerometer();
    /// Sets no compass up: a desktop has none, and compassSupported stays false.
    virtual void setupCompass() {}
    /// The haptics service, on when the configuration uses haptics.
    virtual void setupHaptics();
    /// Whether touches report their force: the device profile's force touch.
    virtual void setupPressure();

    std::unique_ptr<IOSHaptics> haptics;
    bool pressureSupported = false;
    bool compassSupported = false;

private:
    class AccelerometerDelegate;
    class HiddenFieldDelegate;
    class NativeFieldDelegate;
    class NativeViewDelegate;

    int32_t getFreePointer() const;
    /// Screen coordinates of a location in points, as the touches get them.
    std::pair<int32_t, int32_t> toScreen(platform::uikit::Point location);
    /// Where events go: the open text-input dialog, else the application's processor.
    InputProcessor* eventTarget();
    /// Hides the keyboard the dialog asked for.
    void releaseDialogKeyboard();
    int32_t findPointer(int64_t identity);
    void processKeyEvents();
    std::unique_ptr<platform::uikit::TextField> createDefaultTextField(bool multiLine, bool toolbar);
    void changedText();
    void togglePasswordView();
    /// Lets go of a field without destroying it during its own callbacks.
    void retire(std::unique_ptr<platform::uikit::TextField> field);
    bool acceptsEdit(platform::uikit::TextField& field, platform::uikit::TextRange range,
                     const std::u16string& replacement);
    void requestRendering();

    IOSApplication& app;
    const IOSApplicationConfiguration& config;
    std::array<int32_t, MAX_TOUCHES> deltaX{};
    std::array<int32_t, MAX_TOUCHES> deltaY{};
    std::array<int32_t, MAX_TOUCHES> touchX{};
    std::array<int32_t, MAX_TOUCHES> touchY{};
    std::array<float, MAX_TOUCHES> pressures{};
    std::array<int64_t, MAX_TOUCHES> touchDown{};
    int32_t numTouched = 0;
    bool justTouchedFlag = false;
    std::mutex touchEventsLock;
    std::vector<TouchEvent> touchEvents;  // guarded by touchEventsLock
    std::mutex keyEventsLock;
    std::vector<KeyEvent> keyEvents;  // guarded by keyEventsLock
    int64_t currentEventTimeStamp = 0;
    std::array<float, 3> acceleration{};
    std::array<float, 3> rotation{};
    InputProcessor* inputProcessor = nullptr;
    /// The shared accelerometer's delegate while this input set it up.
    std::shared_ptr<UIAccelerometerDelegate> accelerometerDelegate;
    bool keyboardCloseOnReturn;
    bool softkeyboardActive = false;
    bool hadHardwareKeyEvent = false;
    std::unique_ptr<platform::uikit::TextField> textfield;
    std::unique_ptr<platform::uikit::TableView> suggestionTable;
    std::vector<std::string> available;
    std::vector<std::string> autoComplete;
    std::shared_ptr<InputStringValidator> inputStringValidator;
    std::u16string placeHolder;
    std::shared_ptr<input::TextInputWrapper> textInputWrapper;
    std::optional<int32_t> maxTextLength;
    bool hiddenFieldSecure = false;
    std::unique_ptr<NativeViewDelegate> textViewDelegate;
    std::unique_ptr<NativeFieldDelegate> textDelegate;
    std::unique_ptr<HiddenFieldDelegate> textDelegateInvisible;
    std::vector<std::unique_ptr<platform::uikit::TextField>> retired;
    std::unique_ptr<TextInputDialog> textDialog;
    /// Closed dialogs, kept until the next frame's events (one may be closing from its own callback).
    std::vector<std::unique_ptr<TextInputDialog>> retiredDialogs;
    /// Whether the open dialog asked for the keyboard.
    bool dialogKeyboard = false;
    /// Keys still down when a dialog closed: their release is the dialog's, not the application's.
    std::array<bool, Keys::MAX_KEYCODE + 1> heldByDialog{};
};

}  // namespace doz::backends::ios
