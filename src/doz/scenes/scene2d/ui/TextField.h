#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "doz/graphics/Color.h"
#include "doz/graphics/g2d/GlyphLayout.h"
#include "doz/scenes/scene2d/ui/Styleable.h"
#include "doz/scenes/scene2d/ui/Widget.h"
#include "doz/scenes/scene2d/utils/ClickListener.h"
#include "doz/scenes/scene2d/utils/Disableable.h"
#include "doz/utils/FloatArray.h"

namespace doz::graphics::g2d {
class BitmapFont;
}

namespace doz::utils {
class Clipboard;
}

namespace doz::scenes::scene2d::utils {
class Drawable;
}

namespace doz::scenes::scene2d::ui {

class Skin;

/// A single line of editable text: a cursor and an optional selection, a hint shown while empty,
/// a password mode, a maximum length, a character filter, alignment, clipboard copy, cut and
/// paste, one level of undo, and focus traversal to the next field. The text scrolls sideways to
/// keep the cursor visible. Positions count UTF-16 code units; text enters and leaves as UTF-8.
///
/// A password is never shown, copied, cut or kept for undo: fields in password mode show one
/// mask character per character (the password character, else '*', else a blank when the font
/// has neither), and undo is off while the mode is on.
///
/// Made with create(). The field owns its listener, layout and timer tasks (cancelled when it
/// goes); the style is shared and the clipboard borrowed from the application. Render thread only.
class TextField : public Widget, public utils::Disableable, public Styleable {
public:
    static constexpr char16_t BACKSPACE = 8;
    static constexpr char16_t CARRIAGE_RETURN = 13;
    static constexpr char16_t NEWLINE = 10;
    static constexpr char16_t TAB = 9;
    static constexpr char16_t DELETE = 127;
    static constexpr char16_t BULLET = 149;
    /// Key repeat of all fields, in seconds.
    static inline float keyRepeatInitialTime = 0.4f;
    static inline float keyRepeatTime = 0.1f;

    /// The look of a field. Fonts and drawables are shared; the colours are the style's own.
    class TextFieldStyle {
    public:
        TextFieldStyle() = default;
        TextFieldStyle(std::shared_ptr<graphics::g2d::BitmapFont> font, std::optional<graphics::Color> fontColor,
                       std::shared_ptr<utils::Drawable> cursor, std::shared_ptr<utils::Drawable> selection,
                       std::shared_ptr<utils::Drawable> background)
            : font(std::move(font)),
              fontColor(fontColor),
              background(std::move(background)),
              cursor(std::move(cursor)),
              selection(std::move(selection)) {}
        virtual ~TextFieldStyle() = default;
        TextFieldStyle(const TextFieldStyle&) = default;
        TextFieldStyle& operator=(const TextFieldStyle&) = default;

        std::shared_ptr<graphics::g2d::BitmapFont> font;
        std::optional<graphics::Color> fontColor, focusedFontColor, disabledFontColor;
        std::shared_ptr<utils::Drawable> background, focusedBackground, disabledBackground;
        std::shared_ptr<utils::Drawable> cursor, selection;
        std::shared_ptr<graphics::g2d::BitmapFont> messageFont;
        std::optional<graphics::Color> messageFontColor;
    };

    /// Told of every typed character the field handled.
    class TextFieldListener {
    public:
        virtual ~TextFieldListener() = default;
        virtual void keyTyped(TextField& textField, char16_t c) = 0;
    };

    /// Decides whether a typed or pasted character may enter.
    class TextFieldFilter {
    public:
        class DigitsOnlyFilter;
        virtual ~TextFieldFilter() = default;
        virtual bool acceptChar(TextField& textField, char16_t c) = 0;
    };

    /// Shows and hides the on-screen keyboard.
    class OnscreenKeyboard {
    public:
        virtual ~OnscreenKeyboard() = default;
        virtual void show(bool visible) = 0;
    };

    /// The input service's on-screen keyboard.
    class DefaultOnscreenKeyboard : public OnscreenKeyboard {
    public:
        void show(bool visible) override;
    };

    /// The field's touches and keys: placing the cursor, selecting, editing, the clipboard, undo
    /// and focus traversal. Holds its field (borrowed: the field owns it).
    class TextFieldClickListener : public utils::ClickListener {
    public:
        explicit TextFieldClickListener(TextField& field) : field(field) {}

        void clicked(InputEvent& event, float x, float y) override;
        bool touchDown(InputEvent& event, float x, float y, int32_t pointer, int32_t button) override;
        void touchDragged(InputEvent& event, float x, float y, int32_t pointer) override;
        void touchUp(InputEvent& event, float x, float y, int32_t pointer, int32_t button) override;
        bool keyDown(InputEvent& event, int32_t keycode) override;
        bool keyUp(InputEvent& event, int32_t keycode) override;
        bool keyTyped(InputEvent& event, char16_t character) override;
        /// The key handling, also for a key repeated by the field's timer (without an event).
        virtual bool keyDown(int32_t keycode);

