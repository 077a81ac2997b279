#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "doz/Doz.h"
#include "doz/InputProcessor.h"
#include "doz/backends/ios/DefaultIOSInput.h"
#include "doz/backends/ios/IOSApplication.h"
#include "doz/backends/ios/IOSGraphics.h"
#include "doz/backends/ios/IOSUIViewController.h"
#include "doz/input/NativeInputConfiguration.h"
#include "doz/input/TextInputWrapper.h"
#include "doz/utils/Exceptions.h"
#include "platform/uikit/AlertController.h"
#include "platform/uikit/TableView.h"
#include "platform/uikit/TextField.h"
#include "platform/uikit/Window.h"
#include "support/shell/ShellTest.h"

#include <SDL2/SDL.h>

namespace doz::backends::ios {
namespace {

using platform::uikit::Touch;
using platform::uikit::TouchPhase;
using Strings = std::vector<std::string>;

class Recorder : public InputProcessor {
public:
    bool keyDown(int32_t keycode) override { return add("keyDown " + std::to_string(keycode)); }
    bool keyUp(int32_t keycode) override { return add("keyUp " + std::to_string(keycode)); }
    bool keyTyped(char16_t c) override { return add("keyTyped " + std::to_string(static_cast<int>(c))); }
    bool touchDown(int32_t x, int32_t y, int32_t pointer, int32_t button) override {
        return add("touchDown " + xy(x, y, pointer) + " " + std::to_string(button));
    }
    bool touchUp(int32_t x, int32_t y, int32_t pointer, int32_t button) override {
        return add("touchUp " + xy(x, y, pointer) + " " + std::to_string(button));
    }
    bool touchCancelled(int32_t x, int32_t y, int32_t pointer, int32_t) override {
        return add("touchCancelled " + xy(x, y, pointer));
    }
    bool touchDragged(int32_t x, int32_t y, int32_t pointer) override { return add("touchDragged " + xy(x, y, pointer)); }
    bool mouseMoved(int32_t, int32_t) override { return false; }
    bool scrolled(float, float) override { return false; }

    Strings events;

private:
    static std::string xy(int32_t x, int32_t y, int32_t pointer) {
        return std::to_string(x) + "," + std::to_string(y) + " #" + std::to_string(pointer);
    }
    bool add(std::string event) {
        events.push_back(std::move(event));
        return true;
    }
};

class Wrapper : public input::TextInputWrapper {
public:
    std::string getText() override { return text; }
    int32_t getSelectionStart() override { return start; }
    int32_t getSelectionEnd() override { return end; }
    void setText(const std::string& value) override { received.push_back("text " + value); }
    void setPosition(int32_t position) override { received.push_back("position " + std::to_string(position)); }
    bool shouldClose() override { return true; }

    std::string text;
    int32_t start = 0;
    int32_t end = 0;
    Strings received;
};

class DefaultIOSInputTest : public support::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        if (HasFatalFailure()) return;
        launch();
        input().setInputProcessor(&recorder);
        discardWindowSystemEvents();
    }
    void TearDown() override {
        if (Doz::input != nullptr) Doz::input->setInputProcessor(nullptr);
        ShellTest::TearDown();
    }
    DefaultIOSInput& input() { return static_cast<DefaultIOSInput&>(*app().input); }
    void touch(int64_t identity, TouchPhase phase, double x, double y, double seconds = 1.0) {
        const Touch one{identity, phase, {x, y}, seconds, 1.0};
        input().onTouch(std::span<const Touch>(&one, 1));
    }

    Recorder recorder;
};

TEST_F(DefaultIOSInputTest, MouseEventsBecomeTouchesDispatchedBeforeRender) {
    pushMouse(100, 200, 1);
    pushMouse(104, 195, 0);
    pushMouse(104, 195, -1);
    step();
    EXPECT_EQ(recorder.events,
              (Strings{"touchDown 100,200 #0 0", "touchDragged 104,195 #0", "touchUp 104,195 #0 0"}));
    EXPECT_TRUE(input().justTouched()) << "a tap between two frames still counts";
    step();
    EXPECT_FALSE(input().justTouched());
}

