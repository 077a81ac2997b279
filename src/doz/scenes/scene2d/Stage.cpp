/*
 * Connects screen input and frame calls to a tree of actors under one root group. Input methods
 * convert a screen position, fill a pooled event and fire it at the hit actor, the focused actor
 * or the root; drags and releases go straight to the touch focuses registered by earlier touch
 * downs. act() derives enter and exit events from the positions those methods stored, then
 * advances the tree. Listeners may change focuses, hover slots and the tree during a call, so the
 * code walks snapshots and holds references while they run.
 */
#include "doz/scenes/scene2d/Stage.h"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>

#include "doz/Application.h"
#include "doz/Doz.h"
#include "doz/Graphics.h"
#include "doz/Input.h"
#include "doz/graphics/Camera.h"
#include "doz/graphics/GL20.h"
#include "doz/graphics/OrthographicCamera.h"
#include "doz/graphics/g2d/SpriteBatch.h"
#include "doz/graphics/glutils/ShapeRenderer.h"
#include "doz/math/Matrix4.h"
#include "doz/math/Rectangle.h"
#include "doz/scenes/scene2d/Action.h"
#include "doz/scenes/scene2d/Actor.h"
#include "doz/scenes/scene2d/EventListener.h"
#include "doz/scenes/scene2d/Group.h"
#include "doz/scenes/scene2d/InputEvent.h"
#include "doz/scenes/scene2d/PooledEvent.h"
#include "doz/scenes/scene2d/detail/ActorLink.h"
#include "doz/scenes/scene2d/detail/CancelPosition.h"
#include "doz/scenes/scene2d/ui/Table.h"
#include "doz/scenes/scene2d/utils/FocusListener.h"
#include "doz/utils/ArrayChecks.h"
#include "doz/utils/Pools.h"
#include "doz/utils/Scaling.h"
#include "doz/utils/SnapshotArray.h"
#include "doz/utils/detail/Throw.h"
#include "doz/utils/viewport/ScalingViewport.h"
#include "doz/utils/viewport/Viewport.h"

namespace doz::scenes::scene2d {

using doz::utils::throwIllegalArgumentException;
using doz::utils::Pools;
using utils::FocusListener;

namespace {

// The largest delta act() hands on: 1/30 s as a float (0.033333335).
constexpr float MAX_DELTA = 1 / 30.0f;

// The world takes the window's size in pixels at this moment, so Doz::graphics must be set before
// a stage is built without a viewport.
std::shared_ptr<doz::utils::viewport::Viewport> defaultViewport() {
    return std::make_shared<doz::utils::viewport::ScalingViewport>(
        doz::utils::Scaling::stretch, static_cast<float>(Doz::graphics->getWidth()),
        static_cast<float>(Doz::graphics->getHeight()), std::make_shared<graphics::OrthographicCamera>());
}

// A walk over a snapshot of the touch focuses, closed on every path.
class FocusWalk {
public:
    // The count is read once, so a record added during the walk waits for the next one. Because
    // records can also be removed meanwhile, callers look each one up in the live list before
    // reading it.
    explicit FocusWalk(Stage::TouchFocusArray& focuses)
        : focuses(focuses), records(focuses.begin()), count(focuses.size) {}
    ~FocusWalk() { focuses.end(); }
    // A copy would call end() a second time for a single begin().
    FocusWalk(const FocusWalk&) = delete;
    FocusWalk& operator=(const FocusWalk&) = delete;

