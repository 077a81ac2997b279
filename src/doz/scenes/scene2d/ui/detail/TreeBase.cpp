/*
 * Checks and installs a tree's style, measures its expand icons and paints its background. A style
 * has to be set before the measuring or painting runs, because both dereference it without a
 * check. The untyped setter only unwraps its value and then goes through the typed one, so both
 * apply the same checks.
 */
#include "doz/scenes/scene2d/ui/detail/TreeBase.h"

#include <algorithm>

#include "doz/graphics/g2d/Batch.h"
#include "doz/scenes/scene2d/ui/detail/WidgetSupport.h"
#include "doz/scenes/scene2d/utils/Drawable.h"
#include "doz/utils/detail/Throw.h"

namespace doz::scenes::scene2d::ui::detail {

using doz::utils::throwIllegalArgumentException;

void TreeBase::setStyle(std::shared_ptr<TreeStyle> style) {
    if (style == nullptr) throwIllegalArgumentException("style cannot be null.");
    if (style->plus == nullptr) throwIllegalArgumentException("Missing TreeStyle plus.");
    if (style->minus == nullptr) throwIllegalArgumentException("Missing TreeStyle minus.");
    this->style = std::move(style);
    // 0 means "not chosen yet". With icons 12 and 16 wide the indent becomes 16, and later styles
    // leave it alone. This follows the assignment because plusMinusWidth() reads the member.
    if (indentSpacing == 0) indentSpacing = plusMinusWidth();
}

void TreeBase::setStyleAny(const std::any& style) {
    setStyle(styleFromAny<TreeStyle>(style, "style must be a TreeStyle."));
}

float TreeBase::plusMinusWidth() const {
    float width = std::max(style->plus->getMinWidth(), style->minus->getMinWidth());
    if (style->plusOver) width = std::max(width, style->plusOver->getMinWidth());
    if (style->minusOver) width = std::max(width, style->minusOver->getMinWidth());
    return width;
}

void TreeBase::drawBackground(graphics::g2d::Batch& batch, float parentAlpha) {
    if (!style->background) return;
    const graphics::Color& color = getColor();
    batch.setColor(color.r, color.g, color.b, color.a * parentAlpha);
    style->background->draw(batch, getX(), getY(), getWidth(), getHeight());
}

}  // namespace doz::scenes::scene2d::ui::detail
