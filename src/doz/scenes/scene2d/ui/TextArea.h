#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "doz/scenes/scene2d/ui/TextField.h"
#include "doz/utils/IntArray.h"

namespace doz::scenes::scene2d::ui {

/// A multi-line text field: the text breaks into lines at line breaks and by word wrapping,
/// shows a number of lines that keeps the cursor's line in view, moves the cursor up and down
/// keeping its horizontal place, and takes enter as a line break. Everything else is the text
/// field's. Made with create().
class TextArea : public TextField {
public:
    /// The text field's listener plus the up and down keys, the line under a touch, and home
    /// and end within the line.
    class TextAreaListener : public TextFieldClickListener {
    public:
        explicit TextAreaListener(TextArea& area) : TextFieldClickListener(area), area(area) {}
        bool keyDown(int32_t keycode) override;
        bool keyTyped(InputEvent& event, char16_t character) override;

    protected:
        void setCursorPosition(float x, float y) override;
        void goHome(bool jump) override;
        void goEnd(bool jump) override;
        /// Only tab: enter types a line break.
        bool checkFocusTraversal(char16_t c) override;

    private:
        TextArea& area;
    };

    TextArea();

    static std::shared_ptr<TextArea> create(std::string_view text, std::shared_ptr<TextFieldStyle> style);
    static std::shared_ptr<TextArea> create(std::string_view text, Skin& skin);
    static std::shared_ptr<TextArea> create(std::string_view text, Skin& skin, const std::string& styleName);

    void setStyle(std::shared_ptr<TextFieldStyle> style) override;
    using TextField::setStyle;
    void setSelection(int32_t selectionStart, int32_t selectionEnd) override;
    /// The preferred height shows this many rows (0 or less: the text field's height).
    void setPrefRows(float prefRows) { this->prefRows = prefRows; }
    float getPrefHeight() override;
    /// The line pairs, plus the empty line after a final line break.
    int32_t getLines() const;
    bool newLineAtEnd() const;
    /// Puts the cursor on the line, near the remembered horizontal place.
    void moveCursorLine(int32_t line);
    int32_t getCursorLine() const { return cursorLine; }
    int32_t getFirstLineShowing() const { return firstLineShowing; }
    int32_t getLinesShowing() const { return linesShowing; }
    float getCursorX();
    float getCursorY() const;

protected:
    void initialize() override;
    std::shared_ptr<InputListener> createInputListener() override;
    int32_t letterUnderCursor(float x) override;
    void sizeChanged() override;
    float getTextY(graphics::g2d::BitmapFont& font, utils::Drawable* background) override;
    void drawSelection(utils::Drawable& selection, graphics::g2d::Batch& batch, graphics::g2d::BitmapFont& font,
                       float x, float y) override;
    void drawText(graphics::g2d::Batch& batch, graphics::g2d::BitmapFont& font, float x, float y) override;
    void drawCursor(utils::Drawable& cursorPatch, graphics::g2d::Batch& batch, graphics::g2d::BitmapFont& font, float x,
                    float y) override;
    /// The text field's offsets, then the lines, when the text or size changed.
    void calculateOffsets() override;
    void moveCursor(bool forward, bool jump) override;
    bool continueCursor(int32_t index, int32_t offset) override;
    void updateCurrentLine();
    void showCursor();
    void updateFirstLineShowing();

private:
    int32_t calculateCurrentLineIndex(int32_t index) const;
    /// The x offset of a line's first glyph: 0 for a fixed-width or missing glyph.
    float lineGlyphOffset(int32_t lineStart) const;

    doz::utils::IntArray linesBreak;
    std::optional<std::u16string> lastText;
    int32_t cursorLine = 0;
    int32_t firstLineShowing = 0;
    int32_t linesShowing = 0;
    float moveOffset = -1;
    float prefRows = 0;
};

}  // namespace doz::scenes::scene2d::ui
