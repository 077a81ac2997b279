/*
 * Builds fresh style objects for the popups' buttons and labels, so a caller may change one
 * without affecting another.
 */
#include "brisora/ui/popups/detail/PopupStyles.h"

#include "brisora/ui/Utility.h"
#include "doz/graphics/Color.h"
#include "doz/graphics/g2d/NinePatch.h"
#include "doz/graphics/g2d/TextureRegion.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/scenes/scene2d/utils/NinePatchDrawable.h"

namespace brisora::ui::popups::detail {

std::shared_ptr<doz::scenes::scene2d::ui::TextButton::TextButtonStyle> popupButtonStyle(
    const std::shared_ptr<doz::graphics::g2d::TextureRegion>& region,
    const std::shared_ptr<doz::graphics::g2d::BitmapFont>& font) {
    auto style = std::make_shared<doz::scenes::scene2d::ui::TextButton::TextButtonStyle>();
    style->font = font;
    style->fontColor = doz::graphics::Color::WHITE;
    style->disabledFontColor = doz::graphics::Color::GRAY;
    Utility::setTextOffsetsY(style.get(), 4, 3);
    // Without a region the four backgrounds stay unset and the style carries only the font, the
    // colours and the text offsets.
    if (region != nullptr) {
        auto up = std::make_shared<doz::scenes::scene2d::utils::NinePatchDrawable>(
            std::make_shared<doz::graphics::g2d::NinePatch>(*region, 35, 35, 35, 40));
        style->up = up;
        // The tinted states derive from the same patch, so all four backgrounds share its insets
        // and a state change moves no edge.
        style->over = up->tint(Utility::TINT_COLOR_OVER);
        style->down = up->tint(Utility::TINT_COLOR_DOWN);
        style->disabled = up->tint(Utility::TINT_COLOR_DISABLED);
    }
    return style;
}

std::shared_ptr<doz::scenes::scene2d::ui::Label::LabelStyle> whiteLabelStyle(
    const std::shared_ptr<doz::graphics::g2d::BitmapFont>& font) {
    return std::make_shared<doz::scenes::scene2d::ui::Label::LabelStyle>(font, doz::graphics::Color::WHITE);
}

}  // namespace brisora::ui::popups::detail
