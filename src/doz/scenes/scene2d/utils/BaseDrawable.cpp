/*
 * Copies another drawable's measurements and produces the text form of drawables. The copy goes
 * through the virtual getters, so it works for any implementation and later changes to the source
 * do not reach it.
 */
#include "doz/scenes/scene2d/utils/BaseDrawable.h"

#include <typeinfo>

#include "doz/scenes/scene2d/detail/ClassName.h"

namespace doz::scenes::scene2d::utils {

BaseDrawable::BaseDrawable(const Drawable& drawable) {
    // Only a BaseDrawable carries a name; for other sources it stays empty and toString() falls
    // back to the class name.
    if (const auto* base = dynamic_cast<const BaseDrawable*>(&drawable)) name = base->getName();
    leftWidth = drawable.getLeftWidth();
    rightWidth = drawable.getRightWidth();
    topHeight = drawable.getTopHeight();
    bottomHeight = drawable.getBottomHeight();
    minWidth = drawable.getMinWidth();
    minHeight = drawable.getMinHeight();
}

std::string BaseDrawable::toString() const {
    if (name) return *name;
    return detail::simpleClassName(typeid(*this));
}

std::string drawableText(const Drawable* drawable) {
    if (drawable == nullptr) return "null";
    if (const auto* base = dynamic_cast<const BaseDrawable*>(drawable)) return base->toString();
    return detail::simpleClassName(typeid(*drawable));
}

}  // namespace doz::scenes::scene2d::utils
