/*
 * Implements the scene graph's basic node: its geometry, its actions, its listeners and its place
 * among its siblings. act() steps the actions and drops the finished ones; fire() sends an event
 * down from the root to this actor and back up, with notify() serving the listeners of one actor
 * at a time. Geometry setters store the new values first and then call a change hook, and only
 * when something changed. Coordinate conversions rewrite the vector they are given and walk the
 * parent chain. Action and listener lists are created on first use, so their pointers may be null.
 */
#include "doz/scenes/scene2d/Actor.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <stdexcept>

#include "doz/Doz.h"
#include "doz/Graphics.h"
#include "doz/graphics/glutils/ShapeRenderer.h"
#include "doz/math/Rectangle.h"
#include "doz/math/Vector2.h"
#include "doz/scenes/scene2d/Action.h"
#include "doz/scenes/scene2d/Event.h"
#include "doz/scenes/scene2d/EventListener.h"
#include "doz/scenes/scene2d/Group.h"
#include "doz/scenes/scene2d/Stage.h"
#include "doz/scenes/scene2d/detail/ActorLink.h"
#include "doz/scenes/scene2d/detail/ClassName.h"
#include "doz/scenes/scene2d/utils/ScissorStack.h"
#include "doz/utils/Align.h"
#include "doz/utils/Array.h"
#include "doz/utils/DelayedRemovalArray.h"
#include "doz/utils/Pools.h"
#include "doz/utils/SnapshotArray.h"
#include "doz/utils/Unicode.h"
#include "doz/utils/detail/Throw.h"