TEST_F(DefaultIOSInputTest, TouchesTakeTheLowestFreeSlotAndKeepIt) {
    touch(11, TouchPhase::Began, 1, 1);
    touch(12, TouchPhase::Began, 2, 2);
    touch(13, TouchPhase::Began, 3, 3);
    touch(11, TouchPhase::Ended, 1, 1);
    touch(14, TouchPhase::Began, 4, 4);
    touch(12, TouchPhase::Moved, 6, -1);
    EXPECT_TRUE(input().isTouched(0));
    EXPECT_EQ(input().getX(0), 4) << "the freed slot 0 goes to the next touch";
    EXPECT_EQ(input().getDeltaX(1), 4);
    EXPECT_EQ(input().getDeltaY(1), -3);
    EXPECT_TRUE(input().isButtonPressed(0));
    EXPECT_FALSE(input().isButtonPressed(1));
    input().processEvents();
    EXPECT_EQ(recorder.events.size(), 6u);
    EXPECT_EQ(recorder.events[4], "touchDown 4,4 #0 0");
}

TEST_F(DefaultIOSInputTest, TheTwentyFirstTouchIsLeftOutAndTheOthersGoOn) {
    for (int64_t id = 1; id <= DefaultIOSInput::MAX_TOUCHES; ++id) touch(id, TouchPhase::Began, 1, 1);
    EXPECT_NO_THROW(touch(99, TouchPhase::Began, 5, 5));
    touch(3, TouchPhase::Ended, 7, 7);
    input().processEvents();
    EXPECT_EQ(recorder.events.size(), 21u);
    EXPECT_EQ(recorder.events.back(), "touchUp 7,7 #2 0");
    const auto lines = logger->lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "[error] IOSInput: Couldn't find free pointer id!"), lines.end());
}

TEST_F(DefaultIOSInputTest, PointersOutsideTheSlotsReadZero) {
    touch(5, TouchPhase::Began, 9, 9);
    for (const int32_t pointer : {-1, 20, 1000}) {
        EXPECT_EQ(input().getX(pointer), 0) << pointer;
        EXPECT_EQ(input().getDeltaY(pointer), 0) << pointer;
        EXPECT_FALSE(input().isTouched(pointer)) << pointer;
        EXPECT_EQ(input().getPressure(pointer), 0.0f) << pointer;
    }
}

TEST_F(DefaultIOSInputTest, UnknownTouchIsLoggedWithEverySlotAndDispatchesNothing) {
    touch(7, TouchPhase::Began, 1, 1);
    touch(8, TouchPhase::Ended, 1, 1);
    input().processEvents();
    EXPECT_EQ(recorder.events, (Strings{"touchDown 1,1 #0 0"}));
    EXPECT_TRUE(input().isButtonPressed(0)) << "numTouched is unchanged";
    std::string expected = "[error] IOSInput: Pointer ID lookup failed: 8, 0:7 ";
    for (int i = 1; i < 20; ++i) expected += std::to_string(i) + ":0 ";
    const auto lines = logger->lines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end());
}

TEST_F(DefaultIOSInputTest, TimestampsAreNanosecondsWhileDispatched) {
    int64_t seen = 0;
    class Stamp : public Recorder {
    public:
        explicit Stamp(int64_t& seen) : seen(seen) {}
        bool touchDown(int32_t, int32_t, int32_t, int32_t) override {
            seen = Doz::input->getCurrentEventTime();
            return true;
        }
        int64_t& seen;
    } stamp(seen);
    input().setInputProcessor(&stamp);
    touch(1, TouchPhase::Began, 0, 0, 12.5);
    input().processEvents();
    EXPECT_EQ(seen, 12500000000LL);
}

TEST_F(DefaultIOSInputTest, KeysFromTheWindowBecomeKeyEvents) {
    pushKey(SDL_SCANCODE_A, true);
    pushText("a");
    pushKey(SDL_SCANCODE_A, false);
    step();
    EXPECT_EQ(recorder.events, (Strings{"keyDown 29", "keyUp 29", "keyTyped 97"}));
    EXPECT_TRUE(input().isPeripheralAvailable(Input::Peripheral::HardwareKeyboard));
}

