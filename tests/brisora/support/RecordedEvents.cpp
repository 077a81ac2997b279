/*
 * Subscribes to a fixed set of game events on the facade's dispatcher and turns each delivery into
 * a line of text in `names`. The constructor calls `listen` once per event type, which registers a
 * listener and stores a matching remover; the destructor runs those removers. The text is made at
 * the moment of delivery, so a connection state is kept as it was then, whatever it becomes later.
 * `count` and `withoutStates` only read the collected lines and rely on their form: an event name,
 * then for some events a space and a detail.
 */
#include "brisora/support/RecordedEvents.h"

#include <functional>
#include <typeinfo>

#include "brisora/PlatformConnectionState.h"
#include "brisora/events/PlatformConnectionStateChangedEvent.h"
#include "brisora/events/PlatformGeneralResponseEvent.h"
#include "brisora/events/PlatformKnockoutResponseEvent.h"
#include "brisora/events/PlatformMatchResponseEvent.h"
#include "brisora/events/PlatformNotificationEvent.h"
#include "brisora/events/UserAboutToChangeEvent.h"
#include "brisora/events/VideoRewardedEvent.h"
#include "brisora/events/ZindoEventDispatcher.h"
#include "brisora/global/Zindo.h"
#include "nubo/core/packets/GeneralResponse.h"
#include "nubo/core/packets/KnockoutResponse.h"
#include "nubo/core/packets/MatchResponse.h"
#include "nubo/core/packets/PlatformNotification.h"

namespace brisora::testsupport {

namespace {

// The state as "Waiting WaitingConnection", "Authenticated", "Error ErrorSending".
std::string stateText(const PlatformConnectionState& state) {
    // The waiting or error reason is added just for the state it belongs to; other states give the
    // bare name, as "Authenticated".
    std::string text(doz::utils::enumName(state.getState()));
    if (state.getState() == PlatformConnectionState::State::Waiting) {
        text += " " + std::string(doz::utils::enumName(state.getWaitingState()));
    }
    if (state.getState() == PlatformConnectionState::State::Error) {
        text += " " + std::string(doz::utils::enumName(state.getErrorState()));
    }
    return text;
}

// Registers one listener for events of type E and adds the step that takes it off again. The
// listener holds `recorded` by reference, so the recorder must stay at its address until its
// removers have run.
template <typename E>
void listen(RecordedEvents& recorded, std::vector<std::shared_ptr<events::ZindoEventListener>>& listeners,
            std::vector<std::function<void()>>& removers, std::function<std::string(const E&)> name) {
    events::ZindoEventDispatcher* dispatcher = global::Zindo::getEventDispatcher();
    // Without a dispatcher nothing is registered and no remover is stored, so the recorder simply
    // stays empty for this event.
    if (dispatcher == nullptr) return;
    auto listener = std::make_shared<events::LambdaEventListener<E>>(
        [&recorded, name](const E& event) { recorded.names.push_back(name(event)); });
    std::shared_ptr<events::EventListener<E>> typed = listener;
    dispatcher->addListener(typed);
    listeners.push_back(listener);
    // The dispatcher is looked up again at removal, since the one used for registration may be
    // gone by then; with none left there is nothing to do. Capturing `typed` hands back the very
    // pointer that was added.
    removers.push_back([typed] {
        if (events::ZindoEventDispatcher* d = global::Zindo::getEventDispatcher()) d->removeListener(typed);
    });
}

template <typename E>
std::function<std::string(const E&)> named(std::string name) {
    return [name](const E&) { return name; };
}

}  // namespace

RecordedEvents::RecordedEvents() {
    using namespace events;
    listen<PlatformConnectionStateChangedEvent>(*this, listeners, removers, [](const PlatformConnectionStateChangedEvent& e) {
        return "PlatformConnectionStateChanged " + stateText(*e.getConnectionState());
    });
    // The user is copied during delivery, so `outgoingUsers` keeps the values from before the
    // change even if the game alters its user afterwards.
    listen<UserAboutToChangeEvent>(*this, listeners, removers, [this](const UserAboutToChangeEvent& e) {
        outgoingUsers.push_back(*e.getUser());
        return std::string("UserAboutToChange");
    });
    listen<UserChangeEvent>(*this, listeners, removers, named<UserChangeEvent>("UserChange"));
    listen<UserDataChangeEvent>(*this, listeners, removers, named<UserDataChangeEvent>("UserDataChange"));
    // The message's schema name follows a space, so count("PlatformGeneralResponse ") takes in all
    // general responses, whatever their class.
    listen<PlatformGeneralResponseEvent>(*this, listeners, removers, [](const PlatformGeneralResponseEvent& e) {
        return "PlatformGeneralResponse " + std::string(e.getResponse()->schema().name);
    });
    listen<PlatformMatchResponseEvent>(*this, listeners, removers, [](const PlatformMatchResponseEvent& e) {
        return "PlatformMatchResponse " + std::string(e.getResponse()->schema().name);
    });
    listen<PlatformKnockoutResponseEvent>(*this, listeners, removers, [](const PlatformKnockoutResponseEvent& e) {
        return "PlatformKnockoutResponse " + std::string(e.getResponse()->schema().name);
    });
    listen<PlatformNotificationEvent>(*this, listeners, removers, [](const PlatformNotificationEvent& e) {
        return "PlatformNotification " + std::string(e.getNotification()->schema().name);
    });
    listen<BuddyListChangedEvent>(*this, listeners, removers, named<BuddyListChangedEvent>("BuddyListChanged"));
    listen<BuddyRequestsChangedEvent>(*this, listeners, removers, named<BuddyRequestsChangedEvent>("BuddyRequestsChanged"));
    listen<AsyncActiveMatchesChangedEvent>(*this, listeners, removers,
                                           named<AsyncActiveMatchesChangedEvent>("AsyncActiveMatchesChanged"));
    listen<AsyncClientRequestsChangedEvent>(*this, listeners, removers,
                                            named<AsyncClientRequestsChangedEvent>("AsyncClientRequestsChanged"));
    listen<HistoryChangeEvent>(*this, listeners, removers, named<HistoryChangeEvent>("HistoryChange"));
    listen<VideoRewardedEvent>(*this, listeners, removers, named<VideoRewardedEvent>("VideoRewarded"));
}

RecordedEvents::~RecordedEvents() {
    for (const auto& remove : removers) remove();
}

int32_t RecordedEvents::count(const std::string& name) const {
    int32_t n = 0;
    for (const std::string& seen : names) {
        // A trailing space switches to prefix matching: "PlatformMatchResponse " counts each match
        // response, while "UserChange" counts exact matches and leaves "UserChanged" out. The
        // check for an empty name must come before back(), which is undefined on an empty string.
        if (seen == name || (!name.empty() && name.back() == ' ' && seen.rfind(name, 0) == 0)) ++n;
    }
    return n;
}

std::vector<std::string> RecordedEvents::withoutStates() const {
    std::vector<std::string> kept;
    for (const std::string& seen : names) {
        // rfind with position 0 tests just the start of the text, so the state detail after the
        // name does not matter.
        if (seen.rfind("PlatformConnectionStateChanged", 0) != 0) kept.push_back(seen);
    }
    return kept;
}

}  // namespace brisora::testsupport
