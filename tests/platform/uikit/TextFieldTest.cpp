/*
 * Drives a text field through typing, backspace, selection and return, checking its text and
 * selection and what a recording delegate was asked before each edit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/uikit/TextField.h"

namespace platform::uikit {
namespace {

class Edits : public TextFieldDelegate {
public:
    bool shouldChangeCharacters(TextField&, TextRange range, const std::u16string& replacement) override {
        // Logged as "location+length size" in UTF-16 units: "1+3 1" replaces three units at 1 with
        // one.
        asked.push_back(std::to_string(range.location) + "+" + std::to_string(range.length) + " " +
                        std::to_string(replacement.size()));
        return accept;
    }
    std::vector<std::string> asked;
    bool accept = true;
};

TEST(TextField, EditsReplaceTheSelectionAndAskTheDelegateFirst) {
    TextField field({}, false);
    Edits edits;
    field.setDelegate(&edits);
    field.setText(u"hello");
    field.setSelectedRange({1, 3});
    field.insertText(u"E");
    EXPECT_EQ(field.text(), u"hEo");
    EXPECT_EQ(field.selectedRange().location, 2);
    field.deleteBackward();
    EXPECT_EQ(field.text(), u"ho");
    // A refused edit is still asked about but moves nothing: the caret stays at 1, so the
    // insertion asks "1+0 2" and the backspace "0+1 0".
    edits.accept = false;
    field.insertText(u"zz");
    field.deleteBackward();
    EXPECT_EQ(field.text(), u"ho");
    EXPECT_EQ(edits.asked, (std::vector<std::string>{"1+3 1", "1+1 0", "1+0 2", "0+1 0"}));
}

TEST(TextField, BackspaceTakesASurrogatePairWholeAndNothingAtTheStart) {
    TextField field({}, false);
    Edits edits;
    field.setDelegate(&edits);
    // The second character takes two UTF-16 units; removing only one would leave half a pair.
    field.setText(u"a\U0001F3B2");
    field.deleteBackward();
    EXPECT_EQ(field.text(), u"a");
    // With nothing before the caret the delegate isn't asked, so the count stays at one.
    field.setSelectedRange({0, 0});
    field.deleteBackward();
    EXPECT_EQ(edits.asked.size(), 1u);
}

TEST(TextField, SelectionsAreClampedToTheText) {
    TextField field({}, true);
    field.setText(u"abc");
    field.setSelectedRange({-4, 99});
    EXPECT_EQ(field.selectedRange().location, 0);
    EXPECT_EQ(field.selectedRange().length, 3);
    // A start past the end becomes a caret at 3, where the line break then lands.
    field.setSelectedRange({7, 1});
    EXPECT_EQ(field.selectedRange().location, 3);
    EXPECT_EQ(field.selectedRange().length, 0);
    field.returnKey();
    EXPECT_EQ(field.text(), u"abc\n") << "a text view takes the line break";
}

}  // namespace
}  // namespace platform::uikit
