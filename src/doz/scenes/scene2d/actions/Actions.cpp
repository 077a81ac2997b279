/*
 * Builds configured actions for actors, taking each one from a pool instead of constructing it
 * directly. A factory fetches an instance of its concrete type, which goes through obtain(), hands
 * its arguments to the setters and returns a raw pointer. Factories for gradual changes finish in
 * timed(), which adds duration and interpolation. Wrapping factories take actions that are already
 * built, so calls nest from the inside out. Nothing is started here, and settings without a
 * matching argument stay as the pool delivered them.
 */
#include "doz/scenes/scene2d/actions/Actions.h"

#include "doz/graphics/Color.h"
#include "doz/scenes/scene2d/EventListener.h"
#include "doz/utils/Pools.h"

namespace doz::scenes::scene2d::actions {

namespace {

// Shared last step of the factories with a duration. Returning T* rather than a base pointer keeps
// the concrete type, so callers can go on using its own setters. T needs no particular base class,
// only setDuration() and setInterpolation().
template <typename T>
T* timed(T* action, float duration, const math::Interpolation* interpolation) {
    action->setDuration(duration);
    action->setInterpolation(interpolation);
    return action;
}

}  // namespace

// The supplier is a plain function pointer that makes one new Action; it selects the pool and is
// not called directly here. The result is typed as Action, so the concrete type depends on which
// supplier was passed.
Action* Actions::obtain(std::unique_ptr<Action> (*supplier)()) {
    Action::ActionPool& pool = doz::utils::Pools::get<Action>(supplier);
    // release() takes the action out of its unique_ptr, so from here on no smart pointer in this
    // function would delete it.
    Action* action = pool.obtain().release();
    // The action is told the pool's address, not given a copy, so the pool has to stay in place
    // for as long as the action may use that pointer.
    action->setPool(&pool);
    return action;
}

AddAction* Actions::addAction(Action* action) {
    // The qualification is needed because the parameter named action hides the member template of
    // the same name; a bare action<AddAction>() would refer to the pointer.
    AddAction* addAction = Actions::action<AddAction>();
    addAction->setAction(action);
    return addAction;
}

// Unlike the overload above, this names the target explicitly, so the action to be added can be
// meant for a different actor from the one running the returned action.
AddAction* Actions::addAction(Action* action, Actor* targetActor) {
    AddAction* addAction = Actions::action<AddAction>();
    addAction->setTarget(targetActor);
    addAction->setAction(action);
    return addAction;
}

RemoveAction* Actions::removeAction(Action* action) {
    RemoveAction* removeAction = Actions::action<RemoveAction>();
    removeAction->setAction(action);
    return removeAction;
}

RemoveAction* Actions::removeAction(Action* action, Actor* targetActor) {
    RemoveAction* removeAction = Actions::action<RemoveAction>();
    removeAction->setTarget(targetActor);
    removeAction->setAction(action);
    return removeAction;
}

MoveToAction* Actions::moveTo(float x, float y, float duration, const math::Interpolation* interpolation) {
    MoveToAction* move = action<MoveToAction>();
    move->setPosition(x, y);
    return timed(move, duration, interpolation);
}

// Differs from moveTo() only in passing the alignment along with x and y, so the point is not tied
// to one fixed corner.
MoveToAction* Actions::moveToAligned(float x, float y, int32_t alignment, float duration,
                                     const math::Interpolation* interpolation) {
    MoveToAction* move = action<MoveToAction>();
    move->setPosition(x, y, alignment);
    return timed(move, duration, interpolation);
}

// The arguments are an amount to move by, not a destination as in moveTo(). The sizeBy, scaleBy
// and rotateBy factories differ from their "To" counterparts in the same way.
MoveByAction* Actions::moveBy(float amountX, float amountY, float duration, const math::Interpolation* interpolation) {
    MoveByAction* move = action<MoveByAction>();
    move->setAmount(amountX, amountY);
    return timed(move, duration, interpolation);
}

SizeToAction* Actions::sizeTo(float width, float height, float duration, const math::Interpolation* interpolation) {
    SizeToAction* size = action<SizeToAction>();
    size->setSize(width, height);
    return timed(size, duration, interpolation);
}

SizeByAction* Actions::sizeBy(float amountWidth, float amountHeight, float duration,
                              const math::Interpolation* interpolation) {
    SizeByAction* size = action<SizeByAction>();
    size->setAmount(amountWidth, amountHeight);
    return timed(size, duration, interpolation);
}

ScaleToAction* Actions::scaleTo(float x, float y, float duration, const math::Interpolation* interpolation) {
    ScaleToAction* scale = action<ScaleToAction>();
    scale->setScale(x, y);
    return timed(scale, duration, interpolation);
}

ScaleByAction* Actions::scaleBy(float amountX, float amountY, float duration, const math::Interpolation* interpolation) {
    ScaleByAction* scale = action<ScaleByAction>();
    scale->setAmount(amountX, amountY);
    return timed(scale, duration, interpolation);
}

RotateToAction* Actions::rotateTo(float rotation, float duration, const math::Interpolation* interpolation) {
    RotateToAction* rotate = action<RotateToAction>();
    rotate->setRotation(rotation);
    return timed(rotate, duration, interpolation);
}

RotateByAction* Actions::rotateBy(float rotationAmount, float duration, const math::Interpolation* interpolation) {
    RotateByAction* rotate = action<RotateByAction>();
    rotate->setAmount(rotationAmount);
    return timed(rotate, duration, interpolation);
}

ColorAction* Actions::color(const graphics::Color& color, float duration, const math::Interpolation* interpolation) {
    ColorAction* colorAction = action<ColorAction>();
    colorAction->setEndColor(color);
    return timed(colorAction, duration, interpolation);
}

AlphaAction* Actions::alpha(float a, float duration, const math::Interpolation* interpolation) {
    AlphaAction* alphaAction = action<AlphaAction>();
    alphaAction->setAlpha(a);
    return timed(alphaAction, duration, interpolation);
}

// Only the end value is fixed: fadeOut(0.5f, i) becomes alpha(0, 0.5f, i), which sets alpha 0,
// duration 0.5 and interpolation i. No starting alpha is given.
AlphaAction* Actions::fadeOut(float duration, const math::Interpolation* interpolation) {
    return alpha(0, duration, interpolation);
}

AlphaAction* Actions::fadeIn(float duration, const math::Interpolation* interpolation) {
    return alpha(1, duration, interpolation);
}

VisibleAction* Actions::show() { return visible(true); }

VisibleAction* Actions::hide() { return visible(false); }

// Has no duration or interpolation, so it bypasses timed(); show() and hide() both come through
// here.
VisibleAction* Actions::visible(bool visible) {
    VisibleAction* visibleAction = action<VisibleAction>();
    visibleAction->setVisible(visible);
    return visibleAction;
}

TouchableAction* Actions::touchable(Touchable touchable) {
    TouchableAction* touchableAction = action<TouchableAction>();
    touchableAction->setTouchable(touchable);
    return touchableAction;
}

// Sets no target, whereas the overload below names the actor to remove.
RemoveActorAction* Actions::removeActor() { return action<RemoveActorAction>(); }

RemoveActorAction* Actions::removeActor(Actor* removeActor) {
    RemoveActorAction* removeActorAction = action<RemoveActorAction>();
    removeActorAction->setTarget(removeActor);
    return removeActorAction;
}

DelayAction* Actions::delay(float duration) {
    DelayAction* delayAction = action<DelayAction>();
    delayAction->setDuration(duration);
    return delayAction;
}

// Same wait as the overload above, plus an action to wrap; that one leaves the wrapped action
// unset.
DelayAction* Actions::delay(float duration, Action* delayedAction) {
    DelayAction* delayAction = action<DelayAction>();
    delayAction->setDuration(duration);
    delayAction->setAction(delayedAction);
    return delayAction;
}

TimeScaleAction* Actions::timeScale(float scale, Action* scaledAction) {
    TimeScaleAction* timeScaleAction = action<TimeScaleAction>();
    timeScaleAction->setScale(scale);
    timeScaleAction->setAction(scaledAction);
    return timeScaleAction;
}

// Children are added in list order: sequenceOf({a, b}) calls addAction(a), then addAction(b). An
// empty list gives a sequence to which nothing was added.
SequenceAction* Actions::sequenceOf(std::initializer_list<Action*> actions) {
    SequenceAction* sequence = action<SequenceAction>();
    for (Action* child : actions) sequence->addAction(child);
    return sequence;
}

// Filled just like sequenceOf(); only the type of the container differs.
ParallelAction* Actions::parallelOf(std::initializer_list<Action*> actions) {
    ParallelAction* parallel = action<ParallelAction>();
    for (Action* child : actions) parallel->addAction(child);
    return parallel;
}

RepeatAction* Actions::repeat(int32_t count, Action* repeatedAction) {
    RepeatAction* repeatAction = action<RepeatAction>();
    repeatAction->setCount(count);
    repeatAction->setAction(repeatedAction);
    return repeatAction;
}

// Passes the FOREVER constant as the count, so endless repetition shares the path of repeat().
RepeatAction* Actions::forever(Action* repeatedAction) { return repeat(RepeatAction::FOREVER, repeatedAction); }

RunnableAction* Actions::run(std::function<void()> runnable) {
    RunnableAction* runnableAction = action<RunnableAction>();
    // The callable arrives by value and is moved on, which avoids a second copy of whatever it
    // captured.
    runnableAction->setRunnable(std::move(runnable));
    return runnableAction;
}

LayoutAction* Actions::layout(bool enabled) {
    LayoutAction* layoutAction = action<LayoutAction>();
    layoutAction->setLayoutEnabled(enabled);
    return layoutAction;
}

AfterAction* Actions::after(Action* action) {
    // Qualified for the same reason as in addAction(): the parameter hides the template.
    AfterAction* afterAction = Actions::action<AfterAction>();
    afterAction->setAction(action);
    return afterAction;
}

AddListenerAction* Actions::addListener(std::shared_ptr<EventListener> listener, bool capture) {
    AddListenerAction* addListenerAction = action<AddListenerAction>();
    // Moving hands over this function's share of the listener without another reference count
    // change; the parameter is empty afterwards and must not be read again.
    addListenerAction->setListener(std::move(listener));
    addListenerAction->setCapture(capture);
    return addListenerAction;
}

AddListenerAction* Actions::addListener(std::shared_ptr<EventListener> listener, bool capture, Actor* targetActor) {
    AddListenerAction* addListenerAction = action<AddListenerAction>();
    addListenerAction->setTarget(targetActor);
    addListenerAction->setListener(std::move(listener));
    addListenerAction->setCapture(capture);
    return addListenerAction;
}

// Takes the listener as a shared_ptr, so the listener stays alive at least until it has been
// handed to the action.
RemoveListenerAction* Actions::removeListener(std::shared_ptr<EventListener> listener, bool capture) {
    RemoveListenerAction* removeListenerAction = action<RemoveListenerAction>();
    removeListenerAction->setListener(std::move(listener));
    removeListenerAction->setCapture(capture);
    return removeListenerAction;
}

RemoveListenerAction* Actions::removeListener(std::shared_ptr<EventListener> listener, bool capture,
                                              Actor* targetActor) {
    RemoveListenerAction* removeListenerAction = action<RemoveListenerAction>();
    removeListenerAction->setTarget(targetActor);
    removeListenerAction->setListener(std::move(listener));
    removeListenerAction->setCapture(capture);
    return removeListenerAction;
}

}  // namespace doz::scenes::scene2d::actions
