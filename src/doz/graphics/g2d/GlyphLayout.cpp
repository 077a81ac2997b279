/*
 * Lays out a range of UTF-16 text as glyph runs, one for each line that has glyphs. setText() cuts
 * the text at newlines and colour tags, joins the pieces of a line into one run, and wraps or
 * truncates that run once the line is complete. Widths are measured last and alignment then uses
 * them. Throughout, colors holds pairs of glyph index and colour counted over the whole layout, so
 * code that drops glyphs must correct glyphCount and those indexes together. Runs come from a pool
 * and go back to it.
 */
#include "doz/graphics/g2d/GlyphLayout.h"

#include <algorithm>
#include <cmath>

#include "doz/graphics/Color.h"
#include "doz/graphics/Colors.h"
#include "doz/graphics/g2d/BitmapFont.h"
#include "doz/graphics/g2d/BitmapFontData.h"
#include "doz/utils/Align.h"
#include "doz/utils/JavaNumbers.h"
#include "doz/utils/Unicode.h"
#include "doz/utils/detail/Throw.h"

namespace doz::graphics::g2d {

namespace {

// Gives the extent from the pen position to the glyph's right edge, not the step to the next
// glyph. With width 10, xoffset 2, scale 1.5 and padRight 1 it is 12 * 1.5 - 1 = 17.
float glyphWidth(const Glyph& glyph, const BitmapFontData& fontData) {
    const int32_t width = glyph.fixedWidth ? glyph.xadvance : utils::wrapAdd(glyph.width, glyph.xoffset);
    return static_cast<float>(width) * fontData.scaleX - fontData.padRight;
}

// Cancels the first glyph's own offset so that its visible part starts at the line's left edge.
// With xoffset 2, scale 1.5 and padLeft 1 the result is -3 - 1 = -4. A fixed-width glyph keeps its
// offset, and only the padding is taken off.
float lineOffset(const Glyph& first, const BitmapFontData& fontData) {
    return (first.fixedWidth ? 0.0f : static_cast<float>(utils::wrapNeg(first.xoffset)) * fontData.scaleX) -
           fontData.padLeft;
}

// Swaps the final step for the glyph's own extent, so spacing after the last glyph does not count
// towards the line width. The run must hold at least one glyph.
void setLastGlyphXAdvance(const BitmapFontData& fontData, GlyphRun& run) {
    const Glyph& last = *run.glyphs.peek();
    if (!last.fixedWidth) run.xAdvances.items[static_cast<size_t>(run.xAdvances.size - 1)] = glyphWidth(last, fontData);
}

}  // namespace

// Keeps the rule that a run has one more advance than glyphs: advances [-1, 8, 9] for two glyphs
// joined with [7, 6] for one give [-1, 8, 7, 6] for three.
void GlyphRun::appendRun(const GlyphRun& run) {
    glyphs.addAll(run.glyphs);
    // The appended run's first advance already steps from this run's last glyph.
    if (xAdvances.notEmpty()) xAdvances.size--;
    xAdvances.addAll(run.xAdvances);
}

// Position and width keep their old values; setText() assigns x and y to a run it obtains, and
// calculateWidths() sets the width.
void GlyphRun::reset() {
    glyphs.clear();
    xAdvances.clear();
}

std::string GlyphRun::toString() const {
    std::u16string chars;
    for (int32_t i = 0; i < glyphs.size; i++) chars.push_back(static_cast<char16_t>(glyphs.items[static_cast<size_t>(i)]->id));
    return utils::utf16ToUtf8(chars) + ", " + utils::floatToString(x) + ", " + utils::floatToString(y) + ", " +
           utils::floatToString(width);
}

GlyphLayout::GlyphLayout() : runs(1), colors(2) {}

GlyphLayout::GlyphLayout(BitmapFont& font, std::u16string_view str) : GlyphLayout() { setText(font, str); }

GlyphLayout::GlyphLayout(BitmapFont& font, std::string_view utf8) : GlyphLayout() { setText(font, utf8); }

GlyphLayout::GlyphLayout(BitmapFont& font, std::u16string_view str, const Color& color, float targetWidth,
                         int32_t halign, bool wrap)
    : GlyphLayout() {
    setText(font, str, color, targetWidth, halign, wrap);
}

GlyphLayout::GlyphLayout(BitmapFont& font, std::u16string_view str, int32_t start, int32_t end, const Color& color,
                         float targetWidth, int32_t halign, bool wrap, std::optional<std::u16string_view> truncate)
    : GlyphLayout() {
    setText(font, str, start, end, color, targetWidth, halign, wrap, truncate);
}

GlyphLayout::~GlyphLayout() = default;

// ownedRuns owns each run for the layout's lifetime, while freeRuns and runs hold plain pointers
// into it. A recycled run arrives empty but with stale x, y and width.
GlyphRun* GlyphLayout::obtainRun() {
    if (!freeRuns.empty()) {
        GlyphRun* run = freeRuns.back();
        freeRuns.pop_back();
        return run;
    }
    ownedRuns.push_back(std::make_unique<GlyphRun>());
    return ownedRuns.back().get();
}

// The run may be handed out again at once, so the caller must also take it out of runs if it is
// listed there.
void GlyphLayout::freeRun(GlyphRun* run) {
    run->reset();
    freeRuns.push_back(run);
}

void GlyphLayout::reset() {
    for (int32_t i = 0; i < runs.size; i++) freeRun(runs.items[static_cast<size_t>(i)]);
    runs.clear();
    colors.clear();
    glyphCount = 0;
    width = 0;
    height = 0;
}

void GlyphLayout::setText(BitmapFont& font, std::u16string_view str) {
    // A target width of 0 has no effect here, since wrapping and truncation are off and left
    // alignment returns early.
    setText(font, str, 0, static_cast<int32_t>(str.size()), font.getColor(), 0, utils::Align::left, false, std::nullopt);
}

// The converted string is a temporary that lives until this call returns, which covers the view
// passed on.
void GlyphLayout::setText(BitmapFont& font, std::string_view utf8) { setText(font, utils::utf8ToUtf16(utf8)); }

void GlyphLayout::setText(BitmapFont& font, std::u16string_view str, const Color& color, float targetWidth,
                          int32_t halign, bool wrap) {
    setText(font, str, 0, static_cast<int32_t>(str.size()), color, targetWidth, halign, wrap, std::nullopt);
}

void GlyphLayout::setText(BitmapFont& font, std::string_view utf8, const Color& color, float targetWidth,
                          int32_t halign, bool wrap) {
    setText(font, utils::utf8ToUtf16(utf8), color, targetWidth, halign, wrap);
}

void GlyphLayout::setText(BitmapFont& font, std::u16string_view str, int32_t start, int32_t end, const Color& color,
                          float targetWidth, int32_t halign, bool wrap,
                          std::optional<std::u16string_view> truncateSuffix) {
    // Checked before reset(), so a bad range throws and leaves the previous layout as it was. The
    // sign tests come first, which makes the cast of end to an unsigned type valid.
    if (start < 0 || end < start || static_cast<size_t>(end) > str.size()) {
        utils::throwIllegalArgumentException("Text range out of bounds: " + std::to_string(start) + ".." +
                                             std::to_string(end) + " of " + std::to_string(str.size()));
    }
    reset();
    const BitmapFontData& fontData = font.getData();
    // Empty text still has the height of one line, but no runs and no colour entries.
    if (start == end) {
        height = fontData.capHeight;
        return;
    }
    // A line never wraps after every character.
    if (wrap) targetWidth = std::max(targetWidth, fontData.spaceXadvance * 3);
    const bool wrapOrTruncate = wrap || truncateSuffix.has_value();

    // currentColor is the colour last recorded in colors; nextColor is what the latest tag asks
    // for. They differ only until the piece before that tag has been laid out.
    int32_t currentColor = color.toIntBits();
    int32_t nextColor = currentColor;
    colors.add(0, currentColor);
    const bool markupEnabled = fontData.markupEnabled;
    if (markupEnabled) colorStack.push_back(currentColor);

    bool isLastRun = false;
    float y = 0;
    const float down = fontData.down;
    const Glyph* lastGlyph = nullptr;
    GlyphRun* lineRun = nullptr;
    // runStart marks the first character not yet laid out, while start is the scan position and
    // moves ahead of it.
    int32_t runStart = start;
    bool layoutEnded = false;
    while (!layoutEnded) {
        int32_t runEnd = 0;
        bool newline = false;
        if (start == end) {
            if (runStart == end) break;  // nothing left to lay out
            runEnd = end;
            isLastRun = true;
        } else {
            const char16_t ch = str[static_cast<size_t>(start++)];
            if (ch == u'\n') {
                runEnd = start - 1;
                newline = true;
            } else if (ch == u'[' && markupEnabled) {
                const int32_t length = parseColorMarkup(str, start, end);
                if (length >= 0) {
                    // The piece ends before the "[", and the scan resumes after the "]". For
                    // "[RED]x" start is 1 and length 3, so runEnd is 0 and start becomes 5, the
                    // index of "x".
                    runEnd = start - 1;
                    start += length + 1;
                    // A tag that ends the text colours nothing, so its colour is not taken up; the
                    // flag makes sure the line is still finished.
                    if (start == end) isLastRun = true;
                    else nextColor = colorStack.back();
                } else {
                    // With -1 the bracket is ordinary text and remains in the current piece. With
                    // -2 the second bracket is stepped over, so it is not read as the start of
                    // another tag.
                    if (length == -2) start++;  // "[[" draws one "["
                    continue;
                }
            } else {
                continue;
            }
        }

        // The run from runStart to runEnd has ended.
        [&] {
            // A return in this lambda leaves only the handling of the current piece; the newline
            // step and the move of runStart after it still happen.
            GlyphRun* run = obtainRun();
            run->x = 0;
            run->y = y;
            fontData.getGlyphs(*run, str, runStart, runEnd, lastGlyph);
            glyphCount += run->glyphs.size;

            // Runs after glyphCount has grown, so the recorded index is that of the next glyph. In
            // "ab[RED]c" the count is 2 here and the pair (2, red) is added. In "[RED]c" the count
            // is 0, so the base pair is overwritten instead.
            if (nextColor != currentColor) {
                if (colors.get(colors.size - 2) == glyphCount) {
                    // Consecutive tags, a tag after an empty run, or at the start.
                    colors.set(colors.size - 1, nextColor);
                } else {
                    colors.add(glyphCount, nextColor);
                }
                currentColor = nextColor;
            }

            // An empty piece does not always end the work: in "ab[RED]\n" the line already has a
            // run, which must still get its final advance and its wrapping.
            if (run->glyphs.size == 0) {
                freeRun(run);
                if (lineRun == nullptr) return;
            } else if (lineRun == nullptr) {
                lineRun = run;
                runs.add(lineRun);
            } else {
                lineRun->appendRun(*run);
                freeRun(run);
            }

            // Only a finished line gets the tight last advance. Otherwise the last glyph is handed
            // to the next getGlyphs() call, so the step across a colour tag can be worked out.
            if (newline || isLastRun) {
                setLastGlyphXAdvance(fontData, *lineRun);
                lastGlyph = nullptr;
            } else {
                lastGlyph = lineRun->glyphs.peek();
            }

            if (!wrapOrTruncate || lineRun->glyphs.size == 0) return;
            // Fitting waits until the line is complete, because a wrap point may lie in a piece
            // joined from before a colour tag.
            if (!newline && !isLastRun) return;

            // The first advance is the first glyph's offset; the first glyph always fits.
            float runWidth = lineRun->xAdvances.first() + lineRun->xAdvances.get(1);
            // At index i, runWidth is the pen position of glyph i - 1. With advances [0, 10, 10,
            // 10], glyph widths of 9 and a target of 25, glyph 1 ends at 19 and fits; glyph 2
            // would end at 29, so the line breaks with i at 3. The epsilon absorbs float rounding
            // on an exact fit.
            for (int32_t i = 2; i < lineRun->xAdvances.size; i++) {
                const Glyph& glyph = *lineRun->glyphs.get(i - 1);
                if (runWidth + glyphWidth(glyph, fontData) - epsilon <= targetWidth) {
                    runWidth += lineRun->xAdvances.get(i);
                    continue;
                }
                // Tested before wrapping, so a suffix takes precedence when both are requested.
                // Text after this line is not laid out at all.
                if (truncateSuffix) {
                    this->truncate(fontData, *lineRun, targetWidth, *truncateSuffix);
                    layoutEnded = true;
                    return;
                }
                int32_t wrapIndex = fontData.getWrapIndex(lineRun->glyphs, i);
                // At least one glyph per line, and at least the glyph that did not fit moves.
                if ((wrapIndex == 0 && lineRun->x == 0) || wrapIndex >= lineRun->glyphs.size) wrapIndex = i - 1;
                lineRun = this->wrap(fontData, lineRun, wrapIndex);
                if (lineRun == nullptr) return;  // only whitespace was left
                runs.add(lineRun);
                y += down;
                lineRun->x = 0;
                lineRun->y = y;
                runWidth = lineRun->xAdvances.first() + lineRun->xAdvances.get(1);
                // The loop increment makes this 2, so measuring starts over on the new line, which
                // may itself need more breaks.
                i = 1;
            }
        }();
        if (layoutEnded) break;

        if (newline) {
            lineRun = nullptr;
            lastGlyph = nullptr;
            if (runEnd == runStart) y += down * fontData.blankLineScale;  // a blank line
            else y += down;
        }
        runStart = start;
    }

    // y is the baseline offset of the last line reached, and abs() accepts either sign of down.
    // Three lines with down -20 and a cap height of 14 give 40 + 14 = 54.
    height = fontData.capHeight + std::abs(y);
    // Must come before alignRuns(), which reads each run's width.
    calculateWidths(fontData);
    alignRuns(targetWidth, halign);
    colorStack.clear();
}

// start is the index just after the "[". A result of 0 or more is the number of characters before
// the "]", -1 means this is no valid tag, and -2 means an escaped bracket. The stack changes only
// when a tag is accepted.
int32_t GlyphLayout::parseColorMarkup(std::u16string_view str, int32_t start, int32_t end) {
    if (start == end) return -1;  // the text ends with "["
    switch (str[static_cast<size_t>(start)]) {
        case u'#': {
            // RRGGBBAA, AA optional (opaque).
            uint32_t color = 0;
            for (int32_t i = start + 1; i < end; i++) {
                const char16_t ch = str[static_cast<size_t>(i)];
                if (ch == u']') {
                    if (i < start + 2 || i > start + 9) break;  // 1 to 8 digits
                    // i - start is one more than the digit count. For "#FF8000" it is 7, so the
                    // value moves up by 8 bits and gets an opaque alpha: FF8000FF.
                    if (i - start < 8) color = (color << ((9 - (i - start)) << 2)) | 0xFFu;
                    // Reverses the byte order, from red in the top byte to alpha in the top byte:
                    // FF8000FF becomes FF0080FF.
                    const uint32_t abgr = ((color & 0xFFu) << 24) | ((color & 0xFF00u) << 8) | ((color >> 8) & 0xFF00u) |
                                          (color >> 24);
                    colorStack.push_back(static_cast<int32_t>(abgr));
                    return i - start;
                }
                uint32_t digit;
                if (ch >= u'0' && ch <= u'9') digit = ch - u'0';
                else if (ch >= u'A' && ch <= u'F') digit = ch - u'A' + 10;
                else if (ch >= u'a' && ch <= u'f') digit = ch - u'a' + 10;
                else break;
                color = (color << 4) + digit;
            }
            return -1;
        }
        case u'[':
            return -2;
        case u']':
            // The base colour is never popped.
            if (colorStack.size() > 1) colorStack.pop_back();
            return 0;
        default:
            break;
    }
    // The name ends at the first "]". A name that Colors does not know gives -1, so the whole tag
    // is drawn as text.
    for (int32_t i = start + 1; i < end; i++) {
        if (str[static_cast<size_t>(i)] != u']') continue;
        const std::optional<Color> named =
            Colors::get(utils::utf16ToUtf8(str.substr(static_cast<size_t>(start), static_cast<size_t>(i - start))));
        if (!named) return -1;
        colorStack.push_back(named->toIntBits());
        return i - start;
    }
    return -1;  // no closing "]"
}

// Splits the run at wrapIndex and returns the second line, or null when only whitespace follows.
// first must be the last entry of runs and hold the last glyphs counted, because the colour
// arithmetic and the pop() both depend on it. The caller adds the returned run to runs and sets
// its position.
GlyphRun* GlyphLayout::wrap(const BitmapFontData& fontData, GlyphRun* first, int32_t wrapIndex) {
    const int32_t count = first->glyphs.size;
    // Reads the glyphs of first by index, so it is valid only until they are moved below.
    const auto whitespaceAt = [&](int32_t i) {
        return BitmapFontData::isWhitespace(static_cast<char16_t>(first->glyphs.get(i)->id));
    };
    // The first line loses its trailing whitespace, the second its leading whitespace.
    int32_t firstEnd = wrapIndex;
    while (firstEnd > 0 && whitespaceAt(firstEnd - 1)) firstEnd--;
    int32_t secondStart = wrapIndex;
    while (secondStart < count && whitespaceAt(secondStart)) secondStart++;

    GlyphRun* second = nullptr;
    if (secondStart < count) {
        // The second line keeps the arrays; the first line's glyphs move into a new run's.
        second = obtainRun();
        // For "ab  cd" split at 4, firstEnd is 2 and secondStart is 4. The new run receives "ab",
        // first is cut down to "cd", and the swap puts each part in its proper run.
        second->glyphs.addAll(first->glyphs, 0, firstEnd);
        if (secondStart > 0) first->glyphs.removeRange(0, secondStart - 1);
        std::swap(first->glyphs, second->glyphs);
        second->xAdvances.addAll(first->xAdvances, 0, firstEnd + 1);
        // Slot 0 stays to be overwritten with the new offset. In the same example seven advances
        // shrink to slots 0, 5 and 6, which is again one more than the two glyphs left.
        first->xAdvances.removeRange(1, secondStart);
        // The glyphs have changed hands already: the second line starts with second's first glyph.
        first->xAdvances.items[0] = lineOffset(*second->glyphs.first(), fontData);
        std::swap(first->xAdvances, second->xAdvances);

        const int32_t secondCount = second->glyphs.size;
        const int32_t dropped = count - first->glyphs.size - secondCount;
        glyphCount -= dropped;
        if (fontData.markupEnabled && dropped > 0) {
            // Colour changes on the second line move down with its glyphs; the base pair stays.
            // A change inside the dropped blanks holds from the second line's first glyph on.
            const int32_t secondFirst = glyphCount - secondCount;
            int32_t i = colors.size - 2;
            for (; i >= 2; i -= 2) {
                const int32_t changeIndex = colors.get(i);
                if (changeIndex <= secondFirst) break;
                colors.set(i, std::max(changeIndex - dropped, secondFirst));
            }
            // The moved changes can now share an index with each other or with the last pair left
            // in place, so merging starts at that pair.
            keepLastColorOfEachIndex(std::max(i, 0));
        }
    } else {
        // Only whitespace follows: trim it from the first line.
        first->glyphs.truncate(firstEnd);
        first->xAdvances.truncate(firstEnd + 1);
        const int32_t dropped = secondStart - firstEnd;
        // With pairs at 0 and 3 and the count cut from 5 to 2, the pair at 3 is removed and its
        // colour added again at 2, ready for text on the next line.
        if (dropped > 0) {
            glyphCount -= dropped;
            if (fontData.markupEnabled && colors.get(colors.size - 2) > glyphCount) {
                // Colour changes hidden in the dropped whitespace collapse into the last one, in
                // force from the next glyph on; the changes before the cut stay.
                const int32_t lastColor = colors.peek();
                while (colors.get(colors.size - 2) > glyphCount) colors.size -= 2;
                if (colors.get(colors.size - 2) == glyphCount) colors.set(colors.size - 1, lastColor);
                else colors.add(glyphCount, lastColor);
            }
        }
    }

    if (firstEnd == 0) {
        // The first line is empty: drop it.
        freeRun(first);
        runs.pop();
    } else {
        setLastGlyphXAdvance(fontData, *first);
    }
    return second;
}

// Compacts the pairs in place, starting with the pair at from. Indexes must be in ascending order:
// (0, A), (2, B), (2, C) becomes (0, A), (2, C).
void GlyphLayout::keepLastColorOfEachIndex(int32_t from) {
    // Of several changes at one glyph only the last one shows; the cache applies one per glyph.
    int32_t kept = from;
    for (int32_t i = from + 2; i < colors.size; i += 2) {
        if (colors.get(i) != colors.get(kept)) kept += 2;
        colors.set(kept, colors.get(i));
        colors.set(kept + 1, colors.get(i + 1));
    }
    colors.size = std::min(colors.size, kept + 2);
}

// Cuts the run so that the suffix fits after it, then appends the suffix. Like wrap(), it relies
// on this run holding the last glyphs counted.
void GlyphLayout::truncate(const BitmapFontData& fontData, GlyphRun& run, float targetWidth,
                           std::u16string_view suffix) {
    const int32_t count = run.glyphs.size;

    GlyphRun* suffixRun = obtainRun();
    fontData.getGlyphs(*suffixRun, suffix, 0, static_cast<int32_t>(suffix.size()), nullptr);
    float suffixWidth = 0;
    if (suffixRun->xAdvances.size > 0) {
        setLastGlyphXAdvance(fontData, *suffixRun);
        // The first advance (the offset) is left out for tight bounds.
        for (int32_t i = 1; i < suffixRun->xAdvances.size; i++) suffixWidth += suffixRun->xAdvances.get(i);
    }
    targetWidth -= suffixWidth;

    int32_t kept = 0;
    float width = run.x;
    // Counts advances, not glyphs. With [0, 10, 10, 10, 10], a target of 40 and a suffix of 15,
    // the limit is 25 and three advances fit: the offset and two glyphs.
    while (kept < run.xAdvances.size) {
        width += run.xAdvances.get(kept);
        if (width > targetWidth) break;
        kept++;
    }

    // One kept advance is merely the offset, so at least two are needed to keep a glyph. The
    // suffix's own offset is skipped here, since it follows another glyph.
    if (kept > 1) {
        run.glyphs.truncate(kept - 1);
        run.xAdvances.truncate(kept);
        setLastGlyphXAdvance(fontData, run);
        if (suffixRun->xAdvances.size > 0) run.xAdvances.addAll(suffixRun->xAdvances, 1, suffixRun->xAdvances.size - 1);
    } else {
        // No glyph fits beside the suffix, so the suffix stands alone with its offset, even if it
        // is wider than the target.
        run.glyphs.clear();
        run.xAdvances.clear();
        run.xAdvances.addAll(suffixRun->xAdvances);
    }

    const int32_t dropped = count - run.glyphs.size;
    if (dropped > 0) {
        glyphCount -= dropped;
        // Changes at or beyond the cut are removed, which gives the suffix the colour of the last
        // kept glyph; the base pair stays.
        if (fontData.markupEnabled) {
            while (colors.size > 2 && colors.get(colors.size - 2) >= glyphCount) colors.size -= 2;
        }
    }
    run.glyphs.addAll(suffixRun->glyphs);
    // The suffix's glyphs, which are its characters unless some have no glyph.
    glyphCount += suffixRun->glyphs.size;
    freeRun(suffixRun);
}

// Measures each run from its x to its furthest right edge. Advances [0, 5, 4] with glyph widths 12
// and 4 leave the pen at 9, but the first glyph reaches 12, so the run is 12 wide.
void GlyphLayout::calculateWidths(const BitmapFontData& fontData) {
    float widest = 0;
    for (int32_t r = 0; r < runs.size; r++) {
        GlyphRun& run = *runs.items[static_cast<size_t>(r)];
        if (run.xAdvances.size == 0) {
            // Truncated to an empty suffix: nothing to measure.
            run.width = 0;
            continue;
        }
        const float* advances = run.xAdvances.items.data();
        float runWidth = run.x + advances[0];
        float max = 0;
        for (int32_t i = 0; i < run.glyphs.size;) {
            // A glyph can reach past the right edge of the glyphs after it.
            max = std::max(max, runWidth + glyphWidth(*run.glyphs.items[static_cast<size_t>(i)], fontData));
            i++;
            runWidth += advances[i];
        }
        run.width = std::max(runWidth, max) - run.x;
        widest = std::max(widest, run.x + run.width);
    }
    width = widest;
}

// Left wins if its bit is set, and anything that is neither left nor centre aligns right. For a
// target of 100 and a run of 60, x moves by 20 when centred and by 40 otherwise. A run wider than
// the target moves to a negative x.
void GlyphLayout::alignRuns(float targetWidth, int32_t halign) {
    if ((halign & utils::Align::left) != 0) return;
    const bool center = (halign & utils::Align::center) != 0;
    for (int32_t r = 0; r < runs.size; r++) {
        GlyphRun& run = *runs.items[static_cast<size_t>(r)];
        run.x += center ? 0.5f * (targetWidth - run.width) : targetWidth - run.width;
    }
}

std::string GlyphLayout::toString() const {
    if (runs.size == 0) return "";
    std::string text = utils::floatToString(width) + "x" + utils::floatToString(height) + "\n";
    for (int32_t i = 0; i < runs.size; i++) {
        text += runs.items[static_cast<size_t>(i)]->toString();
        text += "\n";
    }
    // Removes the newline after the last run; the early return above guarantees there is one.
    text.pop_back();
    return text;
}

}  // namespace doz::graphics::g2d
