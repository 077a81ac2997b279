/*
 * Lays the text out as lines and draws, scrolls and edits by line on top of the single-line field.
 * linesBreak holds the lines as flat pairs of text indexes: line n starts at entry 2n and ends at
 * entry 2n + 1, while the empty line after a final line break has no pair. calculateOffsets
 * rebuilds the pairs while drawing, once the text or size has changed; movement, touch and drawing
 * read them. cursorLine is kept beside cursor because at a word wrap one index both ends a line
 * and starts the next.
 */
#include "doz/scenes/scene2d/ui/TextArea.h"

#include <algorithm>
#include <cmath>

#include "doz/Doz.h"
#include "doz/Input.h"
#include "doz/graphics/g2d/BitmapFont.h"
#include "doz/math/MathUtils.h"
#include "doz/scenes/scene2d/ui/Skin.h"
#include "doz/scenes/scene2d/ui/detail/WidgetSupport.h"
#include "doz/scenes/scene2d/utils/Drawable.h"
#include "doz/utils/Align.h"
#include "doz/utils/JavaNumbers.h"

namespace doz::scenes::scene2d::ui {

using doz::utils::Align;
using Keys = Input::Keys;

TextArea::TextArea() = default;

std::shared_ptr<TextArea> TextArea::create(std::string_view text, std::shared_ptr<TextFieldStyle> style) {
    auto area = std::make_shared<TextArea>();
    // The overload needs its class name because the initialize() declared in TextArea hides it. It
    // calls the virtual setStyle and initialize(), so it has to run on the finished object and not
    // in a constructor.
    area->TextField::initialize(text, std::move(style));
    return area;
}

std::shared_ptr<TextArea> TextArea::create(std::string_view text, Skin& skin) {
    return create(text, skin.get<TextFieldStyle>());
}

std::shared_ptr<TextArea> TextArea::create(std::string_view text, Skin& skin, const std::string& styleName) {
    return create(text, skin.get<TextFieldStyle>(styleName));
}

void TextArea::initialize() {
    TextField::initialize();
    // Has to be on before the field pastes in its first text, since paste drops line breaks while
    // writeEnters is off.
    writeEnters = true;
    cursorLine = 0;
    firstLineShowing = 0;
    moveOffset = -1;
    linesShowing = 0;
}

std::shared_ptr<InputListener> TextArea::createInputListener() { return std::make_shared<TextAreaListener>(*this); }

void TextArea::setStyle(std::shared_ptr<TextFieldStyle> style) {
    TextField::setStyle(std::move(style));
    // Replaces the height the text field has just computed, so it must come second: here the
    // descent is taken off once, not twice.
    textHeight = font().getCapHeight() - font().getDescent();
}

void TextArea::setSelection(int32_t selectionStart, int32_t selectionEnd) {
    TextField::setSelection(selectionStart, selectionEnd);
    updateCurrentLine();
}

float TextArea::getPrefHeight() {
    if (prefRows <= 0) return TextField::getPrefHeight();
    // With a line height of 18.5, 3 rows give 55.5, rounded up to 56; a background with 4 above
    // and 4 below makes that 64, or its own minimum height if larger.
    float prefHeight = std::ceil(font().getLineHeight() * prefRows);
    if (const auto& background = style->background) {
        prefHeight = std::max(prefHeight + background->getBottomHeight() + background->getTopHeight(),
                              background->getMinHeight());
    }
    return prefHeight;
}

bool TextArea::newLineAtEnd() const { return !text.empty() && (text.back() == NEWLINE || text.back() == CARRIAGE_RETURN); }

// The text "abc" plus a line break has the single pair 0, 3 and counts 2 lines; empty text counts
// 0.
int32_t TextArea::getLines() const { return linesBreak.size / 2 + (newLineAtEnd() ? 1 : 0); }

int32_t TextArea::calculateCurrentLineIndex(int32_t index) const {
    int32_t i = 0;
    while (i < linesBreak.size && index > linesBreak.get(i)) i++;
    return i;
}

float TextArea::lineGlyphOffset(int32_t lineStart) const {
    if (lineStart < 0 || lineStart >= static_cast<int32_t>(displayText.size())) return 0;
    const auto& data = font().getData();
    const graphics::g2d::Glyph* glyph = data.getGlyph(displayText[static_cast<size_t>(lineStart)]);
    if (glyph == nullptr || glyph->fixedWidth) return 0;
    return -static_cast<float>(glyph->xoffset) * data.scaleX - data.padLeft;
}

void TextArea::moveCursorLine(int32_t line) {
    if (line < 0) {
        cursorLine = 0;
        cursor = 0;
        moveOffset = -1;
    } else if (line >= getLines()) {
        const int32_t newLine = getLines() - 1;
        cursor = static_cast<int32_t>(text.size());
        // Down on the last line moves to the end of the text and forgets the remembered place, as
        // that is now where the cursor stands.
        if (line > getLines() || newLine == cursorLine) moveOffset = -1;
        cursorLine = newLine;
    } else if (line != cursorLine) {
        if (moveOffset < 0) {
            moveOffset = linesBreak.size <= cursorLine * 2
                             ? 0
                             : glyphPositions.get(cursor) - glyphPositions.get(linesBreak.get(cursorLine * 2));
        }
        cursorLine = line;
        cursor = cursorLine * 2 >= linesBreak.size ? static_cast<int32_t>(text.size()) : linesBreak.get(cursorLine * 2);
        // The test against the text size comes first for a reason: on the empty last line the
        // cursor is already at the end, and the reads of linesBreak after it would be out of
        // range.
        while (cursor < static_cast<int32_t>(text.size()) && cursor <= linesBreak.get(cursorLine * 2 + 1) - 1 &&
               glyphPositions.get(cursor) - glyphPositions.get(linesBreak.get(cursorLine * 2)) < moveOffset) {
            cursor++;
        }
        showCursor();
    }
}

void TextArea::updateCurrentLine() {
    const int32_t index = calculateCurrentLineIndex(cursor);
    const int32_t line = index / 2;
    // True unless the cursor sits on a word wrap. With the pairs 0, 5 and 5, 9, cursor 5 fits both
    // lines, so cursorLine keeps what the last move chose; otherwise pressing end on the first
    // line would make the cursor jump to the second.
    if (index % 2 == 0 || index + 1 >= linesBreak.size || cursor != linesBreak.get(index) ||
        linesBreak.get(index + 1) != linesBreak.get(index)) {
        if (line < linesBreak.size / 2 || text.empty() || newLineAtEnd()) cursorLine = line;
    }
    updateFirstLineShowing();
}

void TextArea::showCursor() {
    updateCurrentLine();
    updateFirstLineShowing();
}

void TextArea::updateFirstLineShowing() {
    if (cursorLine == firstLineShowing) return;
    const int32_t step = cursorLine >= firstLineShowing ? 1 : -1;
    // An area too small for one line still shows the cursor's line (and never loops for ever).
    const int32_t showing = std::max(1, linesShowing);
    while (firstLineShowing > cursorLine || firstLineShowing + showing - 1 < cursorLine) firstLineShowing += step;
}

float TextArea::getCursorX() {
    float textOffset = 0;
    if (cursor < glyphPositions.size && cursorLine * 2 < linesBreak.size) {
        const int32_t lineStart = linesBreak.get(cursorLine * 2);
        textOffset = glyphPositions.get(cursor) - glyphPositions.get(lineStart) + lineGlyphOffset(lineStart);
    }
    return textOffset + font().getData().cursorX;
}

// Measured down from the top of the text. The extra 1 is there because the cursor is drawn upwards
// from its bottom edge, so the first line showing gives minus one line height.
float TextArea::getCursorY() const {
    return -static_cast<float>(cursorLine - firstLineShowing + 1) * font().getLineHeight();
}

void TextArea::sizeChanged() {
    // The text is the same but the wrap width may not be; forgetting lastText makes the next
    // calculateOffsets break the lines again.
    lastText.reset();
    const auto& background = style->background;
    const float available =
        getHeight() - (background ? background->getBottomHeight() + background->getTopHeight() : 0);
    // Counts whole lines: 90 units of room at a line height of 20 is 4.5, so 4 lines show.
    linesShowing = doz::utils::f2i(std::floor(available / font().getLineHeight()));
}

float TextArea::getTextY(graphics::g2d::BitmapFont& font, utils::Drawable* background) {
    float textY = getHeight();
    if (background != nullptr) textY -= background->getTopHeight();
    if (font.usesIntegerPositions()) textY = detail::truncate(textY);
    return textY;
}

void TextArea::drawSelection(utils::Drawable& selection, graphics::g2d::Batch& batch, graphics::g2d::BitmapFont& font,
                             float x, float y) {
    // Draws one rectangle per visible line that the selection touches. For the pairs 0, 5 and 5, 9
    // and a selection from 3 to 7, the first line gets 3 to 5 and the second 5 to 7.
    const int32_t minIndex = std::min(cursor, selectionStart);
    const int32_t maxIndex = std::max(cursor, selectionStart);
    const float lineHeight = font.getLineHeight();
    float offsetY = 0;
    for (int32_t i = firstLineShowing * 2; i + 1 < linesBreak.size && i < (firstLineShowing + linesShowing) * 2;
         i += 2) {
        const int32_t lineStart = linesBreak.get(i);
        const int32_t lineEnd = linesBreak.get(i + 1);
        const bool before = minIndex < lineStart && minIndex < lineEnd && maxIndex < lineStart && maxIndex < lineEnd;
        const bool after = minIndex > lineStart && minIndex > lineEnd && maxIndex > lineStart && maxIndex > lineEnd;
        if (!before && !after) {
            const int32_t start = std::max(lineStart, minIndex);
            const int32_t end = std::min(lineEnd, maxIndex);
            const float glyphOffset = lineGlyphOffset(lineStart);
            // The first glyph's offset goes to one place only: into the width when the selection
            // begins at the line start, else into the position.
            const float shift = start == lineStart ? 0 : glyphOffset;
            const float widening = start == lineStart ? glyphOffset : 0;
            const float selectionX = glyphPositions.get(start) - glyphPositions.get(lineStart);
            const float selectionWidth = glyphPositions.get(end) - glyphPositions.get(start);
            selection.draw(batch, x + selectionX + shift, y - lineHeight - offsetY, selectionWidth + widening,
                           lineHeight);
        }
        offsetY += lineHeight;
    }
}

void TextArea::drawText(graphics::g2d::Batch& batch, graphics::g2d::BitmapFont& font, float x, float y) {
    float offsetY = -(font.getLineHeight() - textHeight) / 2;
    const int32_t length = static_cast<int32_t>(displayText.size());
    for (int32_t i = firstLineShowing * 2; i + 1 < linesBreak.size && i < (firstLineShowing + linesShowing) * 2;
         i += 2) {
        // The pairs were measured on text, so they are held within displayText before it is
        // sliced.
        const int32_t start = std::min(linesBreak.get(i), length);
        const int32_t end = std::clamp(linesBreak.get(i + 1), start, length);
        font.draw(batch, displayText, x, y + offsetY, start, end, 0, Align::left, false);
        offsetY -= font.getLineHeight();
    }
}

void TextArea::drawCursor(utils::Drawable& cursorPatch, graphics::g2d::Batch& batch, graphics::g2d::BitmapFont& font,
                          float x, float y) {
    cursorPatch.draw(batch, x + getCursorX(), y + getCursorY(), cursorPatch.getMinWidth(), font.getLineHeight());
}

void TextArea::calculateOffsets() {
    TextField::calculateOffsets();
    // Measuring each prefix of a line is costly, so an unchanged text keeps its pairs from frame
    // to frame.
    if (lastText && *lastText == text) return;
    lastText = text;
    graphics::g2d::BitmapFont& font = this->font();
    float maxWidth = getWidth();
    if (const auto& background = style->background) {
        maxWidth -= background->getLeftWidth() + background->getRightWidth();
    }
    linesBreak.clear();
    int32_t lineStart = 0, lastSpace = 0;
    detail::PooledGlyphLayout layout;
    const graphics::Color white(1, 1, 1, 1);
    const int32_t length = static_cast<int32_t>(text.size());
    for (int32_t i = 0; i < length; i++) {
        const char16_t c = text[static_cast<size_t>(i)];
        if (c == CARRIAGE_RETURN || c == NEWLINE) {
            linesBreak.add(lineStart);
            linesBreak.add(i);
            lineStart = i + 1;
        } else {
            // lastSpace is the latest non-word character. The overridden continueCursor reads
            // linesBreak while it is being filled, but i is at or beyond the recorded breaks, so
            // its line-end test stays false here.
            lastSpace = continueCursor(i, 0) ? lastSpace : i;
            layout->setText(font, text, lineStart, i + 1, white, 0, Align::left, false, std::nullopt);
            if (layout->width > maxWidth) {
                // A word wider than the line has no earlier place to break, so it is cut before
                // the character that overflowed. If 5 characters fit, "abcdef" gives 0, 5 and 5,
                // 6, while "aaa bbb" breaks after the space into 0, 4 and 4, 7.
                if (lineStart >= lastSpace) lastSpace = i - 1;
                linesBreak.add(lineStart);
                linesBreak.add(lastSpace + 1);
                lineStart = lastSpace + 1;
                lastSpace = lineStart;
            }
        }
    }
    if (lineStart < length) {
        linesBreak.add(lineStart);
        linesBreak.add(length);
    }
    showCursor();
}

void TextArea::moveCursor(bool forward, bool jump) {
    const int32_t count = forward ? 1 : -1;
    const int32_t index = cursorLine * 2 + count;
    // On a word wrap the end of one line and the start of the next are the same index, so the step
    // changes the line and leaves the cursor where it is.
    if (index >= 0 && index + 1 < linesBreak.size && linesBreak.get(index) == cursor &&
        linesBreak.get(index + 1) == cursor) {
        cursorLine += count;
        if (jump) TextField::moveCursor(forward, jump);
        showCursor();
    } else {
        TextField::moveCursor(forward, jump);
    }
    updateCurrentLine();
}

// Also stops a jump where a wrapped line begins. With the pairs 0, 5 and 5, 9, a jump reaching 5
// finds entry 1, sees 5 in entry 2 and 9 in entry 3, and ends there even inside a word.
bool TextArea::continueCursor(int32_t index, int32_t offset) {
    const int32_t pos = calculateCurrentLineIndex(index + offset);
    const bool lineEnd = pos >= 0 && pos < linesBreak.size - 2 && linesBreak.get(pos + 1) == index &&
                         linesBreak.get(pos + 2) != index;
    return TextField::continueCursor(index, offset) && !lineEnd;
}

// Searches just the cursor's line, so cursorLine has to be right beforehand. A tie between two
// glyph edges goes to the right one: with edges at 10 and 20, x = 15 picks 20.
int32_t TextArea::letterUnderCursor(float x) {
    if (linesBreak.size == 0) return 0;
    if (cursorLine * 2 >= linesBreak.size) return static_cast<int32_t>(text.size());
    const int32_t start = linesBreak.get(cursorLine * 2);
    x += glyphPositions.get(start);
    const int32_t end = linesBreak.get(cursorLine * 2 + 1);
    int32_t i = start;
    for (; i < end; i++) {
        if (glyphPositions.get(i) > x) break;
    }
    if (i > 0 && glyphPositions.get(i) - x <= x - glyphPositions.get(i - 1)) return i;
    return std::max(0, i - 1);
}

void TextArea::TextAreaListener::setCursorPosition(float x, float y) {
    area.moveOffset = -1;
    const auto& background = area.style->background;
    float height = area.getHeight();
    if (background) {
        height -= background->getTopHeight();
        x -= background->getLeftWidth();
    }
    x = std::max(0.0f, x);
    if (background) y -= background->getTopHeight();
    // The line is chosen before the base call, which asks letterUnderCursor for the place within
    // that line.
    area.cursorLine = doz::utils::f2i(std::floor((height - y) / area.font().getLineHeight())) + area.firstLineShowing;
    area.cursorLine = math::MathUtils::clamp(area.cursorLine, 0, area.getLines() - 1);
    TextFieldClickListener::setCursorPosition(x, y);
    area.updateCurrentLine();
}

bool TextArea::TextAreaListener::keyDown(int32_t keycode) {
    // The base handles the other keys first and leaves up and down to the code below. Key repeat
    // comes through this override too, so a held arrow key keeps moving by line.
    const bool result = TextFieldClickListener::keyDown(keycode);
    if (!area.hasKeyboardFocusNow()) return result;
    bool repeat = false;
    const bool shift = Doz::input->isKeyPressed(Keys::SHIFT_LEFT) || Doz::input->isKeyPressed(Keys::SHIFT_RIGHT);
    if (keycode == Keys::UP || keycode == Keys::DOWN) {
        if (shift) {
            if (!area.hasSelection) {
                area.selectionStart = area.cursor;
                area.hasSelection = true;
            }
        } else {
            area.clearSelection();
        }
        area.moveCursorLine(area.cursorLine + (keycode == Keys::UP ? -1 : 1));
        repeat = true;
    } else {
        // Any other key ends the run of vertical moves, so the next one takes its horizontal place
        // afresh.
        area.moveOffset = -1;
    }
    if (repeat) scheduleKeyRepeatTask(keycode);
    area.showCursor();
    return true;
}

bool TextArea::TextAreaListener::checkFocusTraversal(char16_t c) { return area.focusTraversal && c == TAB; }

bool TextArea::TextAreaListener::keyTyped(InputEvent& event, char16_t character) {
    const bool result = TextFieldClickListener::keyTyped(event, character);
    // Works on the pairs of the last layout; the next draw breaks the changed text again and
    // repeats this.
    area.showCursor();
    return result;
}

// On the empty last line there is no pair to read and the cursor stays put, being at that line's
// start already.
void TextArea::TextAreaListener::goHome(bool jump) {
    if (jump) area.cursor = 0;
    else if (area.cursorLine * 2 < area.linesBreak.size) area.cursor = area.linesBreak.get(area.cursorLine * 2);
}

void TextArea::TextAreaListener::goEnd(bool jump) {
    if (jump || area.cursorLine >= area.getLines()) {
        area.cursor = static_cast<int32_t>(area.text.size());
    } else if (area.cursorLine * 2 + 1 < area.linesBreak.size) {
        area.cursor = area.linesBreak.get(area.cursorLine * 2 + 1);
    }
}

}  // namespace doz::scenes::scene2d::ui
