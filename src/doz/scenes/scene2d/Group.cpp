/*
 * Keeps an ordered list of child actors and passes acting, drawing, hit tests and stage changes
 * down to them. List order is drawing order, so hit tests walk it backwards to find the topmost
 * child first. With transform on, children are drawn in the group's own coordinates through a
 * matrix; with it off, their positions are shifted for the duration of the draw. Adding detaches
 * an actor from its former group, stores it, then sets its parent and stage links before
 * childrenChanged runs. Loops that may run foreign code mostly go through a ChildWalk, which
 * tolerates changes to the list.
 */
#include "doz/scenes/scene2d/Group.h"

#include <utility>

#include "doz/graphics/g2d/Batch.h"
#include "doz/graphics/glutils/ShapeRenderer.h"
#include "doz/math/Rectangle.h"
#include "doz/math/Vector2.h"
#include "doz/scenes/scene2d/Stage.h"
#include "doz/utils/Array.h"
#include "doz/utils/ArrayChecks.h"
#include "doz/utils/SnapshotArray.h"
#include "doz/utils/detail/Throw.h"

namespace doz::scenes::scene2d {

using doz::utils::throwIllegalArgumentException;

namespace {

// Scratch point of the hit test, shared by all groups (render thread only).
math::Vector2 hitPoint;

// A walk over a snapshot of the children, closed on every path.
class ChildWalk {
public:
    // begin() holds on to the current array, so children may be added or removed during the walk
    // without shifting elements under it. The count is read once: a child added meanwhile waits
    // for the next walk.
    explicit ChildWalk(Group::ChildArray& children) : children(children), actors(children.begin()), count(children.size) {}
    ~ChildWalk() { children.end(); }
    ChildWalk(const ChildWalk&) = delete;
    ChildWalk& operator=(const ChildWalk&) = delete;

