/*
 * Edits a single line of UTF-16 text and draws the part of it that fits. Edits change text,
 * updateDisplayText then derives displayText and the glyph edges in glyphPositions from it, and
 * draw calls calculateOffsets to turn those edges and the cursor into a scroll position and a
 * visible range. The selection runs between selectionStart and cursor in either order and counts
 * while hasSelection is set. The listener turns touches and keys into these edits, and two timer
 * tasks owned by the field blink the cursor and repeat a held key.
 */
#include "doz/scenes/scene2d/ui/TextField.h"

#include <algorithm>
#include <cfloat>
#include <vector>

#include "doz/Application.h"
#include "doz/Doz.h"
#include "doz/Graphics.h"
#include "doz/Input.h"
#include "doz/graphics/g2d/Batch.h"
#include "doz/graphics/g2d/BitmapFont.h"
#include "doz/math/MathUtils.h"
#include "doz/math/Vector2.h"
#include "doz/scenes/scene2d/Group.h"
#include "doz/scenes/scene2d/InputEvent.h"
#include "doz/scenes/scene2d/Stage.h"
#include "doz/scenes/scene2d/ui/Skin.h"
#include "doz/scenes/scene2d/ui/detail/WidgetSupport.h"
#include "doz/scenes/scene2d/utils/Drawable.h"
#include "doz/scenes/scene2d/utils/UIUtils.h"
#include "doz/utils/Align.h"
#include "doz/utils/Clipboard.h"
#include "doz/utils/SnapshotArray.h"
#include "doz/utils/TimeUtils.h"
#include "doz/utils/Timer.h"
#include "doz/utils/Unicode.h"
#include "doz/utils/detail/Throw.h"

namespace doz::scenes::scene2d::ui {

using doz::utils::Align;
using doz::utils::throwIllegalArgumentException;
using Keys = Input::Keys;

/// Flips the cursor's blink phase; stops once its field has left the stage.
class TextField::BlinkTask : public doz::utils::Timer::Task {
public:
    // Holds a plain reference: the task belongs to the field and must not outlive it.
    explicit BlinkTask(TextField& field) : field(field) {}
    void run() override {
        if (field.getStage() == nullptr) {
            cancel();
            return;
        }
        field.cursorOn = !field.cursorOn;
        // Asks for a frame so that the new phase shows even when frames are drawn on request.
        Doz::graphics->requestRendering();
    }

private:
    TextField& field;
};

/// Presses the held key again; stops once its field has left the stage.
class TextField::KeyRepeatTask : public doz::utils::Timer::Task {
public:
    explicit KeyRepeatTask(TextField& field) : field(field) {}
    void run() override {
        if (field.getStage() == nullptr) {
            cancel();
            return;
        }
        // createInputListener may be overridden to return another kind of listener, which then
        // gets no repeats. The call is virtual, so a derived listener's own keys repeat as well.
        if (auto* listener = dynamic_cast<TextFieldClickListener*>(field.inputListener.get())) {
            listener->keyDown(keycode);
        }
    }

