/*
 * Turns the pointer events of an actor into requests to a tooltip manager, and places the popup
 * container on the stage. Entering the actor positions the container and then tells the manager,
 * which picks the moment to show it; leaving or pressing also goes through the manager. The
 * container remembers its target weakly and takes itself off the stage when that target goes.
 */
#include "doz/scenes/scene2d/ui/Tooltip.h"

#include "doz/Doz.h"
#include "doz/Input.h"
#include "doz/math/Vector2.h"
#include "doz/scenes/scene2d/InputEvent.h"
#include "doz/scenes/scene2d/Stage.h"
#include "doz/scenes/scene2d/ui/TooltipManager.h"

namespace doz::scenes::scene2d::ui {

void TooltipContainer::act(float delta) {
    Container::act(delta);
    // Tells a container that was never given a target, which stays, from one whose target has been
    // destroyed, which is removed. The weak pointer alone is empty in both cases.
    if (!hasTarget) return;
    const std::shared_ptr<Actor> target = targetActor.lock();
    if (target == nullptr || target->getStage() == nullptr) remove();
}

void TooltipContainer::setTargetActor(Actor* actor) {
    targetActor = actor != nullptr ? actor->weak_from_this() : std::weak_ptr<Actor>();
    hasTarget = actor != nullptr;
}

TooltipBase::TooltipBase() : TooltipBase(TooltipManager::getInstance()) {}

TooltipBase::TooltipBase(std::shared_ptr<TooltipManager> manager)
    : manager(std::move(manager)), container(std::make_shared<TooltipContainer>()) {
    // The popup opens close to the pointer, so it must not become the actor under it and cause an
    // exit from the target.
    container->setTouchable(Touchable::disabled);
}

TooltipBase::~TooltipBase() = default;

void TooltipBase::hide() { manager->hide(*this); }

bool TooltipBase::touchDown(InputEvent&, float, float, int32_t, int32_t) {
    if (instant) {
        container->toFront();
        return false;
    }
    manager->touchDown(*this);
    return false;
}

bool TooltipBase::mouseMoved(InputEvent& event, float x, float y) {
    // Once on the stage the popup stays where it opened; until then it follows the pointer.
    if (container->hasParent()) return false;
    setContainerPosition(*event.getListenerActor(), x, y);
    return true;
}

void TooltipBase::enter(InputEvent& event, float x, float y, int32_t pointer, Actor* fromActor) {
    if (pointer != -1) return;
    if (touchIndependent && Doz::input->isTouched()) return;
    Actor* actor = event.getListenerActor();
    // Coming back from a child of the actor is not a new entry. The matching test in exit keeps
    // the tooltip up when the pointer moves onto a child.
    if (fromActor != nullptr && fromActor->isDescendantOf(actor)) return;
    // Must come before the manager's enter: this call records the target, and the manager shows
    // nothing without one.
    setContainerPosition(*actor, x, y);
    manager->enter(*this);
}

void TooltipBase::exit(InputEvent& event, float, float, int32_t, Actor* toActor) {
    if (toActor != nullptr && toActor->isDescendantOf(event.getListenerActor())) return;
    hide();
}

void TooltipBase::setContainerPosition(Actor& actor, float x, float y) {
    container->setTargetActor(&actor);
    Stage* stage = actor.getStage();
    if (stage == nullptr || container->getActor() == nullptr) return;

    // The first layout offers the widest allowed size so that the contents settle on their own
    // width. That width is then fixed and pack works out the final size from it.
    container->setSize(manager->maxWidth, 2147483648.0f);
    container->validate();
    container->width(container->getActor()->getWidth());
    container->pack();

    const float offsetX = manager->offsetX, offsetY = manager->offsetY, dist = manager->edgeDistance;
    // Prefers a place below the pointer. With the default offsets, a pointer at (100, 50) and a
    // container 30 high give (115, 1); if the actor sits at the stage's origin, 1 is under the
    // edge distance of 7, so the popup flips above to (115, 69).
    math::Vector2 point(x + offsetX, y - offsetY - container->getHeight());
    actor.localToStageCoordinates(point);
    if (point.y < dist) {
        point.set(x + offsetX, y + offsetY);
        actor.localToStageCoordinates(point);
    }
    if (point.x < dist) point.x = dist;
    // On a stage 800 wide, a container 100 wide gets an x of at most 693. This runs after the
    // left-edge test, so the right edge wins when the container is too wide for both.
    if (point.x + container->getWidth() > stage->getWidth() - dist) {
        point.x = stage->getWidth() - dist - container->getWidth();
    }
    if (point.y + container->getHeight() > stage->getHeight() - dist) {
        point.y = stage->getHeight() - dist - container->getHeight();
    }
    container->setPosition(point.x, point.y);

    // The origin is relative to the container and may lie outside it. Scaling works about this
    // point, so the popup seems to grow out of the actor's centre and shrink back into it.
    math::Vector2 origin(actor.getWidth() / 2, actor.getHeight() / 2);
    actor.localToStageCoordinates(origin);
    origin.sub(container->getX(), container->getY());
    container->setOrigin(origin.x, origin.y);
}

}  // namespace doz::scenes::scene2d::ui
