/*
 * Defers the layout of a group until it is validated, drawn or hit-tested, and repeats it when
 * children change their needs on the way. Invalidation climbs through the layout parents, while
 * validation works on this group and leaves children to validate themselves.
 */
#include "doz/scenes/scene2d/ui/WidgetGroup.h"

#include "doz/scenes/scene2d/ui/detail/FillParent.h"
#include "doz/utils/SnapshotArray.h"

namespace doz::scenes::scene2d::ui {

namespace {

// How many more layouts a top-most group runs when its children keep invalidating it.
constexpr int MAX_RELAYOUTS = 5;

}  // namespace

std::shared_ptr<WidgetGroup> WidgetGroup::create(std::initializer_list<std::shared_ptr<Actor>> actors) {
    auto group = std::make_shared<WidgetGroup>();
    for (const std::shared_ptr<Actor>& actor : actors) group->addActor(actor);
    return group;
}

void WidgetGroup::setLayoutEnabled(bool enabled) {
    layoutEnabled = enabled;
    // The static overload walks the children; a layout child receives the call itself, and a plain
    // group is searched recursively for layout elements deeper down.
    setLayoutEnabled(*this, enabled);
}

void WidgetGroup::setLayoutEnabled(Group& group, bool enabled) {
    Group::ChildArray& children = group.getChildren();
    for (int32_t i = 0, n = children.size; i < n; i++) {
        Actor* child = children.items[i].get();
        if (auto* layout = child->asLayout()) layout->setLayoutEnabled(enabled);
        else if (auto* childGroup = dynamic_cast<Group*>(child)) setLayoutEnabled(*childGroup, enabled);
    }
}

void WidgetGroup::validate() {
    if (!layoutEnabled) return;
    Group* parent = getParent();
    if (fillParent) detail::fillParent(*this);
    if (!layoutNeeded) return;
    // Must be reset before layout(), because the flag being set again afterwards is how an
    // invalidation by a child is noticed.
    layoutNeeded = false;
    layout();
    if (!layoutNeeded) return;
    // A child invalidated this group during layout: a widget-group parent lays out again anyway.
    if (dynamic_cast<WidgetGroup*>(parent) != nullptr) return;
    // The limit ends the loop for children that invalidate on every pass; the flag then stays set
    // for the next validate().
    for (int i = 0; i < MAX_RELAYOUTS; i++) {
        layoutNeeded = false;
        layout();
        if (!layoutNeeded) break;
    }
}

void WidgetGroup::invalidateHierarchy() {
    invalidate();
    if (Group* parent = getParent()) {
        if (utils::Layout* layout = parent->asLayout()) layout->invalidateHierarchy();
    }
}

void WidgetGroup::pack() {
    setSize(getPrefWidth(), getPrefHeight());
    validate();
    setSize(getPrefWidth(), getPrefHeight());
    validate();
}

Actor* WidgetGroup::hit(float x, float y, bool touchable) {
    validate();
    return Group::hit(x, y, touchable);
}

void WidgetGroup::draw(graphics::g2d::Batch& batch, float parentAlpha) {
    validate();
    Group::draw(batch, parentAlpha);
}

}  // namespace doz::scenes::scene2d::ui
