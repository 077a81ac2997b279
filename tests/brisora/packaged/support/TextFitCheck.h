#pragma once

#include <string>
#include <vector>

namespace doz::scenes::scene2d {
class Stage;
}

namespace brisora::testsupport {

/// A text a person would see wrongly: wider than its label, taller than its box, shortened with
/// an ellipsis, partly off the screen, or with characters its font has no glyph for.
struct TextProblem {
    std::string kind;  // "overflows", "cut", "shortened", "off screen", "missing glyphs"
    std::string text;  // the label's text (for missing glyphs: the characters missing)
    std::string where; // the names of the label and its ancestors, outermost first
};

/// Looks at every label shown on `stage`: visible with all its ancestors and on the screen.
std::vector<TextProblem> findTextProblems(doz::scenes::scene2d::Stage& stage);

/// One line per problem, for a log or a test's message.
std::string describe(const std::vector<TextProblem>& problems);

}  // namespace brisora::testsupport
