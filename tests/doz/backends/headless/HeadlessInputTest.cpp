/*
 * Feeds HeadlessInput through its queue methods and checks what a call to processEvents() does
 * with the result. Queued events are held back until that pass, which updates the polled key and
 * touch state and calls the installed InputProcessor. A logging processor writes each callback
 * down as text, so order, arguments and event times can be compared in one go. Text dialogs and
 * text fields follow the same rhythm: the request is made at once, but its listener or wrapper
 * hears back during a pass. The time comes from a fake clock that the fixture installs and
 * removes.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "doz/InputProcessor.h"
#include "doz/backends/headless/HeadlessInput.h"
#include "doz/input/NativeInputConfiguration.h"
#include "doz/utils/Exceptions.h"
#include "doz/utils/TimeUtils.h"

namespace doz::backends::headless {
namespace {

using Keys = Input::Keys;

// Atomic because events are also queued from several threads in one test, and queueing stamps them
// with the clock's time.
std::atomic<int64_t> fakeNanos{0};
int64_t fakeClock() { return fakeNanos.load(); }

/// Logs every event with the input's event time and, for key downs, the just-pressed state the
/// processor sees.
class LoggingProcessor : public InputProcessor {
public:
    explicit LoggingProcessor(HeadlessInput& input) : input(input) {}

    std::vector<std::string> log;
    // Optional hook that runs inside the callback, after the event is logged, so a test can act in
    // the middle of a pass.
    std::function<void()> onEvent;

    bool keyDown(int32_t keycode) override {
        // The state is polled from inside the callback, so just=1 shows that the key table was
        // updated before the processor was called.
        return add("keyDown " + std::to_string(keycode) + " just=" + std::to_string(input.isKeyJustPressed(keycode)));
    }
    bool keyUp(int32_t keycode) override { return add("keyUp " + std::to_string(keycode)); }
    // The character is logged as its UTF-16 code number, so 'a' appears as 97.
    bool keyTyped(char16_t character) override { return add("keyTyped " + std::to_string(character)); }
    bool touchDown(int32_t x, int32_t y, int32_t pointer, int32_t button) override {
        return add("touchDown " + args(x, y, pointer) + "," + std::to_string(button));
    }
    bool touchUp(int32_t x, int32_t y, int32_t pointer, int32_t button) override {
        return add("touchUp " + args(x, y, pointer) + "," + std::to_string(button));
    }
    bool touchCancelled(int32_t x, int32_t y, int32_t pointer, int32_t button) override {
        return add("touchCancelled " + args(x, y, pointer) + "," + std::to_string(button));
    }
    bool touchDragged(int32_t x, int32_t y, int32_t pointer) override { return add("touchDragged " + args(x, y, pointer)); }
    bool mouseMoved(int32_t x, int32_t y) override { return add("mouseMoved " + std::to_string(x) + "," + std::to_string(y)); }
    bool scrolled(float amountX, float amountY) override {
        // Fractions are cut off by the cast, so tests should scroll by whole amounts if they
        // compare the log.
        return add("scrolled " + std::to_string(static_cast<int>(amountX)) + "," + std::to_string(static_cast<int>(amountY)));
    }

private:
    static std::string args(int32_t x, int32_t y, int32_t pointer) {
        return std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(pointer);
    }
    bool add(const std::string& event) {
        // The time is read during the callback, when it should be that of the event being
        // delivered rather than that of the pass.
        log.push_back(event + " @" + std::to_string(input.getCurrentEventTime()));
        if (onEvent) onEvent();
        return false;
    }

    // Not owned; the input has to outlive this processor.
    HeadlessInput& input;
};

class HeadlessInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock is a global that earlier tests may have moved, so it is set back before each
        // test.
        fakeNanos = 1000;
        utils::TimeUtils::setNanoTimeForTests(&fakeClock);
        input.setInputProcessor(&processor);
    }
    // Puts the real clock back, so tests outside this fixture do not run on frozen time.
    void TearDown() override { utils::TimeUtils::setNanoTimeForTests(nullptr); }

    HeadlessInput input;
    // Has to stay below input: members are built in order of declaration, and this one binds to
    // input.
    LoggingProcessor processor{input};
};

TEST_F(HeadlessInputTest, EventsReachTheProcessorInOrderWithTheirTimes) {
    // The stamp is taken when queueing. This event is logged with @1000 although the clock reads
    // 3000 by the time the pass runs.
    input.queueTouchDown(1, 2, 0);
    fakeNanos = 2000;
    input.queueTouchDragged(3, 4, 0);
    input.queueTouchUp(5, 6, 0);
    fakeNanos = 3000;
    input.queueTouchCancelled(7, 8, 1, 0);
    input.queueKeyDown(Keys::A);
    input.queueKeyUp(Keys::A);
    input.queueKeyTyped(u'a');
    input.queueScrolled(2, -3);
    input.queueMouseMoved(9, 10);
    EXPECT_TRUE(processor.log.empty());
    input.processEvents();
    EXPECT_EQ(processor.log,
              (std::vector<std::string>{"touchDown 1,2,0,0 @1000", "touchDragged 3,4,0 @2000", "touchUp 5,6,0,0 @2000",
                                        "touchCancelled 7,8,1,0 @3000", "keyDown 29 just=1 @3000", "keyUp 29 @3000",
                                        "keyTyped 97 @3000", "scrolled 2,-3 @3000", "mouseMoved 9,10 @3000"}));
    processor.log.clear();
    // The first pass emptied the queue, so a second one has nothing to deliver.
    input.processEvents();
    EXPECT_TRUE(processor.log.empty());
}

TEST_F(HeadlessInputTest, KeyStateFollowsThePasses) {
    EXPECT_FALSE(input.isKeyPressed(Keys::ANY_KEY));
    input.queueKeyDown(Keys::B);
    input.queueKeyDown(Keys::B);
    input.processEvents();
    EXPECT_TRUE(input.isKeyPressed(Keys::B));
    EXPECT_TRUE(input.isKeyPressed(Keys::ANY_KEY));
    EXPECT_TRUE(input.isKeyJustPressed(Keys::B));
    EXPECT_TRUE(input.isKeyJustPressed(Keys::ANY_KEY));
    EXPECT_FALSE(input.isKeyPressed(Keys::C));

    // An empty pass still matters: it ends the just-pressed state, while the key itself stays down
    // until its up event.
    input.processEvents();
    EXPECT_TRUE(input.isKeyPressed(Keys::B));
    EXPECT_FALSE(input.isKeyJustPressed(Keys::B));
    EXPECT_FALSE(input.isKeyJustPressed(Keys::ANY_KEY));

    // Two downs of one key count once, so one up releases it.
    input.queueKeyUp(Keys::B);
    input.processEvents();
    EXPECT_FALSE(input.isKeyPressed(Keys::B));
    EXPECT_FALSE(input.isKeyPressed(Keys::ANY_KEY));
}

TEST_F(HeadlessInputTest, KeyCodesOutsideTheTableAreNeverPressed) {
    // 256 and -2 lie just beyond what the key table accepts; INT32_MIN below also checks that
    // extreme codes are turned away before any indexing.
    input.queueKeyDown(256);
    input.queueKeyDown(-2);
    input.processEvents();
    for (int32_t code : {256, -2, 1000, INT32_MIN}) {
        EXPECT_FALSE(input.isKeyPressed(code)) << code;
        EXPECT_FALSE(input.isKeyJustPressed(code)) << code;
    }
    // Ignored codes must not raise the count behind ANY_KEY either, or it would stay pressed with
    // no key to release.
    EXPECT_FALSE(input.isKeyPressed(Keys::ANY_KEY));
    // They still reach the processor.
    EXPECT_EQ(processor.log, (std::vector<std::string>{"keyDown 256 just=0 @1000", "keyDown -2 just=0 @1000"}));
}

TEST_F(HeadlessInputTest, CatchKeysAcceptAnyInt) {
    // Unlike key state, catch keys are not bound to the table's range, so negative and large codes
    // are remembered as well.
    for (int32_t code : {Keys::BACK, -5, 4000}) {
        EXPECT_FALSE(input.isCatchKey(code));
        input.setCatchKey(code, true);
        EXPECT_TRUE(input.isCatchKey(code));
    }
    input.setCatchKey(Keys::BACK, false);
    EXPECT_FALSE(input.isCatchKey(Keys::BACK));
    // Removing one code leaves the others in place.
    EXPECT_TRUE(input.isCatchKey(-5));
}

TEST_F(HeadlessInputTest, TouchState) {
    input.queueTouchDown(10, 20, 0);
    input.queueTouchDragged(15, 18, 0);
    // Pointer 19 is the last valid one, as there are 20. It uses button 2, so its state can be
    // told apart from pointer 0's.
    input.queueTouchDown(100, 200, 19, 2);
    input.processEvents();
    EXPECT_TRUE(input.isTouched());
    EXPECT_TRUE(input.isTouched(0));
    EXPECT_TRUE(input.isTouched(19));
    EXPECT_FALSE(input.isTouched(1));
    EXPECT_TRUE(input.justTouched());
    EXPECT_EQ(input.getX(), 15);
    EXPECT_EQ(input.getY(), 18);
    // The delta is the move from the touch down to the drag within this pass: 15 - 10 = 5 and 18 -
    // 20 = -2.
    EXPECT_EQ(input.getDeltaX(), 5);
    EXPECT_EQ(input.getDeltaY(), -2);
    EXPECT_EQ(input.getX(19), 100);
    EXPECT_EQ(input.getY(19), 200);
    EXPECT_TRUE(input.isButtonPressed(0));
    EXPECT_TRUE(input.isButtonPressed(2));
    EXPECT_FALSE(input.isButtonPressed(1));
    EXPECT_TRUE(input.isButtonJustPressed(0));
    EXPECT_EQ(input.getPressure(), 1.0f);

    // Lifted where it already was, so the delta falls back to 0. This pass holds no touch down,
    // which ends justTouched() and the just-pressed state of button 2, even though pointer 19
    // still holds that button.
    input.queueTouchUp(15, 18, 0);
    input.processEvents();
    EXPECT_FALSE(input.justTouched());
    EXPECT_FALSE(input.isButtonJustPressed(2));
    EXPECT_EQ(input.getDeltaX(), 0);
    EXPECT_FALSE(input.isTouched(0));
    EXPECT_FALSE(input.isButtonPressed(0));
    EXPECT_EQ(input.getPressure(0), 0.0f);
    // Without an argument the question is whether any pointer is down, and pointer 19 still is.
    EXPECT_TRUE(input.isTouched());

    // A cancel releases the pointer just as an up does.
    input.queueTouchCancelled(100, 200, 19, 2);
    input.processEvents();
    EXPECT_FALSE(input.isTouched());
    EXPECT_EQ(input.getMaxPointers(), 20);
}

TEST_F(HeadlessInputTest, PointersOutsideTheRangeOnlyReachTheProcessor) {
    // One past the last pointer and one before the first. Neither may touch the state arrays, and
    // the getters answer 0 for such pointers instead of failing.
    input.queueTouchDown(1, 1, 20);
    input.queueTouchDown(1, 1, -1);
    input.processEvents();
    EXPECT_FALSE(input.isTouched());
    EXPECT_FALSE(input.justTouched());
    EXPECT_FALSE(input.isTouched(20));
    EXPECT_EQ(input.getX(20), 0);
    EXPECT_EQ(input.getDeltaY(-1), 0);
    EXPECT_EQ(processor.log.size(), 2u);
}

TEST_F(HeadlessInputTest, EventsQueuedDuringAPassWaitForTheNext) {
    processor.onEvent = [&] {
        processor.onEvent = nullptr;
        input.queueKeyTyped(u'z');
    };
    input.queueKeyTyped(u'y');
    input.processEvents();
    // The 'z' was queued while 'y' was being handled. Leaving it for the next pass means a
    // processor that queues on every event cannot keep one pass running forever.
    EXPECT_EQ(processor.log, (std::vector<std::string>{"keyTyped 121 @1000"}));
    input.processEvents();
    EXPECT_EQ(processor.log, (std::vector<std::string>{"keyTyped 121 @1000", "keyTyped 122 @1000"}));
}

TEST_F(HeadlessInputTest, WithoutAProcessorOnlyTheStateChanges) {
    // Null is a valid processor: the pass must skip the callbacks but still apply each event to
    // the key and touch state.
    input.setInputProcessor(nullptr);
    EXPECT_EQ(input.getInputProcessor(), nullptr);
    input.queueKeyDown(Keys::ENTER);
    input.queueTouchDown(4, 4, 0);
    input.processEvents();
    EXPECT_TRUE(input.isKeyPressed(Keys::ENTER));
    EXPECT_TRUE(input.isTouched(0));
    EXPECT_TRUE(processor.log.empty());
}

TEST_F(HeadlessInputTest, QueueingFromManyThreadsLosesNothing) {
    std::vector<std::thread> threads;
    for (int32_t t = 0; t < 4; t++) {
        // t is captured by value, because the loop changes it while the threads are running.
        threads.emplace_back([this, t] {
            for (int32_t i = 0; i < 250; i++) input.queueMouseMoved(t, i);
        });
    }
    // All threads have to finish before the pass, or late events would be missing from the log.
    for (std::thread& thread : threads) thread.join();
    input.processEvents();
    // 4 threads with 250 events each. Their order across threads is not fixed, so just the number
    // is checked.
    EXPECT_EQ(processor.log.size(), 1000u);
}

// Collects the answers in order, so a missing, repeated or wrong one shows up in a single
// comparison.
class RecordingTextListener : public Input::TextInputListener {
public:
    std::vector<std::string> answers;
    void input(const std::string& text) override { answers.push_back("input " + text); }
    void canceled() override { answers.push_back("canceled"); }
};

TEST_F(HeadlessInputTest, TextDialogsAreRecordedAndAnsweredAtTheNextPass) {
    auto listener = std::make_shared<RecordingTextListener>();
    input.getTextInput(listener, "Title", "text", "hint");
    EXPECT_TRUE(listener->answers.empty());
    // No answer has been set yet, so the dialog counts as canceled.
    input.processEvents();
    EXPECT_EQ(listener->answers, (std::vector<std::string>{"canceled"}));

    input.setTextInputAnswer("Ada");
    input.getTextInput(listener, "Name", "", "your name", Input::OnscreenKeyboardType::Email);
    input.processEvents();
    // The second pass shows that a dialog is answered once and not again.
    input.processEvents();
    EXPECT_EQ(listener->answers, (std::vector<std::string>{"canceled", "input Ada"}));

    // Requests stay recorded after they are answered. The assertion stops the test here if one is
    // missing, since the lines below index into the list.
    ASSERT_EQ(input.getTextInputRequests().size(), 2u);
    const HeadlessInput::TextInputRequest& second = input.getTextInputRequests()[1];
    EXPECT_EQ(second.title, "Name");
    EXPECT_EQ(second.text, "");
    EXPECT_EQ(second.hint, "your name");
    EXPECT_EQ(second.type, Input::OnscreenKeyboardType::Email);
    EXPECT_EQ(input.getTextInputRequests()[0].type, Input::OnscreenKeyboardType::Default);
}

TEST_F(HeadlessInputTest, OnscreenKeyboardRequestsAreRecorded) {
    EXPECT_FALSE(input.isOnscreenKeyboardVisible());
    input.setOnscreenKeyboardVisible(true, Input::OnscreenKeyboardType::NumberPad);
    EXPECT_TRUE(input.isOnscreenKeyboardVisible());
    EXPECT_EQ(input.getOnscreenKeyboardType(), Input::OnscreenKeyboardType::NumberPad);
    // Hiding without naming a type also puts the type back to Default.
    input.setOnscreenKeyboardVisible(false);
    EXPECT_FALSE(input.isOnscreenKeyboardVisible());
    EXPECT_EQ(input.getOnscreenKeyboardType(), Input::OnscreenKeyboardType::Default);
}

// Stands in for the text widget: it supplies the starting text and records what is written back,
// in order.
class RecordingWrapper : public input::TextInputWrapper {
public:
    // The é takes two bytes in UTF-8 but one UTF-16 unit, so a position counted in bytes would be
    // 6 instead of 5.
    std::string text = "héllo";
    std::vector<std::string> calls;
    std::string getText() override { return text; }
    int32_t getSelectionStart() override { return 0; }
    int32_t getSelectionEnd() override { return 0; }
    void setText(const std::string& value) override { calls.push_back("setText " + value); }
    void setPosition(int32_t position) override { calls.push_back("setPosition " + std::to_string(position)); }
    bool shouldClose() override { return false; }
};

TEST_F(HeadlessInputTest, TextFieldHandsItsTextBackOnClose) {
    auto wrapper = std::make_shared<RecordingWrapper>();
    input::NativeInputConfiguration configuration;
    configuration.setTextInputWrapper(wrapper).setPlaceholder("p");
    input.openTextInputField(configuration);
    // Asserted rather than expected, because the next line dereferences the pointer.
    ASSERT_NE(input.getOpenTextInputField(), nullptr);
    EXPECT_EQ(input.getOpenTextInputField()->getPlaceholder(), "p");

    input.setTextInputFieldText("hé😀");
    // The field is gone at once, but the wrapper is not called until the next pass.
    input.closeTextInputField(true);
    EXPECT_EQ(input.getOpenTextInputField(), nullptr);
    EXPECT_TRUE(wrapper->calls.empty());
    input.processEvents();
    // The position counts UTF-16 units: h, é and a surrogate pair.
    EXPECT_EQ(wrapper->calls, (std::vector<std::string>{"setText hé😀", "setPosition 4"}));
    // Closing with return sends these two events without a key up. They bypass the queued path:
    // the key is not marked as just pressed, and the event time is still 0 although the clock
    // reads 1000.
    EXPECT_EQ(processor.log, (std::vector<std::string>{"keyDown 66 just=0 @0", "keyTyped 13 @0"}));
}

TEST_F(HeadlessInputTest, TextFieldClosedWithoutReturnSendsNoKeys) {
    auto wrapper = std::make_shared<RecordingWrapper>();
    input::NativeInputConfiguration configuration;
    configuration.setTextInputWrapper(wrapper);
    input.openTextInputField(configuration);
    input.closeTextInputField(false);
    // Nothing is open any more, so this call has no effect: the text is handed back once, and no
    // keys are sent despite the true.
    input.closeTextInputField(true);
    input.processEvents();
    // The text was not changed while the field was open, so the wrapper gets its own text back,
    // with the cursor after its 5 units.
    EXPECT_EQ(wrapper->calls, (std::vector<std::string>{"setText héllo", "setPosition 5"}));
    EXPECT_TRUE(processor.log.empty());
}

TEST_F(HeadlessInputTest, InvalidTextFieldIsNotOpened) {
    // No wrapper is set, which validation rejects.
    input::NativeInputConfiguration configuration;
    try {
        input.openTextInputField(configuration);
        // Does not end the test, so the check after the catch block runs in either case.
        ADD_FAILURE();
    } catch (const utils::IllegalArgumentException& e) {
        EXPECT_STREQ(e.what(), "NativeInputConfiguration validation failed: TextInputWrapper needs to be non null");
    }
    // Validation comes before any change of state, so a rejected configuration leaves no field
    // open.
    EXPECT_EQ(input.getOpenTextInputField(), nullptr);
}

TEST_F(HeadlessInputTest, DeviceAnswers) {
    EXPECT_TRUE(input.isPeripheralAvailable(Input::Peripheral::MultitouchScreen));
    EXPECT_TRUE(input.isPeripheralAvailable(Input::Peripheral::HardwareKeyboard));
    EXPECT_FALSE(input.isPeripheralAvailable(Input::Peripheral::Accelerometer));
    // Reported as absent even though requests to show the on-screen keyboard are recorded.
    EXPECT_FALSE(input.isPeripheralAvailable(Input::Peripheral::OnscreenKeyboard));
    EXPECT_EQ(input.getNativeOrientation(), Input::Orientation::Portrait);
    EXPECT_EQ(input.getRotation(), 0);
    EXPECT_FALSE(input.isCursorCatched());
}

}  // namespace
}  // namespace doz::backends::headless
