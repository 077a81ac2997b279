#pragma once

#include <memory>

namespace doz::scenes::scene2d {
class Actor;
}

namespace doz::scenes::scene2d::detail {

/// A reference to an actor that does not keep it alive: get() is null once an actor owned by
/// shared_ptr is gone. An actor not owned by a shared_ptr (a stack object) is trusted as given.
class ActorLink {
public:
    ActorLink() = default;
    explicit ActorLink(Actor* actor) { reset(actor); }

    void reset(Actor* actor);
    /// The actor, or null when there is none or it is gone.
    Actor* get() const { return managed && life.expired() ? nullptr : actor; }
    /// The actor as it was given, whether or not it is still there.
    Actor* given() const { return actor; }

private:
    Actor* actor = nullptr;
    std::weak_ptr<Actor> life;
    bool managed = false;
};

/// A strong reference to the object: shared with its owners when it is owned by a shared_ptr,
/// else a reference that owns nothing.
std::shared_ptr<Actor> retained(Actor* actor);

}  // namespace doz::scenes::scene2d::detail