    protected:
        virtual void setCursorPosition(float x, float y);
        virtual void goHome(bool jump);
        virtual void goEnd(bool jump);
        void scheduleKeyRepeatTask(int32_t keycode);
        virtual bool checkFocusTraversal(char16_t c);
        /// The cursor shown, and the blink restarted, after each key and cursor placement.
        void restartBlink();

        TextField& field;
    };

    TextField();
    ~TextField() override;

    static std::shared_ptr<TextField> create(std::string_view text, std::shared_ptr<TextFieldStyle> style);
    static std::shared_ptr<TextField> create(std::string_view text, Skin& skin);
    static std::shared_ptr<TextField> create(std::string_view text, Skin& skin, const std::string& styleName);

    /// A null style is "style cannot be null.", one without a font "Missing TextFieldStyle font.".
    virtual void setStyle(std::shared_ptr<TextFieldStyle> style);
    const std::shared_ptr<TextFieldStyle>& getStyle() const { return style; }
    std::any getStyleAny() const override { return style; }
    void setStyleAny(const std::any& style) override;

    /// Replaces the text through the paste rules (filter, font, length, line breaks), fires a
    /// change only with programmatic change events; the cursor goes to 0.
    void setText(std::string_view text);
    /// Pastes at the end.
    void appendText(std::string_view text);
    std::string getText() const;
    const std::u16string& getTextUtf16() const { return text; }
    /// Sets the text and fires a change event; a cancelled event puts the old text back. False
    /// when nothing changed.
    bool changeText(const std::u16string& oldText, const std::u16string& newText);
    void setProgrammaticChangeEvents(bool programmaticChangeEvents) {
        this->programmaticChangeEvents = programmaticChangeEvents;
    }
    bool getProgrammaticChangeEvents() const { return programmaticChangeEvents; }
    void setMessageText(std::optional<std::string> messageText);
    std::optional<std::string> getMessageText() const;
    void setMaxLength(int32_t maxLength) { this->maxLength = maxLength; }
    int32_t getMaxLength() const { return maxLength; }
    /// Unlimited (0 or less), or size below the maximum.
    bool withinMaxLength(int32_t size) const { return maxLength <= 0 || size < maxLength; }
    void setOnlyFontChars(bool onlyFontChars) { this->onlyFontChars = onlyFontChars; }

    int32_t getSelectionStart() const { return selectionStart; }
    /// The selected text, "" without a selection.
    std::string getSelection() const;
    /// Negative ends are "selectionStart must be >= 0" / "selectionEnd must be >= 0"; equal
    /// ends clear the selection.
    virtual void setSelection(int32_t selectionStart, int32_t selectionEnd);
    void selectAll();
    void clearSelection() { hasSelection = false; }
    /// A negative position is "cursorPosition must be >= 0".
    void setCursorPosition(int32_t cursorPosition);
    int32_t getCursorPosition() const { return cursor; }

    /// The selection onto the clipboard (never in password mode).
    void copy();
    void cut() { cut(programmaticChangeEvents); }
    void cut(bool fireChangeEvent);
    /// Inserts what passes the rules at the cursor, replacing a selection.
    void paste(const std::optional<std::string>& content, bool fireChangeEvent);
    /// Moves keyboard focus to the next (or previous) text field of the stage, wrapping around.
    void next(bool up);

    const std::shared_ptr<InputListener>& getDefaultInputListener() const { return inputListener; }
    void setTextFieldListener(std::shared_ptr<TextFieldListener> listener) { this->listener = std::move(listener); }
    void setTextFieldFilter(std::shared_ptr<TextFieldFilter> filter) { this->filter = std::move(filter); }
    const std::shared_ptr<TextFieldFilter>& getTextFieldFilter() const { return filter; }
    void setFocusTraversal(bool focusTraversal) { this->focusTraversal = focusTraversal; }
    bool getFocusTraversal() const { return focusTraversal; }
    const std::shared_ptr<OnscreenKeyboard>& getOnscreenKeyboard() const { return keyboard; }
    void setOnscreenKeyboard(std::shared_ptr<OnscreenKeyboard> keyboard) { this->keyboard = std::move(keyboard); }
    /// Borrowed; it must outlive the field.
    void setClipboard(doz::utils::Clipboard& clipboard) { this->clipboard = &clipboard; }
    void setAlignment(int32_t alignment) { textHAlign = alignment; }
    int32_t getAlignment() const { return textHAlign; }
    /// Turning it on drops the undo text.
    void setPasswordMode(bool passwordMode);
    bool isPasswordMode() const { return passwordMode; }
    void setPasswordCharacter(char16_t passwordCharacter);
    void setBlinkTime(float blinkTime) { this->blinkTime = blinkTime; }
    void setDisabled(bool disabled) override { this->disabled = disabled; }
    bool isDisabled() const override { return disabled; }

