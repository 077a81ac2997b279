#pragma once

#include <string>
#include <vector>

namespace doz::scenes::scene2d {
class Actor;
class Stage;
namespace ui {
class Image;
class Label;
}  // namespace ui
}  // namespace doz::scenes::scene2d

namespace brisora::testsupport {

/// A text a person would see wrongly: wider than its label, taller than its box, shortened with
/// an ellipsis, partly off the screen, with characters its font has no glyph for, with a word
/// broken across two lines, hidden under a picture drawn over it, written over a picture's motif
/// or across its edge, or over another text.
struct TextProblem {
    // "overflows", "cut", "shortened", "off screen", "missing glyphs", "word broken", "covered",
    // "over picture", "overlaps"
    std::string kind;
    std::string text;   // the label's text (for missing glyphs: the characters missing; for a broken word: the word)
    std::string where;  // the names of the label and its ancestors, outermost first
    std::string other;  // what the text runs into: the picture's or the other label's path (and text); else empty
};

/// An upright rectangle in stage units.
struct StageBox {
    float left = 0, bottom = 0, right = 0, top = 0;

    bool empty() const { return right <= left || top <= bottom; }
    float width() const { return right - left; }
    float height() const { return top - bottom; }
    StageBox inset(float by) const { return {left + by, bottom + by, right - by, top - by}; }
    StageBox intersection(const StageBox& other) const;
    StageBox unite(const StageBox& other) const;
    bool contains(float x, float y) const { return x >= left && x <= right && y >= bottom && y <= top; }
    bool containsBox(const StageBox& other, float slack) const {
        return other.left >= left - slack && other.right <= right + slack && other.bottom >= bottom - slack && other.top <= top + slack;
    }
};

/// The actor's own rectangle on the stage.
StageBox stageBoxOf(const doz::scenes::scene2d::Actor& actor);
/// The label's glyphs as last drawn (the stage must have been drawn since its last layout), each
/// as its stage rectangle.
std::vector<StageBox> drawnGlyphs(doz::scenes::scene2d::ui::Label& label);
/// The rectangle round all of them; empty when the label drew nothing.
StageBox drawnTextBox(doz::scenes::scene2d::ui::Label& label);
/// The characters of the label's glyphs as laid out, line after line: what a person reads, an
/// ellipsis included. The font's substitute for characters it has no glyph for is 0.
std::u16string drawnCharacters(doz::scenes::scene2d::ui::Label& label);

/// The part of the image's picture drawn at least `minAlpha` opaque (through its tint and its
/// parents' alpha), read from the picture's file: the rectangle round it on the stage; empty when
/// the image is not on a stage or draws nothing that opaque.
StageBox drawnPictureBox(doz::scenes::scene2d::ui::Image& image, float minAlpha = 0.5f);

/// Looks at every label shown on `stage`: visible with all its ancestors and on the screen. The
/// stage must have been drawn since its last layout (the drawn glyphs are measured), and what is
/// drawn under and over each text is read from the pictures' files.
std::vector<TextProblem> findTextProblems(doz::scenes::scene2d::Stage& stage);

/// One line per problem, for a log or a test's message.
std::string describe(const std::vector<TextProblem>& problems);

}  // namespace brisora::testsupport
