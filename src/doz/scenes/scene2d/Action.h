#pragma once

#include <string>

#include "doz/scenes/scene2d/detail/ActorLink.h"
#include "doz/utils/Poolable.h"

namespace doz::utils {
template <typename T>
class Pool;
}

namespace doz::scenes::scene2d {

class Actor;

/// A unit of behaviour attached to an actor and advanced once per frame by the actor's act()
/// until it reports that it is done.
///
/// Ownership (docs/ARCHITECTURE.md, "The scene graph"): a pooled action (getPool() set, as the
/// Actions factory makes them) belongs to whoever holds it: its pool while free, the caller after
/// Actions hands it out, the actor or composite it is attached to; when detached it is reset and
/// returns to its pool by itself. An action without a pool is only borrowed by actors and
/// composites. The target is not held: a target that is gone reads as null, and the actions
/// complete without effect when they have no target. Render thread only.
class Action : public doz::utils::Poolable {
public:
    using ActionPool = doz::utils::Pool<Action>;

    ~Action() override = default;
    Action(const Action&) = delete;
    Action& operator=(const Action&) = delete;

    /// Advances the action by delta seconds; true when it is done.
    virtual bool act(float delta) = 0;
    /// Back to the state before the first act(), keeping the settings.
    virtual void restart() {}
    /// Attaches the action (its target defaults to the actor) or, with null, detaches it: a
    /// pooled action then returns to its pool, unless its own step is running, in which case it
    /// returns when the step ends. Must be the caller's last use of a pooled action.
    virtual void setActor(Actor* actor);
    Actor* getActor() const { return actor; }
    /// The actor the action works on.
    virtual void setTarget(Actor* target);
    /// Null when none was set or a target owned by shared_ptr is gone.
    Actor* getTarget() const { return target.get(); }
    /// The pool's reset: actor, pool and target cleared, then restart().
    void reset() override;
    ActionPool* getPool() const { return pool; }
    void setPool(ActionPool* pool) { this->pool = pool; }

    /// The class name without "Action" at its end ("MoveTo").
    virtual std::string toString() const;

protected:
    Action() = default;

    /// Holds the action's pool back for one step, so that a detach during the step does not reset
    /// it under its own feet; an action detached during the step goes back to its pool when the
    /// step ends (also by an error).
    class StepGuard {
    public:
        explicit StepGuard(Action& action);
        ~StepGuard();
        StepGuard(const StepGuard&) = delete;
        StepGuard& operator=(const StepGuard&) = delete;

    private:
        Action& action;
        ActionPool* pool;
        bool attached;
    };

private:
    Actor* actor = nullptr;
    detail::ActorLink target;
    ActionPool* pool = nullptr;
};

}  // namespace doz::scenes::scene2d
