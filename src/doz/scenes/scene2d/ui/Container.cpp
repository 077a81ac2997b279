/*
 * Lays out one child inside padding and reports the container's own minimum, preferred and maximum
 * sizes from the same constraints. setActor() keeps the child pointer and the Group's child list
 * in step, while the removal overrides clear the pointer and the add overrides throw. The fluent
 * setters only store values; getters and layout() evaluate them later, sizes against the child and
 * padding against the container. Code that changes a constraint after a layout therefore has to
 * invalidate the container itself, whereas setBackground() does so when it adjusts the padding.
 * layout() sets the child's bounds and then validates the child.
 */
#include "doz/scenes/scene2d/ui/Container.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "doz/graphics/g2d/Batch.h"
#include "doz/graphics/glutils/ShapeRenderer.h"
#include "doz/scenes/scene2d/ui/detail/FixedValue.h"
#include "doz/scenes/scene2d/utils/Cullable.h"
#include "doz/scenes/scene2d/utils/Drawable.h"
#include "doz/utils/Align.h"
#include "doz/utils/detail/Throw.h"

namespace doz::scenes::scene2d::ui {

using doz::utils::Align;
using doz::utils::throwIllegalArgumentException;

namespace {

[[noreturn]] void useSetActor() { doz::utils::throwUnsupportedOperationException("Use Container#setActor."); }

}  // namespace

Container::Container() {
    // All size values must be non-null from here on, because evalChild() dereferences them without
    // a check.
    sizes.setMinSize(Value::minWidth(), Value::minHeight());
    sizes.setPrefSize(Value::prefWidth(), Value::prefHeight());
    // A maximum of 0 means no maximum: the getters and layout() apply it only when it is above 0.
    sizes.setMaxSize(Value::zero());
    pads.setAll(Value::zero());
    setTouchable(Touchable::childrenOnly);
    setTransform(false);
}

std::shared_ptr<Container> Container::create(std::shared_ptr<Actor> actor) {
    auto container = std::make_shared<Container>();
    container->setActor(std::move(actor));
    return container;
}

void Container::setActor(std::shared_ptr<Actor> actor) {
    if (actor.get() == this) throwIllegalArgumentException("actor cannot be the Container.");
    // Setting the current child again is a no-op, so it is not removed and added back. Null with
    // no child also ends here.
    if (actor == this->actor) return;
    if (this->actor) {
        // The local reference keeps the old child alive until the removal has finished, even if
        // the member is cleared meanwhile.
        const std::shared_ptr<Actor> old = this->actor;
        Group::removeActor(old.get());
    }
    this->actor = actor;
    // The qualified call is required, since this class's own addActor() throws.
    if (actor) Group::addActor(std::move(actor));
}

// The four add methods refuse every call, because an actor added through them would be in the
// child list without being the one that layout() places.
void Container::addActor(std::shared_ptr<Actor>) { useSetActor(); }
void Container::addActorAt(int32_t, std::shared_ptr<Actor>) { useSetActor(); }
void Container::addActorBefore(Actor*, std::shared_ptr<Actor>) { useSetActor(); }
void Container::addActorAfter(Actor*, std::shared_ptr<Actor>) { useSetActor(); }

bool Container::removeActor(Actor* actor) {
    // Has to come before the comparison: in an empty container null would equal the stored pointer
    // and pass for the child.
    if (actor == nullptr) throwIllegalArgumentException("actor cannot be null.");
    if (actor != this->actor.get()) return false;
    setActor(nullptr);
    return true;
}

bool Container::removeActor(Actor* actor, bool unfocus) {
    if (actor == nullptr) throwIllegalArgumentException("actor cannot be null.");
    if (actor != this->actor.get()) return false;
    // Takes over the container's reference, so the raw pointer stays valid during the base call
    // while getActor() already returns null.
    const std::shared_ptr<Actor> child = std::move(this->actor);
    this->actor.reset();
    return Group::removeActor(actor, unfocus);
}

std::shared_ptr<Actor> Container::removeActorAt(int32_t index, bool unfocus) {
    std::shared_ptr<Actor> removed = Group::removeActorAt(index, unfocus);
    // The index goes to the base unchecked here; the member is cleared only if the actor it
    // returned is the child.
    if (removed == actor) actor.reset();
    return removed;
}

void Container::setBackground(std::shared_ptr<utils::Drawable> background) {
    setBackground(std::move(background), true);
}

void Container::setBackground(std::shared_ptr<utils::Drawable> background, bool adjustPadding) {
    // The same drawable ends the call whatever adjustPadding says, so asking for the padding later
    // with an unchanged background has no effect.
    if (background_ == background) return;
    background_ = std::move(background);
    if (!adjustPadding) return;
    if (!background_) {
        pad(Value::zero());
    } else {
        // The drawable's sizes are read once and stored as fixed values; if they change later, the
        // padding does not follow.
        pad(background_->getTopHeight(), background_->getLeftWidth(), background_->getBottomHeight(),
            background_->getRightWidth());
    }
    invalidate();
}

Container& Container::background(std::shared_ptr<utils::Drawable> background) {
    setBackground(std::move(background));
    return *this;
}

Container& Container::size(Value::Ptr size) {
    sizes.setSize(std::move(size));
    return *this;
}

Container& Container::size(Value::Ptr width, Value::Ptr height) {
    sizes.setSize(std::move(width), std::move(height));
    return *this;
}

// One fixed value serves both width and height.
Container& Container::size(float size) { return this->size(fixed(size)); }
Container& Container::size(float width, float height) { return size(fixed(width), fixed(height)); }

Container& Container::width(Value::Ptr width) {
    sizes.setWidth(std::move(width));
    return *this;
}

Container& Container::width(float width) { return this->width(fixed(width)); }

Container& Container::height(Value::Ptr height) {
    sizes.setHeight(std::move(height));
    return *this;
}

Container& Container::height(float height) { return this->height(fixed(height)); }

Container& Container::minSize(Value::Ptr size) {
    sizes.setMinSize(std::move(size));
    return *this;
}

Container& Container::minSize(Value::Ptr width, Value::Ptr height) {
    sizes.setMinSize(std::move(width), std::move(height));
    return *this;
}

Container& Container::minSize(float size) { return minSize(fixed(size)); }
Container& Container::minSize(float width, float height) { return minSize(fixed(width), fixed(height)); }

Container& Container::minWidth(Value::Ptr minWidth) {
    sizes.setMinWidth(std::move(minWidth));
    return *this;
}

Container& Container::minWidth(float minWidth) {
    sizes.minWidth = fixed(minWidth);
    return *this;
}

Container& Container::minHeight(Value::Ptr minHeight) {
    sizes.setMinHeight(std::move(minHeight));
    return *this;
}

Container& Container::minHeight(float minHeight) {
    sizes.minHeight = fixed(minHeight);
    return *this;
}

Container& Container::prefSize(Value::Ptr size) {
    sizes.setPrefSize(std::move(size));
    return *this;
}

Container& Container::prefSize(Value::Ptr width, Value::Ptr height) {
    sizes.setPrefSize(std::move(width), std::move(height));
    return *this;
}

Container& Container::prefSize(float size) { return prefSize(fixed(size)); }
Container& Container::prefSize(float width, float height) { return prefSize(fixed(width), fixed(height)); }

Container& Container::prefWidth(Value::Ptr prefWidth) {
    sizes.setPrefWidth(std::move(prefWidth));
    return *this;
}

Container& Container::prefWidth(float prefWidth) {
    sizes.prefWidth = fixed(prefWidth);
    return *this;
}

Container& Container::prefHeight(Value::Ptr prefHeight) {
    sizes.setPrefHeight(std::move(prefHeight));
    return *this;
}

Container& Container::prefHeight(float prefHeight) {
    sizes.prefHeight = fixed(prefHeight);
    return *this;
}

Container& Container::maxSize(Value::Ptr size) {
    sizes.setMaxSize(std::move(size));
    return *this;
}

Container& Container::maxSize(Value::Ptr width, Value::Ptr height) {
    sizes.setMaxSize(std::move(width), std::move(height));
    return *this;
}

Container& Container::maxSize(float size) { return maxSize(fixed(size)); }
Container& Container::maxSize(float width, float height) { return maxSize(fixed(width), fixed(height)); }

Container& Container::maxWidth(Value::Ptr maxWidth) {
    sizes.setMaxWidth(std::move(maxWidth));
    return *this;
}

Container& Container::maxWidth(float maxWidth) {
    sizes.maxWidth = fixed(maxWidth);
    return *this;
}

Container& Container::maxHeight(Value::Ptr maxHeight) {
    sizes.setMaxHeight(std::move(maxHeight));
    return *this;
}

Container& Container::maxHeight(float maxHeight) {
    sizes.maxHeight = fixed(maxHeight);
    return *this;
}

Container& Container::pad(Value::Ptr pad) {
    pads.setAll(std::move(pad));
    return *this;
}

Container& Container::pad(Value::Ptr top, Value::Ptr left, Value::Ptr bottom, Value::Ptr right) {
    pads.set(std::move(top), std::move(left), std::move(bottom), std::move(right));
    return *this;
}

Container& Container::padTop(Value::Ptr padTop) {
    pads.setTop(std::move(padTop));
    return *this;
}

Container& Container::padLeft(Value::Ptr padLeft) {
    pads.setLeft(std::move(padLeft));
    return *this;
}

Container& Container::padBottom(Value::Ptr padBottom) {
    pads.setBottom(std::move(padBottom));
    return *this;
}

Container& Container::padRight(Value::Ptr padRight) {
    pads.setRight(std::move(padRight));
    return *this;
}

Container& Container::pad(float pad) {
    // All four sides share one value object, and a later padTop() or similar replaces only that
    // side's pointer.
    pads.top = pads.left = pads.bottom = pads.right = fixed(pad);
    return *this;
}

Container& Container::pad(float top, float left, float bottom, float right) {
    pads.top = fixed(top);
    pads.left = fixed(left);
    pads.bottom = fixed(bottom);
    pads.right = fixed(right);
    return *this;
}

Container& Container::padTop(float padTop) {
    pads.top = fixed(padTop);
    return *this;
}

Container& Container::padLeft(float padLeft) {
    pads.left = fixed(padLeft);
    return *this;
}

Container& Container::padBottom(float padBottom) {
    pads.bottom = fixed(padBottom);
    return *this;
}

Container& Container::padRight(float padRight) {
    pads.right = fixed(padRight);
    return *this;
}

Container& Container::fill() { return fill(1.0f, 1.0f); }

// Fill is a fraction of the padded space, not a flag: 1 takes all of it, 0.5 half, and 0 falls
// back to the preferred size.
Container& Container::fillX() {
    fillX_ = 1;
    return *this;
}

Container& Container::fillY() {
    fillY_ = 1;
    return *this;
}

Container& Container::fill(float x, float y) {
    fillX_ = x;
    fillY_ = y;
    return *this;
}

Container& Container::fill(bool x, bool y) { return fill(x ? 1.0f : 0.0f, y ? 1.0f : 0.0f); }

Container& Container::fill(bool fill) { return this->fill(fill, fill); }

// Replaces all alignment bits, while top(), left(), bottom() and right() change only their own
// axis.
Container& Container::align(int32_t align) {
    align_ = align;
    return *this;
}

Container& Container::center() { return align(Align::center); }

Container& Container::top() {
    // Clearing the opposite bit keeps the axis unambiguous. After left() then top(), both bits are
    // set and the child sits in the top left corner.
    align_ = (align_ | Align::top) & ~Align::bottom;
    return *this;
}

Container& Container::left() {
    align_ = (align_ | Align::left) & ~Align::right;
    return *this;
}

Container& Container::bottom() {
    align_ = (align_ | Align::bottom) & ~Align::top;
    return *this;
}

Container& Container::right() {
    align_ = (align_ | Align::right) & ~Align::left;
    return *this;
}

Container& Container::clip(bool enabled) {
    setClip(enabled);
    return *this;
}

// Ignores the background, whose minimum size only raises the preferred size.
float Container::getMinWidth() { return evalChild(sizes.minWidth) + getPadLeft() + getPadRight(); }

float Container::getMinHeight() { return evalChild(sizes.minHeight) + getPadTop() + getPadBottom(); }

float Container::getPrefWidth() {
    float width = evalChild(sizes.prefWidth);
    // The background is compared before padding is added. With a child preferring 50, a background
    // minimum of 80 and padding of 10 on each side, the result is 100, or the minimum width if
    // that is larger.
    if (background_) width = std::max(width, background_->getMinWidth());
    return std::max(getMinWidth(), width + getPadLeft() + getPadRight());
}

float Container::getPrefHeight() {
    float height = evalChild(sizes.prefHeight);
    if (background_) height = std::max(height, background_->getMinHeight());
    return std::max(getMinHeight(), height + getPadTop() + getPadBottom());
}

float Container::getMaxWidth() {
    float width = evalChild(sizes.maxWidth);
    // Padding is added only to a real limit. Otherwise an unlimited 0 with 5 on each side would
    // turn into a maximum of 10.
    if (width > 0) width += getPadLeft() + getPadRight();
    return width;
}

float Container::getMaxHeight() {
    float height = evalChild(sizes.maxHeight);
    if (height > 0) height += getPadTop() + getPadBottom();
    return height;
}

void Container::layout() {
    if (!actor) return;

    const float padLeft = getPadLeft();
    const float padBottom = getPadBottom();
    const float containerWidth = getWidth() - padLeft - getPadRight();
    const float containerHeight = getHeight() - padBottom - getPadTop();
    const float minWidth = evalChild(sizes.minWidth);
    const float minHeight = evalChild(sizes.minHeight);
    const float prefWidth = evalChild(sizes.prefWidth);
    const float prefHeight = evalChild(sizes.prefHeight);
    const float maxWidth = evalChild(sizes.maxWidth);
    const float maxHeight = evalChild(sizes.maxHeight);

    // With a width of 200 and padding of 10 on each side, 180 remains: a fill of 0.5 gives 90,
    // while no fill and a preferred width of 50 gives 50. Filling ignores the preferred size.
    float width = fillX_ > 0 ? containerWidth * fillX_ : std::min(prefWidth, containerWidth);
    if (width < minWidth) width = minWidth;
    // Applied last, so the maximum wins over a larger minimum: minimum 120 and maximum 100 give
    // 100.
    if (maxWidth > 0 && width > maxWidth) width = maxWidth;

    float height = fillY_ > 0 ? containerHeight * fillY_ : std::min(prefHeight, containerHeight);
    if (height < minHeight) height = minHeight;
    if (maxHeight > 0 && height > maxHeight) height = maxHeight;

    float x = padLeft;
    // Right wins if both bits are set, and neither bit means centred. In the space of 180 above, a
    // width of 90 gives x = 10 + 45 = 55. A minimum wider than the space makes the difference
    // negative, so the child then starts left of its aligned edge or overhangs both sides.
    if ((align_ & Align::right) != 0) x += containerWidth - width;
    else if ((align_ & Align::left) == 0) x += (containerWidth - width) * 0.5f;

    float y = padBottom;
    if ((align_ & Align::top) != 0) y += containerHeight - height;
    else if ((align_ & Align::bottom) == 0) y += (containerHeight - height) * 0.5f;

    // Rounding follows alignment, so positions come from the unrounded sizes. An x of 10.5 and a
    // width of 45.2 become 10 and 46; the size is never rounded down.
    if (round) {
        x = std::floor(x);
        y = std::floor(y);
        width = std::ceil(width);
        height = std::ceil(height);
    }

    actor->setBounds(x, y, width, height);
    // Validated only after its bounds are set, so a child with a layout of its own arranges itself
    // in the new size. Other actors have none and are skipped.
    if (auto* layout = actor->asLayout()) layout->validate();
}

void Container::setCullingArea(math::Rectangle* cullingArea) {
    WidgetGroup::setCullingArea(cullingArea);
    auto* cullable = dynamic_cast<utils::Cullable*>(actor.get());
    // Covers an empty container too, since casting a null pointer gives null.
    if (cullable == nullptr) return;
    if (cullingArea == nullptr) {
        cullable->setCullingArea(nullptr);
        return;
    }
    // Shifts the area by the child's current position: an area at x 30 and a child at x 10 give
    // 20. Bounds changed later are not reflected until this is called again.
    actorCulling.x = cullingArea->x - actor->getX();
    actorCulling.y = cullingArea->y - actor->getY();
    actorCulling.width = cullingArea->width;
    actorCulling.height = cullingArea->height;
    // The child receives a pointer, so the rectangle is a member that outlives this call and not a
    // local.
    cullable->setCullingArea(&actorCulling);
}

void Container::drawDebug(graphics::glutils::ShapeRenderer& shapes) {
    // Brings the layout up to date first, so the debug lines show current bounds.
    validate();
    if (!isTransform()) {
        WidgetGroup::drawDebug(shapes);
        return;
    }
    // The transform stays on the shape renderer while the children draw, and must be reset
    // afterwards so that it does not affect later shapes.
    applyTransform(shapes, computeTransform());
    drawDebugChildrenClipped(shapes);
    resetTransform(shapes);
}

}  // namespace doz::scenes::scene2d::ui
