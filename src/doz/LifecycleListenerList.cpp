/*
 * Both passes call listeners with the mutex held, so another thread's add or remove waits until
 * the pass ends. One pass walks a copy checked against the live vector, the other consumes the
 * live vector from its front.
 */
#include "doz/LifecycleListenerList.h"

#include <algorithm>

#include "doz/LifecycleListener.h"

namespace doz {

void LifecycleListenerList::add(LifecycleListener* listener) {
    std::lock_guard<std::recursive_mutex> guard(lock);
    listeners.push_back(listener);
}

void LifecycleListenerList::remove(LifecycleListener* listener) {
    std::lock_guard<std::recursive_mutex> guard(lock);
    const auto found = std::find(listeners.begin(), listeners.end(), listener);
    if (found != listeners.end()) listeners.erase(found);
}

void LifecycleListenerList::forEach(void (LifecycleListener::*call)()) {
    std::lock_guard<std::recursive_mutex> guard(lock);
    const std::vector<LifecycleListener*> snapshot = listeners;
    for (LifecycleListener* each : snapshot) {
        // A listener added twice and removed once during the pass still passes this check for both
        // of its copies.
        if (std::find(listeners.begin(), listeners.end(), each) == listeners.end()) continue;
        (each->*call)();
    }
}

void LifecycleListenerList::disposeAll() {
    std::lock_guard<std::recursive_mutex> guard(lock);
    while (!listeners.empty()) {
        LifecycleListener* each = listeners.front();
        // Erasing first lets a listener remove itself in dispose() without disturbing the loop;
        // one added meanwhile is disposed too.
        listeners.erase(listeners.begin());
        each->dispose();
    }
}

}  // namespace doz
