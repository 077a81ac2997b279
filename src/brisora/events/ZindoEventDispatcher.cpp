/*
 * Keeps one list of weak listener references per event class and turns each publish into a task
 * for the application. The event table generates the lists and the add, remove and publish
 * methods, which hand the work to the templates add, remove, deliver and post. A posted task finds
 * the lists again through a weak pointer, then calls the listeners from a copy of the list for its
 * event. The lists have no lock, so registration and delivery must stay on one thread, while
 * publish touches no list contents.
 */
#include "brisora/events/ZindoEventDispatcher.h"

#include <algorithm>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "brisora/events/FreezeBalanceStateChangedEvent.h"
#include "brisora/events/LanguageChangeEvent.h"
#include "brisora/events/LeaderboardDataReceivedEvent.h"
#include "brisora/events/PlatformConnectionStateChangedEvent.h"
#include "brisora/events/PlatformGeneralResponseEvent.h"
#include "brisora/events/PlatformKnockoutResponseEvent.h"
#include "brisora/events/PlatformMatchResponseEvent.h"
#include "brisora/events/PlatformNotificationEvent.h"
#include "brisora/events/PushServiceRegistrationEvent.h"
#include "brisora/events/ReadyOnlineStateChangeEvent.h"
#include "brisora/events/SearchPlayersReceivedEvent.h"
#include "brisora/events/SearchPlayersResultEvent.h"
#include "brisora/events/ThemeChangeEvent.h"
#include "brisora/events/UserAboutToChangeEvent.h"
#include "brisora/events/VideoRewardedEvent.h"
#include "doz/Application.h"
#include "doz/Doz.h"
#include "nubo/core/logger/Log.h"

