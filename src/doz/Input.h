/*
 * Declares the abstract input service a platform implements, together with the key codes, enums
 * and callback interfaces its methods use. Input reaches a program in two ways: polled through the
 * state getters, or pushed as events to the one processor set with setInputProcessor. Text entry
 * answers later, through a listener or the configuration passed in. Keys stands apart from the
 * service, with static members only, so its lookups work without an Input instance. The EnumTraits
 * specializations at the end give the enums their printable names and must be kept in step with
 * them.
 */
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "doz/utils/Enums.h"

namespace doz {

// Only pointers to it appear here, so a forward declaration is enough; code that calls its event
// methods needs doz/InputProcessor.h.
class InputProcessor;

namespace input {
// Used here only by reference, so including this header does not pull in the configuration's
// definition.
class NativeInputConfiguration;
}

/// The input service, reached as `Doz::input`: touch and key state, sensors, text entry,
/// vibration and the current input processor. Events are dispatched on the render thread once
/// per frame, before render().
class Input {
public:
    /// Key codes, their readable names and the name-to-code lookup.
    struct Keys {
        // Lies outside the range toString accepts, and equals the -1 that valueOf returns for an
        // unknown name, so test a lookup's result before using it as a key.
        static constexpr int32_t ANY_KEY = -1;
        // The digits must stay consecutive: the name table computes their slots as NUM_0 + i, so
        // digit 7 is 7 + 7 = 14.
        static constexpr int32_t NUM_0 = 7;
        static constexpr int32_t NUM_1 = 8;
        static constexpr int32_t NUM_2 = 9;
        static constexpr int32_t NUM_3 = 10;
        static constexpr int32_t NUM_4 = 11;
        static constexpr int32_t NUM_5 = 12;
        static constexpr int32_t NUM_6 = 13;
        static constexpr int32_t NUM_7 = 14;
        static constexpr int32_t NUM_8 = 15;
        static constexpr int32_t NUM_9 = 16;
        // The letters run from 29 to 54 in alphabetical order, though they are listed here among
        // other keys; the name table relies on that, with H at 29 + 7 = 36.
        static constexpr int32_t A = 29;
        static constexpr int32_t ALT_LEFT = 57;
        static constexpr int32_t ALT_RIGHT = 58;
        static constexpr int32_t APOSTROPHE = 75;
        static constexpr int32_t AT = 77;
        static constexpr int32_t B = 30;
        static constexpr int32_t BACK = 4;
        static constexpr int32_t BACKSLASH = 73;
        static constexpr int32_t C = 31;
        static constexpr int32_t CALL = 5;
        static constexpr int32_t CAMERA = 27;
        static constexpr int32_t CAPS_LOCK = 115;
        static constexpr int32_t CLEAR = 28;
        static constexpr int32_t COMMA = 55;
        static constexpr int32_t D = 32;
        // Named "Delete" by toString; the key that deletes forward is FORWARD_DEL, code 112.
        static constexpr int32_t DEL = 67;
        // Same code as DEL, so the two cannot both be case labels in one switch.
        static constexpr int32_t BACKSPACE = 67;
        static constexpr int32_t FORWARD_DEL = 112;
        static constexpr int32_t DPAD_CENTER = 23;
        static constexpr int32_t DPAD_DOWN = 20;
        static constexpr int32_t DPAD_LEFT = 21;
        static constexpr int32_t DPAD_RIGHT = 22;
        static constexpr int32_t DPAD_UP = 19;
        // CENTER, DOWN, LEFT, RIGHT and UP repeat the DPAD_ codes, so an arrow key and its DPAD_
        // counterpart cannot be told apart: UP and DPAD_UP are both 19.
        static constexpr int32_t CENTER = 23;
        static constexpr int32_t DOWN = 20;
        static constexpr int32_t LEFT = 21;
        static constexpr int32_t RIGHT = 22;
        static constexpr int32_t UP = 19;
        static constexpr int32_t E = 33;
        static constexpr int32_t ENDCALL = 6;
        static constexpr int32_t ENTER = 66;
        static constexpr int32_t ENVELOPE = 65;
        static constexpr int32_t EQUALS = 70;
        static constexpr int32_t EXPLORER = 64;
        static constexpr int32_t F = 34;
        static constexpr int32_t FOCUS = 80;
        static constexpr int32_t G = 35;
        static constexpr int32_t GRAVE = 68;
        static constexpr int32_t H = 36;
        static constexpr int32_t HEADSETHOOK = 79;
        static constexpr int32_t HOME = 3;
        static constexpr int32_t I = 37;
        static constexpr int32_t J = 38;
        static constexpr int32_t K = 39;
        static constexpr int32_t L = 40;
        static constexpr int32_t LEFT_BRACKET = 71;
        static constexpr int32_t M = 41;
        static constexpr int32_t MEDIA_FAST_FORWARD = 90;
        static constexpr int32_t MEDIA_NEXT = 87;
        static constexpr int32_t MEDIA_PLAY_PAUSE = 85;
        static constexpr int32_t MEDIA_PREVIOUS = 88;
        static constexpr int32_t MEDIA_REWIND = 89;
        static constexpr int32_t MEDIA_STOP = 86;
        static constexpr int32_t MENU = 82;
        static constexpr int32_t MINUS = 69;
        static constexpr int32_t MUTE = 91;
        static constexpr int32_t N = 42;
        static constexpr int32_t NOTIFICATION = 83;
        // Code 78, named "Num", is a separate key from NUM_LOCK, which is 143.
        static constexpr int32_t NUM = 78;
        static constexpr int32_t O = 43;
        static constexpr int32_t P = 44;
        static constexpr int32_t PAUSE = 121;
        static constexpr int32_t PERIOD = 56;
        static constexpr int32_t PLUS = 81;
        static constexpr int32_t POUND = 18;
        static constexpr int32_t POWER = 26;
        static constexpr int32_t PRINT_SCREEN = 120;
        static constexpr int32_t Q = 45;
        static constexpr int32_t R = 46;
        static constexpr int32_t RIGHT_BRACKET = 72;
        static constexpr int32_t S = 47;
        static constexpr int32_t SCROLL_LOCK = 116;
        static constexpr int32_t SEARCH = 84;
        static constexpr int32_t SEMICOLON = 74;
        static constexpr int32_t SHIFT_LEFT = 59;
        static constexpr int32_t SHIFT_RIGHT = 60;
        static constexpr int32_t SLASH = 76;
        static constexpr int32_t SOFT_LEFT = 1;
        static constexpr int32_t SOFT_RIGHT = 2;
        static constexpr int32_t SPACE = 62;
        static constexpr int32_t STAR = 17;
        static constexpr int32_t SYM = 63;
        static constexpr int32_t T = 48;
        static constexpr int32_t TAB = 61;
        static constexpr int32_t U = 49;
        // A valid code with the name "Unknown", so toString(0) returns text and not nullptr.
        static constexpr int32_t UNKNOWN = 0;
        static constexpr int32_t V = 50;
        static constexpr int32_t VOLUME_DOWN = 25;
        static constexpr int32_t VOLUME_UP = 24;
        static constexpr int32_t W = 51;
        static constexpr int32_t X = 52;
        static constexpr int32_t Y = 53;
        static constexpr int32_t Z = 54;
        // The META_ values are single-bit flags that can be combined, not key codes, although the
        // numbers overlap: META_ALT_LEFT_ON is 16, which toString would name "9".
        static constexpr int32_t META_ALT_LEFT_ON = 16;
        static constexpr int32_t META_ALT_ON = 2;
        static constexpr int32_t META_ALT_RIGHT_ON = 32;
        static constexpr int32_t META_SHIFT_LEFT_ON = 64;
        static constexpr int32_t META_SHIFT_ON = 1;
        static constexpr int32_t META_SHIFT_RIGHT_ON = 128;
        static constexpr int32_t META_SYM_ON = 4;
        static constexpr int32_t CONTROL_LEFT = 129;
        static constexpr int32_t CONTROL_RIGHT = 130;
        static constexpr int32_t ESCAPE = 111;
        static constexpr int32_t END = 123;
        static constexpr int32_t INSERT = 124;
        static constexpr int32_t PAGE_UP = 92;
        static constexpr int32_t PAGE_DOWN = 93;
        static constexpr int32_t PICTSYMBOLS = 94;
        static constexpr int32_t SWITCH_CHARSET = 95;
        // The highest code declared here. It has no entry in the name table, so toString returns
        // nullptr for it.
        static constexpr int32_t BUTTON_CIRCLE = 255;
        // The readable name is "A Button", which keeps it apart from the letter: valueOf gives 96
        // for "A Button" and 29 for "A".
        static constexpr int32_t BUTTON_A = 96;
        static constexpr int32_t BUTTON_B = 97;
        static constexpr int32_t BUTTON_C = 98;
        static constexpr int32_t BUTTON_X = 99;
        static constexpr int32_t BUTTON_Y = 100;
        static constexpr int32_t BUTTON_Z = 101;
        static constexpr int32_t BUTTON_L1 = 102;
        static constexpr int32_t BUTTON_R1 = 103;
        static constexpr int32_t BUTTON_L2 = 104;
        static constexpr int32_t BUTTON_R2 = 105;
        static constexpr int32_t BUTTON_THUMBL = 106;
        static constexpr int32_t BUTTON_THUMBR = 107;
        static constexpr int32_t BUTTON_START = 108;
        static constexpr int32_t BUTTON_SELECT = 109;
        static constexpr int32_t BUTTON_MODE = 110;
        // NUMPAD_0 to NUMPAD_9 must stay consecutive as well, since their names are filled from
        // NUMPAD_0 + i. They are distinct from the NUM_ digits: "3" is code 10 and "Numpad 3" is
        // code 147.
        static constexpr int32_t NUMPAD_0 = 144;
        static constexpr int32_t NUMPAD_1 = 145;
        static constexpr int32_t NUMPAD_2 = 146;
        static constexpr int32_t NUMPAD_3 = 147;
        static constexpr int32_t NUMPAD_4 = 148;
        static constexpr int32_t NUMPAD_5 = 149;
        static constexpr int32_t NUMPAD_6 = 150;
        static constexpr int32_t NUMPAD_7 = 151;
        static constexpr int32_t NUMPAD_8 = 152;
        static constexpr int32_t NUMPAD_9 = 153;
        static constexpr int32_t NUMPAD_DIVIDE = 154;
        static constexpr int32_t NUMPAD_MULTIPLY = 155;
        static constexpr int32_t NUMPAD_SUBTRACT = 156;
        static constexpr int32_t NUMPAD_ADD = 157;
        static constexpr int32_t NUMPAD_DOT = 158;
        static constexpr int32_t NUMPAD_COMMA = 159;
        static constexpr int32_t NUMPAD_ENTER = 160;
        static constexpr int32_t NUMPAD_EQUALS = 161;
        static constexpr int32_t NUMPAD_LEFT_PAREN = 162;
        static constexpr int32_t NUMPAD_RIGHT_PAREN = 163;
        // Takes the code directly after F12, so counting on from F1 past twelve keys would land
        // here.
        static constexpr int32_t NUM_LOCK = 143;
        static constexpr int32_t COLON = 243;
        // F1 to F12 must be one unbroken run, 131 to 142, because the name table fills it by
        // offset.
        static constexpr int32_t F1 = 131;
        static constexpr int32_t F2 = 132;
        static constexpr int32_t F3 = 133;
        static constexpr int32_t F4 = 134;
        static constexpr int32_t F5 = 135;
        static constexpr int32_t F6 = 136;
        static constexpr int32_t F7 = 137;
        static constexpr int32_t F8 = 138;
        static constexpr int32_t F9 = 139;
        static constexpr int32_t F10 = 140;
        static constexpr int32_t F11 = 141;
        static constexpr int32_t F12 = 142;
        // A second run starts here, 183 to 194. F13 is not F12 + 1, so arithmetic from F1 is valid
        // only up to F12.
        static constexpr int32_t F13 = 183;
        static constexpr int32_t F14 = 184;
        static constexpr int32_t F15 = 185;
        static constexpr int32_t F16 = 186;
        static constexpr int32_t F17 = 187;
        static constexpr int32_t F18 = 188;
        static constexpr int32_t F19 = 189;
        static constexpr int32_t F20 = 190;
        static constexpr int32_t F21 = 191;
        static constexpr int32_t F22 = 192;
        static constexpr int32_t F23 = 193;
        static constexpr int32_t F24 = 194;
        // WORLD_1 and WORLD_2 have no readable name: toString returns nullptr and valueOf cannot
        // find them.
        static constexpr int32_t WORLD_1 = 240;
        static constexpr int32_t WORLD_2 = 241;
        // Sizes the name table at MAX_KEYCODE + 1 = 256 slots and bounds both toString and the map
        // behind valueOf. A named key above it would not fit the table, and toString's error
        // message spells out 255, so change them together.
        static constexpr int32_t MAX_KEYCODE = 255;