TEST_F(DefaultIOSInputTest, KeyMapTable) {
    struct Case {
        int32_t usage;
        int32_t code;
    };
    for (const Case& c : {Case{0x04, Input::Keys::A}, Case{0x1D, Input::Keys::Z}, Case{0x27, Input::Keys::NUM_0},
                          Case{0x5D, Input::Keys::NUM_5}, Case{0x75, Input::Keys::F1}, Case{0x73, Input::Keys::F24},
                          Case{0xE3, Input::Keys::UNKNOWN}, Case{0xE7, Input::Keys::UNKNOWN},
                          Case{0x9E, Input::Keys::ENTER}, Case{0x64, Input::Keys::BACKSLASH},
                          Case{0x4C, Input::Keys::FORWARD_DEL}, Case{-5, Input::Keys::UNKNOWN},
                          Case{4000, Input::Keys::UNKNOWN}}) {
        EXPECT_EQ(DefaultIOSInput::getDozKeyCode(c.usage), c.code) << "usage " << c.usage;
    }
}

TEST_F(DefaultIOSInputTest, ReleasesTypeTheirFixedCharacters) {
    struct Case {
        int32_t usage;
        std::u16string characters;
        int32_t typed;
    };
    for (const Case& c : {Case{0x2A, u"x", 8}, Case{0x4C, u"", 127}, Case{0x28, u"q", 13}, Case{0x05, u"", 0},
                          Case{0x05, u"bb", 0}, Case{0x05, u"\u00e9", 0xE9}}) {
        recorder.events.clear();
        const platform::uikit::Press press{c.usage, c.characters};
        input().onKey(&press, true);
        input().onKey(&press, false);
        input().processEvents();
        ASSERT_EQ(recorder.events.size(), 3u);
        EXPECT_EQ(recorder.events[2], "keyTyped " + std::to_string(c.typed)) << "usage " << c.usage;
    }
}

TEST_F(DefaultIOSInputTest, EveryPressOfASetIsOfferedAndPressedKeysCountOnce) {
    const platform::uikit::Press presses[] = {{0x04, u""}, {0x05, u""}};
    app().getUIViewController()->pressesBegan(presses);
    app().getUIViewController()->pressesBegan(std::span<const platform::uikit::Press>(presses, 1));
    input().processEvents();
    EXPECT_EQ(recorder.events, (Strings{"keyDown 29", "keyDown 30", "keyDown 29"}));
    EXPECT_TRUE(input().isKeyJustPressed(Input::Keys::B));
    EXPECT_TRUE(input().isKeyPressed(Input::Keys::ANY_KEY));
    input().setCatchKey(Input::Keys::A, true);
    EXPECT_TRUE(input().onKey(&presses[0], false));
    EXPECT_FALSE(input().onKey(nullptr, true));
    input().processEvents();
    EXPECT_FALSE(input().isKeyJustPressed(Input::Keys::B)) << "cleared at the next dispatch";
}

TEST_F(DefaultIOSInputTest, HiddenKeyboardFieldTypesThroughTheProcessor) {
    input().setOnscreenKeyboardVisible(true);
    pushText("h");
    pushText("\xc3\xa9");
    pushKey(SDL_SCANCODE_BACKSPACE, true);
    pushKey(SDL_SCANCODE_BACKSPACE, false);
    step();
    // Typed text reaches the processor directly; the hardware key's own KEY_TYPED is skipped.
    EXPECT_EQ(recorder.events, (Strings{"keyTyped 104", "keyTyped 233", "keyTyped 8", "keyDown 67", "keyUp 67"}));
    recorder.events.clear();
    pushKey(SDL_SCANCODE_RETURN, true);
    step();
    EXPECT_EQ(recorder.events, (Strings{"keyDown 66", "keyTyped 13", "keyDown 66"}));
    EXPECT_EQ(input().getActiveKeyboardTextField(), nullptr) << "return closed the keyboard";
}