    int32_t size() const { return count; }
    Stage::TouchFocus* operator[](int32_t index) const { return records[index]; }

private:
    Stage::TouchFocusArray& focuses;
    Stage::TouchFocus** records;
    int32_t count;
};

// Hands an event to a touch-focus listener, holding what the record references for the call:
// the listener may end the record meanwhile.
bool handleFocused(const Stage::TouchFocus& focus, InputEvent& event) {
    const std::shared_ptr<EventListener> listener = focus.listener;
    const std::shared_ptr<Actor> listenerActor = focus.listenerActor;
    const std::shared_ptr<Actor> target = focus.target;
    event.setTarget(target.get());
    event.setListenerActor(listenerActor.get());
    return listener->handle(event);
}

// Fills all but the pointer and button, which differ per record and are set by the caller. The
// marker position is what InputEvent::isTouchFocusCancel() looks for, so a listener can tell a
// cancel from a real release.
void fillCancel(InputEvent& event, Stage* stage) {
    event.setType(InputEvent::Type::touchUp);
    event.setStage(stage);
    event.setStageX(CANCEL_POSITION);
    event.setStageY(CANCEL_POSITION);
}

}  // namespace

// Drops the references so that an unused record keeps no actor or listener alive. The pointer and
// button stay as they are, since addTouchFocus() sets both on every record it registers.
void Stage::TouchFocus::reset() {
    listener.reset();
    listenerActor.reset();
    target.reset();
}

Stage::Stage() : Stage(defaultViewport()) {}

Stage::Stage(std::shared_ptr<doz::utils::viewport::Viewport> viewport)
    : Stage(std::move(viewport), std::make_unique<graphics::g2d::SpriteBatch>(), nullptr) {}

Stage::Stage(std::shared_ptr<doz::utils::viewport::Viewport> viewport, graphics::g2d::Batch* batch)
    : Stage(std::move(viewport), nullptr, batch) {}

// The other constructors end up here with exactly one of the two batches in use: a made one is
// owned and later disposed, a given one is only pointed to. Members are initialized in declaration
// order, so batch has to be declared before ownedBatch; otherwise madeBatch would already be moved
// from when it is read.
Stage::Stage(std::shared_ptr<doz::utils::viewport::Viewport> viewport,
             std::unique_ptr<graphics::g2d::Batch> madeBatch, graphics::g2d::Batch* givenBatch)
    : viewport(std::move(viewport)),
      batch(madeBatch ? madeBatch.get() : givenBatch),
      ownedBatch(std::move(madeBatch)),
      touchFocuses(std::make_unique<TouchFocusArray>(true, 4)) {
    // The checks go through this-> because the parameter of the same name has been moved from.
    if (!this->viewport) throwIllegalArgumentException("viewport cannot be null.");
    if (batch == nullptr) throwIllegalArgumentException("batch cannot be null.");
    root = std::make_shared<Group>();
    root->setStage(this);
    this->viewport->update(Doz::graphics->getWidth(), Doz::graphics->getHeight(), true);
}

Stage::~Stage() {
    // What dispose() would release, without firing events at a tree that is going away.
    for (int32_t i = 0; i < touchFocuses->size; i++) freeTouchFocus(touchFocuses->items[i]);
    // The records have just gone back to their pool, so the list must not keep pointers to them.
    touchFocuses->clear();
    keyboardFocus.reset();
    scrollFocus.reset();
    mouseOverActor.reset();
    for (std::shared_ptr<Actor>& over : pointerOverActors) over.reset();
    // The root is shared and may outlive the stage; clearing the link keeps it from pointing at a
    // destroyed object.
    root->setStage(nullptr);
}

// A slow frame is cut short rather than passed on whole: after a 0.1 s pause the actors advance by
// about 0.033 s, so they lag behind instead of jumping.
void Stage::act() { act(std::min(Doz::graphics->getDeltaTime(), MAX_DELTA)); }

// Hover is settled before the tree acts, so enter and exit events go by where the actors stand
// before this step's actions move them. It also catches actors that moved under a pointer that
// stayed still.
void Stage::act(float delta) {
    for (int32_t pointer = 0; pointer < POINTERS; pointer++) {
        std::shared_ptr<Actor>& overLast = pointerOverActors[pointer];
        if (pointerTouched[pointer]) {
            overLast = fireEnterAndExit(overLast, pointerScreenX[pointer], pointerScreenY[pointer], pointer);
        } else if (overLast) {
            // The pointer was lifted since the last pass. Its slot is emptied before the event
            // fires, so the exit is sent once and listeners already find the pointer over nothing;
            // the local keeps the actor alive meanwhile.
            const std::shared_ptr<Actor> over = std::move(overLast);
            overLast.reset();
            fireExit(*over, pointerScreenX[pointer], pointerScreenY[pointer], pointer);
        }
    }
    // With no application set the type counts as iOS, which skips the mouse pass below.
    const Application::ApplicationType type =
        Doz::app != nullptr ? Doz::app->getType() : Application::ApplicationType::iOS;
    if (type == Application::ApplicationType::Desktop || type == Application::ApplicationType::Applet ||
        type == Application::ApplicationType::WebGL) {
        // Pointer -1 stands for the hovering mouse, distinct from touch pointers, which start at
        // 0.
        mouseOverActor = fireEnterAndExit(mouseOverActor, mouseScreenX, mouseScreenY, -1);
    }
    root->act(delta);
}

// Returns the actor now under the position, which the caller stores for the next pass. Moving from
// A to B fires an exit at A with B as the related actor, then an enter at B with A. Moving from A
// to no actor fires just the exit, with a null related actor, and staying on A fires nothing.
std::shared_ptr<Actor> Stage::fireEnterAndExit(const std::shared_ptr<Actor>& overLast, int32_t screenX,
                                               int32_t screenY, int32_t pointer) {
    screenToStageCoordinates(tempCoords.set(static_cast<float>(screenX), static_cast<float>(screenY)));
    // Both values are copied before the hit test, because hit() overwrites tempCoords with root
    // coordinates.
    const float stageX = tempCoords.x;
    const float stageY = tempCoords.y;
    std::shared_ptr<Actor> over = detail::retained(hit(stageX, stageY, true));
    if (over == overLast) return over;

    // overLast refers to the stage's own hover slot, which actorRemoved() may empty while the exit
    // event runs. This copy keeps the actor alive and still available as the related actor of the
    // enter event.
    const std::shared_ptr<Actor> last = overLast;
    if (last) {
        PooledEvent<InputEvent> event;
        event->setType(InputEvent::Type::exit);
        event->setStage(this);
        event->setStageX(stageX);
        event->setStageY(stageY);
        event->setPointer(pointer);
        event->setRelatedActor(over.get());
        last->fire(*event);
    }
    if (over) {
        PooledEvent<InputEvent> event;
        event->setType(InputEvent::Type::enter);
        event->setStage(this);
        event->setStageX(stageX);
        event->setStageY(stageY);
        event->setPointer(pointer);
        event->setRelatedActor(last.get());
        over->fire(*event);
    }
    return over;
}

// Sends an exit that has no matching enter, for a lifted pointer or a removed actor. The caller
// must hold the actor, since a listener may drop other references to it.
void Stage::fireExit(Actor& actor, int32_t screenX, int32_t screenY, int32_t pointer) {
    screenToStageCoordinates(tempCoords.set(static_cast<float>(screenX), static_cast<float>(screenY)));
    PooledEvent<InputEvent> event;
    event->setType(InputEvent::Type::exit);
    event->setStage(this);
    event->setStageX(tempCoords.x);
    event->setStageY(tempCoords.y);
    event->setPointer(pointer);
    event->setRelatedActor(&actor);
    actor.fire(*event);
}

void Stage::draw() {
    graphics::Camera& camera = *viewport->getCamera();
    // This runs ahead of the visibility check, so the camera is brought up to date even when an
    // invisible root ends the call.
    camera.update();
    if (!root->isVisible()) return;

    batch->setProjectionMatrix(camera.combined);
    batch->begin();
    try {
        root->draw(*batch, 1);
    } catch (...) {
        // Without this a throwing actor would leave the batch begun, and the next draw() would
        // call begin() on it again.
        batch->end();
        throw;
    }
    batch->end();

    // The shapes are drawn once the batch has ended, so they lie on top of the actors.
    if (debug) drawDebug();
}

void Stage::drawDebug() {
    // The renderer is created at the first debug draw, so a stage that is never debugged does not
    // pay for one.
    if (!debugShapes) {
        debugShapes = std::make_unique<graphics::glutils::ShapeRenderer>();
        debugShapes->setAutoShapeType(true);
    }
    // The under-mouse modes pick one actor anew on each draw and win over debugAll, which then
    // merely extends the choice to that actor's descendants. With no actor under the mouse, or no
    // table above it in table mode, nothing is drawn.
    if (debugUnderMouse || debugParentUnderMouse || debugTableUnderMouse != ui::TableDebug::none) {
        screenToStageCoordinates(
            tempCoords.set(static_cast<float>(Doz::input->getX()), static_cast<float>(Doz::input->getY())));
        Actor* actor = hit(tempCoords.x, tempCoords.y, true);
        if (actor == nullptr) return;
        if (debugParentUnderMouse && actor->hasParent()) actor = actor->getParent();
        if (debugTableUnderMouse == ui::TableDebug::none) {
            actor->setDebug(true);
        } else {
            ui::Table* table = actor->firstAscendant<ui::Table>();
            if (table == nullptr) return;
            table->debug(debugTableUnderMouse);
            actor = table;
        }
        if (debugAll) {
            if (auto* group = dynamic_cast<Group*>(actor)) group->debugAll();
        }
        // Clears the flags left from the actor picked in an earlier draw, so the outlines follow
        // the mouse.
        disableDebug(*root, actor);
    } else if (debugAll) {
        root->debugAll();
    }

    Doz::gl->glEnable(graphics::GL20::GL_BLEND);
    debugShapes->setProjectionMatrix(viewport->getCamera()->combined);
    debugShapes->begin();
    root->drawDebug(*debugShapes);
    debugShapes->end();
    Doz::gl->glDisable(graphics::GL20::GL_BLEND);
}

void Stage::disableDebug(Actor& actor, const Actor* except) {
    // The return skips the whole subtree of the excepted actor, so flags that debugAll() has just
    // set on its descendants survive.
    if (&actor == except) return;
    actor.setDebug(false);
    if (auto* group = dynamic_cast<Group*>(&actor)) {
        Group::ChildArray& children = group->getChildren();
        for (int32_t i = 0, n = children.size; i < n; i++) disableDebug(*children.items[i], except);
    }
}

// Valid pointers run from 0 to POINTERS - 1. The touch methods call this first because they index
// the per-pointer arrays with the value.
void Stage::checkPointer(int32_t pointer) {
    if (pointer < 0 || pointer >= POINTERS) doz::utils::throwArrayIndexOutOfBounds(pointer, POINTERS);
}

bool Stage::touchDown(int32_t screenX, int32_t screenY, int32_t pointer, int32_t button) {
    checkPointer(pointer);
    // A press outside the viewport is not recorded at all, so it does not start hover tracking for
    // the pointer in act().
    if (!isInsideViewport(screenX, screenY)) return false;

    pointerTouched[pointer] = true;
    pointerScreenX[pointer] = screenX;
    pointerScreenY[pointer] = screenY;

    screenToStageCoordinates(tempCoords.set(static_cast<float>(screenX), static_cast<float>(screenY)));
    PooledEvent<InputEvent> event;
    event->setType(InputEvent::Type::touchDown);
    event->setStage(this);
    // The event has to take the position before the hit test below, which reuses tempCoords for
    // its own result.
    event->setStageX(tempCoords.x);
    event->setStageY(tempCoords.y);
    event->setPointer(pointer);
    event->setButton(button);

    Actor* target = hit(tempCoords.x, tempCoords.y, true);
    if (target != nullptr) {
        target->fire(*event);
    } else if (root->getTouchable() == Touchable::enabled) {
        // A press that hits no actor still reaches the root's listeners, unless the root's
        // touchable setting is anything other than enabled.
        root->fire(*event);
    }
    return event->isHandled();
}

bool Stage::touchDragged(int32_t screenX, int32_t screenY, int32_t pointer) {
    checkPointer(pointer);
    // The positions are stored even when no focus exists, because act() needs them for enter and
    // exit events.
    pointerScreenX[pointer] = screenX;
    pointerScreenY[pointer] = screenY;
    mouseScreenX = screenX;
    mouseScreenY = screenY;
    if (touchFocuses->size == 0) return false;

    screenToStageCoordinates(tempCoords.set(static_cast<float>(screenX), static_cast<float>(screenY)));
    PooledEvent<InputEvent> event;
    event->setType(InputEvent::Type::touchDragged);
    event->setStage(this);
    event->setStageX(tempCoords.x);
    event->setStageY(tempCoords.y);
    event->setPointer(pointer);

    FocusWalk focuses(*touchFocuses);
    for (int32_t i = 0; i < focuses.size(); i++) {
        TouchFocus* focus = focuses[i];
        // A listener earlier in the pass may have ended this record: it is only read while registered.
        if (touchFocuses->indexOf(focus, true) == -1 || focus->pointer != pointer) continue;
        // A drag goes to every focus of the pointer: handling by one listener marks the event but
        // does not end the pass.
        if (handleFocused(*focus, *event)) event->handle();
    }
    return event->isHandled();
}

bool Stage::touchUp(int32_t screenX, int32_t screenY, int32_t pointer, int32_t button) {
    checkPointer(pointer);
    // The next act() sees the cleared flag and sends the exit to the actor last under this
    // pointer.
    pointerTouched[pointer] = false;
    pointerScreenX[pointer] = screenX;
    pointerScreenY[pointer] = screenY;
    if (touchFocuses->size == 0) return false;

    screenToStageCoordinates(tempCoords.set(static_cast<float>(screenX), static_cast<float>(screenY)));
    PooledEvent<InputEvent> event;
    event->setType(InputEvent::Type::touchUp);
    event->setStage(this);
    event->setStageX(tempCoords.x);
    event->setStageY(tempCoords.y);
    event->setPointer(pointer);
    event->setButton(button);

    FocusWalk focuses(*touchFocuses);
    for (int32_t i = 0; i < focuses.size(); i++) {
        TouchFocus* focus = focuses[i];
        const int32_t index = touchFocuses->indexOf(focus, true);
        // The button must match as well as the pointer: with buttons 0 and 1 both held on pointer
        // 0, releasing 1 ends just the records made by button 1.
        if (index == -1 || focus->pointer != pointer || focus->button != button) continue;
        // The record leaves the list before its listener runs. If the listener cancels all touch
        // focuses, this record is no longer found, so it is neither notified twice nor freed
        // twice.
        touchFocuses->removeIndex(index);
        const bool handled = handleFocused(*focus, *event);
        // The record is freed only after the call, since freeing it earlier would give it back to
        // the pool while it is still being read.
        freeTouchFocus(focus);
        if (handled) event->handle();
    }
    return event->isHandled();
}

// Ends every focus of every pointer, whatever arguments arrive, and reports the event as
// unhandled.
bool Stage::touchCancelled(int32_t, int32_t, int32_t, int32_t) {
    cancelTouchFocus();
    return false;
}

bool Stage::mouseMoved(int32_t screenX, int32_t screenY) {
    // The position is kept even outside the viewport: act() uses it for hovering, and scrolled()
    // has no position of its own.
    mouseScreenX = screenX;
    mouseScreenY = screenY;
    if (!isInsideViewport(screenX, screenY)) return false;

    screenToStageCoordinates(tempCoords.set(static_cast<float>(screenX), static_cast<float>(screenY)));
    PooledEvent<InputEvent> event;
    event->setType(InputEvent::Type::mouseMoved);
    event->setStage(this);
    event->setStageX(tempCoords.x);
    event->setStageY(tempCoords.y);

    Actor* target = hit(tempCoords.x, tempCoords.y, true);
    // Unlike touchDown(), this falls back to the root without looking at its touchable setting.
    if (target == nullptr) target = root.get();
    target->fire(*event);
    return event->isHandled();
}

bool Stage::scrolled(float amountX, float amountY) {
    // A shared reference is taken because a listener may change the scroll focus, or the root,
    // while the event is being fired.
    const std::shared_ptr<Actor> target = scrollFocus ? scrollFocus : root;
    screenToStageCoordinates(tempCoords.set(static_cast<float>(mouseScreenX), static_cast<float>(mouseScreenY)));
    PooledEvent<InputEvent> event;
    event->setType(InputEvent::Type::scrolled);
    event->setStage(this);
    event->setStageX(tempCoords.x);
    event->setStageY(tempCoords.y);
    event->setScrollAmountX(amountX);
    event->setScrollAmountY(amountY);
    target->fire(*event);
    return event->isHandled();
}

bool Stage::keyDown(int32_t keyCode) {
    // Keys go to the focused actor or, without one, to the root. The local reference keeps that
    // actor alive if a listener moves the focus during the call; keyUp() and keyTyped() do the
    // same.
    const std::shared_ptr<Actor> target = keyboardFocus ? keyboardFocus : root;
    PooledEvent<InputEvent> event;
    event->setType(InputEvent::Type::keyDown);
    event->setStage(this);
    event->setKeyCode(keyCode);
    target->fire(*event);
    return event->isHandled();
}

bool Stage::keyUp(int32_t keyCode) {
    const std::shared_ptr<Actor> target = keyboardFocus ? keyboardFocus : root;
    PooledEvent<InputEvent> event;
    event->setType(InputEvent::Type::keyUp);
    event->setStage(this);
    event->setKeyCode(keyCode);
    target->fire(*event);
    return event->isHandled();
}

bool Stage::keyTyped(char16_t character) {
    const std::shared_ptr<Actor> target = keyboardFocus ? keyboardFocus : root;
    PooledEvent<InputEvent> event;
    event->setType(InputEvent::Type::keyTyped);
    event->setStage(this);
    event->setCharacter(character);
    target->fire(*event);
    return event->isHandled();
}

void Stage::addTouchFocus(EventListener& listener, Actor* listenerActor, Actor* target, int32_t pointer,
                          int32_t button) {
    // release() takes the record out of its scoped handle, so from here the list holds it until
    // freeTouchFocus() returns it to the pool.
    TouchFocus* focus = Pools::obtain<TouchFocus>().release();
    focus->listener = listener.weak_from_this().lock();
    // A listener that no shared_ptr manages gets a pointer that owns nothing. Such a listener must
    // outlive its record, because the stage cannot keep it alive.
    if (!focus->listener) focus->listener = std::shared_ptr<EventListener>(std::shared_ptr<EventListener>(), &listener);
    focus->listenerActor = detail::retained(listenerActor);
    focus->target = detail::retained(target);
    focus->pointer = pointer;
    focus->button = button;
    touchFocuses->add(focus);
}

// Ends a focus silently: no touch up is sent, unlike the cancel methods. All five values must
// match.
void Stage::removeTouchFocus(EventListener& listener, Actor* listenerActor, Actor* target, int32_t pointer,
                             int32_t button) {
    // Walking backwards keeps the remaining indices valid, as removing an entry shifts only those
    // after it.
    for (int32_t i = touchFocuses->size - 1; i >= 0; i--) {
        TouchFocus* focus = touchFocuses->items[i];
        if (focus->listener.get() == &listener && focus->listenerActor.get() == listenerActor &&
            focus->target.get() == target && focus->pointer == pointer && focus->button == button) {
            touchFocuses->removeIndex(i);
            freeTouchFocus(focus);
        }
    }
}

void Stage::cancelTouchFocus(Actor* listenerActor) { cancelTouchFocuses(listenerActor, nullptr, nullptr, false); }

// Two nulls exclude nothing, because addTouchFocus() gives each record a listener that is not
// null.
void Stage::cancelTouchFocus() { cancelTouchFocusExcept(nullptr, nullptr); }

void Stage::cancelTouchFocusExcept(EventListener* exceptListener, Actor* exceptActor) {
    cancelTouchFocuses(nullptr, exceptListener, exceptActor, true);
}

void Stage::cancelTouchFocuses(Actor* listenerActor, EventListener* exceptListener, Actor* exceptActor,
                               bool except) {
    // The cancelling touch up: one event for the pass (taken up front when cancelling all but
    // some, else at the first record ended). Ended records go back to their pool.
    std::unique_ptr<PooledEvent<InputEvent>> event;
    if (except) {
        event = std::make_unique<PooledEvent<InputEvent>>();
        fillCancel(**event, this);
    }
    FocusWalk focuses(*touchFocuses);
    for (int32_t i = 0; i < focuses.size(); i++) {
        TouchFocus* focus = focuses[i];
        const int32_t index = touchFocuses->indexOf(focus, true);
        if (index == -1) continue;
        if (except) {
            // A record is spared only when both its listener and its listener actor match; the
            // same listener on another actor is cancelled.
            if (focus->listener.get() == exceptListener && focus->listenerActor.get() == exceptActor) continue;
        } else if (focus->listenerActor.get() != listenerActor) {
            continue;
        }
        // As in touchUp(), the record is unregistered before the call, so a listener that cancels
        // again cannot reach it a second time.
        touchFocuses->removeIndex(index);
        if (!event) {
            event = std::make_unique<PooledEvent<InputEvent>>();
            fillCancel(**event, this);
        }
        InputEvent& cancel = **event;
        // The event is shared by the whole pass, so these two fields are rewritten for each
        // record.
        cancel.setPointer(focus->pointer);
        cancel.setButton(focus->button);
        handleFocused(*focus, cancel);
        freeTouchFocus(focus);
    }
}

void Stage::freeTouchFocus(TouchFocus* focus) { Pools::free(focus); }

// The target is the actor the touch down was fired at, while the listener actor tested by
// isTouchFocusListener() is the one the listener was attached to, possibly a parent of the target.
bool Stage::isTouchFocusTarget(const Actor* actor) const {
    for (int32_t i = 0; i < touchFocuses->size; i++) {
        if (touchFocuses->items[i]->target.get() == actor) return true;
    }
    return false;
}

bool Stage::isTouchFocusListener(const Actor* actor) const {
    for (int32_t i = 0; i < touchFocuses->size; i++) {
        if (touchFocuses->items[i]->listenerActor.get() == actor) return true;
    }
    return false;
}

bool Stage::setKeyboardFocus(Actor* actor) { return setFocus(keyboardFocus, actor, true); }

bool Stage::setScrollFocus(Actor* actor) { return setFocus(scrollFocus, actor, false); }

// Both focuses change through here, and either side can refuse. Going from A to B, A first hears
// that it loses the focus to B; if that is cancelled, nothing changes and the result is false.
// Otherwise B hears that it gains the focus from A, and a cancel there puts A back. Setting the
// current focus again succeeds without events.
bool Stage::setFocus(std::shared_ptr<Actor>& focus, Actor* actor, bool keyboard) {
    if (focus.get() == actor) return true;
    PooledEvent<FocusListener::FocusEvent> event;
    event->setStage(this);
    event->setType(keyboard ? FocusListener::FocusEvent::Type::keyboard : FocusListener::FocusEvent::Type::scroll);
    const std::shared_ptr<Actor> oldFocus = focus;
    if (oldFocus) {
        event->setFocused(false);
        event->setRelatedActor(actor);
        oldFocus->fire(*event);
    }
    bool success = !event->isCancelled();
    if (success) {
        // The focus moves before the gain event fires, so a listener that asks the stage already
        // sees the new actor.
        focus = detail::retained(actor);
        if (actor != nullptr) {
            event->setFocused(true);
            event->setRelatedActor(oldFocus.get());
            actor->fire(*event);
            success = !event->isCancelled();
            if (!success) focus = oldFocus;
        }
    }
    return success;
}

// Touch focuses end only where this very actor is the listener actor, while scroll and keyboard
// focus are also dropped when a descendant holds them. Those two go through setFocus(), so a
// listener that cancels the event keeps the focus.
void Stage::unfocus(Actor* actor) {
    cancelTouchFocus(actor);
    if (scrollFocus && scrollFocus->isDescendantOf(actor)) setScrollFocus(nullptr);
    if (keyboardFocus && keyboardFocus->isDescendantOf(actor)) setKeyboardFocus(nullptr);
}

void Stage::unfocusAll() {
    setScrollFocus(nullptr);
    setKeyboardFocus(nullptr);
    cancelTouchFocus();
}

// Only slots holding exactly this actor are cleared. Each is emptied before its exit fires, so
// listeners no longer find the actor there, and the local reference keeps it alive for the event.
void Stage::actorRemoved(Actor* actor) {
    for (int32_t pointer = 0; pointer < POINTERS; pointer++) {
        if (pointerOverActors[pointer].get() == actor) {
            const std::shared_ptr<Actor> over = std::move(pointerOverActors[pointer]);
            pointerOverActors[pointer].reset();
            fireExit(*over, pointerScreenX[pointer], pointerScreenY[pointer], pointer);
        }
    }
    if (mouseOverActor.get() == actor) {
        const std::shared_ptr<Actor> over = std::move(mouseOverActor);
        mouseOverActor.reset();
        fireExit(*over, mouseScreenX, mouseScreenY, -1);
    }
}

void Stage::setRoot(std::shared_ptr<Group> root) {
    if (!root) throwIllegalArgumentException("root cannot be null.");
    // The group leaves its old parent while the parameter still holds it, so the removal cannot
    // destroy it.
    if (root->hasParent()) root->getParent()->removeActor(root.get(), false);
    // The former root leaves the stage, so nothing keeps a link to a stage it is no longer on.
    if (this->root && this->root != root) this->root->setStage(nullptr);
    this->root = std::move(root);
    this->root->setParent(nullptr);
    this->root->setStage(this);
}

void Stage::addActor(std::shared_ptr<Actor> actor) { root->addActor(std::move(actor)); }

void Stage::addAction(Action* action) { root->addAction(action); }

bool Stage::addListener(std::shared_ptr<EventListener> listener) { return root->addListener(std::move(listener)); }

bool Stage::removeListener(const EventListener* listener) { return root->removeListener(listener); }

bool Stage::addCaptureListener(std::shared_ptr<EventListener> listener) {
    return root->addCaptureListener(std::move(listener));
}

bool Stage::removeCaptureListener(const EventListener* listener) { return root->removeCaptureListener(listener); }

doz::utils::SnapshotArray<std::shared_ptr<Actor>>& Stage::getActors() { return root->getChildren(); }

Actor* Stage::hit(float stageX, float stageY, bool touchable) {
    // Stage coordinates are the root's parent coordinates, so a root that has been moved or scaled
    // still gets the point in its own space.
    root->parentToLocalCoordinates(tempCoords.set(stageX, stageY));
    return root->hit(tempCoords.x, tempCoords.y, touchable);
}

math::Vector2& Stage::screenToStageCoordinates(math::Vector2& screenCoords) {
    return viewport->unproject(screenCoords);
}

math::Vector2& Stage::stageToScreenCoordinates(math::Vector2& stageCoords) {
    viewport->project(stageCoords);
    // Projection counts y from the bottom and the screen from the top: in a window 480 high, a
    // projected y of 100 becomes 380.
    stageCoords.y = static_cast<float>(Doz::graphics->getHeight()) - stageCoords.y;
    return stageCoords;
}

math::Vector2& Stage::toScreenCoordinates(math::Vector2& coords, const math::Matrix4& transformMatrix) {
    return viewport->toScreenCoordinates(coords, transformMatrix);
}

void Stage::calculateScissors(const math::Rectangle& localRect, math::Rectangle& scissorRect) {
    // Takes the transform of the renderer at work: during drawDebug() the batch has ended, so the
    // shape renderer's matrix is the current one.
    const math::Matrix4& transform = debugShapes && debugShapes->isDrawing() ? debugShapes->getTransformMatrix()
                                                                             : batch->getTransformMatrix();
    viewport->calculateScissors(transform, localRect, scissorRect);
}

bool Stage::isInsideViewport(int32_t screenX, int32_t screenY) {
    const int32_t x0 = viewport->getScreenX();
    const int32_t x1 = x0 + viewport->getScreenWidth();
    const int32_t y0 = viewport->getScreenY();
    const int32_t y1 = y0 + viewport->getScreenHeight();
    // Flips y into the viewport's bottom-up pixels. In a window 480 high, row 0 becomes 479 and
    // row 479 becomes 0. The lower bounds are inclusive and the upper ones exclusive, so adjoining
    // viewports share no pixel.
    screenY = Doz::graphics->getHeight() - 1 - screenY;
    return screenX >= x0 && screenX < x1 && screenY >= y0 && screenY < y1;
}

// Just swaps the viewport: unlike the constructor this does not call update(), so sizing the new
// one is up to the caller.
void Stage::setViewport(std::shared_ptr<doz::utils::viewport::Viewport> viewport) {
    if (!viewport) throwIllegalArgumentException("viewport cannot be null.");
    this->viewport = std::move(viewport);
}

float Stage::getWidth() const { return viewport->getWorldWidth(); }

float Stage::getHeight() const { return viewport->getWorldHeight(); }

graphics::Camera& Stage::getCamera() const { return *viewport->getCamera(); }

// Switching on also turns on the debug drawing that draw() checks. Switching off leaves that on
// but clears the flag of every actor, including flags set by hand. Setting the same value again
// does nothing; the under-mouse setters follow the same pattern.
void Stage::setDebugAll(bool debugAll) {
    if (this->debugAll == debugAll) return;
    this->debugAll = debugAll;
    if (debugAll) debug = true;
    else root->setDebug(false, true);
}

void Stage::setDebugUnderMouse(bool debugUnderMouse) {
    if (this->debugUnderMouse == debugUnderMouse) return;
    this->debugUnderMouse = debugUnderMouse;
    if (debugUnderMouse) debug = true;
    else root->setDebug(false, true);
}

void Stage::setDebugParentUnderMouse(bool debugParentUnderMouse) {
    if (this->debugParentUnderMouse == debugParentUnderMouse) return;
    this->debugParentUnderMouse = debugParentUnderMouse;
    if (debugParentUnderMouse) debug = true;
    else root->setDebug(false, true);
}

void Stage::setDebugTableUnderMouse(ui::TableDebug debugTableUnderMouse) {
    if (this->debugTableUnderMouse == debugTableUnderMouse) return;
    this->debugTableUnderMouse = debugTableUnderMouse;
    if (debugTableUnderMouse != ui::TableDebug::none) debug = true;
    else root->setDebug(false, true);
}

void Stage::setDebugTableUnderMouse(bool debugTableUnderMouse) {
    setDebugTableUnderMouse(debugTableUnderMouse ? ui::TableDebug::all : ui::TableDebug::none);
}

void Stage::clear() {
    // Focuses go first, while the actors still have the listeners that need the unfocus and cancel
    // events.
    unfocusAll();
    root->clear();
}

void Stage::dispose() {
    // A second call returns here, so neither the batch nor the shape renderer is disposed twice.
    if (disposed) return;
    disposed = true;
    clear();
    // A batch handed in by the caller is left alone, since ownedBatch is set only when the stage
    // made its own.
    if (ownedBatch) ownedBatch->dispose();
    if (debugShapes) debugShapes->dispose();
}

}  // namespace doz::scenes::scene2d
