/*
 * Records whether a shared_ptr owns an actor, so that a destroyed actor can be told from an
 * unshared one.
 */
#include "doz/scenes/scene2d/detail/ActorLink.h"

#include "doz/scenes/scene2d/Actor.h"

namespace doz::scenes::scene2d::detail {

void ActorLink::reset(Actor* actor) {
    this->actor = actor;
    life = actor != nullptr ? actor->weak_from_this() : std::weak_ptr<Actor>();
    managed = !life.expired();
}

std::shared_ptr<Actor> retained(Actor* actor) {
    if (actor == nullptr) return nullptr;
    if (std::shared_ptr<Actor> owner = actor->weak_from_this().lock()) return owner;
    // Aliasing an empty shared_ptr keeps the pointer but deletes nothing.
    return std::shared_ptr<Actor>(std::shared_ptr<Actor>(), actor);
}

}  // namespace doz::scenes::scene2d::detail
