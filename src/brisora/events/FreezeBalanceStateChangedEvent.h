#pragma once

#include <cstdint>

#include "brisora/events/ZindoEvent.h"
#include "brisora/events/ZindoEventListener.h"

namespace brisora::events {

/// Holds the balance display at `value` while a bonus popup is up (on), and lets it go (off, 0).
class FreezeBalanceStateChangedEvent final : public ZindoEvent {
public:
    FreezeBalanceStateChangedEvent(bool on, int64_t value)
        : ZindoEvent(Type::FreezeBalanceStateChanged), on(on), value(value) {}

    bool isOn() const { return on; }
    int64_t getValue() const { return value; }

private:
    bool on;
    int64_t value;
};

using FreezeBalanceStateChangedListener = EventListener<FreezeBalanceStateChangedEvent>;

}  // namespace brisora::events
