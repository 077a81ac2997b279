/*
 * Keeps an editable text with its selection and passes keyboard edits through the delegate. Typed
 * text, deletions and line breaks all end in replace, which asks the delegate, applies the edit,
 * puts the caret after it, then tells the delegate and the editing-changed callback. setText skips
 * that path and notifies nobody. becomeFirstResponder and resignFirstResponder update the field's
 * own flag first, then tell the window.
 */
#include "platform/uikit/TextField.h"

#include <algorithm>

#include "platform/uikit/Window.h"

namespace platform::uikit {

namespace {

// The width of the right-side button's touch area, in points.
constexpr double RIGHT_BUTTON_WIDTH = 25;

}  // namespace

TextField::TextField(Rect frame, bool multiLine) : Subview(frame), multiLine_(multiLine) {}

TextField::~TextField() {
    // Done here because the base destructor detaches the field only after this part of the object
    // is gone; the delegate is not asked.
    if (firstResponder_ && superview() != nullptr) superview()->keyboardGivenBack(*this);
}

void TextField::setText(std::u16string text) {
    text_ = std::move(text);
    selection_ = {static_cast<int32_t>(text_.size()), 0};
}

void TextField::setSelectedRange(TextRange range) {
    const auto size = static_cast<int32_t>(text_.size());
    // In a text of 5 units, {3, 10} becomes {3, 2} and {9, 1} becomes {5, 0}.
    const int32_t start = std::clamp(range.location, 0, size);
    selection_ = {start, std::clamp(range.length, 0, size - start)};
}

void TextField::setPlaceholder(std::u16string text, Color color) {
    placeholder_ = std::move(text);
    placeholderColor_ = color;
}

void TextField::pressToolbarDone() {
    if (toolbarDone_) {
        // Runs a copy, so the callback may replace or remove toolbarDone_ while it executes.
        const std::function<void()> done = toolbarDone_;
        done();
    }
}

bool TextField::becomeFirstResponder() {
    if (superview() == nullptr) return false;
    if (!firstResponder_) {
        // Set before the window is told, so a nested call finds the flag and does not announce the
        // keyboard twice.
        firstResponder_ = true;
        superview()->keyboardTaken(*this);
    }
    return true;
}

bool TextField::resignFirstResponder() {
    if (!firstResponder_) return true;
    if (delegate_ != nullptr && !delegate_->shouldEndEditing(*this)) return false;
    firstResponder_ = false;
    if (superview() != nullptr) superview()->keyboardGivenBack(*this);
    return true;
}

void TextField::replace(TextRange range, const std::u16string& replacement) {
    if (delegate_ != nullptr && !delegate_->shouldChangeCharacters(*this, range, replacement)) return;
    // The delegate may have changed the text: the range is applied to what is there now.
    const auto size = static_cast<int32_t>(text_.size());
    const int32_t start = std::clamp(range.location, 0, size);
    const int32_t length = std::clamp(range.length, 0, size - start);
    text_.replace(static_cast<size_t>(start), static_cast<size_t>(length), replacement);
    selection_ = {start + static_cast<int32_t>(replacement.size()), 0};
    if (delegate_ != nullptr) delegate_->didChange(*this);
    if (editingChanged_) {
        const std::function<void()> changed = editingChanged_;
        changed();
    }
}

void TextField::insertText(const std::u16string& text) {
    if (text.empty()) return;
    replace(selection_, text);
}

void TextField::deleteBackward() {
    TextRange range = selection_;
    if (range.length == 0) {
        // Nothing stands before the caret, so the delegate is not asked.
        if (range.location == 0) return;
        // A surrogate pair goes as one character.
        const bool pair = range.location >= 2 && text_[static_cast<size_t>(range.location - 1)] >= 0xDC00 &&
                          text_[static_cast<size_t>(range.location - 1)] <= 0xDFFF &&
                          text_[static_cast<size_t>(range.location - 2)] >= 0xD800 &&
                          text_[static_cast<size_t>(range.location - 2)] <= 0xDBFF;
        range = pair ? TextRange{range.location - 2, 2} : TextRange{range.location - 1, 1};
    }
    replace(range, u"");
}

void TextField::deleteForward() {
    TextRange range = selection_;
    if (range.length == 0) {
        if (range.location >= static_cast<int32_t>(text_.size())) return;
        range.length = 1;
    }
    replace(range, u"");
}

void TextField::moveCaret(int32_t by) {
    const auto size = static_cast<int32_t>(text_.size());
    // A selection collapses to its edge on the side of the movement, and the caret moves on from
    // there: in a text of 8 units, {2, 3} goes to 1 for -1 and to 6 for +1.
    const int32_t from = by < 0 ? selection_.location : selection_.location + selection_.length;
    selection_ = {std::clamp(from + by, 0, size), 0};
}

void TextField::returnKey() {
    const bool proceed = delegate_ == nullptr || delegate_->shouldReturn(*this);
    // The line break is an ordinary edit, so shouldChangeCharacters can still refuse it after
    // shouldReturn agreed.
    if (proceed && multiLine_) insertText(u"\n");
}

void TextField::touchedAt(Point point) {
    const Rect area = frame();
    // With x 10 and width 200 the button answers from x = 185 on; such a touch does not take the
    // keyboard.
    if (rightButton_ && point.x >= area.x + area.width - RIGHT_BUTTON_WIDTH) {
        const std::function<void()> tapped = rightButton_;
        tapped();
        return;
    }
    becomeFirstResponder();
}

}  // namespace platform::uikit
