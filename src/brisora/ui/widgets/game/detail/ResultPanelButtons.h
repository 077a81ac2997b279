#pragma once

#include <memory>

namespace doz::graphics::g2d {
class BitmapFont;
class TextureRegion;
}  // namespace doz::graphics::g2d
namespace doz::scenes::scene2d::ui {
class TextButton;
}

namespace brisora::ui::widgets::game::detail {

/// The end-of-game panels' button style: white text in `font` (grey when disabled), 4 up (3
/// pressed), on a nine-patch of the region with borders 35, 35, 35, 40 and its three tints.
std::shared_ptr<doz::scenes::scene2d::ui::TextButton> createResultPanelButton(
    const std::shared_ptr<doz::graphics::g2d::TextureRegion>& region,
    const std::shared_ptr<doz::graphics::g2d::BitmapFont>& font);
/// Gives the button the same style made with another region.
void restyleResultPanelButton(doz::scenes::scene2d::ui::TextButton& button,
                              const std::shared_ptr<doz::graphics::g2d::TextureRegion>& region);

}  // namespace brisora::ui::widgets::game::detail
