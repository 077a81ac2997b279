/*
 * Gives every child the stack's full size and measures the stack from its children. Sizes are
 * cached: invalidate() marks them stale, and the next size getter or layout() recomputes all six
 * in one pass through computeSize().
 */
#include "doz/scenes/scene2d/ui/Stack.h"

#include <algorithm>

#include "doz/utils/SnapshotArray.h"

namespace doz::scenes::scene2d::ui {

Stack::Stack() {
    setTransform(false);
    setSize(150, 150);
    // The stack itself takes no touches; only its children do.
    setTouchable(Touchable::childrenOnly);
}

std::shared_ptr<Stack> Stack::create(std::initializer_list<std::shared_ptr<Actor>> actors) {
    auto stack = std::make_shared<Stack>();
    for (const std::shared_ptr<Actor>& actor : actors) stack->addActor(actor);
    return stack;
}

void Stack::invalidate() {
    WidgetGroup::invalidate();
    // Without this flag the getters would go on returning sizes measured before the change.
    sizeInvalid = true;
}

void Stack::computeSize() {
    // Cleared before measuring, so an invalidate() that arrives while the children are asked for
    // their sizes is not lost.
    sizeInvalid = false;
    prefWidth = prefHeight = minWidth = minHeight = maxWidth = maxHeight = 0;
    const Group::ChildArray& children = getChildren();
    for (int32_t i = 0; i < children.size; i++) {
        Actor* child = children.items[i].get();
        // Stays 0, meaning no limit, for a child without a Layout; such a child's current size
        // serves as both its preferred and its minimum size below.
        float childMaxWidth = 0;
        float childMaxHeight = 0;
        if (auto* layout = child->asLayout()) {
            // The largest child decides, since the children overlap instead of sharing the room:
            // widths of 80 and 120 give 120, not 200.
            prefWidth = std::max(prefWidth, layout->getPrefWidth());
            prefHeight = std::max(prefHeight, layout->getPrefHeight());
            minWidth = std::max(minWidth, layout->getMinWidth());
            minHeight = std::max(minHeight, layout->getMinHeight());
            childMaxWidth = layout->getMaxWidth();
            childMaxHeight = layout->getMaxHeight();
        } else {
            prefWidth = std::max(prefWidth, child->getWidth());
            prefHeight = std::max(prefHeight, child->getHeight());
            minWidth = std::max(minWidth, child->getWidth());
            minHeight = std::max(minHeight, child->getHeight());
        }
        // The smallest positive maximum of the children; 0 (none) when no child has one.
        if (childMaxWidth > 0) maxWidth = maxWidth == 0 ? childMaxWidth : std::min(maxWidth, childMaxWidth);
        if (childMaxHeight > 0) maxHeight = maxHeight == 0 ? childMaxHeight : std::min(maxHeight, childMaxHeight);
    }
}

void Stack::layout() {
    if (sizeInvalid) computeSize();
    const float width = getWidth();
    const float height = getHeight();
    Group::ChildArray& children = getChildren();
    for (int32_t i = 0, n = children.size; i < n; i++) {
        Actor* child = children.items[i].get();
        child->setBounds(0, 0, width, height);
        // Runs after the bounds are set, so the child arranges its contents for the new size.
        if (auto* layout = child->asLayout()) layout->validate();
    }
}

float Stack::getPrefWidth() {
    if (sizeInvalid) computeSize();
    return prefWidth;
}

float Stack::getPrefHeight() {
    if (sizeInvalid) computeSize();
    return prefHeight;
}

float Stack::getMinWidth() {
    if (sizeInvalid) computeSize();
    return minWidth;
}

float Stack::getMinHeight() {
    if (sizeInvalid) computeSize();
    return minHeight;
}

float Stack::getMaxWidth() {
    if (sizeInvalid) computeSize();
    return maxWidth;
}

float Stack::getMaxHeight() {
    if (sizeInvalid) computeSize();
    return maxHeight;
}

}  // namespace doz::scenes::scene2d::ui
