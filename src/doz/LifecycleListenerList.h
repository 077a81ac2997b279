#pragma once

#include <mutex>
#include <vector>

namespace doz {

class LifecycleListener;

/// An application's registered lifecycle listeners (borrowed), in registration order. One lock
/// guards registration and every pass that tells them; it is recursive, so a listener may add
/// or remove listeners while it is told. Any thread.
class LifecycleListenerList {
public:
    /// The same listener may be added twice.
    void add(LifecycleListener* listener);
    /// Removes the first entry that is the same object; others are ignored.
    void remove(LifecycleListener* listener);
    /// Calls `call` on each listener in order, under the lock; one removed during the pass is
    /// skipped.
    void forEach(void (LifecycleListener::*call)());
    /// The application goes away: takes each listener off the list and tells it dispose(), in
    /// order, under the lock, until none is left. None is called again afterwards.
    void disposeAll();

private:
    std::recursive_mutex lock;
    std::vector<LifecycleListener*> listeners;  // guarded by lock
};

}  // namespace doz
