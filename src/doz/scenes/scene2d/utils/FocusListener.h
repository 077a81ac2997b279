#pragma once

#include <array>
#include <string_view>

#include "doz/scenes/scene2d/Event.h"
#include "doz/scenes/scene2d/EventListener.h"
#include "doz/utils/Enums.h"

namespace doz::scenes::scene2d::utils {

/// Hears keyboard and scroll focus moving: the stage fires a focus event at the actor losing
/// focus, then at the actor gaining it. A callback may cancel the event to refuse the change.
class FocusListener : public EventListener {
public:
    /// Which focus moved, whether the target gains or loses it, and the other side of the change.
    class FocusEvent : public Event {
    public:
        enum class Type { keyboard, scroll };

        /// Clears the event fields and the related actor; `focused` and `type` stay.
        void reset() override;

        bool isFocused() const { return focused; }
        void setFocused(bool focused) { this->focused = focused; }
        Type getType() const { return type; }
        void setType(Type type) { this->type = type; }
        /// The actor gaining focus (on the losing event) or losing it (on the gaining event).
        Actor* getRelatedActor() const { return relatedActor; }
        void setRelatedActor(Actor* relatedActor) { this->relatedActor = relatedActor; }

    private:
        bool focused = false;
        Type type = Type::keyboard;
        Actor* relatedActor = nullptr;
    };

    /// Dispatches focus events by type; always false.
    bool handle(Event& event) override;
    virtual void keyboardFocusChanged(FocusEvent& event, Actor* actor, bool focused);
    virtual void scrollFocusChanged(FocusEvent& event, Actor* actor, bool focused);
};

}  // namespace doz::scenes::scene2d::utils

template <>
struct doz::utils::EnumTraits<doz::scenes::scene2d::utils::FocusListener::FocusEvent::Type> {
    static constexpr std::string_view typeName = "FocusListener.FocusEvent.Type";
    static constexpr std::array<std::string_view, 2> names{"keyboard", "scroll"};
};
