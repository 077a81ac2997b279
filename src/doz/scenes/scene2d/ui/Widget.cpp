/*
 * Runs layout() only when something has marked the widget as needing it, and passes invalidation
 * up through parents that take part in layout.
 */
#include "doz/scenes/scene2d/ui/Widget.h"

#include "doz/scenes/scene2d/Group.h"
#include "doz/scenes/scene2d/ui/detail/FillParent.h"

namespace doz::scenes::scene2d::ui {

void Widget::setLayoutEnabled(bool enabled) {
    layoutEnabled = enabled;
    if (enabled) invalidateHierarchy();
}

void Widget::validate() {
    if (!layoutEnabled) return;
    if (fillParent) detail::fillParent(*this);
    if (!layoutNeeded) return;
    // Cleared before layout() runs, so an invalidation raised during it is kept for the next
    // validate().
    layoutNeeded = false;
    layout();
}

void Widget::invalidateHierarchy() {
    if (!layoutEnabled) return;
    invalidate();
    if (Group* parent = getParent()) {
        if (utils::Layout* layout = parent->asLayout()) layout->invalidateHierarchy();
    }
}

void Widget::pack() {
    setSize(getPrefWidth(), getPrefHeight());
    validate();
}

void Widget::draw(graphics::g2d::Batch&, float) { validate(); }

}  // namespace doz::scenes::scene2d::ui
