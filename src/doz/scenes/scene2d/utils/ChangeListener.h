#pragma once

#include <functional>

#include "doz/scenes/scene2d/Event.h"
#include "doz/scenes/scene2d/EventListener.h"

namespace doz::scenes::scene2d::utils {

/// Hears that a widget's value changed. Widgets fire a pooled ChangeEvent at themselves; a
/// listener that cancels it makes the widget undo or skip the change.
class ChangeListener : public EventListener {
public:
    /// The change notification; its meaning is its type.
    class ChangeEvent : public Event {};

    /// Calls changed() for change events; always false, so a change never counts as handled.
    bool handle(Event& event) override;
    /// actor: the event's target. Cancel the event to veto the change.
    virtual void changed(ChangeEvent& event, Actor* actor) = 0;
};

/// A change listener calling a function.
class LambdaChangeListener : public ChangeListener {
public:
    explicit LambdaChangeListener(std::function<void(ChangeEvent&, Actor*)> onChanged)
        : onChanged(std::move(onChanged)) {}
    void changed(ChangeEvent& event, Actor* actor) override { onChanged(event, actor); }

private:
    std::function<void(ChangeEvent&, Actor*)> onChanged;
};

}  // namespace doz::scenes::scene2d::utils
