#pragma once

#include <type_traits>

#include "doz/scenes/scene2d/Event.h"
#include "doz/utils/Pools.h"

namespace doz::scenes::scene2d {

/// An event taken from the shared pool of its class for one scope and given back when the scope
/// ends, also when a listener throws. The one way the scene graph and the widgets take events.
///
///     PooledEvent<ChangeListener::ChangeEvent> event;
///     const bool cancelled = actor.fire(*event);
template <typename T>
class PooledEvent {
    static_assert(std::is_base_of_v<Event, T>, "only events are pooled this way");

public:
    PooledEvent() : event(doz::utils::Pools::obtain<T>()) {}

    T& operator*() const { return *event; }
    T* operator->() const { return event.get(); }
    T* get() const { return event.get(); }

private:
    typename doz::utils::Pool<T>::Obtained event;
};

}  // namespace doz::scenes::scene2d