TEST_F(DefaultIOSInputTest, ASurrogatePairArrivesAsTwoUnitsAndASelectionAsBackspaces) {
    input().setOnscreenKeyboardVisible(true);
    pushText("\xf0\x9f\x8e\xb2");
    step();
    EXPECT_EQ(recorder.events, (Strings{"keyTyped 55356", "keyTyped 57266"}));
    recorder.events.clear();
    platform::uikit::TextField* field = input().getActiveKeyboardTextField();
    field->setText(u"xabc");
    field->setSelectedRange({1, 3});
    field->insertText(u"a");
    EXPECT_EQ(recorder.events, (Strings{"keyTyped 8", "keyTyped 8", "keyTyped 8", "keyTyped 97"}));
}

TEST_F(DefaultIOSInputTest, PasswordKeyboardUsesSecureEntryAndKeepsNothingTyped) {
    input().setOnscreenKeyboardVisible(true, Input::OnscreenKeyboardType::Password);
    platform::uikit::TextField* field = input().getActiveKeyboardTextField();
    ASSERT_NE(field, nullptr);
    pushText("secret");
    step();
    EXPECT_TRUE(field->isSecureTextEntry());
    EXPECT_EQ(field->autocorrection(), platform::uikit::TextCheck::No);
    EXPECT_EQ(field->text(), u"x");
    EXPECT_EQ(recorder.events.size(), 6u);
}

TEST_F(DefaultIOSInputTest, HidingTheKeyboardNeverFailsWhileTheNativeFieldIsOpen) {
    auto wrapper = std::make_shared<Wrapper>();
    input::NativeInputConfiguration config;
    config.setTextInputWrapper(wrapper).setPlaceholder("name");
    input().openTextInputField(config);
    EXPECT_NO_THROW(input().setOnscreenKeyboardVisible(false));
    EXPECT_NE(input().getActiveKeyboardTextField(), nullptr);
    EXPECT_THROW(input().setOnscreenKeyboardVisible(true), std::runtime_error);
    EXPECT_THROW(input().openTextInputField(config), utils::RarIvedeziZeredoruv);
}

TEST_F(DefaultIOSInputTest, NativeFieldLimitsLengthAndValidatesTheResultingText) {
    class DigitsOnly : public Input::InputStringValidator {
    public:
        bool validate(const std::string& text) override {
            seen.push_back(text);
            return text.find_first_not_of("0123456789") == std::string::npos;
        }
        Strings seen;
    };
    auto validator = std::make_shared<DigitsOnly>();
    auto wrapper = std::make_shared<Wrapper>();
    wrapper->text = "123";
    wrapper->start = 3;
    wrapper->end = 3;
    input::NativeInputConfiguration config;
    config.setTextInputWrapper(wrapper).setPlaceholder("pin").setMaxLength(5).setValidator(validator);
    input().openTextInputField(config);
    platform::uikit::TextField* field = input().getActiveKeyboardTextField();
    pushText("4");
    pushText("x");
    pushText("56");
    step();
    EXPECT_EQ(field->text(), u"1234") << "x refused by the validator, 56 by the length";
    EXPECT_EQ(validator->seen, (Strings{"1234", "1234x"}));
    pushKey(SDL_SCANCODE_RETURN, true);
    step();
    EXPECT_EQ(input().getActiveKeyboardTextField(), nullptr);
    step();
    EXPECT_EQ(wrapper->received, (Strings{"text 1234", "position 4"}));
    // The close runnable runs in the update, before the frame dispatches the queued key.
    EXPECT_EQ(recorder.events, (Strings{"keyDown 66", "keyTyped 13", "keyDown 66"}));
}

