#include "doz/scenes/scene2d/ui/detail/LineGroup.h"

#include <cmath>

#include "doz/graphics/glutils/ShapeRenderer.h"
#include "doz/scenes/scene2d/Stage.h"
#include "doz/utils/SnapshotArray.h"

namespace doz::scenes::scene2d::ui::detail {

LineGroup::LineGroup(int32_t align) : align_(align) {
    setTransform(false);
    setTouchable(Touchable::childrenOnly);
}

void LineGroup::invalidate() {
    WidgetGroup::invalidate();
    sizeInvalid = true;
}

void LineGroup::drawDebugBounds(graphics::glutils::ShapeRenderer& shapes) {
    WidgetGroup::drawDebugBounds(shapes);
    if (!getDebug()) return;
    shapes.set(graphics::glutils::ShapeRenderer::ShapeType::Line);
    if (getStage() != nullptr) shapes.setColor(getStage()->getDebugColor());
    shapes.rect(getX() + padLeft_, getY() + padBottom_, getOriginX(), getOriginY(), getWidth() - padLeft_ - padRight_,
                getHeight() - padBottom_ - padTop_, getScaleX(), getScaleY(), getRotation());
}

LineGroup::ChildSize LineGroup::sizeOf(Actor& child) {
    if (auto* layout = child.asLayout()) return {layout->getPrefWidth(), layout->getPrefHeight(), layout};
    return {child.getWidth(), child.getHeight(), nullptr};
}

int32_t LineGroup::childCount() const { return getChildren().size; }

Actor& LineGroup::childInOrder(int32_t k, int32_t n) { return *getChildren().items[reverse_ ? n - 1 - k : k]; }

void LineGroup::place(Actor& child, utils::Layout* layout, float x, float y, float width, float height) const {
    if (round_) child.setBounds(std::floor(x), std::floor(y), std::ceil(width), std::ceil(height));
    else child.setBounds(x, y, width, height);
    if (layout != nullptr) layout->validate();
}

}  // namespace doz::scenes::scene2d::ui::detail
