#include "brisora/ui/widgets/common/detail/PersonName.h"

#include <algorithm>

#include "doz/graphics/g2d/BitmapFont.h"
#include "doz/scenes/scene2d/ui/Label.h"

namespace brisora::ui::widgets::common::detail {

using doz::scenes::scene2d::ui::Label;

void fitPersonName(const std::shared_ptr<Label>& label, float startScale) {
    if (label == nullptr) return;
    label->setEllipsis(true);
    const auto& font = label->getStyle()->font;
    const float capHeight = font != nullptr ? font->getCapHeight() : 0;
    const float smallest = capHeight > 0 ? std::min(startScale, kMinNameCapHeight / capHeight) : startScale;
    auto probe = Label::create(label->getTextUtf8(), label->getStyle());
    probe->setFontScale(startScale);
    const float width = probe->getPrefWidth();
    float scale = startScale;
    if (width > label->getWidth() && width > 0) scale = std::max(smallest, startScale * label->getWidth() / width);
    // Set even when close to the scale it has: a name a little wider than its label would lose its
    // end to the ellipsis.
    if (label->getFontScaleX() != scale || label->getFontScaleY() != scale) label->setFontScale(scale);
}

}  // namespace brisora::ui::widgets::common::detail
