#pragma once

#include <memory>

namespace doz::scenes::scene2d::ui {
class Label;
}

namespace brisora::ui::widgets::common::detail {

/// The least height, in the label's units, of the capitals of a name a person gave (a player's,
/// a phone's): as tall as the smallest of the game's own texts (a small medal's score), about 6.5
/// pixels where the desktop window draws a design unit 0.65 pixels.
inline constexpr float kMinNameCapHeight = 10;

/// Fits a one-line label showing a name a person gave into the label's width: the font scale, at
/// most `startScale`, at which the whole name fits, but never below the one at which the font's
/// capitals are kMinNameCapHeight tall; a name that still does not fit ends in "..." inside the
/// label. Call it once the label has its final width.
void fitPersonName(const std::shared_ptr<doz::scenes::scene2d::ui::Label>& label, float startScale = 1);

}  // namespace brisora::ui::widgets::common::detail
