/*
 * Drives a single-line text field, and at the end a text area, with simulated keys, touches and
 * clock steps, then checks text, cursor, selection, clipboard, focus and drawn pixels. The fixture
 * starts from an empty field that already has the keyboard focus, so the tests can type at once.
 * Two listeners watch it: one counts change events and can veto them, the other keeps the
 * characters the field handled. Pixel checks rest on the layout: a character is 5 units wide, so
 * the character at index i starts at x = 10 + 5 * i while the text is not scrolled.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "doz/Application.h"
#include "doz/Doz.h"
#include "doz/Input.h"
#include "doz/graphics/g2d/G2DTestSupport.h"
#include "doz/scenes/scene2d/ui/TextArea.h"
#include "doz/scenes/scene2d/ui/TextField.h"
#include "doz/scenes/scene2d/ui/WidgetTestSupport.h"
#include "doz/scenes/scene2d/utils/ChangeListener.h"
#include "doz/scenes/scene2d/utils/FocusListener.h"
#include "doz/scenes/scene2d/utils/UIUtils.h"
#include "doz/utils/Align.h"
#include "doz/utils/Clipboard.h"
#include "doz/utils/Exceptions.h"
#include "support/Failures.h"

namespace doz::scenes::scene2d::ui {
namespace {

using graphics::g2d::testing::BLACK;
using graphics::g2d::testing::GREEN;
using graphics::g2d::testing::RED;
using graphics::g2d::testing::rgba;
using graphics::g2d::testing::WHITE;
using Keys = Input::Keys;

/// Records the typed characters the field handled.
class TypedLog : public TextField::TextFieldListener {
public:
    void keyTyped(TextField&, char16_t c) override { typed += c; }
    // Characters in the order they were handled, control characters such as backspace included.
    std::u16string typed;
};

// A 100 x 20 field at (10, 10) with the block font (5 units a character), typed into with real
// key events and focused by a real touch.
class TextFieldTest : public testing::WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        // A fatal failure in the base set-up only leaves that function, so this one has to stop by
        // itself before it uses the font and the stage.
        if (HasFatalFailure()) return;
        // The green drawable is the cursor, which the hint test looks for at x 10. There is no
        // background, so empty parts of the field read back as black.
        style = std::make_shared<TextField::TextFieldStyle>(font, graphics::Color(1, 1, 1, 1), solid(GREEN, 1, 1),
                                                            solid(RED), nullptr);
        field = TextField::create("", style);
        field->setBounds(10, 10, 100, 20);
        stage->addActor(field);
        field->addListener(std::make_shared<utils::LambdaChangeListener>([this](auto& event, Actor*) {
            // Counting comes before the veto, so a refused change still adds to the count.
            events++;
            if (veto) event.cancel();
        }));
        log = std::make_shared<TypedLog>();
        field->setTextFieldListener(log);
        // The field must be on the stage by now, since the tap finds it by position: 2 units in
        // from its left edge, at half its height.
        tap(12, 20);
    }
    // The modifier goes down before the key and up after it, so the key is handled while it is
    // held and the keys that follow are plain again.
    void chord(int32_t modifier, int32_t keycode) {
        keyDown(modifier);
        press(keycode);
        keyUp(modifier);
    }
    std::string clipboard() { return Doz::app->getClipboard().getContents(); }

    std::shared_ptr<TextField::TextFieldStyle> style;
    std::shared_ptr<TextField> field;
    std::shared_ptr<TypedLog> log;
    int32_t events = 0;
    bool veto = false;
};

TEST_F(TextFieldTest, TypingEditsTheTextWithEvents) {
    ASSERT_EQ(stage->getKeyboardFocus(), field.get()) << "the touch focused the field";
    type(u"abc");
    EXPECT_EQ(field->getText(), "abc");
    EXPECT_EQ(field->getCursorPosition(), 3);
    EXPECT_EQ(events, 3);
    // The cursor goes from 3 to 2, so the backspace takes the b at index 1.
    press(Keys::LEFT);
    type(u"\b");
    EXPECT_EQ(field->getText(), "ac");
    press(Keys::HOME);
    type(u"\b\x7f");
    EXPECT_EQ(field->getText(), "c") << "backspace at 0 does nothing, delete takes the first";
    EXPECT_EQ(log->typed, u"abc\b\b\x7f") << "every handled character reaches the listener";
    veto = true;
    type(u"z");
    EXPECT_EQ(field->getText(), "c") << "a cancelled change is undone";
    // The cursor has to go back with the text. Restoring the text alone would leave it at 1,
    // behind a z that is no longer there.
    EXPECT_EQ(field->getCursorPosition(), 0);
}

TEST_F(TextFieldTest, AProgramTextAListenerRefusesIsNeitherKeptNorShown) {
    // The veto works through change events, so setText has to fire them for the refusal to happen
    // at all.
    field->setProgrammaticChangeEvents(true);
    field->setText("z");
    veto = true;
    field->setText("abcdef");
    EXPECT_EQ(field->getText(), "z");
    render();
    EXPECT_EQ(pixel(11, 20), rgba(WHITE)) << "the kept letter";
    // x is 26 here, one unit into the fourth character, where the d of the refused text would
    // stand.
    EXPECT_EQ(pixel(10 + 5 * 3 + 1, 20), rgba(BLACK)) << "nothing of the refused text";
}

TEST_F(TextFieldTest, FiltersAndTheLengthLimitDropCharactersSilently) {
    field->setTextFieldFilter(std::make_shared<TextField::TextFieldFilter::DigitsOnlyFilter>());
    field->setMaxLength(3);
    // The a and the # fail the filter, and the 4 finds the field full with three characters, which
    // leaves 1, 2 and 3.
    type(u"1a2#34");
    EXPECT_EQ(field->getText(), "123");
    EXPECT_EQ(log->typed, u"123") << "neither refused characters nor those of a full field reach the listener";
    field->setSelection(0, 3);
    type(u"9");
    EXPECT_EQ(field->getText(), "9") << "typing over a selection replaces it, within the limit";
    field->setText("123456");
    EXPECT_EQ(field->getText(), "123") << "program text follows the same rules";
    field->setCursorPosition(3);
    // Two steps left from 3 select positions 1 to 3 with the cursor at the lower end. The two
    // selected characters count as free room, so of the four pasted ones 4 and 5 fit behind the
    // remaining 1.
    keyDown(Keys::SHIFT_LEFT);
    press(Keys::LEFT);
    press(Keys::LEFT);
    keyUp(Keys::SHIFT_LEFT);
    Doz::app->getClipboard().setContents("4567");
    chord(Keys::CONTROL_LEFT, Keys::V);
    EXPECT_EQ(field->getText(), "145") << "a paste over a selection made leftwards has the selection's room too";
}

TEST_F(TextFieldTest, AStyleWithoutFontIsRefusedAndTheOldOneKept) {
    // A copy, because the field holds the fixture's style by shared pointer and clearing the font
    // there would change the style in use.
    auto noFont = std::make_shared<TextField::TextFieldStyle>(*style);
    noFont->font = nullptr;
    EXPECT_EQ(support::messageOf<doz::utils::IllegalArgumentException>([&] { field->setStyle(noFont); }),
              "Missing TextFieldStyle font.");
    // Compares pointers: a style stored before its font is checked would show up here.
    EXPECT_EQ(field->getStyle(), style);
}

TEST_F(TextFieldTest, SelectionsAndTheCursorRefuseNegativePositions) {
    field->setText("hello world");
    // Bounds given backwards are put in order: 2 to 5 covers "llo", and the cursor goes to the
    // upper end.
    field->setSelection(5, 2);
    EXPECT_EQ(field->getSelection(), "llo");
    EXPECT_EQ(field->getCursorPosition(), 5);
    // Equal bounds leave nothing selected.
    field->setSelection(3, 3);
    EXPECT_EQ(field->getSelection(), "");
    // Each bad call is paired with the whole message it must carry. A call that returns normally
    // reaches ADD_FAILURE, which is not fatal, so the remaining calls still run.
    for (const auto& call : std::vector<std::pair<std::string, std::function<void()>>>{
             {"selectionStart must be >= 0", [&] { field->setSelection(-1, 2); }},
             {"selectionEnd must be >= 0", [&] { field->setSelection(1, -2); }},
             {"cursorPosition must be >= 0", [&] { field->setCursorPosition(-1); }}}) {
        try {
            call.second();
            ADD_FAILURE() << call.first;
        } catch (const doz::utils::IllegalArgumentException& e) {
            EXPECT_EQ(std::string(e.what()), call.first);
        }
    }
}

TEST_F(TextFieldTest, ShiftSelectsAndCtrlJumpsOverWords) {
    field->setText("ab cd ef");
    // Position 8 is the end of the text. The words start at 0, 3 and 6, so one jump left lands on
    // 6.
    field->setCursorPosition(8);
    chord(Keys::CONTROL_LEFT, Keys::LEFT);
    EXPECT_EQ(field->getCursorPosition(), 6) << "the start of the last word";
    keyDown(Keys::SHIFT_LEFT);
    press(Keys::HOME);
    keyUp(Keys::SHIFT_LEFT);
    EXPECT_EQ(field->getSelection(), "ab cd ");
    // A jump would give away where the words of the hidden text begin, so Ctrl+Left moves by a
    // single character, from 8 to 7.
    field->setPasswordMode(true);
    field->setCursorPosition(8);
    chord(Keys::CONTROL_LEFT, Keys::LEFT);
    EXPECT_EQ(field->getCursorPosition(), 7) << "no word jumps in a password";
}

TEST_F(TextFieldTest, TheClipboardCopiesCutsAndPastes) {
    field->setText("hello");
    field->setSelection(1, 3);
    chord(Keys::CONTROL_LEFT, Keys::C);
    EXPECT_EQ(clipboard(), "el");
    // The copy left the selection in place, so the cut takes the same two letters and leaves the
    // cursor at 1, between h and l, where the paste goes in.
    chord(Keys::CONTROL_LEFT, Keys::X);
    EXPECT_EQ(field->getText(), "hlo");
    Doz::app->getClipboard().setContents("XY\nZ");
    chord(Keys::CONTROL_LEFT, Keys::V);
    EXPECT_EQ(field->getText(), "hXYZlo") << "line breaks are dropped from a single line";
}

TEST_F(TextFieldTest, UndoSwapsWithTheTextBeforeTheLastBurstOfTyping) {
    type(u"ab");
    // Characters typed without a pause share one undo step. This second ends the first burst, so
    // undo returns to "ab" and not to the empty field.
    advanceMillis(1000);
    type(u"cd");
    chord(Keys::CONTROL_LEFT, Keys::Z);
    EXPECT_EQ(field->getText(), "ab");
    // Only one earlier text is kept, and undo exchanges it with the current one. The second undo
    // therefore goes forward again, not further back.
    chord(Keys::CONTROL_LEFT, Keys::Z);
    EXPECT_EQ(field->getText(), "abcd") << "undo twice restores";
}

TEST_F(TextFieldTest, APasswordIsNeverShownCopiedOrKeptForUndo) {
    field->setPasswordMode(true);
    type(u"se");
    // In a plain field this pause would make "se" a text that undo can return to.
    advanceMillis(1000);
    type(u"cret");
    EXPECT_EQ(field->getText(), "secret");
    // The block font has no bullet and no '*': the mask is a blank, never the letters.
    render();
    // x 13 lies inside the first character, which covers 10 to 15.
    EXPECT_EQ(pixel(13, 20), rgba(BLACK)) << "no letter block is drawn";
    field->selectAll();
    // Neither shortcut may write to the clipboard, and the cut must also leave the text where it
    // is.
    chord(Keys::CONTROL_LEFT, Keys::C);
    chord(Keys::CONTROL_LEFT, Keys::X);
    EXPECT_EQ(clipboard(), "");
    EXPECT_EQ(field->getText(), "secret");
    chord(Keys::CONTROL_LEFT, Keys::Z);
    EXPECT_EQ(field->getText(), "secret") << "no earlier secret comes back";
    // Outside password mode undo swaps with whatever was kept, so an undo step stored during the
    // typing would come to light as "se".
    field->setPasswordMode(false);
    chord(Keys::CONTROL_LEFT, Keys::Z);
    EXPECT_EQ(field->getText(), "") << "nothing was kept while the password was typed";
}

TEST_F(TextFieldTest, APasswordShowsTheMaskTheFontHas) {
    // A password character the font has is shown; the block font has neither bullet nor '*'.
    field->setText("abc");
    field->setPasswordMode(true);
    // The block font can draw an a, so the mask appears as a white block in the first character's
    // place.
    field->setPasswordCharacter(u'a');
    render();
    EXPECT_EQ(pixel(11, 20), rgba(WHITE)) << "the mask character the font has";
    // No text is set in between, so a new mask character alone has to renew what is drawn.
    field->setPasswordCharacter(TextField::BULLET);
    render();
    EXPECT_EQ(pixel(11, 20), rgba(BLACK)) << "neither bullet nor star in this font: blanks";
}

TEST_F(TextFieldTest, TabMovesToTheNextFieldAndEnterOnlyOnPhones) {
    auto next = TextField::create("next", style);
    next->setBounds(10, 0, 100, 5);
    stage->addActor(next);
    type(u"\t");
    EXPECT_EQ(stage->getKeyboardFocus(), next.get());
    EXPECT_EQ(next->getSelection(), "next") << "its text selected";
    // The Tab left the focus on the other field, so it is handed back before Enter is tried.
    stage->setKeyboardFocus(field.get());
    // The platform is a static setting, which lets one test check both the desktop and the phone
    // behaviour of Enter.
    utils::UIUtils::setOsForTests(doz::utils::Os::Linux);
    type(u"\n");
    EXPECT_EQ(stage->getKeyboardFocus(), field.get()) << "enter does not move focus on a desktop";
    // The line break is not inserted either, as a single-line field holds none.
    EXPECT_EQ(field->getText(), "");
    utils::UIUtils::setOsForTests(doz::utils::Os::IOS);
    type(u"\n");
    EXPECT_EQ(stage->getKeyboardFocus(), next.get());
    next->setDisabled(true);
    stage->setKeyboardFocus(field.get());
    type(u"\t");
    EXPECT_EQ(stage->getKeyboardFocus(), field.get()) << "a disabled field is skipped";
}

TEST_F(TextFieldTest, FocusTraversalGivesUpOnAFieldThatRefusedTheFocus) {
    // Refuses the keyboard focus its first three times, then takes it.
    class Refusing : public utils::FocusListener {
    public:
        void keyboardFocusChanged(FocusEvent& event, Actor*, bool focused) override {
            // The limit ends a traversal that keeps asking: the fourth request would succeed and
            // fail the checks below, where a listener that refuses without end could hang the
            // test.
            if (focused && refusals < 3) {
                refusals++;
                // Cancelling the gain of focus makes the stage leave the focus with the field that
                // had it.
                event.cancel();
            }
        }
        int32_t refusals = 0;
    };
    auto next = TextField::create("next", style);
    next->setBounds(10, 0, 100, 5);
    stage->addActor(next);
    auto refusing = std::make_shared<Refusing>();
    next->addListener(refusing);
    type(u"\t");
    EXPECT_EQ(refusing->refusals, 1) << "asked once, not again and again";
    EXPECT_EQ(stage->getKeyboardFocus(), field.get());
}

TEST_F(TextFieldTest, AHeldArrowRepeatsAfterADelay) {
    field->setText("abcdefgh");
    field->setCursorPosition(0);
    // The press itself moves the cursor by one; the later moves come from the key being held.
    keyDown(Keys::RIGHT);
    EXPECT_EQ(field->getCursorPosition(), 1);
    advanceMillis(400);
    // The repeat need not arrive in the very next frame, so frames run until it does. The test
    // allows 400 ms before the first repeat and 100 ms before the next.
    EXPECT_TRUE(frameUntil([&] { return field->getCursorPosition() == 2; }));
    advanceMillis(100);
    EXPECT_TRUE(frameUntil([&] { return field->getCursorPosition() == 3; }));
    keyUp(Keys::RIGHT);
    // Long enough for further repeats if the key still counted as held, and the two frames give
    // them the chance to run.
    advanceMillis(500);
    frame();
    frame();
    EXPECT_EQ(field->getCursorPosition(), 3) << "the release stopped the repeat";
}

TEST_F(TextFieldTest, TheTextScrollsToKeepTheCursorInView) {
    field->setSize(30, 20);
    // Ten letters take 50 units and the field shows 30, so the text has to scroll by about 20 to
    // keep the cursor at its end visible.
    type(u"abcdefghij");
    render();
    EXPECT_EQ(pixel(10 + 27, 20), rgba(WHITE)) << "the last letters at the right edge";
    press(Keys::HOME);
    render();
    EXPECT_EQ(pixel(11, 20), rgba(WHITE)) << "the first letter back in view";
}

TEST_F(TextFieldTest, AHintShowsWhileTheFieldIsEmptyAndUnfocused) {
    field->setMessageText("hint");
    // The fixture gave the field the focus, which would hide the hint.
    stage->setKeyboardFocus(nullptr);
    render();
    const auto hint = pixel(11, 20);
    // A range, with red equal to green, keeps the check from depending on the exact shade of grey.
    EXPECT_EQ(hint[0], hint[1]);
    EXPECT_GT(hint[0], 150) << "the grey hint";
    EXPECT_LT(hint[0], 200);
    stage->setKeyboardFocus(field.get());
    render();
    // The cursor is one unit wide, so x 12 lies beside it and would be lit if the hint's first
    // letter were still drawn.
    EXPECT_EQ(pixel(10, 20), rgba(GREEN)) << "focused: the cursor instead";
    EXPECT_EQ(pixel(12, 20), rgba(BLACK));
}

TEST_F(TextFieldTest, ATextAreaBreaksLinesAndMovesBetweenThem) {
    auto area = TextArea::create("ab\ncd", style);
    area->setBounds(10, 40, 60, 60);
    stage->addActor(area);
    stage->setKeyboardFocus(area.get());
    // The area is rendered before its lines are counted, here and after the text changes below, so
    // that the count belongs to the current text.
    render();
    EXPECT_EQ(area->getLines(), 2);
    // In "ab\ncd" the line break is character 2, so three steps from 0 end at 3, in front of the
    // c.
    for (int32_t i = 0; i < 3; i++) press(Keys::RIGHT);
    EXPECT_EQ(area->getCursorPosition(), 3);
    EXPECT_EQ(area->getCursorLine(), 1) << "right after the line break";
    press(Keys::UP);
    EXPECT_EQ(area->getCursorLine(), 0);
    EXPECT_EQ(area->getCursorPosition(), 0) << "the same column of the line above";
    // Typed at position 0, the break puts an empty line in front of the two others.
    type(u"\n");
    EXPECT_EQ(area->getText(), "\nab\ncd") << "enter types a line break";
    render();
    EXPECT_EQ(area->getLines(), 3);
    // Seventeen letters need 85 units and the area is 60 wide. With no space to break at, the word
    // itself must be split.
    area->setText("abcdefghijklmnopq");
    render();
    EXPECT_GT(area->getLines(), 1) << "a word longer than the line is cut";
}

}  // namespace
}  // namespace doz::scenes::scene2d::ui
