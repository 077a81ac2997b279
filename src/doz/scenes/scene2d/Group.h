#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "doz/math/Affine2.h"
#include "doz/math/Matrix4.h"
#include "doz/scenes/scene2d/Actor.h"
#include "doz/scenes/scene2d/utils/Cullable.h"

namespace doz::utils {
template <typename T>
class SnapshotArray;
}

namespace doz::scenes::scene2d {

/// An actor with children, kept in drawing order: the first is drawn first and hit last.
///
/// The group owns its children; adding a child that belongs to another group moves it. A child
/// leaving the group (removeActorAt, clearChildren, the group's destruction) loses its parent
/// and stage links, for its whole subtree. act(), drawing and clearChildren() walk a snapshot of
/// the children, so changes made meanwhile show in the next pass. Render thread only.
class Group : public Actor, public utils::Cullable {
public:
    using ChildArray = doz::utils::SnapshotArray<std::shared_ptr<Actor>>;

    Group();
    /// The children lose their parent and stage links.
    ~Group() override;

    /// The group's own actions, then every child's act().
    void act(float delta) override;
    /// Draws the children, through the group's transform when `transform` is set.
    void draw(graphics::g2d::Batch& batch, float parentAlpha) override;
    void drawDebug(graphics::glutils::ShapeRenderer& shapes) override;
    /// The group's transform to stage coordinates, after the nearest transforming ancestor's
    /// last one. The group's own matrix.
    math::Matrix4& computeTransform();
    /// The hit child nearest the top, else the group itself (by Actor::hit).
    Actor* hit(float x, float y, bool touchable) override;

    void setCullingArea(math::Rectangle* cullingArea) override { this->cullingArea = cullingArea; }
    math::Rectangle* getCullingArea() const { return cullingArea; }

    /// Appends the actor, taking it from its former group (without unfocusing); nothing when it
    /// is a child already.
    virtual void addActor(std::shared_ptr<Actor> actor);
    /// Inserts at the index, or appends when the index is past the end. A negative index is an
    /// index error, raised before the actor leaves its former group.
    virtual void addActorAt(int32_t index, std::shared_ptr<Actor> actor);
    /// Inserts just below the reference child. A reference that is not a child is an index
    /// error, raised before the actor leaves its former group.
    virtual void addActorBefore(Actor* actorBefore, std::shared_ptr<Actor> actor);
    /// Inserts just above the reference child, or appends when it is not a child.
    virtual void addActorAfter(Actor* actorAfter, std::shared_ptr<Actor> actor);
    /// removeActor(actor, true).
    virtual bool removeActor(Actor* actor);
    /// False when the actor is not a child.
    virtual bool removeActor(Actor* actor, bool unfocus);
    /// Removes and returns the child; with unfocus the stage drops its focus on it, and pointers
    /// over it get an exit event.
    virtual std::shared_ptr<Actor> removeActorAt(int32_t index, bool unfocus);
    void clearChildren() { clearChildren(true); }
    /// Detaches every child (no exit events) and empties the list.
    virtual void clearChildren(bool unfocus);
    /// Actions, listeners and children.
    void clear() override;
    void clear(bool unfocus);
    /// The first child with that name, else the first found in the child groups, depth first.
    Actor* findActor(const std::string& name) const;
    bool swapActor(int32_t first, int32_t second);
    bool swapActor(Actor* first, Actor* second);
    /// The child at the index; an index past the end is an index error.
    Actor* getChild(int32_t index) const;
    ChildArray& getChildren() { return *children; }
    const ChildArray& getChildren() const { return *children; }
    bool hasChildren() const;

    void setTransform(bool transform) { this->transform = transform; }
    bool isTransform() const { return transform; }

    /// Converts a point of this group into the coordinates of a descendant; an actor without a
    /// parent is an invalid-argument error.
    math::Vector2& localToDescendantCoordinates(const Actor* descendant, math::Vector2& localCoords) const;

    using Actor::setDebug;
    /// With recursively, child groups get the same call and other children setDebug(enabled).
    void setDebug(bool enabled, bool recursively);
    /// Debug on for the group and every descendant.
    virtual Group& debugAll();

    /// The tree: one line per actor, indented by "|  " per level.
    std::string toString() const override;
    void toString(std::string& builder, int32_t indent) const;

    void setStage(Stage* stage) override;

protected:
    virtual void drawChildren(graphics::g2d::Batch& batch, float parentAlpha);
    virtual void drawDebugChildren(graphics::glutils::ShapeRenderer& shapes);
    void applyTransform(graphics::g2d::Batch& batch, const math::Matrix4& transform);
    void resetTransform(graphics::g2d::Batch& batch);
    void applyTransform(graphics::glutils::ShapeRenderer& shapes, const math::Matrix4& transform);
    void resetTransform(graphics::glutils::ShapeRenderer& shapes);
    /// Called after every change of the children made by the add, remove and clear operations.
    virtual void childrenChanged();

private:
    /// Detaches the actor from its former group; the caller holds it.
    void takeFromParent(const std::shared_ptr<Actor>& actor);
    void adopt(const std::shared_ptr<Actor>& actor);
    int32_t indexOfChild(const Actor* actor) const;

    std::unique_ptr<ChildArray> children;
    math::Affine2 worldTransform;
    math::Matrix4 computedTransform;
    math::Matrix4 oldTransform;
    bool transform = true;
    math::Rectangle* cullingArea = nullptr;
};

}  // namespace doz::scenes::scene2d
