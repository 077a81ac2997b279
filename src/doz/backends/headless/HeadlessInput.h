#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "doz/AbstractInput.h"
#include "doz/input/NativeInputConfiguration.h"

namespace doz::backends::headless {

/// The input service of the headless host. Tests script it with the queue operations, from any
/// thread; the host calls processEvents() once per frame before render(), which updates the
/// touch and key state and hands the queued events, in order, to the input processor. Every
/// other operation belongs to the render thread. There is no on-screen keyboard: text dialogs
/// and fields are recorded, and dialogs are answered from a scripted answer (canceled unless one
/// is set) at the next event pass.
class HeadlessInput : public AbstractInput {
public:
    static constexpr int32_t MAX_POINTERS = 20;

    /// A text dialog that was asked for.
    struct TextInputRequest {
        std::string title;
        std::string text;
        std::string hint;
        OnscreenKeyboardType type = OnscreenKeyboardType::Default;
    };

    // Scripting, from any thread. Each event is stamped with TimeUtils::nanoTime() when queued.
    void queueTouchDown(int32_t x, int32_t y, int32_t pointer, int32_t button = 0);
    void queueTouchDragged(int32_t x, int32_t y, int32_t pointer);
    void queueTouchUp(int32_t x, int32_t y, int32_t pointer, int32_t button = 0);
    void queueTouchCancelled(int32_t x, int32_t y, int32_t pointer, int32_t button = 0);
    void queueKeyDown(int32_t keycode);
    void queueKeyUp(int32_t keycode);
    void queueKeyTyped(char16_t character);
    void queueScrolled(float amountX, float amountY);
    void queueMouseMoved(int32_t x, int32_t y);

    /// The frame's event pass, on the render thread. Events queued meanwhile wait for the next.
    void processEvents();

    /// The answer the next text dialogs get: the text, or nullopt to cancel them.
    void setTextInputAnswer(std::optional<std::string> answer);
    const std::vector<TextInputRequest>& getTextInputRequests() const { return textInputRequests; }
    bool isOnscreenKeyboardVisible() const { return onscreenKeyboardVisible; }
    OnscreenKeyboardType getOnscreenKeyboardType() const { return onscreenKeyboardType; }
    /// The configuration of the open native text field, or nullptr.
    const input::NativeInputConfiguration* getOpenTextInputField() const;
    /// Stands for the user typing into the open field: the text it hands back on close.
    void setTextInputFieldText(std::string text);

    float getAccelerometerX() override { return 0; }
    float getAccelerometerY() override { return 0; }
    float getAccelerometerZ() override { return 0; }
    float getGyroscopeX() override { return 0; }
    float getGyroscopeY() override { return 0; }
    float getGyroscopeZ() override { return 0; }
    int32_t getMaxPointers() override { return MAX_POINTERS; }
    int32_t getX() override { return getX(0); }
    int32_t getX(int32_t pointer) override;
    int32_t getDeltaX() override { return getDeltaX(0); }
    int32_t getDeltaX(int32_t pointer) override;
    int32_t getY() override { return getY(0); }
    int32_t getY(int32_t pointer) override;
    int32_t getDeltaY() override { return getDeltaY(0); }
    int32_t getDeltaY(int32_t pointer) override;
    bool isTouched() override;
    bool justTouched() override { return justTouchedFlag; }
    bool isTouched(int32_t pointer) override;
    float getPressure() override { return getPressure(0); }
    float getPressure(int32_t pointer) override;
    bool isButtonPressed(int32_t button) override;
    bool isButtonJustPressed(int32_t button) override;
    void getTextInput(std::shared_ptr<TextInputListener> listener, const std::string& title, const std::string& text,
                      const std::string& hint) override;
    void getTextInput(std::shared_ptr<TextInputListener> listener, const std::string& title, const std::string& text,
                      const std::string& hint, OnscreenKeyboardType type) override;
    void setOnscreenKeyboardVisible(bool visible) override;
    void setOnscreenKeyboardVisible(bool visible, OnscreenKeyboardType type) override;
    void openTextInputField(const input::NativeInputConfiguration& configuration) override;
    void closeTextInputField(bool sendReturn) override;
    void setKeyboardHeightObserver(std::shared_ptr<KeyboardHeightObserver> observer) override;
    void vibrate(int32_t) override {}
    void vibrate(int32_t, bool) override {}
    void vibrate(int32_t, int32_t, bool) override {}
    void vibrate(VibrationType) override {}
    float getAzimuth() override { return 0; }
    float getPitch() override { return 0; }
    float getRoll() override { return 0; }
    void getRotationMatrix(std::span<float>) override {}
    int64_t getCurrentEventTime() override { return currentEventTime; }
    void setInputProcessor(InputProcessor* processor) override { this->processor = processor; }
    InputProcessor* getInputProcessor() override { return processor; }
    /// Scripted touches and keys exist; sensors and an on-screen keyboard do not.
    bool isPeripheralAvailable(Peripheral peripheral) override;
    int32_t getRotation() override { return 0; }
    Orientation getNativeOrientation() override { return Orientation::Portrait; }
    void setCursorCatched(bool) override {}
    bool isCursorCatched() override { return false; }
    void setCursorPosition(int32_t, int32_t) override {}

private:
    enum class EventType { TouchDown, TouchDragged, TouchUp, TouchCancelled, KeyDown, KeyUp, KeyTyped, Scrolled, MouseMoved };

    struct Event {
        EventType type;
        int64_t time;
        int32_t x = 0;
        int32_t y = 0;
        int32_t pointer = 0;
        int32_t button = 0;
        int32_t keycode = 0;
        char16_t character = 0;
        float amountX = 0;
        float amountY = 0;
    };

    void queue(Event event);
    void handle(const Event& event);
    void moveTo(int32_t pointer, int32_t x, int32_t y);
    static bool isPointer(int32_t pointer) { return pointer >= 0 && pointer < MAX_POINTERS; }
    void answerTextInputs();
    void finishTextInputField();

    std::mutex queueLock;
    std::vector<Event> queued;    // guarded by queueLock
    std::vector<Event> dispatching;

    InputProcessor* processor = nullptr;
    int64_t currentEventTime = 0;
    std::array<int32_t, MAX_POINTERS> touchX{};
    std::array<int32_t, MAX_POINTERS> touchY{};
    std::array<int32_t, MAX_POINTERS> deltaX{};
    std::array<int32_t, MAX_POINTERS> deltaY{};
    std::array<bool, MAX_POINTERS> touched{};
    std::array<int32_t, MAX_POINTERS> touchButton{};
    bool justTouchedFlag = false;
    std::vector<int32_t> justPressedButtons;

    std::optional<std::string> textInputAnswer;
    std::vector<TextInputRequest> textInputRequests;
    std::vector<std::shared_ptr<TextInputListener>> pendingTextInputs;
    bool onscreenKeyboardVisible = false;
    OnscreenKeyboardType onscreenKeyboardType = OnscreenKeyboardType::Default;
    std::optional<input::NativeInputConfiguration> textInputField;
    std::string textInputFieldText;
    /// A field closed since the last pass, waiting to hand its text back.
    std::optional<input::NativeInputConfiguration> closingField;
    std::string closingFieldText;
    bool closingSendsReturn = false;
    std::shared_ptr<KeyboardHeightObserver> keyboardHeightObserver;
};

}  // namespace doz::backends::headless
