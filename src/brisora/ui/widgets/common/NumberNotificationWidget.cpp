/*
 * Draws a number over a star or circle picture and hides itself when the number is 0, unless that
 * is switched off. Value and hide flag both feed updateVisibility(), which alone decides whether
 * the badge is seen. The kind chosen at construction sets the picture, the font and the way
 * layout() fits the number.
 */
#include "brisora/ui/widgets/common/NumberNotificationWidget.h"

#include <cmath>
#include <string>

#include "brisora/global/Assets.h"
#include "brisora/ui/Utility.h"
#include "doz/graphics/Color.h"
#include "doz/scenes/scene2d/Touchable.h"
#include "doz/scenes/scene2d/ui/Image.h"
#include "doz/scenes/scene2d/ui/Label.h"
#include "doz/utils/Align.h"
#include "nubo/core/logger/Log.h"

namespace brisora::ui::widgets::common {

NumberNotificationWidget::NumberNotificationWidget(Type type) : type(type) {
    using doz::scenes::scene2d::ui::Label;
    const bool star = type == Type::STAR;
    image = doz::scenes::scene2d::ui::Image::create(star ? global::Assets::texNotificationStar
                                                         : global::Assets::texNotificationCircle);
    addActor(image);
    label = Label::create("", std::make_shared<Label::LabelStyle>(star ? global::Assets::font24 : global::Assets::font32,
                                                                  doz::graphics::Color::WHITE));
    label->setAlignment(doz::utils::Align::center);
    addActor(label);
    // Forced, because the value already is 0: an unforced call would return early and leave the
    // label empty and the badge visible.
    setValue(0, true);
    setTouchable(doz::scenes::scene2d::Touchable::disabled);
    pack();
}

void NumberNotificationWidget::setValue(int32_t newValue, bool force) {
    if (!force && newValue == value) return;
    value = newValue;
    label->setText(std::to_string(newValue));
    updateVisibility();
}

void NumberNotificationWidget::setHideIfZero(bool hide) {
    if (hide == hideIfZero) return;
    hideIfZero = hide;
    updateVisibility();
}

void NumberNotificationWidget::updateVisibility() { setVisible(value != 0 || !hideIfZero); }

void NumberNotificationWidget::layout() {
    WidgetGroup::layout();
    nubo::core::logger::Log::v("Layout");
    const float width = getWidth();
    const float height = getHeight();
    image->setBounds(0, 0, width, height);
    if (type == Type::STAR) {
        // 52 is the design height: at 104 the scale is 2 and the number sits 6 higher than the
        // badge's own box.
        const float scale = height / 52;
        label->setBounds(0, 3 * scale, width, height);
        if (std::fabs(label->getFontScaleY() - scale) >= 0.001f) label->setFontScale(scale);
    } else {
        label->setSize(width / 2, height / 2);
        // With 0.45 instead of half, the label sits a little above the middle: at 52 x 52 it is 26
        // high at y 14.3, centred on 27.3.
        label->setPosition(width / 2 - label->getWidth() / 2, height / 2 - label->getHeight() * 0.45f);
        Utility::adjustFontScale(label);
    }
}

}  // namespace brisora::ui::widgets::common