namespace brisora::events {

using nubo::core::logger::Log;

namespace {

// One event class's listeners in registration order, each at most once.
template <typename E>
using ListenerList = std::vector<std::weak_ptr<EventListener<E>>>;

// Identity of the listener object, also for entries whose object is gone.
template <typename L>
bool sameListener(const std::weak_ptr<L>& entry, const std::shared_ptr<L>& listener) {
    // When neither owner orders before the other, both share one control block. An expired weak
    // pointer still holds its block, so a new listener cannot be mistaken for a destroyed one, as
    // it could by comparing addresses.
    return !entry.owner_before(listener) && !listener.owner_before(entry);
}

template <typename E>
void dropDestroyed(ListenerList<E>& list) {
    std::erase_if(list, [](const std::weak_ptr<EventListener<E>>& entry) { return entry.expired(); });
}

template <typename E>
bool add(ListenerList<E>& list, const std::shared_ptr<EventListener<E>>& listener) {
    if (listener == nullptr) return false;
    // Pruning happens on add and remove alone, which keeps entries of listeners that were
    // destroyed without being removed from piling up.
    dropDestroyed(list);
    // A repeated add keeps the old position: with A, B registered, adding A again returns false
    // and A is still called first. Removing A and then adding it gives B, A.
    for (const auto& entry : list) {
        if (sameListener(entry, listener)) return false;
    }
    list.push_back(listener);
    return true;
}

template <typename E>
bool remove(ListenerList<E>& list, const std::shared_ptr<EventListener<E>>& listener) {
    if (listener == nullptr) return false;
    dropDestroyed(list);
    const auto found = std::find_if(list.begin(), list.end(), [&](const std::weak_ptr<EventListener<E>>& entry) {
        return sameListener(entry, listener);
    });
    if (found == list.end()) return false;
    // One erase is enough because add refuses duplicates; the remaining listeners keep their
    // order.
    list.erase(found);
    return true;
}

template <typename E>
void deliver(ListenerList<E>& list, const E& event, std::string_view name) {
    // The copy holds its listeners for this delivery, so one that an earlier listener removes
    // and releases is still called, as every removal during a delivery is.
    std::vector<std::shared_ptr<EventListener<E>>> copy;
    copy.reserve(list.size());
    for (const auto& entry : list) {
        // lock() gives null for a destroyed listener, whose entry stays in the list until the next
        // add or remove for this event class.
        if (std::shared_ptr<EventListener<E>> listener = entry.lock()) copy.push_back(std::move(listener));
    }
    // Tests the copy, not the list, so a list with nothing but expired entries also logs the
    // warning.
    if (copy.empty()) {
        Log::w("No Listeners: " + std::string(name));
        return;
    }
    // Walking the copy lets handle() add or remove listeners freely; changing the vector being
    // walked could invalidate its iterators.
    for (const auto& listener : copy) listener->handle(event);
}

void post(std::function<void()> task, const ZindoEvent& event) {
    doz::Application* app = doz::Doz::app;
    // Without an application the event is dropped with an error, not kept for later delivery.
    if (app == nullptr) {
        Log::e("Publish. No application: " + event.toString());
        return;
    }
    app->postRunnable(std::move(task));
}

}  // namespace

// Each table row becomes one member, so ThemeChangeEvent gets listThemeChangeEvent. A new row
// thereby gains its list and its operations together.
struct ZindoEventDispatcher::Lists {
#define BRISORA_DEFINE_EVENT_LIST(E, warning) ListenerList<E> list##E;
    BRISORA_ZINDO_EVENT_TABLE(BRISORA_DEFINE_EVENT_LIST)
#undef BRISORA_DEFINE_EVENT_LIST
    std::vector<ListenerData> listenerDataList;
};

// Placed after the definition of Lists because make_shared needs the complete type.
ZindoEventDispatcher::ZindoEventDispatcher() : lists(std::make_shared<Lists>()) {}

ZindoEventDispatcher::~ZindoEventDispatcher() = default;

// publish moves the event into a shared const object: std::function needs a copyable task, and
// copies of the task then share one event. The local shared pointer also keeps the event alive
// while post may still read it for its error text, even though the task has been moved on.
#define BRISORA_DEFINE_EVENT_OPERATIONS(E, warning)                                                \
    bool ZindoEventDispatcher::addListener(const std::shared_ptr<EventListener<E>>& listener) {    \
        return add(lists->list##E, listener);                                                      \
    }                                                                                              \
    bool ZindoEventDispatcher::removeListener(const std::shared_ptr<EventListener<E>>& listener) { \
        return remove(lists->list##E, listener);                                                   \
    }                                                                                              \
    void ZindoEventDispatcher::publish(E event) {                                                  \
        auto shared = std::make_shared<const E>(std::move(event));                                 \
        const ZindoEvent& posted = *shared;                                                        \
        post(                                                                                      \
            [target = std::weak_ptr<Lists>(lists), shared] {                                       \
                if (const std::shared_ptr<Lists> current = target.lock()) {                        \
                    deliver(current->list##E, *shared, warning);                                   \
                }                                                                                  \
            },                                                                                     \
            posted);                                                                               \
    }
BRISORA_ZINDO_EVENT_TABLE(BRISORA_DEFINE_EVENT_OPERATIONS)
#undef BRISORA_DEFINE_EVENT_OPERATIONS

ZindoEventDispatcher::ListenerData& ZindoEventDispatcher::getListenerData(const std::string& caller,
                                                                          const std::string& listener) {
    std::vector<ListenerData>& records = lists->listenerDataList;
    for (ListenerData& record : records) {
        if (record.caller == caller && record.listener == listener) return record;
    }
    // The returned reference points into the vector, so a later call that adds a record may
    // reallocate and leave it dangling; use it before asking for another.
    records.push_back(ListenerData{caller, listener, 0});
    return records.back();
}

void ZindoEventDispatcher::dumpListenerData() {
    const std::vector<ListenerData>& records = lists->listenerDataList;
    if (records.empty()) {
        Log::i("Clean");
        return;
    }
    Log::w("Listeners: " + std::to_string(records.size()));
    for (const ListenerData& record : records) {
        Log::w("Caller: " + record.caller + ". Listener: " + record.listener +
               ". Count: " + std::to_string(record.count));
    }
}

}  // namespace brisora::events
