#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "doz/InputAdapter.h"
#include "doz/graphics/Color.h"
#include "doz/math/Vector2.h"
#include "doz/scenes/scene2d/ui/TableDebug.h"
#include "doz/utils/Disposable.h"
#include "doz/utils/Poolable.h"

namespace doz::utils {
template <typename T>
class SnapshotArray;
}

namespace doz::utils::viewport {
class Viewport;
}

namespace doz::math {
class Matrix4;
class Rectangle;
}  // namespace doz::math

namespace doz::graphics {
class Camera;
}

namespace doz::graphics::g2d {
class Batch;
}

namespace doz::graphics::glutils {
class ShapeRenderer;
}

namespace doz::scenes::scene2d {

class Action;
class Actor;
class EventListener;
class Group;

/// The root of a tree of actors and its link to the outside: input from the platform (it is an
/// input processor) becomes pooled events fired at the actor under the pointer or the focused
/// actor; act() and draw() advance and draw the tree once a frame. Keeps per-pointer touch
/// focus (listeners that claimed a touch down get its drags and touch up), keyboard focus and
/// scroll focus, and the debug outlines.
///
/// Ownership: owned by its screen. It owns its root and the batch it made itself, shares the
/// viewport and borrows a batch it is given (which must outlive it). It holds its focused
/// actors and touch-focus records strongly until they are released; the destructor detaches its
/// tree. Pointers are 0 to 19. Render thread only.
class Stage : public InputAdapter, public doz::utils::Disposable {
public:
    static constexpr int32_t POINTERS = 20;

    /// A listener that claimed a touch down and receives that pointer's drags and touch up. Held
    /// by the stage while registered, from a shared pool.
    class TouchFocus : public doz::utils::Poolable {
    public:
        /// Clears the three references; pointer and button stay.
        void reset() override;

        std::shared_ptr<EventListener> listener;
        std::shared_ptr<Actor> listenerActor;
        std::shared_ptr<Actor> target;
        int32_t pointer = 0;
        int32_t button = 0;
    };
    using TouchFocusArray = doz::utils::SnapshotArray<TouchFocus*>;

    /// A stretching viewport over the graphics size with a new orthographic camera, and a new
    /// sprite batch.
    Stage();
    /// A new sprite batch, which the stage owns.
    explicit Stage(std::shared_ptr<doz::utils::viewport::Viewport> viewport);
    /// The batch is borrowed. Null arguments are invalid-argument errors ("viewport cannot be
    /// null.", then "batch cannot be null.").
    Stage(std::shared_ptr<doz::utils::viewport::Viewport> viewport, graphics::g2d::Batch* batch);
    ~Stage() override;
    Stage(const Stage&) = delete;
    Stage& operator=(const Stage&) = delete;

    /// act() with the frame's delta time, at most 1/30 s.
    void act();
    /// Enter and exit events for the pointers that are down, then the tree's act().
    void act(float delta);
    /// Draws the tree with the viewport's camera, then the debug outlines once any debug switch
    /// was on.
    void draw();

    bool touchDown(int32_t screenX, int32_t screenY, int32_t pointer, int32_t button) override;
    bool touchDragged(int32_t screenX, int32_t screenY, int32_t pointer) override;
    bool touchUp(int32_t screenX, int32_t screenY, int32_t pointer, int32_t button) override;
    bool touchCancelled(int32_t screenX, int32_t screenY, int32_t pointer, int32_t button) override;
    bool mouseMoved(int32_t screenX, int32_t screenY) override;
    bool scrolled(float amountX, float amountY) override;
    bool keyDown(int32_t keyCode) override;
    bool keyUp(int32_t keyCode) override;
    bool keyTyped(char16_t character) override;

    /// Registers a touch focus; called by listeners whose touch down claimed the touch.
    void addTouchFocus(EventListener& listener, Actor* listenerActor, Actor* target, int32_t pointer,
                       int32_t button);
    /// Removes every record equal in all five fields.
    void removeTouchFocus(EventListener& listener, Actor* listenerActor, Actor* target, int32_t pointer,
                          int32_t button);
    /// Ends the touch focuses of that listener actor; each listener gets a cancelling touch up.
    void cancelTouchFocus(Actor* listenerActor);
    /// Ends every touch focus.
    void cancelTouchFocus();
    /// Ends every touch focus except those of that listener on that actor.
    void cancelTouchFocusExcept(EventListener* exceptListener, Actor* exceptActor);
    const TouchFocusArray& getTouchFocuses() const { return *touchFocuses; }
    bool isTouchFocusTarget(const Actor* actor) const;
    bool isTouchFocusListener(const Actor* actor) const;

    /// Moves the keyboard focus; false when a listener cancelled the change (the old focus stays).
    bool setKeyboardFocus(Actor* actor);
    Actor* getKeyboardFocus() const { return keyboardFocus.get(); }
    bool setScrollFocus(Actor* actor);
    Actor* getScrollFocus() const { return scrollFocus.get(); }
    /// Cancels the actor's touch focuses and drops the keyboard and scroll focus held by it or
    /// its descendants.
    void unfocus(Actor* actor);
    void unfocusAll();
    /// Exit events for the pointers that were over the removed actor.
    void actorRemoved(Actor* actor);