TEST_F(DefaultIOSInputTest, PasswordFieldIsSecureAndShowsTheButtonOnlyWhenAsked) {
    for (const bool button : {false, true}) {
        auto wrapper = std::make_shared<Wrapper>();
        input::NativeInputConfiguration config;
        config.setType(Input::OnscreenKeyboardType::Password).setTextInputWrapper(wrapper).setPlaceholder("password");
        config.setShowPasswordButton(button).setPreventCorrection(false);
        input().openTextInputField(config);
        platform::uikit::TextField* field = input().getActiveKeyboardTextField();
        EXPECT_EQ(field->hasRightButton(), button);
        EXPECT_TRUE(field->isSecureTextEntry()) << "button " << button;
        EXPECT_EQ(field->autocorrection(), platform::uikit::TextCheck::No) << "button " << button;
        input().closeTextInputField(false);
        step();
    }
}

TEST_F(DefaultIOSInputTest, SuggestionsFollowTheTypedPrefixAndChoosingOneCloses) {
    auto wrapper = std::make_shared<Wrapper>();
    input::NativeInputConfiguration config;
    config.setTextInputWrapper(wrapper).setPlaceholder("fruit").setAutoComplete(Strings{"apple", "apricot", "banana"});
    input().openTextInputField(config);
    pushText("ap");
    step();
    platform::uikit::TableView* table = input().getSuggestionTable();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rows(), (std::vector<std::u16string>{u"apple", u"apricot"}));
    const platform::uikit::Rect field = input().getActiveKeyboardTextField()->frame();
    EXPECT_EQ(table->frame(), (platform::uikit::Rect{field.x, field.y - 80, field.width, 80}));
    table->selectRow(1);
    step();
    EXPECT_EQ(wrapper->received, (Strings{"text apricot", "position 7"}));
    EXPECT_TRUE(recorder.events.empty()) << "no return key";
}

TEST_F(DefaultIOSInputTest, MultiLineFieldShowsItsPlaceholderAndReportsItAsEmpty) {
    auto wrapper = std::make_shared<Wrapper>();
    input::NativeInputConfiguration config;
    config.setTextInputWrapper(wrapper).setPlaceholder("say something").setMultiLine(true);
    input().openTextInputField(config);
    platform::uikit::TextField* field = input().getActiveKeyboardTextField();
    EXPECT_EQ(field->text(), u"say something");
    EXPECT_EQ(field->textColor(), platform::uikit::Color::LightGray);
    EXPECT_TRUE(field->hasToolbar());
    field->pressToolbarDone();
    step();
    EXPECT_EQ(wrapper->received, (Strings{"text ", "position 0"}));
    EXPECT_EQ(recorder.events, (Strings{"keyDown 66", "keyTyped 13"}));
}

TEST_F(DefaultIOSInputTest, TextDialogAnswersOkWithTheTextOrCancel) {
    class Answers : public Input::TextInputListener {
    public:
        void input(const std::string& text) override { got.push_back("input " + text); }
        void canceled() override { got.push_back("canceled"); }
        Strings got;
    };
    auto answers = std::make_shared<Answers>();
    input().getTextInput(answers, "Name", "", "your name");
    pushText("Ann");
    pushKey(SDL_SCANCODE_RETURN, true);
    step();
    input().getTextInput(answers, "Name", "Bob", "your name");
    pushKey(SDL_SCANCODE_ESCAPE, true);
    step();
    EXPECT_EQ(answers->got, (Strings{"input Ann", "canceled"}));
    EXPECT_TRUE(recorder.events.empty()) << "the modal alert takes the keys";
}

TEST_F(DefaultIOSInputTest, KeyboardHeightReachesTheObserverAndTheFieldMovesAboveIt) {
    class Heights : public Input::KeyboardHeightObserver {
    public:
        void onKeyboardHeightChanged(int32_t height) override { seen.push_back(height); }
        std::vector<int32_t> seen;
    };
    auto heights = std::make_shared<Heights>();
    input().setKeyboardHeightObserver(heights);
    IOSUIViewController& controller = *app().getUIViewController();
    controller.keyboardWillShow({{0, 544, 390, 300}, 0.25, 7});
    auto wrapper = std::make_shared<Wrapper>();
    input::NativeInputConfiguration config;
    config.setTextInputWrapper(wrapper).setPlaceholder("name");
    input().openTextInputField(config);
    platform::uikit::TextField* field = input().getActiveKeyboardTextField();
    field->setFrame({390, 844, 390, 40});
    controller.keyboardWillShow({{0, 544, 390, 300}, 0.25, 7});
    EXPECT_EQ(field->frame(), (platform::uikit::Rect{0, 844 - 300 - 40, 390, 40}));
    // Opening the field announced the desktop's keyboard (height 0) through the real notification.
    EXPECT_EQ(heights->seen, (std::vector<int32_t>{300, 50, 340}));
    input().closeTextInputField(false);
    EXPECT_EQ(heights->seen.back(), 0);
}