        /// The key's readable name, or nullptr for a code without one. A code outside
        /// 0..MAX_KEYCODE is an invalid-argument error.
        static const char* toString(int32_t keycode);

        /// The code of the key with exactly that name, or -1.
        static int32_t valueOf(std::string_view keyname);
    };

    // The order matters to the EnumTraits names below, which follow it position by position.
    enum class OnscreenKeyboardType { Default, NumberPad, PhonePad, Email, Password, URI };
    enum class Orientation { Landscape, Portrait };
    enum class Peripheral {
        HardwareKeyboard,
        OnscreenKeyboard,
        MultitouchScreen,
        Accelerometer,
        Compass,
        Vibrator,
        HapticFeedback,
        Gyroscope,
        RotationVector,
        Pressure
    };
    enum class VibrationType { LIGHT, MEDIUM, HEAVY };

    /// Answer of a text input dialog.
    class TextInputListener {
    public:
        // Lets an implementation be destroyed through a pointer to this interface.
        virtual ~TextInputListener() = default;
        virtual void input(const std::string& text) = 0;
        // Separate from input so that a dismissed dialog can be told from one confirmed with empty
        // text.
        virtual void canceled() = 0;
    };

    class KeyboardHeightObserver {
    public:
        virtual ~KeyboardHeightObserver() = default;
        virtual void onKeyboardHeightChanged(int32_t height) = 0;
    };

