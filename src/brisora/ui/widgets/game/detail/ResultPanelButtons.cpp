/*
 * Gives the end-of-game buttons one shared look: a new button and a restyled one get their style
 * from the same helper, which makes a fresh style object on each call, so restyling one button
 * leaves the others as they were.
 */
#include "brisora/ui/widgets/game/detail/ResultPanelButtons.h"

#include "brisora/ui/Utility.h"
#include "doz/graphics/Color.h"
#include "doz/graphics/g2d/NinePatch.h"
#include "doz/graphics/g2d/TextureRegion.h"
#include "doz/scenes/scene2d/ui/TextButton.h"
#include "doz/scenes/scene2d/utils/NinePatchDrawable.h"

namespace brisora::ui::widgets::game::detail {

namespace {

// Dereferences region, so it must not be null. One patch is the plain background and the three
// tinted states are derived from it, so a change of its borders reaches all four.
std::shared_ptr<doz::scenes::scene2d::ui::TextButton::TextButtonStyle> resultPanelButtonStyle(
    const std::shared_ptr<doz::graphics::g2d::TextureRegion>& region,
    const std::shared_ptr<doz::graphics::g2d::BitmapFont>& font) {
    auto style = std::make_shared<doz::scenes::scene2d::ui::TextButton::TextButtonStyle>();
    style->font = font;
    style->fontColor = doz::graphics::Color::WHITE;
    style->disabledFontColor = doz::graphics::Color::GRAY;
    Utility::setTextOffsetsY(style.get(), 4, 3);
    auto patch = std::make_shared<doz::scenes::scene2d::utils::NinePatchDrawable>(
        std::make_shared<doz::graphics::g2d::NinePatch>(*region, 35, 35, 35, 40));
    style->up = patch;
    style->over = patch->tint(Utility::TINT_COLOR_OVER);
    style->down = patch->tint(Utility::TINT_COLOR_DOWN);
    style->disabled = patch->tint(Utility::TINT_COLOR_DISABLED);
    return style;
}

}  // namespace

std::shared_ptr<doz::scenes::scene2d::ui::TextButton> createResultPanelButton(
    const std::shared_ptr<doz::graphics::g2d::TextureRegion>& region,
    const std::shared_ptr<doz::graphics::g2d::BitmapFont>& font) {
    return doz::scenes::scene2d::ui::TextButton::create("", resultPanelButtonStyle(region, font));
}

void restyleResultPanelButton(doz::scenes::scene2d::ui::TextButton& button,
                              const std::shared_ptr<doz::graphics::g2d::TextureRegion>& region) {
    // The font is the one thing carried over from the old style. The button must already hold a
    // TextButtonStyle, since any other kind fails the cast and leaves the new style with a null
    // font.
    auto current = std::dynamic_pointer_cast<doz::scenes::scene2d::ui::TextButton::TextButtonStyle>(button.getStyle());
    button.setStyle(resultPanelButtonStyle(region, current ? current->font : nullptr));
}

}  // namespace brisora::ui::widgets::game::detail