namespace doz::scenes::scene2d {

using doz::utils::Align;
using doz::utils::throwIllegalArgumentException;

namespace {

// The float nearest pi / 180, as the conversions use it.
constexpr float DEGREES_TO_RADIANS = 0.017453292f;

// The product is rounded to float before it is widened for the cosine, so the result can differ
// slightly from a calculation done wholly in double.
float cosDegrees(float degrees) { return static_cast<float>(std::cos(static_cast<double>(degrees * DEGREES_TO_RADIANS))); }
float sinDegrees(float degrees) { return static_cast<float>(std::sin(static_cast<double>(degrees * DEGREES_TO_RADIANS))); }

// The ancestors of a firing, nearest first, kept alive while the event travels. Pooled.
class AncestorList : public doz::utils::Array<std::shared_ptr<Actor>>, public doz::utils::Poolable {
public:
    AncestorList() : Array(true, 8) {}
    // Empties the list on its way back to the pool, so that a pooled list does not keep actors
    // alive.
    void reset() override { clear(); }
};

// Takes an ancestor list from its pool and gives it back when the firing ends.
class PooledAncestors {
public:
    PooledAncestors() : list(doz::utils::Pools::obtain<AncestorList>()) {}
    AncestorList& operator*() const { return *list; }

private:
    doz::utils::Pool<AncestorList>::Obtained list;
};

// Closes a deferred-removal pass on every path, so that a failing listener leaves no pass open.
class ListenerPass {
public:
    explicit ListenerPass(Actor::ListenerArray& list) : list(list) { list.begin(); }
    ~ListenerPass() { list.end(); }
    ListenerPass(const ListenerPass&) = delete;
    ListenerPass& operator=(const ListenerPass&) = delete;

private:
    Actor::ListenerArray& list;
};

// Compares addresses, so two equal but separate listener objects count as different.
bool containsListener(const Actor::ListenerArray& list, const EventListener* listener) {
    for (int32_t i = 0; i < list.size; i++) {
        if (list.items[i].get() == listener) return true;
    }
    return false;
}

// A search key for identity removal: shares nothing, only carries the address.
std::shared_ptr<EventListener> identityKey(const EventListener* listener) {
    // The aliasing constructor with an empty owner gives a pointer with no control block: it
    // compares equal by address, and destroying it deletes nothing. The const_cast only fits the
    // array's element type.
    return std::shared_ptr<EventListener>(std::shared_ptr<EventListener>(), const_cast<EventListener*>(listener));
}

}  // namespace

Actor::Actor() = default;

// Detaching the actions lets the pooled ones return to their pool and leaves none pointing at a
// dead actor.
Actor::~Actor() {
    if (actions) clearActions();
}

void Actor::draw(graphics::g2d::Batch&, float) {}

void Actor::act(float delta) {
    if (!actions || actions->size == 0) return;
    // Asks for another frame while actions remain, so that an animation keeps going when rendering
    // happens on request only.
    if (stage != nullptr && stage->getActionsRequestRendering() && Doz::graphics != nullptr) {
        Doz::graphics->requestRendering();
    }
    ActionArray& list = *actions;
    Action* running = nullptr;
    try {
        // The size is read again on each round because an action may add or remove actions, even
        // itself, during its step.
        for (int32_t i = 0; i < list.size; i++) {
            running = list.items[i];
            if (running->act(delta) && i < list.size) {
                // The step may have shifted the list, so the action is looked up by identity if it
                // is no longer at i. An index of -1 means that it was already removed, and it must
                // not be touched again.
                const int32_t index = list.items[i] == running ? i : list.indexOf(running, true);
                if (index != -1) {
                    // Leaves the list before it is detached: setActor(nullptr) may hand a pooled
                    // action back to its pool, which may delete it.
                    list.removeIndex(index);
                    running->setActor(nullptr);
                    // Makes up for the removal: after action 1 is removed, i drops to 0 and the
                    // loop raises it to 1, where the former action 2 now sits.
                    i--;
                }
            }
        }
    } catch (...) {
        // The failing action leaves the list, so that it does not fail again every frame.
        const int32_t index = list.indexOf(running, true);
        // An action that removed itself before failing is no longer listed and has been detached
        // already.
        if (index != -1) {
            list.removeIndex(index);
            running->setActor(nullptr);
        }
        // The original failure stays nested inside the new error, which adds the actor's name.
        std::throw_with_nested(std::runtime_error(errorPrefix()));
    }
}

// For a button in a group under a root, the order is: root capture, group capture, button capture,
// button, group, root. A stop is looked at after each notify(), so the remaining listeners of the
// current actor still get the event. The result tells whether the event was cancelled, not whether
// it was handled.
bool Actor::fire(Event& event) {
    if (event.getStage() == nullptr) event.setStage(getStage());
    event.setTarget(this);

    // Held for the whole firing, because a listener may remove this actor from its parent.
    const std::shared_ptr<Actor> self = detail::retained(this);
    PooledAncestors pooled;
    AncestorList& ancestors = *pooled;
    // The route is fixed before the first listener runs, so a listener that moves actors about
    // does not change who gets this event.
    for (Group* ancestor = parent; ancestor != nullptr; ancestor = ancestor->parent) {
        ancestors.add(detail::retained(ancestor));
    }

    for (int32_t i = ancestors.size - 1; i >= 0; i--) {
        ancestors.items[i]->notify(event, true);
        if (event.isStopped()) return event.isCancelled();
    }
    notify(event, true);
    if (event.isStopped()) return event.isCancelled();
    notify(event, false);
    // Checked only here: an event that does not bubble still passes through the capture phase and
    // reaches the target's own listeners.
    if (!event.getBubbles() || event.isStopped()) return event.isCancelled();
    for (int32_t i = 0; i < ancestors.size; i++) {
        ancestors.items[i]->notify(event, false);
        if (event.isStopped()) return event.isCancelled();
    }
    return event.isCancelled();
}

bool Actor::notify(Event& event, bool capture) {
    if (event.getTarget() == nullptr) throwIllegalArgumentException("The event target cannot be null.");
    // Reads the pointers directly instead of calling getListeners(), which would create an empty
    // list for each actor an event passes.
    ListenerArray* list = capture ? captureListeners.get() : listeners.get();
    if (list == nullptr || list->size == 0) return event.isCancelled();

    event.setListenerActor(this);
    event.setCapture(capture);
    if (event.getStage() == nullptr) event.setStage(stage);

    try {
        ListenerPass pass(*list);
        // The count is taken once, so a listener added during the pass does not get this event.
        // Removals wait for the end of the pass, which keeps the indices valid.
        for (int32_t i = 0, n = list->size; i < n; i++) {
            // A listener that returns true marks the event as handled but does not keep it from
            // the listeners after it.
            if (list->items[i]->handle(event)) event.handle();
        }
    } catch (...) {
        std::throw_with_nested(std::runtime_error(errorPrefix()));
    }
    return event.isCancelled();
}

// Takes local coordinates, so position, scale and rotation play no part. The far edges are
// outside: with a width of 100, x = 0 hits and x = 100 does not, so actors placed side by side do
// not both claim the shared edge.
Actor* Actor::hit(float x, float y, bool touchable) {
    if (touchable && this->touchable != Touchable::enabled) return nullptr;
    if (!isVisible()) return nullptr;
    return x >= 0 && x < width && y >= 0 && y < height ? this : nullptr;
}

// False without a parent; otherwise the parent does the removal and supplies the result.
bool Actor::remove() { return parent != nullptr && parent->removeActor(this, true); }

bool Actor::addListener(std::shared_ptr<EventListener> listener) {
    if (!listener) throwIllegalArgumentException("listener cannot be null.");
    ListenerArray& list = getListeners();
    if (containsListener(list, listener.get())) return false;
    list.add(std::move(listener));
    return true;
}

bool Actor::removeListener(const EventListener* listener) {
    if (listener == nullptr) throwIllegalArgumentException("listener cannot be null.");
    // Without a list there is nothing to remove, and none is created for the search.
    return listeners && listeners->removeValue(identityKey(listener), true);
}

Actor::ListenerArray& Actor::getListeners() {
    if (!listeners) listeners = std::make_unique<ListenerArray>(0);
    return *listeners;
}

// Returns true even when the listener was already present and nothing was added, unlike
// addListener().
bool Actor::addCaptureListener(std::shared_ptr<EventListener> listener) {
    if (!listener) throwIllegalArgumentException("listener cannot be null.");
    ListenerArray& list = getCaptureListeners();
    if (!containsListener(list, listener.get())) list.add(std::move(listener));
    return true;
}

bool Actor::removeCaptureListener(const EventListener* listener) {
    if (listener == nullptr) throwIllegalArgumentException("listener cannot be null.");
    return captureListeners && captureListeners->removeValue(identityKey(listener), true);
}

Actor::ListenerArray& Actor::getCaptureListeners() {
    if (!captureListeners) captureListeners = std::make_unique<ListenerArray>(0);
    return *captureListeners;
}

void Actor::clearListeners() {
    if (listeners) listeners->clear();
    if (captureListeners) captureListeners->clear();
}

void Actor::addAction(Action* action) {
    if (action == nullptr) throwIllegalArgumentException("action cannot be null.");
    try {
        // Attached before it is listed, because setActor() may refuse by throwing; the list then
        // never holds the refused action.
        action->setActor(this);
    } catch (...) {
        // Refused (a target it cannot work on): the action is not added, and a pooled one goes home.
        action->setActor(nullptr);
        throw;
    }
    getActions().add(action);
    if (stage != nullptr && stage->getActionsRequestRendering() && Doz::graphics != nullptr) {
        Doz::graphics->requestRendering();
    }
}

void Actor::removeAction(Action* action) {
    // Only an action found in this actor's list is detached, so passing one that belongs to
    // another actor has no effect.
    if (action != nullptr && actions && actions->removeValue(action, true)) action->setActor(nullptr);
}

Actor::ActionArray& Actor::getActions() {
    if (!actions) actions = std::make_unique<ActionArray>(0);
    return *actions;
}

bool Actor::hasActions() const { return actions && actions->size > 0; }

void Actor::clearActions() {
    if (!actions) return;
    // Detaching comes before the clear, so the entries must not be used in between: a pooled
    // action may already be reset or deleted. When this runs inside act(), the emptied list ends
    // that loop.
    for (int32_t i = actions->size - 1; i >= 0; i--) actions->items[i]->setActor(nullptr);
    actions->clear();
}

void Actor::clear() {
    clearActions();
    clearListeners();
}

void Actor::setStage(Stage* stage) { this->stage = stage; }

// The walk starts at this actor, so an actor counts as its own descendant.
bool Actor::isDescendantOf(const Actor* actor) const {
    if (actor == nullptr) throwIllegalArgumentException("actor cannot be null.");
    for (const Actor* parent = this; parent != nullptr; parent = parent->parentActor()) {
        if (parent == actor) return true;
    }
    return false;
}

// Climbs from the argument instead of searching the children, so the cost depends on depth alone.
// An actor is also its own ascendant.
bool Actor::isAscendantOf(const Actor* actor) const {
    if (actor == nullptr) throwIllegalArgumentException("actor cannot be null.");
    for (; actor != nullptr; actor = actor->parentActor()) {
        if (actor == this) return true;
    }
    return false;
}

// Includes this actor's own flag; one hidden group anywhere above makes the result false.
bool Actor::ascendantsVisible() const {
    for (const Actor* actor = this; actor != nullptr; actor = actor->parentActor()) {
        if (!actor->isVisible()) return false;
    }
    return true;
}

bool Actor::hasKeyboardFocus() const { return stage != nullptr && stage->getKeyboardFocus() == this; }

bool Actor::hasScrollFocus() const { return stage != nullptr && stage->getScrollFocus() == this; }

bool Actor::isTouchFocusTarget() const { return stage != nullptr && stage->isTouchFocusTarget(this); }

bool Actor::isTouchFocusListener() const { return stage != nullptr && stage->isTouchFocusListener(this); }

// With x = 10 and width = 40, left gives 10, right gives 50, and neither bit gives the centre, 30.
// Right wins if both bits are set.
float Actor::getX(int32_t alignment) const {
    float result = x;
    if ((alignment & Align::right) != 0) result += width;
    else if ((alignment & Align::left) == 0) result += width / 2;
    return result;
}

void Actor::setX(float x) {
    if (this->x != x) {
        this->x = x;
        positionChanged();
    }
}

// The inverse of getX(alignment): the given x is where the chosen edge or centre should end up.
// Right-aligned at 50 with a width of 40, the actor is stored at x = 10.
void Actor::setX(float x, int32_t alignment) {
    if ((alignment & Align::right) != 0) x -= width;
    else if ((alignment & Align::left) == 0) x -= width / 2;
    setX(x);
}

float Actor::getY(int32_t alignment) const {
    float result = y;
    // Y grows upwards here, so the top edge is y + height.
    if ((alignment & Align::top) != 0) result += height;
    else if ((alignment & Align::bottom) == 0) result += height / 2;
    return result;
}

void Actor::setY(float y) {
    if (this->y != y) {
        this->y = y;
        positionChanged();
    }
}

void Actor::setY(float y, int32_t alignment) {
    if ((alignment & Align::top) != 0) y -= height;
    else if ((alignment & Align::bottom) == 0) y -= height / 2;
    setY(y);
}

// Both fields are stored before the single hook call, so an override never sees a half-moved
// actor.
void Actor::setPosition(float x, float y) {
    if (this->x != x || this->y != y) {
        this->x = x;
        this->y = y;
        positionChanged();
    }
}

// The offsets use the current width and height; when both change, set the size first.
void Actor::setPosition(float x, float y, int32_t alignment) {
    if ((alignment & Align::right) != 0) x -= width;
    else if ((alignment & Align::left) == 0) x -= width / 2;
    if ((alignment & Align::top) != 0) y -= height;
    else if ((alignment & Align::bottom) == 0) y -= height / 2;
    setPosition(x, y);
}

void Actor::moveBy(float x, float y) {
    if (x != 0 || y != 0) {
        this->x += x;
        this->y += y;
        positionChanged();
    }
}

void Actor::setWidth(float width) {
    if (this->width != width) {
        this->width = width;
        sizeChanged();
    }
}

void Actor::setHeight(float height) {
    if (this->height != height) {
        this->height = height;
        sizeChanged();
    }
}

// One hook call covers both dimensions, where setWidth() followed by setHeight() could cause two.
void Actor::setSize(float width, float height) {
    if (this->width != width || this->height != height) {
        this->width = width;
        this->height = height;
        sizeChanged();
    }
}

void Actor::sizeBy(float size) {
    if (size != 0) {
        width += size;
        height += size;
        sizeChanged();
    }
}

void Actor::sizeBy(float width, float height) {
    if (width != 0 || height != 0) {
        this->width += width;
        this->height += height;
        sizeChanged();
    }
}

// The position hook runs before the new size is stored, so an override of positionChanged() still
// sees the old width and height.
void Actor::setBounds(float x, float y, float width, float height) {
    if (this->x != x || this->y != y) {
        this->x = x;
        this->y = y;
        positionChanged();
    }
    if (this->width != width || this->height != height) {
        this->width = width;
        this->height = height;
        sizeChanged();
    }
}

// The origin is computed once from the present size and does not follow later size changes. No
// hook is called. With a width of 40, left gives 0, right 40 and centre 20.
void Actor::setOrigin(int32_t alignment) {
    if ((alignment & Align::left) != 0) originX = 0;
    else if ((alignment & Align::right) != 0) originX = width;
    else originX = width / 2;
    if ((alignment & Align::bottom) != 0) originY = 0;
    else if ((alignment & Align::top) != 0) originY = height;
    else originY = height / 2;
}

void Actor::setScaleX(float scaleX) {
    if (this->scaleX != scaleX) {
        this->scaleX = scaleX;
        scaleChanged();
    }
}

void Actor::setScaleY(float scaleY) {
    if (this->scaleY != scaleY) {
        this->scaleY = scaleY;
        scaleChanged();
    }
}

void Actor::setScale(float scaleXY) { setScale(scaleXY, scaleXY); }

void Actor::setScale(float scaleX, float scaleY) {
    if (this->scaleX != scaleX || this->scaleY != scaleY) {
        this->scaleX = scaleX;
        this->scaleY = scaleY;
        scaleChanged();
    }
}

// Adds to the scale rather than multiplying it: 2 with an argument of 0.5 becomes 2.5, not 1.
void Actor::scaleBy(float scale) {
    if (scale != 0) {
        scaleX += scale;
        scaleY += scale;
        scaleChanged();
    }
}

void Actor::scaleBy(float scaleX, float scaleY) {
    if (scaleX != 0 || scaleY != 0) {
        this->scaleX += scaleX;
        this->scaleY += scaleY;
        scaleChanged();
    }
}

// Stores the angle as given, without wrapping it into one turn; rotateBy() does wrap.
void Actor::setRotation(float degrees) {
    if (rotation != degrees) {
        rotation = degrees;
        rotationChanged();
    }
}

void Actor::rotateBy(float amountInDegrees) {
    if (amountInDegrees != 0) {
        // fmod keeps the sign of the sum: 350 + 20 becomes 10, and -350 - 20 becomes -10.
        rotation = std::fmod(rotation + amountInDegrees, 360.0f);
        rotationChanged();
    }
}

// setZIndex() cuts the index down to the last child, so no child count is needed here.
void Actor::toFront() { setZIndex(INT32_MAX); }

void Actor::toBack() { setZIndex(0); }

bool Actor::setZIndex(int32_t index) {
    if (index < 0) throwIllegalArgumentException("ZIndex cannot be < 0.");
    if (parent == nullptr) return false;
    Group::ChildArray& children = parent->getChildren();
    if (children.size < 2) return false;
    // Cut to the last valid index of the list as it is before the removal. Moving A to 2 in [A, B,
    // C] leaves [B, C], and inserting at 2 then appends, giving [B, C, A].
    index = std::min(index, children.size - 1);
    if (children.items[index].get() == this) return false;
    const int32_t current = getZIndex();
    if (current == -1) return false;
    // The pointer taken out of the list keeps the actor alive until it is inserted again.
    std::shared_ptr<Actor> self = children.removeIndex(current);
    children.insert(index, std::move(self));
    return true;
}

// A linear search by identity; -1 means that there is no parent or that its list does not hold
// this actor.
int32_t Actor::getZIndex() const {
    if (parent == nullptr) return -1;
    const Group::ChildArray& children = parent->getChildren();
    for (int32_t i = 0; i < children.size; i++) {
        if (children.items[i].get() == this) return i;
    }
    return -1;
}

bool Actor::clipBegin() { return clipBegin(x, y, width, height); }

// True means that a scissor area was pushed, and clipEnd() must then be called exactly once. After
// false nothing was pushed, and a clipEnd() would pop someone else's area.
bool Actor::clipBegin(float x, float y, float width, float height) {
    if (width <= 0 || height <= 0) return false;
    if (stage == nullptr) return false;
    // A shared scratch rectangle, so its contents count only until the next user of it.
    math::Rectangle& tableBounds = math::Rectangle::tmp;
    tableBounds.set(x, y, width, height);
    // The handle returns the rectangle to its pool if the push is refused or something throws.
    auto scissorBounds = doz::utils::Pools::obtain<math::Rectangle>();
    stage->calculateScissors(tableBounds, *scissorBounds);
    if (!utils::ScissorStack::pushScissors(*scissorBounds)) return false;
    // The stack holds it now; clipEnd() gives it back.
    static_cast<void>(scissorBounds.release());
    return true;
}

// Pops the newest area, so clips must end in the reverse order of their beginning.
void Actor::clipEnd() { doz::utils::Pools::free(&utils::ScissorStack::popScissors()); }

math::Vector2& Actor::screenToLocalCoordinates(math::Vector2& screenCoords) const {
    // Without a stage there is no screen mapping, and the coordinates come back unchanged.
    if (stage == nullptr) return screenCoords;
    return stageToLocalCoordinates(stage->screenToStageCoordinates(screenCoords));
}

math::Vector2& Actor::stageToLocalCoordinates(math::Vector2& stageCoords) const {
    // The recursion applies the root's conversion first and this actor's last, one parent space at
    // a time.
    if (parent != nullptr) parent->stageToLocalCoordinates(stageCoords);
    parentToLocalCoordinates(stageCoords);
    return stageCoords;
}

// Undoes position, rotation and scale around the origin, in that order. Unrotated with x = 10,
// originX = 5 and scaleX = 2, a parent x of 25 becomes (25 - 10 - 5) / 2 + 5 = 10.
math::Vector2& Actor::parentToLocalCoordinates(math::Vector2& parentCoords) const {
    if (rotation == 0) {
        if (scaleX == 1 && scaleY == 1) {
            parentCoords.x -= x;
            parentCoords.y -= y;
        } else {
            parentCoords.x = (parentCoords.x - x - originX) / scaleX + originX;
            parentCoords.y = (parentCoords.y - y - originY) / scaleY + originY;
        }
    } else {
        // Turns the point back by the actor's rotation. At 90 degrees, with origin and position 0
        // and scale 1, the parent point (0, 1) becomes about (1, 0).
        const float cos = cosDegrees(rotation);
        const float sin = sinDegrees(rotation);
        const float tox = parentCoords.x - x - originX;
        const float toy = parentCoords.y - y - originY;
        parentCoords.x = (tox * cos + toy * sin) / scaleX + originX;
        parentCoords.y = (toy * cos - sin * tox) / scaleY + originY;
    }
    return parentCoords;
}

math::Vector2& Actor::localToScreenCoordinates(math::Vector2& localCoords) const {
    if (stage == nullptr) return localCoords;
    return stage->stageToScreenCoordinates(localToAscendantCoordinates(nullptr, localCoords));
}

math::Vector2& Actor::localToStageCoordinates(math::Vector2& localCoords) const {
    return localToAscendantCoordinates(nullptr, localCoords);
}

// The exact reverse order of parentToLocalCoordinates(): scale, rotate, then move. Its example
// runs back as (10 - 5) * 2 + 5 + 10 = 25. A change to either method needs the matching change in
// the other.
math::Vector2& Actor::localToParentCoordinates(math::Vector2& localCoords) const {
    if (rotation == 0) {
        if (scaleX == 1 && scaleY == 1) {
            localCoords.x += x;
            localCoords.y += y;
        } else {
            localCoords.x = ((localCoords.x - originX) * scaleX + originX) + x;
            localCoords.y = ((localCoords.y - originY) * scaleY + originY) + y;
        }
    } else {
        // The negated angle lets the same formula as in parentToLocalCoordinates() turn the point
        // the other way.
        const float cos = cosDegrees(-rotation);
        const float sin = sinDegrees(-rotation);
        const float tox = (localCoords.x - originX) * scaleX;
        const float toy = (localCoords.y - originY) * scaleY;
        localCoords.x = ((tox * cos + toy * sin) + originX) + x;
        localCoords.y = ((toy * cos - sin * tox) + originY) + y;
    }
    return localCoords;
}

// A null ascendant means all the way through the root. The actor's own conversion is applied
// before the first comparison, so passing the actor itself does not match and ends in the
// exception.
math::Vector2& Actor::localToAscendantCoordinates(const Actor* ascendant, math::Vector2& localCoords) const {
    const Actor* actor = this;
    do {
        actor->localToParentCoordinates(localCoords);
        actor = actor->parentActor();
        if (actor == ascendant) break;
    } while (actor != nullptr);
    // Reached with a mismatch only after the chain has run out, so ascendant is not null here. The
    // coordinates have already been changed by then.
    if (actor != ascendant) throwIllegalArgumentException("Actor is not an ascendant: " + ascendant->toString());
    return localCoords;
}

// Goes through the topmost space, so the result is meaningful only when both actors share a root.
math::Vector2& Actor::localToActorCoordinates(const Actor& actor, math::Vector2& localCoords) const {
    localToStageCoordinates(localCoords);
    return actor.stageToLocalCoordinates(localCoords);
}

void Actor::drawDebug(graphics::glutils::ShapeRenderer& shapes) { drawDebugBounds(shapes); }

void Actor::drawDebugBounds(graphics::glutils::ShapeRenderer& shapes) {
    if (!debug_) return;
    shapes.set(graphics::glutils::ShapeRenderer::ShapeType::Line);
    // Without a stage the renderer keeps the colour it already has.
    if (stage != nullptr) shapes.setColor(stage->getDebugColor());
    shapes.rect(x, y, originX, originY, width, height, scaleX, scaleY, rotation);
}

void Actor::setDebug(bool enabled) {
    debug_ = enabled;
    // The stage flag is shared by all stages and is only ever switched on here; turning one
    // actor's debug off leaves it set, since others may still need it.
    if (enabled) Stage::debug = true;
}

Actor& Actor::debug() {
    setDebug(true);
    return *this;
}

std::string Actor::toString() const {
    if (name) return *name;
    // typeid on the object itself yields the dynamic type, so a subclass without a name reports
    // its own class.
    return detail::simpleClassName(typeid(*this));
}

// Empty by default; subclasses override these hooks to react to geometry changes. The setters call
// them after the fields are stored.
void Actor::positionChanged() {}
void Actor::sizeChanged() {}
void Actor::scaleChanged() {}
void Actor::rotationChanged() {}

// Turning the Group pointer into an Actor pointer needs Group's full definition, which is included
// here.
Actor* Actor::parentActor() const { return parent; }

std::string Actor::errorPrefix() const {
    // Cut to 128 characters (UTF-16 units, as text positions are counted everywhere).
    std::u16string text = doz::utils::utf8ToUtf16(toString());
    if (text.size() > 128) text.resize(128);
    return "Actor: " + doz::utils::utf16ToUtf8(text);
}

}  // namespace doz::scenes::scene2d