    /// Accepts or rejects a candidate text of a native text field.
    class InputStringValidator {
    public:
        virtual ~InputStringValidator() = default;
        virtual bool validate(const std::string& text) = 0;
    };

    virtual ~Input() = default;

    virtual float getAccelerometerX() = 0;
    virtual float getAccelerometerY() = 0;
    virtual float getAccelerometerZ() = 0;
    virtual float getGyroscopeX() = 0;
    virtual float getGyroscopeY() = 0;
    virtual float getGyroscopeZ() = 0;
    virtual int32_t getMaxPointers() = 0;
    virtual int32_t getX() = 0;
    virtual int32_t getX(int32_t pointer) = 0;
    virtual int32_t getDeltaX() = 0;
    virtual int32_t getDeltaX(int32_t pointer) = 0;
    virtual int32_t getY() = 0;
    virtual int32_t getY(int32_t pointer) = 0;
    virtual int32_t getDeltaY() = 0;
    virtual int32_t getDeltaY(int32_t pointer) = 0;
    virtual bool isTouched() = 0;
    virtual bool justTouched() = 0;
    virtual bool isTouched(int32_t pointer) = 0;
    virtual float getPressure() = 0;
    virtual float getPressure(int32_t pointer) = 0;
    virtual bool isButtonPressed(int32_t button) = 0;
    virtual bool isButtonJustPressed(int32_t button) = 0;
    virtual bool isKeyPressed(int32_t key) = 0;
    virtual bool isKeyJustPressed(int32_t key) = 0;
    /// Shows a dialog with one text field; the listener, kept until it is answered, gets
    /// input(text) or canceled() on the render thread.
    virtual void getTextInput(std::shared_ptr<TextInputListener> listener, const std::string& title,
                              const std::string& text, const std::string& hint) = 0;
    // Overriding just one of the two overloads in a subclass hides the other from calls made
    // through that subclass.
    virtual void getTextInput(std::shared_ptr<TextInputListener> listener, const std::string& title,
                              const std::string& text, const std::string& hint, OnscreenKeyboardType type) = 0;
    virtual void setOnscreenKeyboardVisible(bool visible) = 0;
    virtual void setOnscreenKeyboardVisible(bool visible, OnscreenKeyboardType type) = 0;
    /// Validates the configuration first (an invalid-argument error when it fails).
    virtual void openTextInputField(const input::NativeInputConfiguration& configuration) = 0;
    /// Closes the open field; its text goes back to the configuration's text wrapper on the
    /// render thread, and with sendReturn the processor then gets keyDown(ENTER) and keyTyped('\r').
    virtual void closeTextInputField(bool sendReturn) = 0;
    // Takes the observer by shared_ptr, so the caller need not keep its own reference while the
    // service holds one.
    virtual void setKeyboardHeightObserver(std::shared_ptr<KeyboardHeightObserver> observer) = 0;
    virtual void vibrate(int32_t milliseconds) = 0;
    // Two arguments mean duration and fallback. An amplitude needs all three: vibrate(50, 100)
    // would turn the 100 into true and choose this overload.
    virtual void vibrate(int32_t milliseconds, bool fallback) = 0;
    virtual void vibrate(int32_t milliseconds, int32_t amplitude, bool fallback) = 0;
    // A scoped enum does not convert implicitly to an integer, so a strength passed here is not
    // taken for a duration in milliseconds.
    virtual void vibrate(VibrationType vibrationType) = 0;
    virtual float getAzimuth() = 0;
    virtual float getPitch() = 0;
    virtual float getRoll() = 0;
    // The caller provides the storage, and the span passes its length along.
    virtual void getRotationMatrix(std::span<float> matrix) = 0;
    /// Time stamp of the event being dispatched, in nanoseconds.
    virtual int64_t getCurrentEventTime() = 0;
    virtual void setCatchKey(int32_t keycode, bool catchKey) = 0;
    virtual bool isCatchKey(int32_t keycode) = 0;
    /// The processor is borrowed: its owner clears it here before destroying it.
    virtual void setInputProcessor(InputProcessor* processor) = 0;
    // Borrowed as in setInputProcessor: do not delete it, and allow for null once its owner has
    // cleared it.
    virtual InputProcessor* getInputProcessor() = 0;
    virtual bool isPeripheralAvailable(Peripheral peripheral) = 0;
    virtual int32_t getRotation() = 0;
    virtual Orientation getNativeOrientation() = 0;
    virtual void setCursorCatched(bool catched) = 0;
    virtual bool isCursorCatched() = 0;
    virtual void setCursorPosition(int32_t x, int32_t y) = 0;
};

}  // namespace doz

