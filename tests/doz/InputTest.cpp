/*
 * Checks the key code table, the input enumerations, and the way InputMultiplexer passes events
 * along a chain of processors. The key tests go from code to name and back over the whole range of
 * codes. The multiplexer tests use recording processors that write to one shared log, so a single
 * comparison shows who got an event, in which order and with which arguments. Several of them
 * change the chain, or throw, from inside an event, to fix the rule that an event under way keeps
 * the chain it started with.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "doz/Input.h"
#include "doz/InputAdapter.h"
#include "doz/InputMultiplexer.h"
#include "doz/utils/Array.h"
#include "doz/utils/Exceptions.h"

namespace doz {
namespace {

using utils::IllegalArgumentException;

TEST(InputKeysTest, NamesOfCodes) {
    struct Case {
        int32_t code;
        const char* name;
    };
    // DEL and BACKSPACE share the name "Delete", and SWITCH_CHARSET is named by its own
    // identifier, underscore included.
    const Case cases[] = {
        {Input::Keys::UNKNOWN, "Unknown"}, {Input::Keys::BACK, "Back"},       {Input::Keys::NUM_0, "0"},
        {Input::Keys::NUM_9, "9"},         {Input::Keys::A, "A"},             {Input::Keys::Z, "Z"},
        {Input::Keys::DEL, "Delete"},      {Input::Keys::BACKSPACE, "Delete"}, {Input::Keys::UP, "Up"},
        {Input::Keys::DPAD_CENTER, "Center"}, {Input::Keys::GRAVE, "`"},      {Input::Keys::BACKSLASH, "\\"},
        {Input::Keys::AT, "@"},            {Input::Keys::F1, "F1"},           {Input::Keys::F12, "F12"},
        {Input::Keys::F13, "F13"},         {Input::Keys::F24, "F24"},         {Input::Keys::NUMPAD_0, "Numpad 0"},
        {Input::Keys::NUMPAD_9, "Numpad 9"}, {Input::Keys::NUMPAD_ADD, "Num +"}, {Input::Keys::NUMPAD_RIGHT_PAREN, "Num )"},
        {Input::Keys::MEDIA_PLAY_PAUSE, "Play/Pause"}, {Input::Keys::PRINT_SCREEN, "Print"},
        {Input::Keys::CONTROL_RIGHT, "R-Ctrl"}, {Input::Keys::COLON, ":"},   {Input::Keys::SWITCH_CHARSET, "SWITCH_CHARSET"},
    };
    for (const Case& c : cases) {
        const char* name = Input::Keys::toString(c.code);
        // A missing name ends the test here, with its code in the message, before the text is
        // compared.
        ASSERT_NE(name, nullptr) << c.code;
        EXPECT_STREQ(name, c.name) << c.code;
    }
}

TEST(InputKeysTest, CodesWithoutNames) {
    // These codes lie within 0 to 255 but have no name. They give a null pointer, not an
    // exception, so a caller of toString has to check for null even when the code is in range.
    const int32_t unnamed[] = {113, 114, 117, 118, 119, 122, 125, 128, 164, 182, 195, 239,
                               Input::Keys::WORLD_1, Input::Keys::WORLD_2, 242, 244, 254, Input::Keys::BUTTON_CIRCLE};
    for (int32_t code : unnamed) EXPECT_EQ(Input::Keys::toString(code), nullptr) << code;
}

TEST(InputKeysTest, NamedCodesCount) {
    // 97 named cells of the table plus the runs: 10 digits, 26 letters, 24 function keys, 10 numpad digits.
    int32_t named = 0;
    // Each comparison adds 1 or 0. The sum must be 167, which leaves 89 of the 256 codes without a
    // name, so a name added to or lost from the table fails here even if no other test lists it.
    for (int32_t code = 0; code <= Input::Keys::MAX_KEYCODE; code++) named += Input::Keys::toString(code) != nullptr;
    EXPECT_EQ(named, 97 + 10 + 26 + 24 + 10);
}

TEST(InputKeysTest, ToStringOutOfRange) {
    struct Case {
        int32_t code;
        std::string message;
    };
    // 256 is the first code past the end and -1 the first below 0; both throw, unlike an unnamed
    // code within the range. The smallest 32-bit integer shows that the message prints the code as
    // it is, without negating it, which would overflow.
    const Case cases[] = {
        {256, "keycode cannot be greater than 255, keycode: 256"},
        {-1, "keycode cannot be negative, keycode: -1"},
        {INT32_MIN, "keycode cannot be negative, keycode: -2147483648"},
    };
    for (const Case& c : cases) {
        try {
            Input::Keys::toString(c.code);
            ADD_FAILURE() << c.code;
        } catch (const IllegalArgumentException& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

TEST(InputKeysTest, ValueOfIsExact) {
    struct Case {
        const char* name;
        int32_t code;
    };
    // The match is on the whole name, with case and spaces counting: "Num +" gives 157 while
    // "Num+" gives -1. "Backspace" is not found because that key is named "Delete". The -1 for an
    // unknown name equals ANY_KEY, so the result alone doesn't tell the two apart.
    const Case cases[] = {
        {"Num +", 157}, {"Enter", 66}, {"Delete", 67}, {"Up", 19}, {"A", 29}, {"0", 7}, {"Numpad 5", 149},
        {"F24", 194},   {":", 243},    {"enter", -1},  {"Num+", -1}, {" Enter", -1}, {"", -1}, {"Backspace", -1},
    };
    for (const Case& c : cases) EXPECT_EQ(Input::Keys::valueOf(c.name), c.code) << c.name;
}

TEST(InputKeysTest, ValueOfInvertsToString) {
    for (int32_t code = 0; code <= Input::Keys::MAX_KEYCODE; code++) {
        // Unnamed codes are skipped. For the rest the round trip holds only while no two codes
        // share a name: with a duplicate, valueOf could return just one of them and the other
        // would fail here.
        if (const char* name = Input::Keys::toString(code)) {
            EXPECT_EQ(Input::Keys::valueOf(name), code) << name;
        }
    }
}

TEST(InputKeysTest, Constants) {
    EXPECT_EQ(Input::Keys::ANY_KEY, -1);
    EXPECT_EQ(Input::Keys::MAX_KEYCODE, 255);
    const int32_t masks[] = {Input::Keys::META_SHIFT_ON,      Input::Keys::META_ALT_ON,
                             Input::Keys::META_SYM_ON,        Input::Keys::META_ALT_LEFT_ON,
                             Input::Keys::META_ALT_RIGHT_ON,  Input::Keys::META_SHIFT_LEFT_ON,
                             Input::Keys::META_SHIFT_RIGHT_ON};
    // The values are separate bits, so masks can be combined. They are not consecutive: after 4
    // comes 16, and 8 is not among them.
    const int32_t expected[] = {1, 2, 4, 16, 32, 64, 128};
    for (size_t i = 0; i < 7; i++) EXPECT_EQ(masks[i], expected[i]) << i;
}

TEST(InputEnumsTest, NamesAndLookup) {
    EXPECT_EQ(utils::enumValueOf<Input::OnscreenKeyboardType>("URI"), Input::OnscreenKeyboardType::URI);
    // Counted from 0, so Pressure is the tenth constant.
    EXPECT_EQ(utils::ordinal(Input::Peripheral::Pressure), 9);
    EXPECT_EQ(utils::enumName(Input::VibrationType::MEDIUM), "MEDIUM");
    EXPECT_EQ(utils::enumValues<Input::Orientation>(),
              (std::vector<Input::Orientation>{Input::Orientation::Landscape, Input::Orientation::Portrait}));
    try {
        // Only the first letter's case differs from the real name Portrait, and that is enough for
        // the lookup to throw.
        utils::enumValueOf<Input::Orientation>("portrait");
        ADD_FAILURE();
    } catch (const IllegalArgumentException& e) {
        EXPECT_STREQ(e.what(), "No enum constant Input.Orientation.portrait");
    }
}

/// Records each event it sees into a shared log and answers with a fixed result; an optional
/// action runs inside the event.
class RecordingProcessor : public InputProcessor {
public:
    // The default result is false, meaning not handled, so an event goes on to the next processor
    // unless a test asks otherwise. The log is kept by reference and has to outlive the processor.
    RecordingProcessor(std::string name, std::vector<std::string>& log, bool result = false)
        : name(std::move(name)), log(log), result(result) {}

    // Empty by default. Tests set it to change the chain, or to throw, while the multiplexer is in
    // the middle of passing an event on.
    std::function<void()> action;

    bool keyDown(int32_t keycode) override { return record("keyDown " + std::to_string(keycode)); }
    bool keyUp(int32_t keycode) override { return record("keyUp " + std::to_string(keycode)); }
    // std::to_string has no overload for characters, so the character is promoted to an integer
    // and logged as its code: 'x' becomes 120.
    bool keyTyped(char16_t character) override { return record("keyTyped " + std::to_string(character)); }
    bool touchDown(int32_t x, int32_t y, int32_t pointer, int32_t button) override {
        return record("touchDown " + args(x, y, pointer, button));
    }
    bool touchUp(int32_t x, int32_t y, int32_t pointer, int32_t button) override {
        return record("touchUp " + args(x, y, pointer, button));
    }
    bool touchCancelled(int32_t x, int32_t y, int32_t pointer, int32_t button) override {
        return record("touchCancelled " + args(x, y, pointer, button));
    }
    bool touchDragged(int32_t x, int32_t y, int32_t pointer) override {
        return record("touchDragged " + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(pointer));
    }
    bool mouseMoved(int32_t x, int32_t y) override {
        return record("mouseMoved " + std::to_string(x) + "," + std::to_string(y));
    }
    bool scrolled(float amountX, float amountY) override {
        return record("scrolled " + std::to_string(amountX) + "," + std::to_string(amountY));
    }

private:
    static std::string args(int32_t x, int32_t y, int32_t pointer, int32_t button) {
        return std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(pointer) + "," + std::to_string(button);
    }
    // The event is logged before the action runs, so the log shows it even when the action throws.
    // The fixed result is returned only after the action has finished.
    bool record(const std::string& event) {
        log.push_back(name + " " + event);
        if (action) action();
        return result;
    }

    std::string name;
    std::vector<std::string>& log;
    bool result;
};

TEST(InputMultiplexerTest, StopsAtTheFirstHandler) {
    std::vector<std::string> log;
    RecordingProcessor p1("P1", log, false), p2("P2", log, true), p3("P3", log, false);
    InputMultiplexer multiplexer{&p1, &p2, &p3};
    // P1 answers false and P2 true, so the event ends at P2, the multiplexer reports it as
    // handled, and P3 has no entry in the log.
    EXPECT_TRUE(multiplexer.touchDown(3, 4, 1, 0));
    EXPECT_EQ(log, (std::vector<std::string>{"P1 touchDown 3,4,1,0", "P2 touchDown 3,4,1,0"}));
}

TEST(InputMultiplexerTest, EveryEventReachesEveryProcessorWhenNoneHandlesIt) {
    std::vector<std::string> log;
    RecordingProcessor p1("P1", log), p2("P2", log);
    InputMultiplexer multiplexer;
    multiplexer.addProcessor(&p1);
    multiplexer.addProcessor(&p2);
    EXPECT_FALSE(multiplexer.keyDown(66));
    EXPECT_FALSE(multiplexer.keyUp(67));
    EXPECT_FALSE(multiplexer.keyTyped(u'x'));
    EXPECT_FALSE(multiplexer.touchUp(1, 2, 3, 4));
    EXPECT_FALSE(multiplexer.touchCancelled(5, 6, 7, 8));
    EXPECT_FALSE(multiplexer.touchDragged(9, 10, 11));
    EXPECT_FALSE(multiplexer.mouseMoved(12, 13));
    // The arguments are floats, which std::to_string writes with six decimals, so -2 appears as
    // -2.000000.
    EXPECT_FALSE(multiplexer.scrolled(1.5f, -2));
    EXPECT_EQ(log, (std::vector<std::string>{
                       "P1 keyDown 66", "P2 keyDown 66", "P1 keyUp 67", "P2 keyUp 67", "P1 keyTyped 120",
                       "P2 keyTyped 120", "P1 touchUp 1,2,3,4", "P2 touchUp 1,2,3,4", "P1 touchCancelled 5,6,7,8",
                       "P2 touchCancelled 5,6,7,8", "P1 touchDragged 9,10,11", "P2 touchDragged 9,10,11",
                       "P1 mouseMoved 12,13", "P2 mouseMoved 12,13", "P1 scrolled 1.500000,-2.000000",
                       "P2 scrolled 1.500000,-2.000000"}));
}

TEST(InputMultiplexerTest, EmptyHandlesNothing) {
    // With no processor to handle an event, each of the nine kinds must come back as not handled.
    InputMultiplexer multiplexer;
    EXPECT_FALSE(multiplexer.keyDown(1));
    EXPECT_FALSE(multiplexer.keyUp(1));
    EXPECT_FALSE(multiplexer.keyTyped(u'a'));
    EXPECT_FALSE(multiplexer.touchDown(0, 0, 0, 0));
    EXPECT_FALSE(multiplexer.touchUp(0, 0, 0, 0));
    EXPECT_FALSE(multiplexer.touchCancelled(0, 0, 0, 0));
    EXPECT_FALSE(multiplexer.touchDragged(0, 0, 0));
    EXPECT_FALSE(multiplexer.mouseMoved(0, 0));
    EXPECT_FALSE(multiplexer.scrolled(0, 0));
}

TEST(InputMultiplexerTest, ChangesDuringDispatchTakeEffectForTheNextEvent) {
    std::vector<std::string> log;
    RecordingProcessor p1("P1", log), p2("P2", log), added("NEW", log);
    InputMultiplexer multiplexer{&p1, &p2};
    // Runs while keyDown 5 is being passed on. That event still goes to P2 and not to the new
    // processor, because it follows the chain as it was when the event began.
    p1.action = [&] {
        multiplexer.removeProcessor(&p1);
        // P1 is already removed at this point, so index 0 puts the new processor in front of P2,
        // and the next event reaches NEW first.
        multiplexer.addProcessor(0, &added);
        p1.action = nullptr;
    };
    EXPECT_FALSE(multiplexer.keyDown(5));
    EXPECT_EQ(log, (std::vector<std::string>{"P1 keyDown 5", "P2 keyDown 5"}));
    log.clear();
    EXPECT_FALSE(multiplexer.keyDown(6));
    EXPECT_EQ(log, (std::vector<std::string>{"NEW keyDown 6", "P2 keyDown 6"}));
}

TEST(InputMultiplexerTest, ProcessorThatClearsTheChainStillLetsTheSnapshotFinish) {
    std::vector<std::string> log;
    RecordingProcessor p1("P1", log), p2("P2", log), p3("P3", log);
    InputMultiplexer multiplexer{&p1, &p2, &p3};
    // The chain is emptied while P2 is handling the event, yet P3 still gets it. The size of 0
    // afterwards shows that the clearing did take effect on the chain itself.
    p2.action = [&] { multiplexer.clear(); };
    multiplexer.mouseMoved(1, 1);
    EXPECT_EQ(log, (std::vector<std::string>{"P1 mouseMoved 1,1", "P2 mouseMoved 1,1", "P3 mouseMoved 1,1"}));
    EXPECT_EQ(multiplexer.size(), 0);
}

TEST(InputMultiplexerTest, FailureInAProcessorReleasesTheSnapshot) {
    std::vector<std::string> log;
    RecordingProcessor p1("P1", log), p2("P2", log);
    InputMultiplexer multiplexer{&p1, &p2};
    // The exception passes through the multiplexer to the caller, so an event can end early
    // without the normal path to its end. The snapshot has to be given back on this way out too.
    p1.action = [] { throw std::runtime_error("boom"); };
    EXPECT_THROW(multiplexer.keyDown(1), std::runtime_error);
    p1.action = nullptr;
    // Released: a change now edits the chain in place and the next event sees it.
    multiplexer.removeProcessor(&p1);
    // Drops the entry P1 logged before it threw, so only the event sent after the removal is
    // compared.
    log.clear();
    multiplexer.keyDown(2);
    EXPECT_EQ(log, (std::vector<std::string>{"P2 keyDown 2"}));
}

TEST(InputMultiplexerTest, RemoveByIdentityOnly) {
    std::vector<std::string> log;
    // The twin has the same name and result but is another object. Removing it leaves the chain
    // alone and raises no error, since entries are compared by address.
    RecordingProcessor p1("P", log), twin("P", log);
    InputMultiplexer multiplexer{&p1};
    multiplexer.removeProcessor(&twin);
    EXPECT_EQ(multiplexer.size(), 1);
    EXPECT_EQ(multiplexer.getProcessors().first(), &p1);
    multiplexer.removeProcessor(&p1);
    EXPECT_EQ(multiplexer.size(), 0);
}

TEST(InputMultiplexerTest, AddProcessorRefusesNull) {
    std::vector<std::string> log;
    RecordingProcessor p1("P1", log);
    InputMultiplexer multiplexer{&p1};
    // Covers both overloads, with and without an index; they must fail with the same message.
    const std::function<void()> calls[] = {[&] { multiplexer.addProcessor(nullptr); },
                                           [&] { multiplexer.addProcessor(0, nullptr); }};
    for (const auto& call : calls) {
        try {
            call();
            ADD_FAILURE();
        } catch (const utils::NullPointerException& e) {
            EXPECT_STREQ(e.what(), "processor cannot be null");
        }
        // Checked after each refusal: the null is rejected before the chain is changed, so P1
        // stays the only entry.
        EXPECT_EQ(multiplexer.size(), 1);
    }
}

TEST(InputMultiplexerTest, IndexedOperationsAndSetProcessors) {
    std::vector<std::string> log;
    RecordingProcessor a("A", log), b("B", log), c("C", log);
    InputMultiplexer multiplexer{&a};
    multiplexer.addProcessor(0, &b);
    // An index equal to the size appends: with B and A in place, 2 puts C last. The size is then
    // 3, so index 4 is out of bounds and throws, leaving the order B, A, C.
    multiplexer.addProcessor(2, &c);
    EXPECT_THROW(multiplexer.addProcessor(4, &c), utils::IndexOutOfBoundsException);
    multiplexer.keyTyped(u'q');
    EXPECT_EQ(log, (std::vector<std::string>{"B keyTyped 113", "A keyTyped 113", "C keyTyped 113"}));
    // Takes out A, the middle entry, by its position.
    multiplexer.removeProcessor(1);
    EXPECT_EQ(multiplexer.size(), 2);

    // Replaces the whole chain, not adding to it: B, still present until now, gets no further
    // event, and the order is that of the list given.
    multiplexer.setProcessors({&c, &a});
    log.clear();
    multiplexer.keyUp(1);
    EXPECT_EQ(log, (std::vector<std::string>{"C keyUp 1", "A keyUp 1"}));

    utils::Array<InputProcessor*> array;
    array.add(&b);
    // The overload for an Array replaces the chain in the same way, leaving B alone in it.
    multiplexer.setProcessors(array);
    log.clear();
    multiplexer.keyUp(2);
    EXPECT_EQ(log, (std::vector<std::string>{"B keyUp 2"}));

    // Setting the chain from itself keeps it.
    multiplexer.setProcessors(multiplexer.getProcessors());
    // If the chain were emptied before its own entries were copied, the size here would be 0.
    EXPECT_EQ(multiplexer.size(), 1);
}

TEST(InputMultiplexerTest, NullEntryFromTheConstructorIsPassedOver) {
    std::vector<std::string> log;
    RecordingProcessor a("A", log);
    // The constructor accepts a null that addProcessor would refuse. The entry counts towards the
    // size, but passing on an event skips it and goes on to the next processor.
    InputMultiplexer multiplexer{nullptr, &a};
    EXPECT_EQ(multiplexer.size(), 2);
    EXPECT_FALSE(multiplexer.keyDown(3));
    EXPECT_EQ(log, (std::vector<std::string>{"A keyDown 3"}));
}

TEST(InputAdapterTest, HandlesNothing) {
    InputAdapter adapter;
    // Calling through the base type checks the adapter as a multiplexer would use it, by way of
    // the virtual methods.
    InputProcessor& processor = adapter;
    EXPECT_FALSE(processor.keyDown(1));
    EXPECT_FALSE(processor.keyUp(1));
    EXPECT_FALSE(processor.keyTyped(u'a'));
    EXPECT_FALSE(processor.touchDown(1, 1, 0, 0));
    EXPECT_FALSE(processor.touchUp(1, 1, 0, 0));
    EXPECT_FALSE(processor.touchCancelled(1, 1, 0, 0));
    EXPECT_FALSE(processor.touchDragged(1, 1, 0));
    EXPECT_FALSE(processor.mouseMoved(1, 1));
    EXPECT_FALSE(processor.scrolled(1, 1));
}

}  // namespace
}  // namespace doz
