/*
 * Draws, hit-tests and clips a group that has a background and padding. The clip flag and the
 * group's transform are switched together by setClip, because draw clips only in its transformed
 * branch. Normal and debug drawing share the same clipBegin and clipEnd pattern, while hit tests
 * against the full bounds.
 */
#include "doz/scenes/scene2d/ui/detail/PaddedGroup.h"

#include "doz/graphics/g2d/Batch.h"
#include "doz/graphics/glutils/ShapeRenderer.h"
#include "doz/scenes/scene2d/utils/Drawable.h"

namespace doz::scenes::scene2d::ui::detail {

void PaddedGroup::draw(graphics::g2d::Batch& batch, float parentAlpha) {
    validate();
    if (!isTransform()) {
        drawBackground(batch, parentAlpha, getX(), getY());
        WidgetGroup::draw(batch, parentAlpha);
        return;
    }
    applyTransform(batch, computeTransform());
    drawBackground(batch, parentAlpha, 0, 0);
    if (clip_) {
        // Quads batched so far, the background included, must go out before the clip changes; the
        // flush before clipEnd does the same for the children.
        batch.flush();
        const float padLeft = getPadLeft();
        const float padBottom = getPadBottom();
        // With a width of 100 and pads of 10 left and 5 right, the clip is 85 wide from x = 10.
        // When clipBegin returns false, the children are skipped and clipEnd must not be called.
        if (clipBegin(padLeft, padBottom, getWidth() - padLeft - getPadRight(), getHeight() - padBottom - getPadTop())) {
            drawChildren(batch, parentAlpha);
            batch.flush();
            clipEnd();
        }
    } else {
        drawChildren(batch, parentAlpha);
    }
    resetTransform(batch);
}

void PaddedGroup::drawBackground(graphics::g2d::Batch& batch, float parentAlpha, float x, float y) {
    if (!background_) return;
    const graphics::Color& color = getColor();
    batch.setColor(color.r, color.g, color.b, color.a * parentAlpha);
    background_->draw(batch, x, y, getWidth(), getHeight());
}

Actor* PaddedGroup::hit(float x, float y, bool touchable) {
    if (clip_) {
        if (touchable && getTouchable() == Touchable::disabled) return nullptr;
        // The far edges are exclusive: at width 100, x = 100 misses. Padding still counts as
        // inside.
        if (x < 0 || x >= getWidth() || y < 0 || y >= getHeight()) return nullptr;
    }
    return WidgetGroup::hit(x, y, touchable);
}

void PaddedGroup::setClip(bool enabled) {
    clip_ = enabled;
    setTransform(enabled);
    invalidate();
}

void PaddedGroup::drawDebugChildrenClipped(graphics::glutils::ShapeRenderer& shapes) {
    if (!clip_) {
        drawDebugChildren(shapes);
        return;
    }
    shapes.flush();
    float x = 0, y = 0, width = getWidth(), height = getHeight();
    if (background_) {
        x = getPadLeft();
        y = getPadBottom();
        width = width - x - getPadRight();
        height = height - y - getPadTop();
    }
    if (clipBegin(x, y, width, height)) {
        drawDebugChildren(shapes);
        clipEnd();
    }
}

}  // namespace doz::scenes::scene2d::ui::detail
