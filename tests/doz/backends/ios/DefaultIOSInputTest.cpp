/*
 * Drives DefaultIOSInput inside a launched application and compares what an input processor hears
 * with what went in. Events enter either through the window's queue, delivered by step(), or
 * directly through onTouch(), onKey() and the view controller. Touch state such as positions and
 * slots changes on arrival, while queued touches and keys reach the processor when a frame or
 * processEvents() dispatches them; text typed into the hidden keyboard field skips that queue.
 * Further tests cover native text fields, the text dialog, keyboard heights and the sensors. The
 * shared fixture attaches a recorder after launch and detaches it before teardown.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "doz/Doz.h"
#include "doz/InputProcessor.h"
#include "doz/backends/ios/DefaultIOSInput.h"
#include "doz/backends/ios/IOSApplication.h"
#include "doz/backends/ios/IOSGraphics.h"
#include "doz/backends/ios/IOSHaptics.h"
#include "doz/backends/ios/IOSUIViewController.h"
#include "doz/input/NativeInputConfiguration.h"
#include "doz/input/TextInputWrapper.h"
#include "doz/utils/Exceptions.h"
#include "doz/utils/JavaNumbers.h"
#include "doz/utils/SnapshotArray.h"
#include "doz/math/Vector2.h"
#include "doz/backends/ios/TextInputDialog.h"
#include "doz/backends/ios/UIAccelerometer.h"
#include "doz/graphics/GL20.h"
#include "doz/scenes/scene2d/Actor.h"
#include "doz/scenes/scene2d/InputEvent.h"
#include "doz/scenes/scene2d/InputListener.h"
#include "doz/scenes/scene2d/Stage.h"
#include "doz/scenes/scene2d/ui/Dialog.h"
#include "doz/scenes/scene2d/ui/ScrollPane.h"
#include "doz/scenes/scene2d/ui/TextField.h"
#include "doz/scenes/scene2d/ui/Widget.h"
#include "platform/haptics/HapticEngine.h"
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

// Turns each callback into one line of text, so a test can compare a whole sequence, order
// included. A touch reads "touchDown x,y #pointer button"; a cancelled touch leaves the button
// out. Every callback answers true, meaning handled.
class Recorder : public InputProcessor {
public:
    bool keyDown(int32_t keycode) override { return add("keyDown " + std::to_string(keycode)); }
    bool keyUp(int32_t keycode) override { return add("keyUp " + std::to_string(keycode)); }
    // Written as the decimal code of the UTF-16 unit, so control characters and halves of a
    // surrogate pair stay readable in a failure.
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
    bool mouseMoved(int32_t x, int32_t y) override {
        return add("mouseMoved " + std::to_string(x) + "," + std::to_string(y));
    }
    bool scrolled(float x, float y) override {
        return add("scrolled " + utils::floatToString(x) + "," + utils::floatToString(y));
    }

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

// The game's side of a native text field: the getters supply the text and selection it opens with,
// and the setters record in order what the field hands back on closing.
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

// The keyboard heights an observer hears, in order.
class KeyboardHeights : public Input::KeyboardHeightObserver {
public:
    void onKeyboardHeightChanged(int32_t height) override { seen.push_back(height); }
    std::vector<int32_t> seen;
};

class DefaultIOSInputTest : public support::ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // A fatal assertion in the base SetUp() only returns from that function, so it has to be
        // checked here before an application is launched on top of it.
        if (HasFatalFailure()) return;
        launch();
        input().setInputProcessor(&recorder);
        // Comes last so that events caused by opening the window do not mix with those a test
        // pushes.
        discardWindowSystemEvents();
    }
    void TearDown() override {
        // The input holds a plain pointer to the recorder, a member of this fixture, so it is
        // detached before the base class tears the application down. The input may be null if the
        // launch did not get that far.
        if (Doz::input != nullptr) Doz::input->setInputProcessor(nullptr);
        ShellTest::TearDown();
    }
    DefaultIOSInput& input() { return static_cast<DefaultIOSInput&>(*app().input); }
    // Bypasses the window queue. Slots and positions are updated when this returns, but the
    // processor hears of the touch only at the next processEvents() or frame.
    void touch(int64_t identity, TouchPhase phase, double x, double y, double seconds = 1.0) {
        const Touch one{identity, phase, {x, y}, seconds, 1.0};
        input().onTouch(std::span<const Touch>(&one, 1));
    }
    // The window had the focus and lost it: the game is paused, and what it heard until then is
    // forgotten.
    void pauseByFocusLoss() {
        setWindowFocus(true);
        step(3);
        setWindowFocus(false);
        // A fatal assertion leaves only this helper, which is why callers wrap the call in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(stepUntil([this] { return listener.count("pause") == 1; })) << "the focus loss never arrived";
        recorder.events.clear();
        // Counts start again from zero here, so later waits for one "resume" mean the first since
        // this pause.
        listener.calls.clear();
    }

    Recorder recorder;
};

TEST_F(DefaultIOSInputTest, MouseEventsBecomeTouchesDispatchedBeforeRender) {
    // The third argument is 1 for a press, 0 for a move with the button held and -1 for a release.
    // All three are queued before a single frame runs.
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

TEST_F(DefaultIOSInputTest, AClickIntoThePausedWindowTakesTheFocusAndReachesTheApplication) {
    // The window loses the focus (to no window: no window manager runs, none gives it back).
    ASSERT_NO_FATAL_FAILURE(pauseByFocusLoss());
    // A person clicks into it to go on: the window takes the focus, the game resumes, and the
    // click, held while the game was paused, reaches it.
    clickWindow(120, 300);
    // Focus and click arrive as separate events, so the wait is for the effects of both.
    ASSERT_TRUE(stepUntil([this] { return listener.count("resume") == 1 && recorder.events.size() >= 2; }))
        << "the click did not bring the game back";
    ASSERT_GE(recorder.events.size(), 2u);
    // Only the last two events are compared, so whatever the processor heard ahead of the click
    // does not matter.
    EXPECT_EQ(Strings(recorder.events.end() - 2, recorder.events.end()),
              (Strings{"touchDown 120,300 #0 0", "touchUp 120,300 #0 0"}));
    EXPECT_EQ(listener.calls.front(), "resume") << "nothing was rendered before the resume";

    // A window manager that offers the focus instead of giving it: the window takes it.
    setWindowFocus(false);
    ASSERT_TRUE(stepUntil([this] { return listener.count("pause") == 1; }));
    offerWindowFocus();
    EXPECT_TRUE(stepUntil([this] { return listener.count("resume") == 2; })) << "the offered focus was not taken";
}

// What takes a paused window's frame away: a new size, or being uncovered.
struct LostFrame {
    const char* name;
    bool resized;
};

class PausedRedrawInputTest : public DefaultIOSInputTest, public ::testing::WithParamInterface<LostFrame> {};

TEST_P(PausedRedrawInputTest, ATouchQueuedWhilePausedReachesTheGameAfterTheResumeNotInTheRedraw) {
    ASSERT_NO_FATAL_FAILURE(pauseByFocusLoss());
    // Each frame notes how much input the game had seen when it rendered.
    std::vector<size_t> seenByRender;
    // Runs inside each render, so the recorded number tells whether input was dispatched before
    // that frame was drawn.
    listener.onRender = [this, &seenByRender] { seenByRender.push_back(recorder.events.size()); };
    // A tap on the paused window (a finger on a touch screen, a click before its focus comes)
    // waits in the queue.
    touch(21, TouchPhase::Began, 120, 300);
    touch(21, TouchPhase::Ended, 120, 300);
    step(3);
    ASSERT_TRUE(seenByRender.empty()) << "a paused loop renders nothing";

    // The window loses what it shows: the game's frame is drawn once, as the game stood.
    if (GetParam().resized) {
        app().getUIWindow()->setSize(300, 600);
    } else {
        pushWindowEvent(SDL_WINDOWEVENT_EXPOSED);
    }
    ASSERT_TRUE(stepUntil([&seenByRender] { return !seenByRender.empty(); })) << "no frame for the lost pixels";
    // The extra steps give a wrong second redraw the chance to happen. The list must still be {0}:
    // one frame, drawn when the game had seen no events.
    step(3);
    EXPECT_EQ(seenByRender, (std::vector<size_t>{0})) << "the redraw handed the queued tap to the game";
    EXPECT_FALSE(input().justTouched());
    EXPECT_EQ(listener.count("resume"), 0) << "still paused";

    // The focus back: the tap reaches the game in the first frame after the resume.
    setWindowFocus(true);
    ASSERT_TRUE(stepUntil([this] { return listener.count("resume") == 1 && recorder.events.size() >= 2; }))
        << "the tap never reached the game";
    EXPECT_EQ(recorder.events, (Strings{"touchDown 120,300 #0 0", "touchUp 120,300 #0 0"}));
    ASSERT_GE(seenByRender.size(), 2u);
    EXPECT_EQ(seenByRender[1], 2u) << "the first frame after the resume hands the tap over";
    // Splits the call log at the resume. A render before it other than the one redraw would mean
    // that the paused loop kept drawing.
    const auto resumed = std::find(listener.calls.begin(), listener.calls.end(), "resume");
    EXPECT_EQ(std::count(listener.calls.begin(), resumed, "render"), 1) << "only the redraw came before the resume";
}

INSTANTIATE_TEST_SUITE_P(LostFrames, PausedRedrawInputTest,
                         ::testing::Values(LostFrame{"resized", true}, LostFrame{"uncovered", false}),
                         [](const ::testing::TestParamInfo<LostFrame>& info) { return std::string(info.param.name); });

TEST_F(DefaultIOSInputTest, TouchesTakeTheLowestFreeSlotAndKeepIt) {
    // Touch ids 11, 12 and 13 take slots 0, 1 and 2. The end of 11 frees slot 0, which 14 then
    // takes, while 12 stays in slot 1. Its move from (2,2) to (6,-1) gives the deltas 4 and -3
    // read below.
    touch(11, TouchPhase::Began, 1, 1);
    touch(12, TouchPhase::Began, 2, 2);
    touch(13, TouchPhase::Began, 3, 3);
    touch(11, TouchPhase::Ended, 1, 1);
    touch(14, TouchPhase::Began, 4, 4);
    touch(12, TouchPhase::Moved, 6, -1);
    // These reads come before processEvents() and already see the latest state, although the
    // processor has heard nothing yet.
    EXPECT_TRUE(input().isTouched(0));
    EXPECT_EQ(input().getX(0), 4) << "the freed slot 0 goes to the next touch";
    EXPECT_EQ(input().getDeltaX(1), 4);
    EXPECT_EQ(input().getDeltaY(1), -3);
    EXPECT_TRUE(input().isButtonPressed(0));
    EXPECT_FALSE(input().isButtonPressed(1));
    input().processEvents();
    // Three downs, one up, the down of touch 14 and one drag: dispatch replays the whole history
    // and does not merge it into the final state.
    EXPECT_EQ(recorder.events.size(), 6u);
    EXPECT_EQ(recorder.events[4], "touchDown 4,4 #0 0");
}

TEST_F(DefaultIOSInputTest, TheTwentyFirstTouchIsLeftOutAndTheOthersGoOn) {
    // Fills every slot, so touch 99 finds none free. It is logged and dropped without an
    // exception. Touch 3 sits in slot 2 and still ends normally, which makes 20 downs and one up,
    // 21 events.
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
    // Valid pointers run from 0 to 19. The values -1 and 20 lie just outside either end, and both
    // must be answered with a neutral value, not an out-of-range access.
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
    // The message lists each slot as "index:id", with 0 as the id of a free slot and a space after
    // every pair, the last included.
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
            // Read inside the callback, because the event time belongs to the event being
            // dispatched. 12.5 seconds become 12.5 * 1,000,000,000 = 12500000000 nanoseconds,
            // which needs 64 bits.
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
    // The typed character follows the release and not the press: key code 29 goes down and up, and
    // then "a" arrives as 97.
    EXPECT_EQ(recorder.events, (Strings{"keyDown 29", "keyUp 29", "keyTyped 97"}));
    EXPECT_TRUE(input().isPeripheralAvailable(Input::Peripheral::HardwareKeyboard));
}

TEST_F(DefaultIOSInputTest, KeyMapTable) {
    struct Case {
        int32_t usage;
        int32_t code;
    };
    // Several physical keys may share one code: 0x5D, the 5 on the number pad, gives the same
    // NUM_5 as a top-row digit would. Usages without a mapping, negative ones and ones far too
    // large all give UNKNOWN, so callers need no range check of their own.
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
        // Down, up and typed, in that order, so the typed character is at index 2.
        ASSERT_EQ(recorder.events.size(), 3u);
        EXPECT_EQ(recorder.events[2], "keyTyped " + std::to_string(c.typed)) << "usage " << c.usage;
    }
}

TEST_F(DefaultIOSInputTest, EveryPressOfASetIsOfferedAndPressedKeysCountOnce) {
    const platform::uikit::Press presses[] = {{0x04, u""}, {0x05, u""}};
    app().getUIViewController()->pressesBegan(presses);
    // Sends the first key again without a release. The processor hears another keyDown for it.
    app().getUIViewController()->pressesBegan(std::span<const platform::uikit::Press>(presses, 1));
    input().processEvents();
    EXPECT_EQ(recorder.events, (Strings{"keyDown 29", "keyDown 30", "keyDown 29"}));
    EXPECT_TRUE(input().isKeyJustPressed(Input::Keys::B));
    EXPECT_TRUE(input().isKeyPressed(Input::Keys::ANY_KEY));
    input().setCatchKey(Input::Keys::A, true);
    // With key A marked as caught, onKey() answers true for it, here on the release. A null press
    // is answered with false and queues nothing.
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
    // Return arrives twice: the field sends keyDown 66 and keyTyped 13 itself, and then the queued
    // hardware key adds its own keyDown 66. There is no keyUp because only the press was pushed.
    EXPECT_EQ(recorder.events, (Strings{"keyDown 66", "keyTyped 13", "keyDown 66"}));
    EXPECT_EQ(input().getActiveKeyboardTextField(), nullptr) << "return closed the keyboard";
}

TEST_F(DefaultIOSInputTest, ASurrogatePairArrivesAsTwoUnitsAndASelectionAsBackspaces) {
    input().setOnscreenKeyboardVisible(true);
    pushText("\xf0\x9f\x8e\xb2");
    step();
    // The four bytes encode U+1F3B2, which UTF-16 splits into 0xD83C and 0xDFB2, or 55356 and
    // 57266. The processor takes one char16_t at a time, so the game has to join the halves.
    EXPECT_EQ(recorder.events, (Strings{"keyTyped 55356", "keyTyped 57266"}));
    recorder.events.clear();
    platform::uikit::TextField* field = input().getActiveKeyboardTextField();
    field->setText(u"xabc");
    // The range is a start and a length: from index 1, three units, so "abc" is selected. Typing
    // over it reaches the game as one backspace per selected unit, followed by the new character.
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
    // The six letters have all gone to the processor, and the field is back to its single "x"
    // instead of collecting them.
    EXPECT_EQ(field->text(), u"x");
    EXPECT_EQ(recorder.events.size(), 6u);
}

TEST_F(DefaultIOSInputTest, HidingTheKeyboardNeverFailsWhileTheNativeFieldIsOpen) {
    auto wrapper = std::make_shared<Wrapper>();
    input::NativeInputConfiguration config;
    config.setTextInputWrapper(wrapper).setPlaceholder("name");
    input().openTextInputField(config);
    // Hiding is harmless here: it neither throws nor closes the native field. Showing the keyboard
    // or opening a second field while one is open does throw, so callers must close the first one
    // before.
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
    // Start and end both at 3 put the cursor behind "123" with nothing selected, so typed text is
    // appended.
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
    // The validator is given the text as it would become, not the typed part. "56" would make six
    // characters against a limit of five and never gets here, so the length is checked before the
    // validator is asked.
    EXPECT_EQ(validator->seen, (Strings{"1234", "1234x"}));
    pushKey(SDL_SCANCODE_RETURN, true);
    step();
    EXPECT_EQ(input().getActiveKeyboardTextField(), nullptr);
    // The return key has already closed the field; one more frame makes sure the result has been
    // handed to the wrapper before it is compared. Position 4 is the length of "1234".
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
        // Correction is explicitly allowed, yet the field below must report it as off: the
        // password type overrides this setting.
        config.setShowPasswordButton(button).setPreventCorrection(false);
        input().openTextInputField(config);
        platform::uikit::TextField* field = input().getActiveKeyboardTextField();
        EXPECT_EQ(field->hasRightButton(), button);
        EXPECT_TRUE(field->isSecureTextEntry()) << "button " << button;
        EXPECT_EQ(field->autocorrection(), platform::uikit::TextCheck::No) << "button " << button;
        // Opening a field while another is open throws, so each round closes its own and runs a
        // frame before the next.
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
    // The list has the field's x and width, is 80 high for its two rows, and ends exactly where
    // the field begins, so it opens upwards.
    EXPECT_EQ(table->frame(), (platform::uikit::Rect{field.x, field.y - 80, field.width, 80}));
    // Rows count from 0, so this picks "apricot", whose length gives the position 7 below.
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
    // The placeholder is real text in the field, told apart by its colour. It must therefore be
    // filtered out on closing, or the game would receive "say something" as the user's input.
    EXPECT_EQ(field->text(), u"say something");
    EXPECT_EQ(field->textColor(), platform::uikit::Color::LightGray);
    EXPECT_TRUE(field->hasToolbar());
    field->pressToolbarDone();
    step();
    EXPECT_EQ(wrapper->received, (Strings{"text ", "position 0"}));
    // No second keyDown 66 here, unlike when return is pressed: the toolbar button puts no
    // hardware key into the queue.
    EXPECT_EQ(recorder.events, (Strings{"keyDown 66", "keyTyped 13"}));
}

class Answers : public Input::TextInputListener {
public:
    void input(const std::string& text) override { got.push_back("input " + text); }
    void canceled() override { got.push_back("canceled"); }
    Strings got;
};

TEST_F(DefaultIOSInputTest, TextDialogAnswersOkWithTheTextOrCancel) {
    auto answers = std::make_shared<Answers>();
    input().getTextInput(answers, "Name", "", "your name");
    pushText("Ann");
    pushKey(SDL_SCANCODE_RETURN, true);
    step();
    input().getTextInput(answers, "Name", "Bob", "your name");
    pushKey(SDL_SCANCODE_ESCAPE, true);
    // The dialog's keys give their result at the frame after the key.
    step(2);
    // Cancelling reports no text, so the "Bob" the second dialog was opened with does not appear.
    EXPECT_EQ(answers->got, (Strings{"input Ann", "canceled"}));
    EXPECT_TRUE(recorder.events.empty()) << "the modal dialog takes the keys";
}

// The dialog is drawn over the application's frame: the frame (green) shows through a shade,
// the dialog's sheet, title bar, field and buttons are on top. The window is also written to a
// PNG file in the test folder, for a look by eye.
TEST_F(DefaultIOSInputTest, TextDialogIsDrawnOverTheFrameWithTheEnginesWidgets) {
    listener.onRender = [] {
        Doz::gl->glClearColor(0.0f, 0.8f, 0.0f, 1.0f);
        Doz::gl->glClear(graphics::GL20::GL_COLOR_BUFFER_BIT);
    };
    step(2);
    // A baseline before the dialog opens: green 0.8 * 255 is 204.
    EXPECT_EQ(windowPixel(5, 5), (std::array<uint8_t, 3>{0, 204, 0}));
    auto answers = std::make_shared<Answers>();
    input().getTextInput(answers, "Your name", "Shown on the score sheet", "name");
    step(2);
    TextInputDialog* shown = input().getTextInputDialog();
    ASSERT_NE(shown, nullptr);
    scenes::scene2d::ui::Dialog& dialog = shown->getDialog();
    const int32_t left = static_cast<int32_t>(dialog.getX());
    const int32_t right = static_cast<int32_t>(dialog.getX() + dialog.getWidth());
    // The stage measures y upwards from the bottom and the window downwards from the top, so a
    // stage y becomes 844 - y, with 844 the window's height. The dialog's upper edge, y + height,
    // becomes the smaller window value.
    const int32_t top = 844 - static_cast<int32_t>(dialog.getY() + dialog.getHeight());
    const int32_t bottom = 844 - static_cast<int32_t>(dialog.getY());
    EXPECT_GT(dialog.getWidth(), 260.0f);
    EXPECT_LT(dialog.getWidth(), 390.0f);
    EXPECT_GT(left, 0);
    EXPECT_NEAR((top + bottom) / 2, 422, 2) << "centred on the screen";
    const std::string screenshot = ::testing::TempDir() + "text-input-dialog.png";
    EXPECT_TRUE(saveWindowPNG(screenshot)) << screenshot;

    // Allows a difference of 2 in each colour channel for rounding in blending. The bytes are
    // promoted to int before the subtraction, so a negative difference does not wrap around.
    const auto near = [](std::array<uint8_t, 3> seen, std::array<uint8_t, 3> expected) {
        for (size_t i = 0; i < 3; ++i) {
            if (std::abs(seen[i] - expected[i]) > 2) return false;
        }
        return true;
    };
    // Green falls from 204 to 112, so the shade over the frame covers about 45 percent with black.
    EXPECT_TRUE(near(windowPixel(5, 5), {0, 112, 0})) << "the frame shows through the shade";
    EXPECT_TRUE(near(windowPixel(left + 3, (top + bottom) / 2), {240, 240, 242})) << "the sheet";
    EXPECT_TRUE(near(windowPixel((left + right) / 2 - 60, top + 3), {56, 64, 77})) << "the title bar";
    scenes::scene2d::ui::TextField& field = shown->getTextField();
    // A point three units inside the field's right edge at half its height, clear of the short
    // hint. localToStageCoordinates() changes the vector in place, so from there on it holds stage
    // coordinates.
    math::Vector2 corner(field.getWidth() - 3, field.getHeight() / 2);
    field.localToStageCoordinates(corner);
    EXPECT_TRUE(near(windowPixel(static_cast<int32_t>(corner.x), 844 - static_cast<int32_t>(corner.y)), {255, 255, 255}))
        << "the field";
    EXPECT_EQ(field.getMessageText(), std::optional<std::string>("name")) << "the hint shows while the field is empty";
    EXPECT_TRUE(field.hasKeyboardFocus());
    EXPECT_TRUE(answers->got.empty());
    EXPECT_GT(right, left);
}

// The field edits as every text field does: the given text is selected, typing replaces it,
// backspace deletes, the mouse's drag selects; the "Ok" button, clicked, answers.
TEST_F(DefaultIOSInputTest, TextDialogFieldEditsAndItsButtonsAnswer) {
    auto answers = std::make_shared<Answers>();
    input().getTextInput(answers, "Name", "Bob", "your name");
    step();
    scenes::scene2d::ui::TextField& field = input().getTextInputDialog()->getTextField();
    EXPECT_EQ(field.getText(), "Bob");
    EXPECT_EQ(field.getSelection(), "Bob") << "the given text comes selected";
    // "Al" replaces the selected "Bob", backspace leaves "A", and "ex" makes "Aex". A field that
    // did not select its text at the start would keep "Bob" in the result.
    pushKey(SDL_SCANCODE_A, true);
    pushText("Al");
    pushKey(SDL_SCANCODE_A, false);
    pushKey(SDL_SCANCODE_BACKSPACE, true);
    pushKey(SDL_SCANCODE_BACKSPACE, false);
    pushText("ex");
    step();
    EXPECT_EQ(field.getText(), "Aex");
    EXPECT_TRUE(recorder.events.empty()) << "the application hears nothing while the dialog is open";

    // "Ok", clicked with the mouse.
    scenes::scene2d::ui::Dialog& dialog = input().getTextInputDialog()->getDialog();
    scenes::scene2d::ui::Table& buttons = dialog.getButtonTable();
    // The first child of the button table is taken as "Ok". Its centre goes from the button's own
    // coordinates to the stage and is then flipped into window coordinates for the mouse.
    auto ok = buttons.getChildren().items[0];
    math::Vector2 centre(ok->getWidth() / 2, ok->getHeight() / 2);
    ok->localToStageCoordinates(centre);
    const int32_t x = static_cast<int32_t>(centre.x);
    const int32_t y = 844 - static_cast<int32_t>(centre.y);
    pushMouse(x, y, 1);
    pushMouse(x, y, -1);
    step(2);
    EXPECT_EQ(answers->got, (Strings{"input Aex"}));
    EXPECT_EQ(input().getTextInputDialog(), nullptr) << "the dialog has closed";
    // A tap after the dialog has closed, to see that the application's own processor was put back.
    pushMouse(10, 10, 1);
    pushMouse(10, 10, -1);
    step();
    EXPECT_EQ(recorder.events, (Strings{"touchDown 10,10 #0 0", "touchUp 10,10 #0 0"})) << "the application has the input back";
}

TEST_F(DefaultIOSInputTest, APasswordDialogHidesItsTextAndASecondDialogCancelsTheFirst) {
    auto first = std::make_shared<Answers>();
    auto second = std::make_shared<Answers>();
    input().getTextInput(first, "Password", "", "", Input::OnscreenKeyboardType::Password);
    step();
    EXPECT_TRUE(input().getTextInputDialog()->getTextField().isPasswordMode());
    input().getTextInput(second, "Name", "", "");
    // Checked without a step in between: opening the second dialog answers the first listener at
    // once, during the call.
    EXPECT_EQ(first->got, (Strings{"canceled"})) << "no listener is left without an answer";
    pushKey(SDL_SCANCODE_ESCAPE, true);
    step(2);
    EXPECT_EQ(second->got, (Strings{"canceled"}));
    // The first listener must not be answered again when the second dialog closes.
    EXPECT_EQ(first->got.size(), 1u);
}

// The mouse's moves with no button and its wheel reach the processor, in order with the touches.
TEST_F(DefaultIOSInputTest, PointerMovesAndTheWheelReachTheProcessorInOrder) {
    pushPointer(30, 40);
    pushWheel(0, -2);
    pushWheel(0, 1, true);
    pushWheel(3, 0);
    pushMouse(50, 60, 1);
    pushMouse(52, 61, 0);
    pushMouse(52, 61, -1);
    pushPointer(70, 80);
    step();
    // A vertical wheel value changes sign on its way to the processor, so -2 becomes 2.0. With the
    // third argument true the sign is kept, so 1 stays 1.0, and the horizontal 3 is also passed on
    // unchanged.
    EXPECT_EQ(recorder.events, (Strings{"mouseMoved 30,40", "scrolled 0.0,2.0", "scrolled 0.0,1.0", "scrolled 3.0,0.0",
                                        "touchDown 50,60 #0 0", "touchDragged 52,61 #0", "touchUp 52,61 #0 0",
                                        "mouseMoved 70,80"}));
}

// On a stage, the pointer's moves reach the actor under the pointer (a tooltip follows them;
// a scroll pane shows its bars) and the wheel scrolls the pane that has the scroll focus.
TEST_F(DefaultIOSInputTest, TheStageHearsThePointerAndTheWheelScrollsAPane) {
    scenes::scene2d::Stage stage;
    class Hover : public scenes::scene2d::InputListener {
    public:
        bool mouseMoved(scenes::scene2d::InputEvent&, float x, float y) override {
            seen.push_back("mouseMoved " + std::to_string(std::lround(x)) + "," + std::to_string(std::lround(y)));
            return true;
        }
        Strings seen;
    };
    // Far taller than the 600 units of the pane, so there is something to scroll.
    class Tall : public scenes::scene2d::ui::Widget {
    public:
        float getPrefWidth() override { return 390; }
        float getPrefHeight() override { return 3000; }
    };
    auto tall = std::make_shared<Tall>();
    auto pane = scenes::scene2d::ui::ScrollPane::create(tall, std::make_shared<scenes::scene2d::ui::ScrollPane::ScrollPaneStyle>());
    pane->setBounds(0, 0, 390, 600);
    // Without smooth scrolling the position jumps to its target, so a single act() is enough to
    // read it.
    pane->setSmoothScrolling(false);
    stage.addActor(pane);
    // Lays the pane out now; how far it can scroll is known only after its content has been
    // measured.
    pane->validate();
    auto hover = std::make_shared<Hover>();
    auto badge = std::make_shared<scenes::scene2d::Actor>();
    badge->setBounds(100, 700, 50, 50);  // window y from 94 to 144
    badge->addListener(hover);
    stage.addActor(badge);
    input().setInputProcessor(&stage);
    pushPointer(10, 10);
    // Window point (120,120) is stage point (120,724). Minus the badge's corner (100,700) that
    // gives the (20,24) expected below. The points before and after lie outside the badge, so it
    // hears a single move.
    pushPointer(120, 120);
    pushPointer(10, 10);
    step();
    EXPECT_EQ(hover->seen, (Strings{"mouseMoved 20,24"})) << "in the actor's own coordinates";

    pushMouse(200, 500, 1);  // a click on the pane gives it the scroll focus
    pushMouse(200, 500, -1);
    pushWheel(0, -3);
    step();
    stage.act(0.1f);
    EXPECT_GT(pane->getScrollY(), 0.0f) << "the wheel towards the user scrolls down";
    // The stage is a local object and is destroyed at the end of this test, so the input must stop
    // pointing to it.
    input().setInputProcessor(&recorder);
}

TEST_F(DefaultIOSInputTest, KeyboardHeightReachesTheObserverAndTheFieldMovesAboveIt) {
    auto heights = std::make_shared<KeyboardHeights>();
    input().setKeyboardHeightObserver(heights);
    IOSUIViewController& controller = *app().getUIViewController();
    controller.keyboardWillShow({{0, 544, 390, 300}, 0.25, 7});
    auto wrapper = std::make_shared<Wrapper>();
    input::NativeInputConfiguration config;
    config.setTextInputWrapper(wrapper).setPlaceholder("name");
    input().openTextInputField(config);
    platform::uikit::TextField* field = input().getActiveKeyboardTextField();
    // Puts the field well away from its place, so that the next notification has to set its
    // position as well as the height.
    field->setFrame({390, 844, 390, 40});
    controller.keyboardWillShow({{0, 544, 390, 300}, 0.25, 7});
    // The keyboard covers the lowest 300 of 844 units and the field is 40 high, so its top goes to
    // 504 and it rests on the keyboard.
    EXPECT_EQ(field->frame(), (platform::uikit::Rect{0, 844 - 300 - 40, 390, 40}));
    // Opening the field announced the desktop's keyboard (height 0) through the real notification.
    EXPECT_EQ(heights->seen, (std::vector<int32_t>{300, 50, 340}));
    input().closeTextInputField(false);
    EXPECT_EQ(heights->seen.back(), 0);
}

// The text input is the first text field among the subviews: when that one is not being edited
// (hidden, or not the first responder), no field moves and the observer hears the keyboard alone.
struct FirstField {
    const char* name;
    bool hidden;
};

class FirstTextFieldTest : public DefaultIOSInputTest, public ::testing::WithParamInterface<FirstField> {};

TEST_P(FirstTextFieldTest, OnlyTheFirstTextFieldAmongTheSubviewsIsTheTextInput) {
    auto heights = std::make_shared<KeyboardHeights>();
    platform::uikit::TextField idle({10, 10, 100, 30}, false);
    idle.setHidden(GetParam().hidden);
    // Added before the native field is opened, so this one comes first among the subviews.
    app().getUIWindow()->addSubview(idle);
    auto wrapper = std::make_shared<Wrapper>();
    input::NativeInputConfiguration config;
    config.setTextInputWrapper(wrapper).setPlaceholder("name");
    input().openTextInputField(config);
    platform::uikit::TextField* field = input().getActiveKeyboardTextField();
    ASSERT_TRUE(field->isFirstResponder() && !field->isHidden());
    const platform::uikit::Rect opened = field->frame();
    // Set only after opening, so the height announced by the opening itself is not in the list.
    input().setKeyboardHeightObserver(heights);
    app().getUIViewController()->keyboardWillShow({{0, 644, 390, 200}, 0.25, 7});
    EXPECT_EQ(heights->seen, (std::vector<int32_t>{200})) << "the keyboard's height alone";
    EXPECT_EQ(field->frame(), opened) << "a later field is not the text input";
    EXPECT_EQ(idle.frame(), (platform::uikit::Rect{10, 10, 100, 30}));

    // Without the other field, the one being edited is the first: it moves above the keyboard.
    idle.removeFromSuperview();
    app().getUIViewController()->keyboardWillShow({{0, 644, 390, 200}, 0.25, 7});
    // The field is now the first one: its top goes to 844 - 200 - 50 = 594, and the height
    // reported becomes 200 + 50 = 250.
    EXPECT_EQ(field->frame(), (platform::uikit::Rect{0, 844 - 200 - 50, 390, 50}));
    EXPECT_EQ(heights->seen.back(), 250);
    input().closeTextInputField(false);
}

INSTANTIATE_TEST_SUITE_P(FirstFields, FirstTextFieldTest,
                         ::testing::Values(FirstField{"hidden", true}, FirstField{"notEdited", false}),
                         [](const ::testing::TestParamInfo<FirstField>& info) { return std::string(info.param.name); });

TEST_F(DefaultIOSInputTest, EachAppearanceRegistersTheKeyboardHandlersAgainWithTheSameResult) {
    auto& center = uiApp().notificationCenter();
    EXPECT_EQ(center.observerCount("keyboardWillShow"), 1) << "the view appeared once at launch";
    app().getUIViewController()->viewWillAppear();
    app().getUIViewController()->viewWillAppear();
    // Registrations add up: one from the launch and two from the calls above, with no earlier one
    // replaced. Each notification is therefore handled three times, so the handler has to give the
    // same result when repeated.
    EXPECT_EQ(center.observerCount("keyboardWillShow"), 3);
    EXPECT_EQ(center.observerCount("keyboardWillHide"), 3);
    auto wrapper = std::make_shared<Wrapper>();
    input::NativeInputConfiguration config;
    config.setTextInputWrapper(wrapper).setPlaceholder("name");
    input().openTextInputField(config);
    platform::uikit::TextField* field = input().getActiveKeyboardTextField();
    auto heights = std::make_shared<KeyboardHeights>();
    input().setKeyboardHeightObserver(heights);
    center.post(platform::uikit::NotificationCenter::KEYBOARD_WILL_SHOW, {{0, 644, 390, 200}, 0.25, 7});
    EXPECT_EQ(heights->seen, (std::vector<int32_t>{250, 250, 250})) << "each handler tells the same height";
    EXPECT_EQ(field->frame(), (platform::uikit::Rect{0, 844 - 200 - 50, 390, 50})) << "and puts the field in the same place";
    center.post(platform::uikit::NotificationCenter::KEYBOARD_WILL_HIDE, {{0, 844, 390, 0}, 0.25, 7});
    EXPECT_EQ(heights->seen, (std::vector<int32_t>{250, 250, 250, 0, 0, 0}));
    input().setKeyboardHeightObserver(nullptr);
    input().closeTextInputField(false);
}

TEST_F(DefaultIOSInputTest, TheSharedAccelerometerHandsReadingsToItsOneDelegate) {
    UIAccelerometer& accelerometer = UIAccelerometer::getSharedAccelerometer();
    ASSERT_NE(accelerometer.getDelegate(), nullptr) << "the input set its delegate up";
    EXPECT_NE(dynamic_cast<UIAccelerometerDelegateAdapter*>(accelerometer.getDelegate().get()), nullptr);
    // The interval starts as a float, and 0.05f widened to double is not the double 0.05;
    // comparing with the plain literal would fail.
    EXPECT_EQ(accelerometer.getUpdateInterval(), static_cast<double>(0.05f));
    UIAccelerometerDelegateAdapter adapter;
    // The adapter's own method throws, so a delegate derived from it must override didAccelerate()
    // before readings arrive.
    EXPECT_THROW(adapter.didAccelerate(accelerometer, UIAcceleration()), utils::UnsupportedOperationException);

    class Readings : public UIAccelerometerDelegate {
    public:
        void didAccelerate(UIAccelerometer& from, const UIAcceleration& reading) override {
            // A reading from any other sender is stored as an empty one, so a wrong sender shows
            // up in the values compared below.
            seen.push_back(&from == &UIAccelerometer::getSharedAccelerometer() ? reading : UIAcceleration());
        }
        std::vector<UIAcceleration> seen;
    };
    auto readings = std::make_shared<Readings>();
    // Held weakly so that the test does not itself keep the delegate alive. If it can still be
    // locked after being replaced, another owner, the input, holds it.
    const std::weak_ptr<UIAccelerometerDelegate> inputs = accelerometer.getDelegate();
    accelerometer.setDelegate(readings);
    EXPECT_TRUE(inputs.lock() != nullptr) << "the input keeps its own";
    SDL_Event event{};
    event.type = SDL_SENSORUPDATE;
    event.sensor.timestamp = 3000;
    // SDL reports acceleration in metres per second squared, while the delegate receives multiples
    // of standard gravity, so half of SDL_STANDARD_GRAVITY must arrive as 0.5.
    event.sensor.data[0] = 0.5f * SDL_STANDARD_GRAVITY;
    event.sensor.data[1] = 0;
    event.sensor.data[2] = -SDL_STANDARD_GRAVITY;
    SDL_PushEvent(&event);
    step();
    // The accelerometer is shared by the whole process, so the local delegate is taken out again
    // before the test ends.
    accelerometer.setDelegate(nullptr);
    ASSERT_EQ(readings->seen.size(), 1u);
    EXPECT_FLOAT_EQ(static_cast<float>(readings->seen[0].getX()), 0.5f);
    EXPECT_FLOAT_EQ(static_cast<float>(readings->seen[0].getZ()), -1.0f);
    EXPECT_GT(readings->seen[0].getTimestamp(), 0.0);
    EXPECT_EQ(input().getAccelerometerX(), 0.0f) << "the reading went to the delegate of the moment only";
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
    // Each axis is divided by standard gravity, negated and multiplied by ten: 0.5 becomes -5,
    // -0.25 becomes 2.5 and -1 becomes 10.
    EXPECT_EQ(input().getAccelerometerX(), -5.0f);
    EXPECT_EQ(input().getAccelerometerY(), 2.5f);
    EXPECT_EQ(input().getAccelerometerZ(), 10.0f);
    // A reading sooner than the update interval (0.05 s) is left out.
    event.sensor.timestamp = 1020;
    // If this reading were accepted, X would become 0; that it stays at -5 shows the reading was
    // dropped.
    event.sensor.data[0] = 0;
    SDL_PushEvent(&event);
    step();
    EXPECT_EQ(input().getAccelerometerX(), -5.0f);
}

// An input that records each set-up step and lets a test set up a peripheral its own way.
class StepwiseInput : public DefaultIOSInput {
public:
    using DefaultIOSInput::DefaultIOSInput;

    void setupAccelerometer() override {
        steps.push_back("accelerometer");
        DefaultIOSInput::setupAccelerometer();
    }
    void setupCompass() override {
        steps.push_back("compass");
        DefaultIOSInput::setupCompass();
        // Set after the base step, so that what the base class detected does not overwrite it.
        if (ownCompass) compassSupported = true;
    }
    void setupHaptics() override {
        steps.push_back("haptics");
        // Here the base step is replaced and not extended: the haptics object is created directly
        // as enabled, whatever the configuration says.
        if (ownHaptics) {
            haptics = std::make_unique<IOSHaptics>(true);
        } else {
            DefaultIOSInput::setupHaptics();
        }
    }
    void setupPressure() override {
        steps.push_back("pressure");
        DefaultIOSInput::setupPressure();
        // Inverts whatever the base step found, so the outcome differs from the default on any
        // device.
        if (ownPressure) pressureSupported = !pressureSupported;
    }

    Strings steps;
    bool ownCompass = false;
    bool ownHaptics = false;
    bool ownPressure = false;
};

TEST_F(DefaultIOSInputTest, PeripheralsAreSetUpStepByStepAndEachStepCanBeReplaced) {
    // The simulated hardware supports haptics from here on, so the missing vibrator in the first
    // half is due to the configuration and not to the device.
    platform::haptics::HapticHardware::setSupportsHaptics(true);
    StepwiseInput plain(app());
    plain.setupPeripherals();
    EXPECT_EQ(plain.steps, (Strings{"accelerometer", "compass", "haptics", "pressure"}));
    EXPECT_FALSE(plain.isPeripheralAvailable(Input::Peripheral::Compass));
    ASSERT_NE(plain.getHaptics(), nullptr);
    EXPECT_FALSE(plain.isPeripheralAvailable(Input::Peripheral::Vibrator)) << "the configuration leaves haptics off";
    EXPECT_FALSE(plain.isPeripheralAvailable(Input::Peripheral::Pressure)) << "the profile has no force touch";

    StepwiseInput own(app());
    // The flags are read while the steps run, so they must be set before setupPeripherals().
    own.ownCompass = own.ownHaptics = own.ownPressure = true;
    own.setupPeripherals();
    EXPECT_EQ(own.steps, plain.steps);
    EXPECT_TRUE(own.isPeripheralAvailable(Input::Peripheral::Compass));
    EXPECT_TRUE(own.isPeripheralAvailable(Input::Peripheral::Vibrator));
    EXPECT_TRUE(own.isPeripheralAvailable(Input::Peripheral::Pressure));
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
    // Rotation follows the window's shape: taller than wide gives 0, and swapping the sides to 844
    // by 390 gives 90 without any sensor.
    EXPECT_EQ(input().getRotation(), 90);
}

}  // namespace
}  // namespace doz::backends::ios
