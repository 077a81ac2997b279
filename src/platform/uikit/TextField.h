#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/uikit/Subview.h"

namespace platform::uikit {

class TextField;

/// The keyboard a text field asks for.
enum class KeyboardType { Default, NumberPad, PhonePad, EmailAddress, URL };
enum class ReturnKeyType { Default, Done };
enum class TextAutocapitalization { None, Sentences };
/// Autocorrection and spell checking.
enum class TextCheck { Yes, No };

/// A range of UTF-16 units.
struct TextRange {
    int32_t location = 0;
    int32_t length = 0;
};

/// Decides about a text field's edits. Every answer has a default that accepts.
class TextFieldDelegate {
public:
    virtual ~TextFieldDelegate() = default;
    /// The edit replaces `range` with `replacement`; false refuses it.
    virtual bool shouldChangeCharacters(TextField&, TextRange, const std::u16string&) { return true; }
    /// The return key; false keeps the system from acting on it (a multi-line view inserts a
    /// line break only when this is true).
    virtual bool shouldReturn(TextField&) { return true; }
    /// The field is about to lose the keyboard.
    virtual bool shouldEndEditing(TextField&) { return true; }
    /// The text changed after an accepted edit.
    virtual void didChange(TextField&) {}
};

/// An editable text: one line (a text field) or several (a text view). It takes the keyboard's
/// text while it is the first responder: typed text and paste replace the selection, backspace
/// deletes backwards, return asks the delegate. Positions count UTF-16 units. The desktop draws
/// no native widgets: the field is a model that the application shows itself. Its toolbar's Done
/// button answers Ctrl+Return; its right-side button answers a touch on the field's last 25 points.
/// The delegate is borrowed. Main thread only.
class TextField : public Subview {
public:
    TextField(Rect frame, bool multiLine);
    ~TextField() override;

    bool isMultiLine() const { return multiLine_; }

    const std::u16string& text() const { return text_; }
    /// Replaces the text, caret at the end; no delegate is asked.
    void setText(std::u16string text);
    TextRange selectedRange() const { return selection_; }
    /// Clamped to the text.
    void setSelectedRange(TextRange range);

    Color textColor() const { return textColor_; }
    void setTextColor(Color color) { textColor_ = color; }
    const std::u16string& placeholder() const { return placeholder_; }
    Color placeholderColor() const { return placeholderColor_; }
    void setPlaceholder(std::u16string text, Color color = Color::LightGray);

    KeyboardType keyboardType() const { return keyboardType_; }
    void setKeyboardType(KeyboardType type) { keyboardType_ = type; }
    ReturnKeyType returnKeyType() const { return returnKeyType_; }
    void setReturnKeyType(ReturnKeyType type) { returnKeyType_ = type; }
    TextAutocapitalization autocapitalization() const { return autocapitalization_; }
    void setAutocapitalization(TextAutocapitalization value) { autocapitalization_ = value; }
    TextCheck autocorrection() const { return autocorrection_; }
    void setAutocorrection(TextCheck value) { autocorrection_ = value; }
    TextCheck spellChecking() const { return spellChecking_; }
    void setSpellChecking(TextCheck value) { spellChecking_ = value; }
    /// Secure entry: the text is never shown nor offered to correction.
    bool isSecureTextEntry() const { return secure_; }
    void setSecureTextEntry(bool secure) { secure_ = secure; }

    TextFieldDelegate* delegate() const { return delegate_; }
    void setDelegate(TextFieldDelegate* delegate) { delegate_ = delegate; }

    /// A toolbar above the keyboard with a Done button; an empty function removes it.
    void setToolbarDone(std::function<void()> done) { toolbarDone_ = std::move(done); }
    bool hasToolbar() const { return static_cast<bool>(toolbarDone_); }
    void pressToolbarDone();
    /// A button at the right end of the field, with its image (PNG bytes); an empty function
    /// removes it.
    void setRightButton(std::function<void()> tapped) { rightButton_ = std::move(tapped); }
    bool hasRightButton() const { return static_cast<bool>(rightButton_); }
    void setRightButtonImage(std::vector<uint8_t> png) { rightButtonImage_ = std::move(png); }
    const std::vector<uint8_t>& rightButtonImage() const { return rightButtonImage_; }
    /// Called after each accepted edit (the editing-changed event); empty removes it.
    void setEditingChanged(std::function<void()> changed) { editingChanged_ = std::move(changed); }
    bool hasEditingChanged() const { return static_cast<bool>(editingChanged_); }

    /// Takes the keyboard (starting text input and announcing the keyboard); false when the
    /// field is not in a window.
    bool becomeFirstResponder();
    /// Gives the keyboard back when the delegate agrees; true when it is given back.
    bool resignFirstResponder();
    bool isFirstResponder() const override { return firstResponder_; }
    /// Takes the keyboard's settings again.
    void reloadInputViews() {}

    /// Keyboard input, as the window delivers it to the first responder.
    void insertText(const std::u16string& text);
    void deleteBackward();
    void deleteForward();
    void moveCaret(int32_t by);
    void returnKey();

    void touchedAt(Point point) override;

private:
    void replace(TextRange range, const std::u16string& replacement);

    bool multiLine_;
    std::u16string text_;
    TextRange selection_;
    Color textColor_ = Color::Black;
    std::u16string placeholder_;
    Color placeholderColor_ = Color::LightGray;
    KeyboardType keyboardType_ = KeyboardType::Default;
    ReturnKeyType returnKeyType_ = ReturnKeyType::Default;
    TextAutocapitalization autocapitalization_ = TextAutocapitalization::Sentences;
    TextCheck autocorrection_ = TextCheck::Yes;
    TextCheck spellChecking_ = TextCheck::Yes;
    bool secure_ = false;
    bool firstResponder_ = false;
    TextFieldDelegate* delegate_ = nullptr;
    std::function<void()> toolbarDone_;
    std::function<void()> rightButton_;
    std::vector<uint8_t> rightButtonImage_;
    std::function<void()> editingChanged_;
};

}  // namespace platform::uikit
