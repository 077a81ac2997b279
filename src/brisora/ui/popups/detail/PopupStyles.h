#pragma once

#include <memory>

#include "doz/scenes/scene2d/ui/TextButton.h"

namespace doz::graphics::g2d {
class BitmapFont;
class TextureRegion;
}  // namespace doz::graphics::g2d

namespace brisora::ui::popups::detail {

/// A new style of the popups' text buttons: white text in the font (grey when disabled), text 4
/// up (3 when pressed), the region as a nine-patch with insets 35, 35, 35, 40 and its three
/// tints for over, down and disabled.
std::shared_ptr<doz::scenes::scene2d::ui::TextButton::TextButtonStyle> popupButtonStyle(
    const std::shared_ptr<doz::graphics::g2d::TextureRegion>& region,
    const std::shared_ptr<doz::graphics::g2d::BitmapFont>& font);

/// A new label style of the font in white.
std::shared_ptr<doz::scenes::scene2d::ui::Label::LabelStyle> whiteLabelStyle(
    const std::shared_ptr<doz::graphics::g2d::BitmapFont>& font);

}  // namespace brisora::ui::popups::detail