    const std::shared_ptr<Group>& getRoot() const { return root; }
    /// The group becomes the root; the former root leaves the stage.
    void setRoot(std::shared_ptr<Group> root);
    void addActor(std::shared_ptr<Actor> actor);
    void addAction(Action* action);
    bool addListener(std::shared_ptr<EventListener> listener);
    bool removeListener(const EventListener* listener);
    bool addCaptureListener(std::shared_ptr<EventListener> listener);
    bool removeCaptureListener(const EventListener* listener);
    /// The root's children.
    doz::utils::SnapshotArray<std::shared_ptr<Actor>>& getActors();

    /// The actor at the stage point, or null.
    Actor* hit(float stageX, float stageY, bool touchable);
    math::Vector2& screenToStageCoordinates(math::Vector2& screenCoords);
    /// y measured from the top of the screen.
    math::Vector2& stageToScreenCoordinates(math::Vector2& stageCoords);
    math::Vector2& toScreenCoordinates(math::Vector2& coords, const math::Matrix4& transformMatrix);
    /// The window rectangle of the local area under the current drawing transform.
    void calculateScissors(const math::Rectangle& localRect, math::Rectangle& scissorRect);
    bool isInsideViewport(int32_t screenX, int32_t screenY);

    graphics::g2d::Batch& getBatch() { return *batch; }
    const std::shared_ptr<doz::utils::viewport::Viewport>& getViewport() const { return viewport; }
    /// Only stores the viewport.
    void setViewport(std::shared_ptr<doz::utils::viewport::Viewport> viewport);
    float getWidth() const;
    float getHeight() const;
    graphics::Camera& getCamera() const;
    bool getActionsRequestRendering() const { return actionsRequestRendering; }
    void setActionsRequestRendering(bool actionsRequestRendering) {
        this->actionsRequestRendering = actionsRequestRendering;
    }
    /// The colour of debug outlines; change it in place.
    graphics::Color& getDebugColor() { return debugColor; }

    void setDebugAll(bool debugAll);
    bool isDebugAll() const { return debugAll; }
    void setDebugUnderMouse(bool debugUnderMouse);
    void setDebugParentUnderMouse(bool debugParentUnderMouse);
    void setDebugTableUnderMouse(ui::TableDebug debugTableUnderMouse);
    void setDebugTableUnderMouse(bool debugTableUnderMouse);
    void setDebugInvisible(bool debugInvisible) { this->debugInvisible = debugInvisible; }

    /// Drops every focus and clears the root (children, actions, listeners).
    void clear();
    /// clear(), then the batch when the stage made it and the debug renderer. Idempotent.
    void dispose() override;

    /// Switches the process-wide debug drawing off again.
    static void resetForTests() { debug = false; }

private:
    friend class Actor;

    Stage(std::shared_ptr<doz::utils::viewport::Viewport> viewport, std::unique_ptr<graphics::g2d::Batch> madeBatch,
          graphics::g2d::Batch* givenBatch);

    std::shared_ptr<Actor> fireEnterAndExit(const std::shared_ptr<Actor>& overLast, int32_t screenX,
                                            int32_t screenY, int32_t pointer);
    void fireExit(Actor& actor, int32_t screenX, int32_t screenY, int32_t pointer);
    void drawDebug();
    void disableDebug(Actor& actor, const Actor* except);
    bool setFocus(std::shared_ptr<Actor>& focus, Actor* actor, bool keyboard);
    void cancelTouchFocuses(Actor* listenerActor, EventListener* exceptListener, Actor* exceptActor, bool except);
    void freeTouchFocus(TouchFocus* focus);
    static void checkPointer(int32_t pointer);

    /// Some debug drawing was switched on since the start (or the last resetForTests).
    static inline bool debug = false;

    std::shared_ptr<doz::utils::viewport::Viewport> viewport;
    graphics::g2d::Batch* batch;
    std::unique_ptr<graphics::g2d::Batch> ownedBatch;
    std::shared_ptr<Group> root;
    math::Vector2 tempCoords;
    std::array<std::shared_ptr<Actor>, POINTERS> pointerOverActors;
    std::array<bool, POINTERS> pointerTouched{};
    std::array<int32_t, POINTERS> pointerScreenX{};
    std::array<int32_t, POINTERS> pointerScreenY{};
    int32_t mouseScreenX = 0;
    int32_t mouseScreenY = 0;
    std::shared_ptr<Actor> mouseOverActor;
    std::shared_ptr<Actor> keyboardFocus;
    std::shared_ptr<Actor> scrollFocus;
    std::unique_ptr<TouchFocusArray> touchFocuses;
    bool actionsRequestRendering = true;
    std::unique_ptr<graphics::glutils::ShapeRenderer> debugShapes;
    bool debugInvisible = false;
    bool debugAll = false;
    bool debugUnderMouse = false;
    bool debugParentUnderMouse = false;
    ui::TableDebug debugTableUnderMouse = ui::TableDebug::none;
    graphics::Color debugColor{0, 1, 0, 0.85f};
    bool disposed = false;
};

}  // namespace doz::scenes::scene2d
