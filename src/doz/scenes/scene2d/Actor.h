#pragma once

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "doz/graphics/Color.h"
#include "doz/scenes/scene2d/Touchable.h"

namespace doz::utils {
template <typename T>
class Array;
template <typename T>
class DelayedRemovalArray;
}  // namespace doz::utils

namespace doz::math {
class Vector2;
}

namespace doz::graphics::g2d {
class Batch;
}

namespace doz::graphics::glutils {
class ShapeRenderer;
}

namespace doz::scenes::scene2d::utils {
class Layout;
}

namespace doz::scenes::scene2d {

class Action;
class Event;
class EventListener;
class Group;
class Stage;

/// A node of the 2D scene graph: a rectangle in its parent's coordinates with an origin, scale,
/// rotation and tint, a visibility flag and hit-test mode, capture and normal listeners, running
/// actions, a name and an opaque user object.
///
/// Ownership (docs/ARCHITECTURE.md, "The scene graph"): actors are made with std::make_shared;
/// the parent group (or the stage, for its root) owns an actor, `parent` and `stage` are back
/// links cleared when it leaves. Listeners are shared; pooled actions are owned while attached
/// and return to their pool when detached. Render thread only.
class Actor : public std::enable_shared_from_this<Actor> {
public:
    using ListenerArray = doz::utils::DelayedRemovalArray<std::shared_ptr<EventListener>>;
    using ActionArray = doz::utils::Array<Action*>;

    Actor();
    /// Detaches every action still attached (pooled ones go back to their pools).
    virtual ~Actor();
    Actor(const Actor&) = delete;
    Actor& operator=(const Actor&) = delete;

    /// Draws the actor; parentAlpha is the product of the ancestors' colour alphas. Draws nothing.
    virtual void draw(graphics::g2d::Batch& batch, float parentAlpha);
    /// Advances the actions; a finished action is detached. A failing action is detached too and
    /// its error rethrown as a std::runtime_error "Actor: " + toString() (128 characters at
    /// most) nesting the cause.
    virtual void act(float delta);

    /// Delivers the event with this actor as target: capture listeners from the topmost ancestor
    /// down to this actor, then normal listeners from this actor up, as far as the event goes.
    /// Returns whether it was cancelled. The event is borrowed.
    bool fire(Event& event);
    /// Delivers the event to this actor's capture or normal listeners; returns whether it is
    /// cancelled. The event's target must be set.
    bool notify(Event& event, bool capture);

    /// This actor when the local point lies in 0 <= x < width, 0 <= y < height, the actor is
    /// visible and, with `touchable`, its mode is enabled; else null.
    virtual Actor* hit(float x, float y, bool touchable);

    /// Removes the actor from its parent (unfocusing it); false without a parent.
    bool remove();

    /// Appends the listener unless it is there already (identity); false then.
    bool addListener(std::shared_ptr<EventListener> listener);
    bool removeListener(const EventListener* listener);
    ListenerArray& getListeners();
    /// Appends the listener unless it is there already; true in both cases.
    bool addCaptureListener(std::shared_ptr<EventListener> listener);
    bool removeCaptureListener(const EventListener* listener);
    ListenerArray& getCaptureListeners();
    void clearListeners();

    /// Binds the action to this actor and appends it; a pooled action is owned from now on.
    void addAction(Action* action);
    /// Detaches the action when this actor holds it; null is ignored.
    void removeAction(Action* action);
    ActionArray& getActions();
    bool hasActions() const;
    /// Detaches every action, last first.
    void clearActions();
    /// clearActions() then clearListeners().
    virtual void clear();

    Stage* getStage() const { return stage; }
    /// Only stores the link; called by the group and the stage.
    virtual void setStage(Stage* stage);
    bool hasParent() const { return parent != nullptr; }
    Group* getParent() const { return parent; }
    /// Only stores the link; called by the group and the stage.
    void setParent(Group* parent) { this->parent = parent; }

    /// True when the actor is this one or one of its ancestors. Null is an invalid-argument error.
    bool isDescendantOf(const Actor* actor) const;
    /// True when this actor is the actor or one of its ancestors.
    bool isAscendantOf(const Actor* actor) const;
    /// The first of this actor and its ancestors that is a T, or null.
    template <typename T>
    T* firstAscendant() {
        for (Actor* actor = this; actor != nullptr; actor = actor->parentActor()) {
            if (auto* found = dynamic_cast<T*>(actor)) return found;
        }
        return nullptr;
    }

    bool isTouchable() const { return touchable == Touchable::enabled; }
    Touchable getTouchable() const { return touchable; }
    void setTouchable(Touchable touchable) { this->touchable = touchable; }
    bool isVisible() const { return visible; }
    void setVisible(bool visible) { this->visible = visible; }
    /// This actor and every ancestor are visible.
    bool ascendantsVisible() const;
    bool ancestorsVisible() const { return ascendantsVisible(); }
    bool hasKeyboardFocus() const;
    bool hasScrollFocus() const;
    bool isTouchFocusTarget() const;
    bool isTouchFocusListener() const;

    const std::any& getUserObject() const { return userObject; }
    void setUserObject(std::any userObject) { this->userObject = std::move(userObject); }