    float getPrefWidth() override { return 150; }
    float getPrefHeight() override;
    void draw(graphics::g2d::Batch& batch, float parentAlpha) override;

protected:
    class KeyRepeatTask;
    class BlinkTask;

    /// The style, the clipboard, initialize(), the text, the preferred size.
    void initialize(std::string_view text, std::shared_ptr<TextFieldStyle> style);
    /// Makes and adds the input listener.
    virtual void initialize();
    virtual std::shared_ptr<InputListener> createInputListener();

    virtual int32_t letterUnderCursor(float x);
    virtual bool isWordCharacter(char16_t c) const;
    /// The word around the index: (left, right); (length, 0) at or past the end.
    std::pair<int32_t, int32_t> wordUnderCursor(int32_t at);
    std::pair<int32_t, int32_t> wordUnderCursor(float x);
    virtual void calculateOffsets();
    utils::Drawable* getBackgroundDrawable();
    virtual float getTextY(graphics::g2d::BitmapFont& font, utils::Drawable* background);
    virtual void drawBackground(graphics::g2d::Batch& batch, utils::Drawable& background, float x, float y, float width,
                                float height);
    virtual void drawSelection(utils::Drawable& selection, graphics::g2d::Batch& batch, graphics::g2d::BitmapFont& font,
                               float x, float y);
    virtual void drawText(graphics::g2d::Batch& batch, graphics::g2d::BitmapFont& font, float x, float y);
    virtual void drawMessageText(graphics::g2d::Batch& batch, graphics::g2d::BitmapFont& font, float x, float y,
                                 float maxWidth);
    virtual void drawCursor(utils::Drawable& cursorPatch, graphics::g2d::Batch& batch, graphics::g2d::BitmapFont& font,
                            float x, float y);
    void updateDisplayText();
    /// `to` with `insertion` at the position.
    static std::u16string insert(int32_t position, std::u16string_view insertion, const std::u16string& to);
    /// Removes the selected range (through changeText when firing); returns its lower end.
    int32_t deleteSelection(bool fireChangeEvent);
    /// One step, then whole words while jumping.
    virtual void moveCursor(bool forward, bool jump);
    virtual bool continueCursor(int32_t index, int32_t offset);
    bool hasKeyboardFocusNow() const;
    graphics::g2d::BitmapFont& font() const;

    std::u16string text;
    int32_t cursor = 0;
    int32_t selectionStart = 0;
    bool hasSelection = false;
    bool writeEnters = false;
    graphics::g2d::GlyphLayout layout_;
    doz::utils::FloatArray glyphPositions;
    std::shared_ptr<TextFieldStyle> style;
    std::optional<std::u16string> messageText;
    std::u16string displayText;
    doz::utils::Clipboard* clipboard = nullptr;
    std::shared_ptr<InputListener> inputListener;
    std::shared_ptr<TextFieldListener> listener;
    std::shared_ptr<TextFieldFilter> filter;
    std::shared_ptr<OnscreenKeyboard> keyboard;
    bool focusTraversal = true;
    bool onlyFontChars = true;
    bool disabled = false;
    int32_t textHAlign = 8;
    float selectionX = 0, selectionWidth = 0;
    std::u16string undoText;
    int64_t lastChangeTime = 0;
    bool passwordMode = false;
    char16_t passwordCharacter = BULLET;
    float fontOffset = 0, textHeight = 0, textOffset = 0, renderOffset = 0;
    int32_t visibleTextStart = 0, visibleTextEnd = 0;
    int32_t maxLength = 0;
    bool focused = false;
    bool cursorOn = false;
    float blinkTime = 0.32f;
    std::unique_ptr<BlinkTask> blinkTask;
    std::unique_ptr<KeyRepeatTask> keyRepeatTask;
    bool programmaticChangeEvents = false;

private:
    friend class TextFieldClickListener;
    BlinkTask& blink();
    KeyRepeatTask& keyRepeat();
    TextField* findNextTextField(Group& group, TextField* best, math::Vector2& bestCoords,
                                 const math::Vector2& currentCoords, bool up);
    /// The character shown for each character of a password.
    char16_t maskCharacter() const;
};

/// Accepts decimal digits only.
class TextField::TextFieldFilter::DigitsOnlyFilter : public TextField::TextFieldFilter {
public:
    bool acceptChar(TextField& textField, char16_t c) override;
};

}  // namespace doz::scenes::scene2d::ui
