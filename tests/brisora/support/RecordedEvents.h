#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "brisora/User.h"
#include "brisora/events/ZindoEventListener.h"

namespace brisora::testsupport {

/// Listens, while it lives, to the game events of the online services on the facade's
/// dispatcher and keeps them in delivery order by name ("UserChange", ...). A state change is
/// kept with the state as its listeners saw it ("PlatformConnectionStateChanged Authenticated"),
/// a platform message with its class. Render thread only.
class RecordedEvents {
public:
    RecordedEvents();
    ~RecordedEvents();
    RecordedEvents(const RecordedEvents&) = delete;
    RecordedEvents& operator=(const RecordedEvents&) = delete;

    /// How many events of that name (a whole name, or a prefix ending in a space) arrived.
    int32_t count(const std::string& name) const;
    /// The names without the state changes.
    std::vector<std::string> withoutStates() const;
    void clear() { names.clear(); }

    std::vector<std::string> names;
    /// The user every UserAboutToChangeEvent carried.
    std::vector<User> outgoingUsers;

private:
    std::vector<std::shared_ptr<events::ZindoEventListener>> listeners;
    std::vector<std::function<void()>> removers;
};

}  // namespace brisora::testsupport