    int32_t size() const { return count; }
    Actor& operator[](int32_t index) const { return *actors[index]; }

private:
    Group::ChildArray& children;
    std::shared_ptr<Actor>* actors;
    int32_t count;
};

// Moves a position for the duration of a draw without calling change hooks.
class Offset {
public:
    // The new values arrive by copy, computed before x and y are overwritten. The destructor puts
    // the old ones back, also when a draw throws.
    Offset(float& x, float& y, float newX, float newY) : x(x), y(y), oldX(x), oldY(y) {
        x = newX;
        y = newY;
    }
    ~Offset() {
        x = oldX;
        y = oldY;
    }
    Offset(const Offset&) = delete;
    Offset& operator=(const Offset&) = delete;

private:
    float& x;
    float& y;
    float oldX;
    float oldY;
};

}  // namespace

Group::Group() : children(std::make_unique<ChildArray>(true, 4)) {}

// Children are shared and may outlive the group, so their back links are cleared here; otherwise
// they would point to a destroyed parent.
Group::~Group() {
    for (int32_t i = 0; i < children->size; i++) {
        Actor& child = *children->items[i];
        child.parent = nullptr;
        child.setStage(nullptr);
    }
}

void Group::act(float delta) {
    Actor::act(delta);
    // The snapshot is taken after the group's own actions have run, so children those actions add
    // or remove are already accounted for in this frame.
    ChildWalk actors(*children);
    for (int32_t i = 0; i < actors.size(); i++) actors[i].act(delta);
}

void Group::draw(graphics::g2d::Batch& batch, float parentAlpha) {
    if (transform) applyTransform(batch, computeTransform());
    drawChildren(batch, parentAlpha);
    if (transform) resetTransform(batch);
}

void Group::drawChildren(graphics::g2d::Batch& batch, float parentAlpha) {
    // Alpha multiplies down the tree: a group at 0.5 under a parentAlpha of 0.5 hands 0.25 to its
    // children.
    parentAlpha *= getColor().a;
    ChildWalk actors(*children);
    const math::Rectangle* area = cullingArea;
    const float cullLeft = area != nullptr ? area->x : 0;
    const float cullRight = area != nullptr ? cullLeft + area->width : 0;
    const float cullBottom = area != nullptr ? area->y : 0;
    const float cullTop = area != nullptr ? cullBottom + area->height : 0;
    const auto inArea = [&](const Actor& child) {
        if (area == nullptr) return true;
        const float cx = child.x;
        const float cy = child.y;
        // Edges count as inside, and only position and size are compared, not rotation or scale.
        // With an area from 0 to 100, a child 20 wide at x = -20 is still drawn, at -21 it is
        // skipped.
        return cx <= cullRight && cy <= cullTop && cx + child.width >= cullLeft && cy + child.height >= cullBottom;
    };

    if (transform) {
        for (int32_t i = 0; i < actors.size(); i++) {
            Actor& child = actors[i];
            if (child.isVisible() && inArea(child)) child.draw(batch, parentAlpha);
        }
        return;
    }
    // No transform: draw the children in the parent's coordinates by offsetting their positions.
    const float offsetX = x;
    const float offsetY = y;
    // The group's position is zero while the children carry it, so the sum of both stays the same:
    // group at 10 and child at 5 become 0 and 15. A nested group without transform passes its
    // shifted position on in the same way.
    Offset self(x, y, 0, 0);
    for (int32_t i = 0; i < actors.size(); i++) {
        Actor& child = actors[i];
        // Culling is tested before the child is shifted, because the area is compared with
        // positions relative to this group.
        if (!child.isVisible() || !inArea(child)) continue;
        Offset moved(child.x, child.y, child.x + offsetX, child.y + offsetY);
        child.draw(batch, parentAlpha);
    }
}

void Group::drawDebug(graphics::glutils::ShapeRenderer& shapes) {
    // The group's own bounds are drawn before its matrix is applied, since they lie in the
    // parent's coordinates.
    drawDebugBounds(shapes);
    if (transform) applyTransform(shapes, computeTransform());
    drawDebugChildren(shapes);
    if (transform) resetTransform(shapes);
}

void Group::drawDebugChildren(graphics::glutils::ShapeRenderer& shapes) {
    ChildWalk actors(*children);
    const auto wanted = [](Actor& child) {
        // Groups are visited even with their own debug flag off, because a descendant may have it
        // on.
        return child.isVisible() && (child.getDebug() || dynamic_cast<Group*>(&child) != nullptr);
    };
    if (transform) {
        for (int32_t i = 0; i < actors.size(); i++) {
            if (wanted(actors[i])) actors[i].drawDebug(shapes);
        }
        // Flushed while the group's matrix is still set; drawDebug puts the old one back right
        // afterwards.
        shapes.flush();
        return;
    }
    const float offsetX = x;
    const float offsetY = y;
    Offset self(x, y, 0, 0);
    for (int32_t i = 0; i < actors.size(); i++) {
        Actor& child = actors[i];
        if (!wanted(child)) continue;
        Offset moved(child.x, child.y, child.x + offsetX, child.y + offsetY);
        child.drawDebug(shapes);
    }
}

math::Matrix4& Group::computeTransform() {
    // Scale and rotation pivot on the origin: move to position plus origin, rotate and scale, then
    // move back by the origin. With position (10, 0), origin (5, 5), scale 2 and no rotation,
    // local (5, 5) lands on (15, 5) and local (0, 0) on (5, -5).
    worldTransform.setToTrnRotScl(x + originX, y + originY, rotation, scaleX, scaleY);
    if (originX != 0 || originY != 0) worldTransform.translate(-originX, -originY);
    // The nearest ancestor that transforms; the others reach this group through positions.
    Group* parentGroup = parent;
    while (parentGroup != nullptr && !parentGroup->transform) parentGroup = parentGroup->parent;
    // Uses the ancestor's matrix as last computed, so ancestors must be computed first; drawing
    // from the top down ensures that.
    if (parentGroup != nullptr) worldTransform.preMul(parentGroup->worldTransform);
    computedTransform.set(worldTransform);
    return computedTransform;
}

void Group::applyTransform(graphics::g2d::Batch& batch, const math::Matrix4& transform) {
    // There is one saved matrix per group, shared by the batch and shape versions, so each apply
    // must be followed by its reset before the next apply on the same group.
    oldTransform.set(batch.getTransformMatrix());
    batch.setTransformMatrix(transform);
}

void Group::resetTransform(graphics::g2d::Batch& batch) { batch.setTransformMatrix(oldTransform); }

void Group::applyTransform(graphics::glutils::ShapeRenderer& shapes, const math::Matrix4& transform) {
    oldTransform.set(shapes.getTransformMatrix());
    shapes.setTransformMatrix(transform);
    shapes.flush();
}

void Group::resetTransform(graphics::glutils::ShapeRenderer& shapes) { shapes.setTransformMatrix(oldTransform); }

Actor* Group::hit(float x, float y, bool touchable) {
    // Only the disabled mode shuts out the whole subtree. Other modes still let children be hit,
    // and Actor::hit at the end decides about the group itself.
    if (touchable && getTouchable() == Touchable::disabled) return nullptr;
    if (!isVisible()) return nullptr;
    for (int32_t i = children->size - 1; i >= 0; i--) {
        Actor& child = *children->items[i];
        // The shared point is set afresh for each child and passed on by value, so nested groups
        // may overwrite it. The group's bounds are not tested first: a child sticking out of them
        // can still be hit.
        child.parentToLocalCoordinates(hitPoint.set(x, y));
        if (Actor* hit = child.hit(hitPoint.x, hitPoint.y, touchable)) return hit;
    }
    return Actor::hit(x, y, touchable);
}

// Runs after children were added, removed or cleared, when their links are already updated.
// swapActor does not call it.
void Group::childrenChanged() {}

int32_t Group::indexOfChild(const Actor* actor) const {
    for (int32_t i = 0; i < children->size; i++) {
        if (children->items[i].get() == actor) return i;
    }
    return -1;
}

void Group::takeFromParent(const std::shared_ptr<Actor>& actor) {
    // Passes false for unfocus, so moving an actor between groups does not ask the stage to drop
    // its focus. The caller's pointer keeps the actor alive in between.
    if (actor->parent != nullptr) actor->parent->removeActor(actor.get(), false);
}

void Group::adopt(const std::shared_ptr<Actor>& actor) {
    actor->setParent(this);
    actor->setStage(getStage());
    childrenChanged();
}

void Group::addActor(std::shared_ptr<Actor> actor) {
    if (!actor) throwIllegalArgumentException("actor cannot be null.");
    // An actor that is already a child keeps its place; adding it again does not move it to the
    // end.
    if (actor->parent == this) return;
    takeFromParent(actor);
    children->add(actor);
    adopt(actor);
}

void Group::addActorAt(int32_t index, std::shared_ptr<Actor> actor) {
    if (!actor) throwIllegalArgumentException("actor cannot be null.");
    if (actor->parent == this) return;
    // A negative index is refused before the actor leaves its former group. One past the end
    // appends: with three children, index 7 gives position 3.
    if (index < 0) doz::utils::throwArrayIndexOutOfBounds(index, static_cast<size_t>(children->size));
    takeFromParent(actor);
    if (index >= children->size) children->add(actor);
    else children->insert(index, actor);
    adopt(actor);
}

void Group::addActorBefore(Actor* actorBefore, std::shared_ptr<Actor> actor) {
    if (!actor) throwIllegalArgumentException("actor cannot be null.");
    if (actor->parent == this) return;
    // Checked before the actor leaves its former group, so a bad reference orphans nothing.
    const int32_t index = indexOfChild(actorBefore);
    if (index == -1) doz::utils::throwArrayIndexOutOfBounds(index, static_cast<size_t>(children->size));
    takeFromParent(actor);
    children->insert(index, actor);
    adopt(actor);
}

void Group::addActorAfter(Actor* actorAfter, std::shared_ptr<Actor> actor) {
    if (!actor) throwIllegalArgumentException("actor cannot be null.");
    if (actor->parent == this) return;
    takeFromParent(actor);
    const int32_t index = indexOfChild(actorAfter);
    // A reference that is not a child here, null included, means append rather than an error.
    if (index == -1 || index == children->size - 1) children->add(actor);
    else children->insert(index + 1, actor);
    adopt(actor);
}

bool Group::removeActor(Actor* actor) { return removeActor(actor, true); }

bool Group::removeActor(Actor* actor, bool unfocus) {
    const int32_t index = indexOfChild(actor);
    if (index == -1) return false;
    removeActorAt(index, unfocus);
    return true;
}

std::shared_ptr<Actor> Group::removeActorAt(int32_t index, bool unfocus) {
    // The local pointer keeps the actor alive through the calls below. The stage is notified while
    // the actor's parent and stage links are still set, and childrenChanged runs once they are
    // cleared.
    std::shared_ptr<Actor> actor = children->removeIndex(index);
    if (Stage* stage = getStage()) {
        if (unfocus) stage->unfocus(actor.get());
        stage->actorRemoved(actor.get());
    }
    actor->setParent(nullptr);
    actor->setStage(nullptr);
    childrenChanged();
    return actor;
}

void Group::clearChildren(bool unfocus) {
    {
        // The inner block ends the walk before the list is emptied; until then the list still owns
        // the children being unlinked.
        ChildWalk actors(*children);
        Stage* stage = getStage();
        for (int32_t i = 0; i < actors.size(); i++) {
            Actor& child = actors[i];
            if (unfocus && stage != nullptr) stage->unfocus(&child);
            child.setStage(nullptr);
            child.setParent(nullptr);
        }
    }
    children->clear();
    childrenChanged();
}

void Group::clear() {
    Actor::clear();
    clearChildren(true);
}

void Group::clear(bool unfocus) {
    Actor::clear();
    clearChildren(unfocus);
}

Actor* Group::findActor(const std::string& name) const {
    for (int32_t i = 0; i < children->size; i++) {
        Actor* child = children->items[i].get();
        // Direct children are all checked before any subgroup is searched, so a later child wins
        // over a grandchild of the same name. An unnamed actor matches no name, and the group
        // itself is not considered.
        if (child->getName() == name) return child;
    }
    for (int32_t i = 0; i < children->size; i++) {
        if (auto* group = dynamic_cast<Group*>(children->items[i].get())) {
            if (Actor* found = group->findActor(name)) return found;
        }
    }
    return nullptr;
}

bool Group::swapActor(int32_t first, int32_t second) {
    const int32_t size = children->size;
    if (first < 0 || first >= size || second < 0 || second >= size) return false;
    children->swap(first, second);
    return true;
}

bool Group::swapActor(Actor* first, Actor* second) {
    const int32_t firstIndex = indexOfChild(first);
    const int32_t secondIndex = indexOfChild(second);
    if (firstIndex == -1 || secondIndex == -1) return false;
    children->swap(firstIndex, secondIndex);
    return true;
}

Actor* Group::getChild(int32_t index) const { return children->get(index).get(); }

bool Group::hasChildren() const { return children->size > 0; }

math::Vector2& Group::localToDescendantCoordinates(const Actor* descendant, math::Vector2& localCoords) const {
    const Group* parentGroup = descendant->parent;
    if (parentGroup == nullptr) throwIllegalArgumentException("Actor is not a descendant: " + descendant->toString());
    // Climbs to this group first, then converts downwards one level per return. A failed search
    // throws at the root before any conversion, leaving the vector unchanged; passing this group
    // itself also fails. The descendant must not be null.
    if (parentGroup != this) localToDescendantCoordinates(parentGroup, localCoords);
    descendant->parentToLocalCoordinates(localCoords);
    return localCoords;
}

void Group::setDebug(bool enabled, bool recursively) {
    setDebug(enabled);
    if (!recursively) return;
    for (int32_t i = 0; i < children->size; i++) {
        Actor& child = *children->items[i];
        if (auto* group = dynamic_cast<Group*>(&child)) group->setDebug(enabled, true);
        else child.setDebug(enabled);
    }
}

Group& Group::debugAll() {
    setDebug(true, true);
    return *this;
}

std::string Group::toString() const {
    std::string builder;
    builder.reserve(128);
    toString(builder, 1);
    // Drops the final newline; the text is never empty, as the group's own line comes first. A
    // group "a" holding "b" gives two lines, "a" and "|  b".
    builder.pop_back();
    return builder;
}

void Group::toString(std::string& builder, int32_t indent) const {
    builder += Actor::toString();
    builder += '\n';
    ChildWalk actors(*children);
    for (int32_t i = 0; i < actors.size(); i++) {
        for (int32_t ii = 0; ii < indent; ii++) builder += "|  ";
        Actor& child = actors[i];
        if (auto* group = dynamic_cast<Group*>(&child)) {
            group->toString(builder, indent + 1);
        } else {
            builder += child.toString();
            builder += '\n';
        }
    }
}

void Group::setStage(Stage* stage) {
    // The group's own link changes first; nested groups then repeat this for their children, so
    // the whole subtree follows.
    Actor::setStage(stage);
    for (int32_t i = 0; i < children->size; i++) children->items[i]->setStage(stage);
}

}  // namespace doz::scenes::scene2d