template <>
struct doz::utils::EnumTraits<doz::Input::OnscreenKeyboardType> {
    static constexpr std::string_view typeName = "Input.OnscreenKeyboardType";
    // Names are listed in enumerator order, so position 2, "PhonePad", matches the enumerator with
    // value 2.
    static constexpr std::array<std::string_view, 6> names{"Default", "NumberPad", "PhonePad", "Email", "Password", "URI"};
};

template <>
struct doz::utils::EnumTraits<doz::Input::Orientation> {
    static constexpr std::string_view typeName = "Input.Orientation";
    static constexpr std::array<std::string_view, 2> names{"Landscape", "Portrait"};
};

template <>
struct doz::utils::EnumTraits<doz::Input::Peripheral> {
    static constexpr std::string_view typeName = "Input.Peripheral";
    // The size is written out by hand: one name too many fails to compile, but one too few leaves
    // an empty name at the end.
    static constexpr std::array<std::string_view, 10> names{
        "HardwareKeyboard", "OnscreenKeyboard", "MultitouchScreen", "Accelerometer", "Compass",
        "Vibrator",         "HapticFeedback",   "Gyroscope",        "RotationVector", "Pressure"};
};

template <>
struct doz::utils::EnumTraits<doz::Input::VibrationType> {
    static constexpr std::string_view typeName = "Input.VibrationType";
    // The spelling follows the enumerators, capitals included.
    static constexpr std::array<std::string_view, 3> names{"LIGHT", "MEDIUM", "HEAVY"};
};