TEST_F(DefaultIOSInputTest, TheEditedFieldMovesEvenWhenAnotherFieldComesFirst) {
    platform::uikit::TextField idle({10, 10, 100, 30}, false);
    app().getUIWindow()->addSubview(idle);
    auto wrapper = std::make_shared<Wrapper>();
    input::NativeInputConfiguration config;
    config.setTextInputWrapper(wrapper).setPlaceholder("name");
    input().openTextInputField(config);
    platform::uikit::TextField* field = input().getActiveKeyboardTextField();
    app().getUIViewController()->keyboardWillShow({{0, 644, 390, 200}, 0.25, 7});
    EXPECT_EQ(field->frame(), (platform::uikit::Rect{0, 844 - 200 - 50, 390, 50}));
    EXPECT_EQ(idle.frame(), (platform::uikit::Rect{10, 10, 100, 30}));
    input().closeTextInputField(false);
}

TEST_F(DefaultIOSInputTest, KeyboardHandlersRegisterOnceHoweverOftenTheViewAppears) {
    auto& center = uiApp().notificationCenter();
    app().getUIViewController()->viewWillAppear();
    app().getUIViewController()->viewWillAppear();
    EXPECT_EQ(center.observerCount("keyboardWillShow"), 1);
    EXPECT_EQ(center.observerCount("keyboardWillHide"), 1);
}

TEST_F(DefaultIOSInputTest, AccelerometerReadingsAreNegatedTimesTen) {
    EXPECT_EQ(input().getAccelerometerX(), 0.0f) << "before the first reading";
    SDL_Event event{};
    event.type = SDL_SENSORUPDATE;
    event.sensor.timestamp = 1000;
    const float g = SDL_STANDARD_GRAVITY;
    event.sensor.data[0] = 0.5f * g;
    event.sensor.data[1] = -0.25f * g;
    event.sensor.data[2] = -1.0f * g;
    SDL_PushEvent(&event);
    step();
    EXPECT_EQ(input().getAccelerometerX(), -5.0f);
    EXPECT_EQ(input().getAccelerometerY(), 2.5f);
    EXPECT_EQ(input().getAccelerometerZ(), 10.0f);
    // A reading sooner than the update interval (0.05 s) is left out.
    event.sensor.timestamp = 1020;
    event.sensor.data[0] = 0;
    SDL_PushEvent(&event);
    step();
    EXPECT_EQ(input().getAccelerometerX(), -5.0f);
}

TEST_F(DefaultIOSInputTest, SensorsAndPeripheralsOfADesktop) {
    EXPECT_EQ(input().getAzimuth(), 0.0f);
    EXPECT_EQ(input().getGyroscopeX(), 0.0f);
    EXPECT_FALSE(input().isPeripheralAvailable(Input::Peripheral::Compass));
    EXPECT_EQ(input().isPeripheralAvailable(Input::Peripheral::Accelerometer), uiApp().hasAccelerometer());
    EXPECT_TRUE(input().isPeripheralAvailable(Input::Peripheral::MultitouchScreen));
    EXPECT_FALSE(input().isPeripheralAvailable(Input::Peripheral::Vibrator));
    EXPECT_EQ(input().getRotation(), 0);
    app().getUIWindow()->setSize(844, 390);
    EXPECT_EQ(input().getRotation(), 90);
}

}  // namespace
}  // namespace doz::backends::ios