    float getX() const { return x; }
    /// x + width with the right bit, x with the left bit, else the centre.
    float getX(int32_t alignment) const;
    void setX(float x);
    void setX(float x, int32_t alignment);
    float getY() const { return y; }
    float getY(int32_t alignment) const;
    void setY(float y);
    void setY(float y, int32_t alignment);
    void setPosition(float x, float y);
    /// The point (x, y) is where the aligned point of the actor goes.
    void setPosition(float x, float y, int32_t alignment);
    void moveBy(float x, float y);
    float getWidth() const { return width; }
    virtual void setWidth(float width);
    float getHeight() const { return height; }
    void setHeight(float height);
    float getTop() const { return y + height; }
    float getRight() const { return x + width; }
    void setSize(float width, float height);
    void sizeBy(float size);
    void sizeBy(float width, float height);
    void setBounds(float x, float y, float width, float height);

    float getOriginX() const { return originX; }
    void setOriginX(float originX) { this->originX = originX; }
    float getOriginY() const { return originY; }
    void setOriginY(float originY) { this->originY = originY; }
    void setOrigin(float originX, float originY) {
        this->originX = originX;
        this->originY = originY;
    }
    /// Left is tested before right, bottom before top.
    void setOrigin(int32_t alignment);

    float getScaleX() const { return scaleX; }
    void setScaleX(float scaleX);
    float getScaleY() const { return scaleY; }
    void setScaleY(float scaleY);
    void setScale(float scaleXY);
    void setScale(float scaleX, float scaleY);
    void scaleBy(float scale);
    void scaleBy(float scaleX, float scaleY);

    float getRotation() const { return rotation; }
    /// Degrees, stored as given.
    void setRotation(float degrees);
    /// Adds the amount; the result is kept within -360..360 by the floating remainder.
    void rotateBy(float amountInDegrees);

    /// Copies the components into the actor's own colour.
    void setColor(const graphics::Color& color) { this->color.set(color); }
    void setColor(float r, float g, float b, float a) { color.set(r, g, b, a); }
    /// The actor's own colour, changed in place by actions and widgets.
    graphics::Color& getColor() { return color; }
    const graphics::Color& getColor() const { return color; }

    const std::optional<std::string>& getName() const { return name; }
    void setName(std::optional<std::string> name) { this->name = std::move(name); }

    /// Moves the actor last among its siblings (drawn on top).
    void toFront();
    void toBack();
    /// Moves the actor to that position among its siblings (clamped to the last); false when
    /// nothing moved. A negative index is an invalid-argument error.
    bool setZIndex(int32_t index);
    /// The position among the siblings, or -1 without a parent.
    int32_t getZIndex() const;

    /// Clips drawing to the actor's bounds in the current drawing coordinates.
    bool clipBegin();
    /// Pushes the area, converted to window pixels, on the scissor stack; false (nothing pushed)
    /// for an empty area, off the stage, or when less than one pixel is left.
    bool clipBegin(float x, float y, float width, float height);
    /// Pops the scissor pushed by the clipBegin that returned true.
    void clipEnd();

    // Coordinate conversion: the vector is converted in place and returned.
    math::Vector2& screenToLocalCoordinates(math::Vector2& screenCoords) const;
    math::Vector2& stageToLocalCoordinates(math::Vector2& stageCoords) const;
    math::Vector2& parentToLocalCoordinates(math::Vector2& parentCoords) const;
    math::Vector2& localToScreenCoordinates(math::Vector2& localCoords) const;
    math::Vector2& localToStageCoordinates(math::Vector2& localCoords) const;
    math::Vector2& localToParentCoordinates(math::Vector2& localCoords) const;
    /// Converts through the ancestors up to `ascendant` (every ancestor with null); an actor
    /// never reached is an invalid-argument error, raised after the conversion to the root.
    math::Vector2& localToAscendantCoordinates(const Actor* ascendant, math::Vector2& localCoords) const;
    math::Vector2& localToActorCoordinates(const Actor& actor, math::Vector2& localCoords) const;

    /// drawDebugBounds().
    virtual void drawDebug(graphics::glutils::ShapeRenderer& shapes);
    /// The rotated, scaled bounds as lines, in the stage's debug colour, when debug is on.
    virtual void drawDebugBounds(graphics::glutils::ShapeRenderer& shapes);
    /// Switching on also switches on the stage's debug drawing for the rest of the process.
    virtual void setDebug(bool enabled);
    bool getDebug() const { return debug_; }
    /// setDebug(true).
    virtual Actor& debug();

    /// The name, or the unqualified class name ("Table$DebugRect" for nested classes).
    virtual std::string toString() const;

    /// This actor's layout protocol when it takes part in layout (widgets and widget groups),
    /// else null: the instance test of layout code, without a cast.
    virtual utils::Layout* asLayout() { return nullptr; }

protected:
    virtual void positionChanged();
    virtual void sizeChanged();
    virtual void scaleChanged();
    virtual void rotationChanged();

private:
    friend class Group;

    Actor* parentActor() const;
    /// "Actor: " + toString() cut to 128 characters.
    std::string errorPrefix() const;

    Stage* stage = nullptr;
    Group* parent = nullptr;
    // Created on first use: an actor without listeners or actions allocates nothing for them.
    std::unique_ptr<ListenerArray> listeners;
    std::unique_ptr<ListenerArray> captureListeners;
    std::unique_ptr<ActionArray> actions;

    std::optional<std::string> name;
    Touchable touchable = Touchable::enabled;
    bool visible = true;
    bool debug_ = false;
    float x = 0, y = 0;
    float width = 0, height = 0;
    float originX = 0, originY = 0;
    float scaleX = 1, scaleY = 1;
    float rotation = 0;
    graphics::Color color{1, 1, 1, 1};
    std::any userObject;
};

}  // namespace doz::scenes::scene2d
