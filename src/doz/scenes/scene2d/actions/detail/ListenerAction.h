#pragma once

#include <memory>

#include "doz/scenes/scene2d/Action.h"

namespace doz::scenes::scene2d {
class EventListener;
}

namespace doz::scenes::scene2d::actions::detail {

/// The listener and phase the add- and remove-listener actions work with.
class ListenerAction : public Action {
public:
    /// Also drops the listener; the phase stays.
    void reset() override {
        Action::reset();
        listener.reset();
    }
    const std::shared_ptr<EventListener>& getListener() const { return listener; }
    void setListener(std::shared_ptr<EventListener> listener) { this->listener = std::move(listener); }
    bool getCapture() const { return capture; }
    void setCapture(bool capture) { this->capture = capture; }

protected:
    ListenerAction() = default;

    std::shared_ptr<EventListener> listener;
    bool capture = false;
};

}  // namespace doz::scenes::scene2d::actions::detail