    int32_t keycode = 0;

private:
    TextField& field;
};

void TextField::DefaultOnscreenKeyboard::show(bool visible) { Doz::input->setOnscreenKeyboardVisible(visible); }

bool TextField::TextFieldFilter::DigitsOnlyFilter::acceptChar(TextField&, char16_t c) { return detail::isDigit(c); }

TextField::TextField() = default;
// Defined here, where BlinkTask and KeyRepeatTask are complete types, as destroying the tasks
// needs their definitions.
TextField::~TextField() = default;

// Construction and setup are separate steps because initialize calls virtual methods, which would
// not reach a derived class from a constructor.
std::shared_ptr<TextField> TextField::create(std::string_view text, std::shared_ptr<TextFieldStyle> style) {
    auto field = std::make_shared<TextField>();
    field->initialize(text, std::move(style));
    return field;
}

std::shared_ptr<TextField> TextField::create(std::string_view text, Skin& skin) {
    return create(text, skin.get<TextFieldStyle>());
}

std::shared_ptr<TextField> TextField::create(std::string_view text, Skin& skin, const std::string& styleName) {
    return create(text, skin.get<TextFieldStyle>(styleName));
}

// The order matters. Pasting the first text needs the style's font, and initialize() has to run
// before it so that a derived class can set its options, such as accepting line breaks. The size
// comes last, as the preferred height depends on the style.
void TextField::initialize(std::string_view text, std::shared_ptr<TextFieldStyle> style) {
    keyboard = std::make_shared<DefaultOnscreenKeyboard>();
    setStyle(std::move(style));
    clipboard = &Doz::app->getClipboard();
    initialize();
    setText(text);
    setSize(getPrefWidth(), getPrefHeight());
}

void TextField::initialize() {
    inputListener = createInputListener();
    addListener(inputListener);
}

std::shared_ptr<InputListener> TextField::createInputListener() {
    return std::make_shared<TextFieldClickListener>(*this);
}

// Creates the task on first use and hands out the same one afterwards, so cancelling and
// scheduling act on a single timer entry.
TextField::BlinkTask& TextField::blink() {
    if (!blinkTask) blinkTask = std::make_unique<BlinkTask>(*this);
    return *blinkTask;
}

TextField::KeyRepeatTask& TextField::keyRepeat() {
    if (!keyRepeatTask) keyRepeatTask = std::make_unique<KeyRepeatTask>(*this);
    return *keyRepeatTask;
}

graphics::g2d::BitmapFont& TextField::font() const { return *style->font; }

bool TextField::hasKeyboardFocusNow() const { return hasKeyboardFocus(); }

void TextField::setStyle(std::shared_ptr<TextFieldStyle> style) {
    if (style == nullptr) throwIllegalArgumentException("style cannot be null.");
    if (style->font == nullptr) throwIllegalArgumentException("Missing TextFieldStyle font.");
    this->style = std::move(style);
    // The descent is negative for a font reaching below its baseline, so taking it off twice adds
    // room: a cap height of 10 and a descent of -3 give 16.
    textHeight = font().getCapHeight() - font().getDescent() * 2;
    // The glyph edges were measured with the old font, so they have to be measured again.
    updateDisplayText();
    invalidateHierarchy();
}

void TextField::setStyleAny(const std::any& style) {
    setStyle(detail::styleFromAny<TextFieldStyle>(style, "style must be a TextFieldStyle."));
}

int32_t TextField::letterUnderCursor(float x) {
    // Turns a position in the field into one on the scale of glyphPositions by undoing the shifts
    // that drawing adds, scrolling included.
    x -= textOffset + fontOffset - font().getData().cursorX - glyphPositions.get(visibleTextStart);
    if (utils::Drawable* background = getBackgroundDrawable()) x -= background->getLeftWidth();
    const int32_t n = glyphPositions.size;
    for (int32_t i = 1; i < n; i++) {
        const float position = glyphPositions.get(i);
        if (position > x) {
            // Picks the nearer edge, the right one on a tie. With edges at 10 and 20, 14 gives the
            // left edge and 15 the right one; a position beyond the last edge gives the end of the
            // text.
            if (position - x <= x - glyphPositions.get(i - 1)) return i;
            return i - 1;
        }
    }
    return n - 1;
}

bool TextField::isWordCharacter(char16_t c) const { return detail::isLetterOrDigit(c); }

std::pair<int32_t, int32_t> TextField::wordUnderCursor(int32_t at) {
    const int32_t length = static_cast<int32_t>(text.size());
    // Past the end the pair is in reverse order. setSelection swaps it, so a double tap behind the
    // text selects the whole of it, and on empty text 0, 0 clears the selection.
    if (at >= length) return {length, 0};
    int32_t right = length, left = 0;
    // Looks right from the position itself and left from the character before it. In "ab cd",
    // position 3 gives 3, 5; position 2, on the space, gives 0, 2, the word before it.
    for (int32_t index = at; index < length; index++) {
        if (!isWordCharacter(text[static_cast<size_t>(index)])) {
            right = index;
            break;
        }
    }
    for (int32_t index = at - 1; index > -1; index--) {
        if (!isWordCharacter(text[static_cast<size_t>(index)])) {
            left = index + 1;
            break;
        }
    }
    return {left, right};
}

std::pair<int32_t, int32_t> TextField::wordUnderCursor(float x) { return wordUnderCursor(letterUnderCursor(x)); }

void TextField::calculateOffsets() {
    float visibleWidth = getWidth();
    if (utils::Drawable* background = getBackgroundDrawable()) {
        visibleWidth -= background->getLeftWidth() + background->getRightWidth();
    }
    const int32_t glyphCount = glyphPositions.size;
    // glyphPositions has at least one entry, since updateDisplayText ends by adding one, so
    // holding the index in range makes each read valid.
    auto position = [&](int32_t index) { return glyphPositions.get(std::clamp(index, 0, glyphCount - 1)); };

    cursor = math::MathUtils::clamp(cursor, 0, glyphCount - 1);
    // renderOffset is zero or negative and moves the text left. The glyph before the cursor is
    // kept in view on the left and the one after it on the right, so the neighbouring text can be
    // seen while moving. With glyphs 10 wide, room for 50 and the cursor at 8 of 10, the right
    // edge needed is 90 and renderOffset becomes -40.
    const float distance = position(std::max(0, cursor - 1)) + renderOffset;
    if (distance <= 0) {
        renderOffset -= distance;
    } else {
        const float minX = position(std::min(glyphCount - 1, cursor + 1)) - visibleWidth;
        if (-renderOffset < minX) renderOffset = -minX;
    }

    // Never scroll further than needed to show the end of the text.
    float maxOffset = 0;
    const float width = position(glyphCount - 1);
    // Walks back from the end to the earliest glyph from which the rest still fits. For a text of
    // 100 in a room of 50 that is 50; a text that fits gets 0, which undoes any scrolling.
    for (int32_t i = glyphCount - 2; i >= 0; i--) {
        const float x = position(i);
        if (width - x > visibleWidth) break;
        maxOffset = x;
    }
    if (-renderOffset > maxOffset) renderOffset = -maxOffset;

    visibleTextStart = 0;
    float startX = 0;
    // Drawing starts at a whole glyph, the first whose left edge is not scrolled out.
    for (int32_t i = 0; i < glyphCount; i++) {
        if (position(i) >= -renderOffset) {
            visibleTextStart = i;
            startX = position(i);
            break;
        }
    }

    int32_t end = visibleTextStart + 1;
    const float endX = visibleWidth - renderOffset;
    // Steps on until a glyph's right edge passes the room. In the example with renderOffset at
    // -40, the first visible glyph is 4, the limit is 90, edge 9 still fits and edge 10 does not,
    // so glyphs 4 up to 9 are drawn.
    for (const int32_t n = std::min(static_cast<int32_t>(displayText.size()), glyphCount - 1); end <= n; end++) {
        if (position(end) > endX) break;
    }
    visibleTextEnd = std::max(0, end - 1);

    if ((textHAlign & Align::left) == 0) {
        // The room left over goes in front of the text for right alignment, and half of it for
        // centring: visible text 30 wide in a room of 50 starts at 20 or at 10.
        textOffset = visibleWidth - position(visibleTextEnd) - fontOffset + startX;
        if ((textHAlign & Align::center) != 0) textOffset = detail::roundHalfUp(textOffset * 0.5f);
    } else {
        textOffset = startX + renderOffset;
    }

    if (hasSelection) {
        const int32_t minIndex = std::min(cursor, selectionStart);
        const int32_t maxIndex = std::max(cursor, selectionStart);
        // Cuts the selection to the visible room, relative to the first visible glyph. Selecting 2
        // to 8 in the scrolled example would start at -20, so it starts at 0 and ends at 40.
        const float minX = std::max(position(minIndex) - position(visibleTextStart), -textOffset);
        const float maxX = std::min(position(maxIndex) - position(visibleTextStart), visibleWidth - textOffset);
        selectionX = minX;
        selectionWidth = maxX - minX - font().getData().cursorX;
    }
}

// A disabled field without a background of its own falls through to the focused and then the plain
// one. The result may be null, which callers check.
utils::Drawable* TextField::getBackgroundDrawable() {
    if (disabled && style->disabledBackground) return style->disabledBackground.get();
    if (style->focusedBackground && hasKeyboardFocusNow()) return style->focusedBackground.get();
    return style->background.get();
}

float TextField::getTextY(graphics::g2d::BitmapFont& font, utils::Drawable* background) {
    const float height = getHeight();
    // Centres the text between the background's borders. For a height of 40 with borders of 4, a
    // text height of 16 and a descent of -3, this is 8 - 3 = 5, plus 16 and 4, so 25.
    float textY = textHeight / 2 + font.getDescent();
    if (background != nullptr) {
        const float bottom = background->getBottomHeight();
        textY = textY + (height - background->getTopHeight() - bottom) / 2 + bottom;
    } else {
        textY = textY + height / 2;
    }
    if (font.usesIntegerPositions()) textY = detail::truncate(textY);
    return textY;
}

void TextField::drawBackground(graphics::g2d::Batch& batch, utils::Drawable& background, float x, float y, float width,
                               float height) {
    background.draw(batch, x, y, width, height);
}

void TextField::drawSelection(utils::Drawable& selection, graphics::g2d::Batch& batch, graphics::g2d::BitmapFont& font,
                              float x, float y) {
    selection.draw(batch, x + textOffset + selectionX + fontOffset, y - textHeight - font.getDescent(), selectionWidth,
                   textHeight);
}

void TextField::drawText(graphics::g2d::Batch& batch, graphics::g2d::BitmapFont& font, float x, float y) {
    font.draw(batch, displayText, x + textOffset, y, visibleTextStart, visibleTextEnd, 0, Align::left, false);
}

void TextField::drawMessageText(graphics::g2d::Batch& batch, graphics::g2d::BitmapFont& font, float x, float y,
                                float maxWidth) {
    // Reads messageText without a check; draw calls this when a message is set. Text wider than
    // maxWidth is cut and ends in dots.
    const std::u16string& message = *messageText;
    font.draw(batch, message, x, y, 0, static_cast<int32_t>(message.size()), maxWidth, textHAlign, false,
              std::u16string_view(u"..."));
}

void TextField::drawCursor(utils::Drawable& cursorPatch, graphics::g2d::Batch& batch, graphics::g2d::BitmapFont& font,
                           float x, float y) {
    // The cursor can lie outside the measured edges when it and the text have changed since the
    // last layout, so both indexes are held in range.
    const int32_t last = glyphPositions.size - 1;
    cursorPatch.draw(batch,
                     x + textOffset + glyphPositions.get(std::clamp(cursor, 0, last)) -
                         glyphPositions.get(std::clamp(visibleTextStart, 0, last)) + fontOffset +
                         font.getData().cursorX,
                     y - textHeight - font.getDescent(), cursorPatch.getMinWidth(), textHeight);
}

char16_t TextField::maskCharacter() const {
    const auto& data = font().getData();
    if (data.hasGlyph(passwordCharacter)) return passwordCharacter;
    if (data.hasGlyph(u'*')) return u'*';
    return u' ';
}

// Keeps displayText exactly as long as text by swapping characters one for one, so an index into
// one is valid in the other. Code that changes text has to call this before the new text can be
// drawn or hit by a touch.
void TextField::updateDisplayText() {
    graphics::g2d::BitmapFont& font = this->font();
    auto& data = font.getData();
    if (passwordMode) {
        // Never the plain text: a mask the font can show, else blanks.
        displayText.assign(text.size(), maskCharacter());
    } else {
        displayText = text;
        for (char16_t& c : displayText) {
            if (!data.hasGlyph(c)) c = u' ';
        }
    }

    // Line breaks are measured as spaces so that the layout stays in one run with an advance for
    // each character; a real break would start a second run, and just the first is read below.
    std::u16string laidOut = displayText;
    std::replace(laidOut.begin(), laidOut.end(), u'\r', u' ');
    std::replace(laidOut.begin(), laidOut.end(), u'\n', u' ');
    const bool markupEnabled = data.markupEnabled;
    // With markup on, text in square brackets could be taken for a colour tag and lose its glyphs,
    // which would shift the edges after it. The old value is put back because the font may have
    // other users.
    data.markupEnabled = false;
    layout_.setText(font, laidOut);
    data.markupEnabled = markupEnabled;

    glyphPositions.clear();
    float x = 0;
    if (layout_.runs.size > 0) {
        const doz::utils::FloatArray& xAdvances = layout_.runs.first()->xAdvances;
        // The first advance is the offset of the first glyph and the rest are glyph widths.
        // Advances 1, 10, 12 give a fontOffset of 1 and the edges 0, 10, 22, one more than there
        // are glyphs.
        fontOffset = xAdvances.first();
        for (int32_t i = 1; i < xAdvances.size; i++) {
            glyphPositions.add(x);
            x += xAdvances.get(i);
        }
    } else {
        fontOffset = 0;
    }
    glyphPositions.add(x);

    // A shorter text can leave the old visible range beyond the new edges, so it is pulled in, the
    // start first because the end is held against it.
    visibleTextStart = std::min(visibleTextStart, glyphPositions.size - 1);
    visibleTextEnd = math::MathUtils::clamp(visibleTextEnd, visibleTextStart, glyphPositions.size - 1);
    if (selectionStart > static_cast<int32_t>(displayText.size())) selectionStart = static_cast<int32_t>(text.size());
}

std::u16string TextField::insert(int32_t position, std::u16string_view insertion, const std::u16string& to) {
    // The position is ignored for an empty target. setText depends on this, as it empties the text
    // while cursor still points into the old one. In a text that is not empty the position must
    // not exceed the length.
    if (to.empty()) return std::u16string(insertion);
    std::u16string result = to.substr(0, static_cast<size_t>(position));
    result += insertion;
    result += to.substr(static_cast<size_t>(position));
    return result;
}

// Returns where the cursor belongs but leaves setting it, and refreshing the display text, to the
// caller. In "abcdef" with the cursor at 2 and selectionStart at 5, the text becomes "abf" and the
// result is 2.
int32_t TextField::deleteSelection(bool fireChangeEvent) {
    const int32_t from = std::min(cursor, selectionStart);
    const int32_t to = std::max(cursor, selectionStart);
    std::u16string newText = (from > 0 ? text.substr(0, static_cast<size_t>(from)) : std::u16string()) +
                             (to < static_cast<int32_t>(text.size()) ? text.substr(static_cast<size_t>(to)) : u"");
    if (fireChangeEvent) {
        const std::u16string old = text;
        changeText(old, newText);
    } else {
        text = std::move(newText);
    }
    clearSelection();
    return from;
}

void TextField::setText(std::string_view utf8) {
    const std::u16string newText = doz::utils::utf8ToUtf16(utf8);
    if (newText == text) return;
    clearSelection();
    const std::u16string oldText = text;
    text.clear();
    // Goes through paste so that the filter, the font check and the maximum length apply, but
    // without events; the change is then reported once, from the old text to what was accepted.
    paste(std::string(utf8), false);
    // A listener that refuses the new text gets the old one back, drawn and laid out again.
    if (programmaticChangeEvents && !changeText(oldText, text)) updateDisplayText();
    // The paste left the cursor behind the text; a text set by code starts with it in front.
    cursor = 0;
}

void TextField::appendText(std::string_view utf8) {
    clearSelection();
    cursor = static_cast<int32_t>(text.size());
    paste(std::string(utf8), programmaticChangeEvents);
}

std::string TextField::getText() const { return doz::utils::utf16ToUtf8(text); }

// Puts the new text in place before telling the listeners, so they see it when they ask the field,
// and restores the old one if one of them cancels. False means either cancelled or nothing to
// change. The display text is left to the caller.
bool TextField::changeText(const std::u16string& oldText, const std::u16string& newText) {
    if (newText == oldText) return false;
    text = newText;
    const bool cancelled = detail::fireChange(*this);
    if (cancelled) text = oldText;
    return !cancelled;
}

void TextField::setMessageText(std::optional<std::string> messageText) {
    if (messageText) this->messageText = doz::utils::utf8ToUtf16(*messageText);
    else this->messageText.reset();
}

std::optional<std::string> TextField::getMessageText() const {
    if (!messageText) return std::nullopt;
    return doz::utils::utf16ToUtf8(*messageText);
}

std::string TextField::getSelection() const {
    if (!hasSelection) return "";
    const int32_t from = std::min(selectionStart, cursor), to = std::max(selectionStart, cursor);
    return doz::utils::utf16ToUtf8(std::u16string_view(text).substr(static_cast<size_t>(from), static_cast<size_t>(to - from)));
}

void TextField::setSelection(int32_t selectionStart, int32_t selectionEnd) {
    if (selectionStart < 0) throwIllegalArgumentException("selectionStart must be >= 0");
    if (selectionEnd < 0) throwIllegalArgumentException("selectionEnd must be >= 0");
    const int32_t length = static_cast<int32_t>(text.size());
    selectionStart = std::min(length, selectionStart);
    selectionEnd = std::min(length, selectionEnd);
    // An empty range drops the selection and leaves the cursor where it was.
    if (selectionEnd == selectionStart) {
        clearSelection();
        return;
    }
    // The cursor ends up at the higher index whichever way round the arguments came: 8, 3 on a
    // text of 5 becomes 5, 3 and then selects 3 to 5.
    if (selectionEnd < selectionStart) std::swap(selectionStart, selectionEnd);
    hasSelection = true;
    this->selectionStart = selectionStart;
    cursor = selectionEnd;
}

void TextField::selectAll() { setSelection(0, static_cast<int32_t>(text.size())); }

void TextField::setCursorPosition(int32_t cursorPosition) {
    if (cursorPosition < 0) throwIllegalArgumentException("cursorPosition must be >= 0");
    clearSelection();
    cursor = std::min(cursorPosition, static_cast<int32_t>(text.size()));
}

void TextField::copy() {
    // A masked text must not reach the clipboard, where it could be read as plain text; cut
    // refuses for the same reason.
    if (!hasSelection || passwordMode) return;
    clipboard->setContents(getSelection());
}

void TextField::cut(bool fireChangeEvent) {
    if (!hasSelection || passwordMode) return;
    // The copy has to come first, since deleting also clears the selection.
    copy();
    cursor = deleteSelection(fireChangeEvent);
    updateDisplayText();
}

void TextField::paste(const std::optional<std::string>& content, bool fireChangeEvent) {
    if (!content) return;
    const std::u16string source = doz::utils::utf8ToUtf16(*content);
    std::u16string buffer;
    int32_t textLength = static_cast<int32_t>(text.size());
    // The selected characters are about to be replaced, so they don't count: 8 characters with 3
    // selected leave the room of a text of 5.
    if (hasSelection) textLength -= std::abs(cursor - selectionStart);
    const auto& data = font().getData();
    for (const char16_t c : source) {
        // Content that is too long is cut at the limit and the part before it is still inserted.
        // Characters refused below are skipped without using up room.
        if (!withinMaxLength(textLength + static_cast<int32_t>(buffer.size()))) break;
        // In a field that takes line breaks, these pass without asking the filter or the font;
        // elsewhere they are dropped, which joins the pasted lines.
        if (!(writeEnters && (c == NEWLINE || c == CARRIAGE_RETURN))) {
            if (c == u'\r' || c == u'\n') continue;
            if (onlyFontChars && !data.hasGlyph(c)) continue;
            if (filter && !filter->acceptChar(*this, c)) continue;
        }
        buffer += c;
    }
    // With events on, replacing a selection reports the removal and the insertion as two changes.
    if (hasSelection) cursor = deleteSelection(fireChangeEvent);
    if (fireChangeEvent) {
        const std::u16string old = text;
        changeText(old, insert(cursor, buffer, text));
    } else {
        text = insert(cursor, buffer, text);
    }
    updateDisplayText();
    cursor += static_cast<int32_t>(buffer.size());
}

void TextField::setPasswordMode(bool passwordMode) {
    this->passwordMode = passwordMode;
    // The undo text is plain, so it is dropped on entering password mode; otherwise undo after
    // leaving the mode could bring it back.
    if (passwordMode) undoText.clear();
    updateDisplayText();
}

void TextField::setPasswordCharacter(char16_t passwordCharacter) {
    this->passwordCharacter = passwordCharacter;
    if (passwordMode) updateDisplayText();
}

// Takes one step, and with jump goes on while continueCursor allows it. In "foo bar", jumping
// forward from 0 stops at 3 and then at 7, and jumping back from 7 stops at 4. A step at either
// end of the text leaves the cursor one outside it; keyDown brings it back in range.
void TextField::moveCursor(bool forward, bool jump) {
    const int32_t limit = forward ? static_cast<int32_t>(text.size()) : 0;
    const int32_t charOffset = forward ? 0 : -1;
    while ((forward ? ++cursor < limit : --cursor > limit) && jump) {
        if (!continueCursor(cursor, charOffset)) break;
    }
}

bool TextField::continueCursor(int32_t index, int32_t offset) {
    const int32_t at = index + offset;
    if (at < 0 || at >= static_cast<int32_t>(text.size())) return false;
    return isWordCharacter(text[static_cast<size_t>(at)]);
}

// Moves the focus to the next field in reading order, or to the previous one with up. Positions
// are compared in stage coordinates, because the fields may sit in different groups.
void TextField::next(bool up) {
    Stage* stage = getStage();
    if (stage == nullptr) return;
    TextField* current = this;
    math::Vector2 currentCoords(current->getX(), current->getY());
    if (current->getParent() != nullptr) current->getParent()->localToStageCoordinates(currentCoords);
    math::Vector2 bestCoords;
    // Fields that refused the focus: coming back to one ends the search.
    std::vector<TextField*> refused;
    while (true) {
        TextField* field = findNextTextField(*stage->getRoot(), nullptr, bestCoords, currentCoords, up);
        if (field == nullptr) {
            // Nothing lies further on, so the search starts over from beyond the opposite end: the
            // largest y puts each field below it and so finds the top one.
            if (up) currentCoords.set(-FLT_MAX, -FLT_MAX);
            else currentCoords.set(FLT_MAX, FLT_MAX);
            field = findNextTextField(*stage->getRoot(), nullptr, bestCoords, currentCoords, up);
        }
        if (field == nullptr || std::find(refused.begin(), refused.end(), field) != refused.end()) {
            Doz::input->setOnscreenKeyboardVisible(false);
            break;
        }
        if (stage->setKeyboardFocus(field)) {
            field->selectAll();
            break;
        }
        refused.push_back(field);
        // Continues from the field that refused, so the next round finds the one after it.
        current = field;
        currentCoords.set(bestCoords);
    }
}

// Walks the group tree and carries the best field so far along with its position. Candidates lie
// lower, or further right at the same height; the best is the highest of them, then the leftmost.
// From 0, 100, a field at 50, 100 comes before one at 0, 60. Comparing with != up turns each test
// round. Heights are compared exactly, so a slight difference makes another row.
TextField* TextField::findNextTextField(Group& group, TextField* best, math::Vector2& bestCoords,
                                        const math::Vector2& currentCoords, bool up) {
    auto& children = group.getChildren();
    for (int32_t i = 0; i < children.size; i++) {
        Actor* actor = children.get(i).get();
        if (auto* field = dynamic_cast<TextField*>(actor)) {
            // Hidden, disabled and opted-out fields are passed over, as is the field the search
            // began from.
            if (field == this || field->isDisabled() || !field->focusTraversal || !field->ascendantsVisible()) continue;
            math::Vector2 actorCoords(actor->getX(), actor->getY());
            actor->getParent()->localToStageCoordinates(actorCoords);
            const bool below = actorCoords.y != currentCoords.y && ((actorCoords.y < currentCoords.y) != up);
            const bool right = actorCoords.y == currentCoords.y && ((actorCoords.x > currentCoords.x) != up);
            if (!below && !right) continue;
            const bool better = best == nullptr ||
                                (actorCoords.y != bestCoords.y && ((actorCoords.y > bestCoords.y) != up)) ||
                                (actorCoords.y == bestCoords.y && ((actorCoords.x < bestCoords.x) != up));
            if (better) {
                best = field;
                bestCoords.set(actorCoords);
            }
        } else if (auto* child = dynamic_cast<Group*>(actor)) {
            best = findNextTextField(*child, best, bestCoords, currentCoords, up);
        }
    }
    return best;
}

float TextField::getPrefHeight() {
    float topAndBottom = 0, minHeight = 0;
    // Takes the largest need of the three backgrounds, so the field keeps its height when focus or
    // disabling switches between them.
    for (const auto* drawable : {style->background.get(), style->focusedBackground.get(), style->disabledBackground.get()}) {
        if (drawable == nullptr) continue;
        topAndBottom = std::max(topAndBottom, drawable->getBottomHeight() + drawable->getTopHeight());
        minHeight = std::max(minHeight, drawable->getMinHeight());
    }
    return std::max(topAndBottom + textHeight, minHeight);
}

void TextField::draw(graphics::g2d::Batch& batch, float parentAlpha) {
    const bool hasFocus = hasKeyboardFocusNow();
    // The second test restarts the blinking of a focused field whose task cancelled itself while
    // the field was off the stage.
    if (hasFocus != focused || (hasFocus && !blink().isScheduled())) {
        focused = hasFocus;
        blink().cancel();
        cursorOn = hasFocus;
        if (hasFocus) doz::utils::Timer::schedule(blink(), blinkTime, blinkTime);
        else keyRepeat().cancel();
    } else if (!hasFocus) {
        cursorOn = false;
    }

    graphics::g2d::BitmapFont& font = this->font();
    graphics::Color fontColor(1, 1, 1, 1);
    if (disabled && style->disabledFontColor) fontColor = *style->disabledFontColor;
    else if (focused && style->focusedFontColor) fontColor = *style->focusedFontColor;
    else if (style->fontColor) fontColor = *style->fontColor;

    const graphics::Color& color = getColor();
    const float x = getX(), y = getY(), width = getWidth(), height = getHeight();
    batch.setColor(color.r, color.g, color.b, color.a * parentAlpha);
    float bgLeftWidth = 0, bgRightWidth = 0;
    utils::Drawable* background = getBackgroundDrawable();
    if (background != nullptr) {
        drawBackground(batch, *background, x, y, width, height);
        bgLeftWidth = background->getLeftWidth();
        bgRightWidth = background->getRightWidth();
    }

    const float textY = getTextY(font, background);
    // Has to come before the drawing below, which reads the offsets, the visible range and the
    // selection rectangle it computes.
    calculateOffsets();

    if (focused && hasSelection && style->selection) drawSelection(*style->selection, batch, font, x + bgLeftWidth, y + textY);

    const float yOffset = font.isFlipped() ? -textHeight : 0;
    if (displayText.empty()) {
        // The message shows in an empty field until it gets the focus; a disabled one keeps
        // showing it.
        if ((!focused || disabled) && messageText) {
            graphics::g2d::BitmapFont& messageFont = style->messageFont ? *style->messageFont : font;
            if (style->messageFontColor) {
                const graphics::Color& c = *style->messageFontColor;
                messageFont.setColor(c.r, c.g, c.b, c.a * color.a * parentAlpha);
            } else {
                messageFont.setColor(0.7f, 0.7f, 0.7f, color.a * parentAlpha);
            }
            drawMessageText(batch, messageFont, x + bgLeftWidth, y + textY + yOffset, width - bgLeftWidth - bgRightWidth);
        }
    } else {
        font.setColor(fontColor.r, fontColor.g, fontColor.b, fontColor.a * color.a * parentAlpha);
        auto& data = font.getData();
        const bool markupEnabled = data.markupEnabled;
        // The glyph edges were measured without markup, so the text has to be drawn without it
        // too, or the cursor and the glyphs would drift apart.
        data.markupEnabled = false;
        drawText(batch, font, x + bgLeftWidth, y + textY + yOffset);
        data.markupEnabled = markupEnabled;
    }
    if (!disabled && cursorOn && style->cursor) drawCursor(*style->cursor, batch, font, x + bgLeftWidth, y + textY);
}

// The input listener.

void TextField::TextFieldClickListener::restartBlink() {
    field.cursorOn = field.focused;
    field.blink().cancel();
    if (field.focused) doz::utils::Timer::schedule(field.blink(), field.blinkTime, field.blinkTime);
}

void TextField::TextFieldClickListener::clicked(InputEvent&, float x, float) {
    // The taps go round in fours: the second selects a word, the third the whole text, the fourth
    // clears the selection, and the fifth counts as a first again.
    const int32_t count = getTapCount() % 4;
    if (count == 0) field.clearSelection();
    if (count == 2) {
        const auto [left, right] = field.wordUnderCursor(x);
        field.setSelection(left, right);
    }
    if (count == 3) field.selectAll();
}

bool TextField::TextFieldClickListener::touchDown(InputEvent& event, float x, float y, int32_t pointer, int32_t button) {
    if (!ClickListener::touchDown(event, x, y, pointer, button)) return false;
    if (pointer == 0 && button != 0) return false;
    // A disabled field still takes the touch, but neither the cursor nor the focus changes.
    if (field.disabled) return true;
    setCursorPosition(x, y);
    // Anchors the selection at the touched place. Dragging then moves cursor alone, so the
    // selection grows from here in either direction, and touchUp drops it if the two still agree.
    field.selectionStart = field.cursor;
    if (Stage* stage = field.getStage()) stage->setKeyboardFocus(&field);
    field.keyboard->show(true);
    field.hasSelection = true;
    return true;
}

void TextField::TextFieldClickListener::touchDragged(InputEvent& event, float x, float y, int32_t pointer) {
    ClickListener::touchDragged(event, x, y, pointer);
    setCursorPosition(x, y);
}

void TextField::TextFieldClickListener::touchUp(InputEvent& event, float x, float y, int32_t pointer, int32_t button) {
    if (field.selectionStart == field.cursor) field.hasSelection = false;
    ClickListener::touchUp(event, x, y, pointer, button);
}

void TextField::TextFieldClickListener::setCursorPosition(float x, float) {
    field.cursor = field.letterUnderCursor(x);
    restartBlink();
}

void TextField::TextFieldClickListener::goHome(bool) { field.cursor = 0; }

void TextField::TextFieldClickListener::goEnd(bool) { field.cursor = static_cast<int32_t>(field.text.size()); }

void TextField::TextFieldClickListener::scheduleKeyRepeatTask(int32_t keycode) {
    KeyRepeatTask& task = field.keyRepeat();
    // Each repeat comes back here through keyDown. Leaving a running task alone keeps the short
    // interval going, where scheduling it again would start with the long first delay each time.
    // Another key takes the task over, so one key repeats at a time.
    if (task.isScheduled() && task.keycode == keycode) return;
    task.keycode = keycode;
    task.cancel();
    doz::utils::Timer::schedule(task, keyRepeatInitialTime, keyRepeatTime);
}

bool TextField::TextFieldClickListener::checkFocusTraversal(char16_t c) {
    // On phones the enter key of the onscreen keyboard moves on like tab does.
    return field.focusTraversal &&
           (c == TAB || ((c == CARRIAGE_RETURN || c == NEWLINE) && (utils::UIUtils::isAndroid() || utils::UIUtils::isIos())));
}

bool TextField::TextFieldClickListener::keyDown(InputEvent&, int32_t keycode) { return keyDown(keycode); }

bool TextField::TextFieldClickListener::keyDown(int32_t keycode) {
    if (field.disabled) return false;
    restartBlink();
    if (!field.hasKeyboardFocusNow()) return false;

    bool repeat = false;
    const bool ctrl = utils::UIUtils::ctrl();
    // With a masked text ctrl moves by single characters, as jumping would give away where its
    // words end.
    const bool jump = ctrl && !field.passwordMode;
    // Without ctrl an unknown key still counts as handled, so a focused field keeps plain key
    // presses from going further; with ctrl, unknown ones are passed on.
    bool handled = true;

    if (ctrl) {
        switch (keycode) {
            case Keys::V:
                field.paste(field.clipboard->getContents(), true);
                repeat = true;
                break;
            case Keys::C:
            case Keys::INSERT: field.copy(); return true;
            case Keys::X: field.cut(true); return true;
            case Keys::A: field.selectAll(); return true;
            case Keys::Z: {
                // A password's earlier text is never kept, so there is nothing to restore.
                if (field.passwordMode) return true;
                // Undo swaps the text with the stored one, so doing it twice brings back the text
                // it started from.
                const std::u16string oldText = field.text;
                field.setText(doz::utils::utf16ToUtf8(field.undoText));
                field.undoText = oldText;
                field.updateDisplayText();
                return true;
            }
            default: handled = false;
        }
    }

    if (utils::UIUtils::shift()) {
        switch (keycode) {
            case Keys::INSERT: field.paste(field.clipboard->getContents(), true); break;
            case Keys::FORWARD_DEL: field.cut(true); break;
            default: break;
        }
        // Read after the paste or cut above, which may have moved the cursor. A new selection is
        // anchored here, while an existing one keeps its anchor and just its cursor end moves.
        const int32_t start = field.cursor;
        bool moved = true;
        switch (keycode) {
            case Keys::LEFT:
                field.moveCursor(false, jump);
                repeat = true;
                break;
            case Keys::RIGHT:
                field.moveCursor(true, jump);
                repeat = true;
                break;
            case Keys::HOME: goHome(jump); break;
            case Keys::END: goEnd(jump); break;
            default: moved = false;
        }
        if (moved) {
            handled = true;
            if (!field.hasSelection) {
                field.selectionStart = start;
                field.hasSelection = true;
            }
        }
    } else {
        switch (keycode) {
            case Keys::LEFT:
                field.moveCursor(false, jump);
                field.clearSelection();
                repeat = true;
                handled = true;
                break;
            case Keys::RIGHT:
                field.moveCursor(true, jump);
                field.clearSelection();
                repeat = true;
                handled = true;
                break;
            case Keys::HOME:
                goHome(jump);
                field.clearSelection();
                handled = true;
                break;
            case Keys::END:
                goEnd(jump);
                field.clearSelection();
                handled = true;
                break;
            default: break;
        }
    }
    // Moving at either end of the text can leave the cursor at -1 or one past the length; the
    // edits that follow index the text with it.
    field.cursor = math::MathUtils::clamp(field.cursor, 0, static_cast<int32_t>(field.text.size()));
    if (repeat) scheduleKeyRepeatTask(keycode);
    return handled;
}

bool TextField::TextFieldClickListener::keyUp(InputEvent&, int32_t) {
    if (field.disabled) return false;
    // Stops the repeat whichever key was released.
    field.keyRepeat().cancel();
    return true;
}

bool TextField::TextFieldClickListener::keyTyped(InputEvent&, char16_t character) {
    if (field.disabled) return false;
    switch (character) {
        case BACKSPACE:
        case TAB:
        case NEWLINE:
        case CARRIAGE_RETURN: break;
        default:
            if (character < 32) return false;
    }
    if (!field.hasKeyboardFocusNow()) return false;
    // With the command key held the character belongs to a shortcut, so it is taken without being
    // typed.
    if (utils::UIUtils::isMac() && Doz::input->isKeyPressed(Keys::SYM)) return true;

    if (checkFocusTraversal(character)) {
        field.next(utils::UIUtils::shift());
    } else {
        const bool enter = character == CARRIAGE_RETURN || character == NEWLINE;
        const bool del = character == DELETE;
        const bool backspace = character == BACKSPACE;
        // Can be true for backspace and delete as well, when the font is not asked, which is why
        // the insertion below also tests that nothing is being removed.
        const bool add = enter ? field.writeEnters
                               : (!field.onlyFontChars || field.font().getData().hasGlyph(character));
        const bool remove = backspace || del;
        if (add || remove) {
            const std::u16string oldText = field.text;
            const int32_t oldCursor = field.cursor;
            std::u16string& text = field.text;
            if (remove) {
                if (field.hasSelection) {
                    field.cursor = field.deleteSelection(false);
                } else {
                    if (backspace && field.cursor > 0) {
                        text.erase(static_cast<size_t>(field.cursor - 1), 1);
                        field.cursor--;
                        // Drops the scroll position; the next calculateOffsets scrolls from the
                        // start just as far as the cursor needs.
                        field.renderOffset = 0;
                    }
                    if (del && field.cursor < static_cast<int32_t>(text.size())) {
                        text.erase(static_cast<size_t>(field.cursor), 1);
                    }
                }
            }
            if (add && !remove) {
                // The filter and the length are asked before the selection is deleted, so a
                // refused character leaves both text and selection as they were.
                if (!enter && field.filter && !field.filter->acceptChar(field, character)) return true;
                const int32_t selected = field.hasSelection ? std::abs(field.cursor - field.selectionStart) : 0;
                if (!field.withinMaxLength(static_cast<int32_t>(text.size()) - selected)) return true;
                if (field.hasSelection) field.cursor = field.deleteSelection(false);
                // Either kind of enter is stored as the same line break.
                text.insert(static_cast<size_t>(field.cursor), 1, enter ? NEWLINE : character);
                field.cursor++;
            }
            const std::u16string newText = text;
            // The text has been edited in place by now; a refusal puts oldText back, and the
            // cursor has to follow it.
            if (field.changeText(oldText, newText)) {
                const int64_t now = doz::utils::TimeUtils::millis();
                // A burst of typing is one undo step; a password's earlier text is never kept.
                if (now - 750 > field.lastChangeTime && !field.passwordMode) field.undoText = oldText;
                field.lastChangeTime = now;
                field.updateDisplayText();
            } else {
                field.cursor = oldCursor;
            }
        }
    }
    // Also told about keys that changed nothing, such as a tab that moved the focus, but not about
    // characters the filter or the length refused above.
    if (field.listener) field.listener->keyTyped(field, character);
    return true;
}

}  // namespace doz::scenes::scene2d::ui
