#pragma once

#include <memory>

namespace doz::scenes::scene2d {

class Event;

/// Receives the events fired at the actor it is registered on or at that actor's descendants.
/// Listeners are made with std::make_shared and shared by the actors' lists and the stage's
/// touch-focus records; a listener never holds its own actor strongly (take it from the event).
class EventListener : public std::enable_shared_from_this<EventListener> {
public:
    virtual ~EventListener() = default;
    /// True when the listener handled the event.
    virtual bool handle(Event& event) = 0;
};

}  // namespace doz::scenes::scene2d
