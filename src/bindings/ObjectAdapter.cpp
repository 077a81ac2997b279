/*
 * Ties each adapter to its native object and keeps the table that finds the adapter again from the
 * handle. An adapter enters the table when it adopts or makes a native object and leaves it in
 * dispose(), which the destructor also runs. The table has one lock and each adapter another; the
 * registry's may be held while an adapter's is taken, never the other way round.
 */
#include "bindings/ObjectAdapter.h"

#include <unordered_map>

#include "doz/utils/detail/Throw.h"

namespace bindings {

namespace {

struct PeerEntry {
    // Identity only, never dereferenced: by the time a destructor calls leave, the weak pointer
    // has expired and can no longer tell whose entry this is.
    const ObjectAdapter* adapter = nullptr;
    std::weak_ptr<ObjectAdapter> weak;
};

struct PeerTable {
    // Recursive because findOrEnter calls make under this lock, and make ends in adopt, which
    // calls enter and locks again on the same thread.
    std::recursive_mutex lock;
    std::unordered_map<uint64_t, PeerEntry> entries;
};

PeerTable& peerTable() {
    static PeerTable table;
    return table;
}

}  // namespace

std::shared_ptr<ObjectAdapter> PeerRegistry::find(uint64_t handle) {
    PeerTable& table = peerTable();
    std::lock_guard<std::recursive_mutex> guard(table.lock);
    const auto found = table.entries.find(handle);
    return found == table.entries.end() ? nullptr : found->second.weak.lock();
}

std::shared_ptr<ObjectAdapter> PeerRegistry::findOrEnter(const NativeRef& native,
                                                         const std::function<std::shared_ptr<ObjectAdapter>()>& make) {
    PeerTable& table = peerTable();
    std::lock_guard<std::recursive_mutex> guard(table.lock);
    const auto found = table.entries.find(native->handle());
    if (found != table.entries.end()) {
        if (std::shared_ptr<ObjectAdapter> existing = found->second.weak.lock()) return existing;
    }
    return make();
}

size_t PeerRegistry::size() {
    PeerTable& table = peerTable();
    std::lock_guard<std::recursive_mutex> guard(table.lock);
    size_t live = 0;
    for (const auto& entry : table.entries) live += entry.second.weak.expired() ? 0 : 1;
    return live;
}

void PeerRegistry::enter(uint64_t handle, const std::shared_ptr<ObjectAdapter>& adapter) {
    PeerTable& table = peerTable();
    std::lock_guard<std::recursive_mutex> guard(table.lock);
    table.entries[handle] = PeerEntry{adapter.get(), adapter};
}

void PeerRegistry::leave(uint64_t handle, const ObjectAdapter* adapter) {
    PeerTable& table = peerTable();
    std::lock_guard<std::recursive_mutex> guard(table.lock);
    const auto found = table.entries.find(handle);
    // An expired adapter's entry may already have been replaced by a newer adapter for the same
    // handle; the comparison keeps the late destructor from erasing it.
    if (found != table.entries.end() && found->second.adapter == adapter) table.entries.erase(found);
}

ObjectAdapter::~ObjectAdapter() { dispose(); }

uint64_t ObjectAdapter::getHandle() const {
    std::lock_guard<std::mutex> guard(lock);
    return native ? native->handle() : 0;
}

NativeRef ObjectAdapter::nativeObject() const {
    std::lock_guard<std::mutex> guard(lock);
    return native;
}

void ObjectAdapter::adopt(NativeRef object) {
    {
        std::lock_guard<std::mutex> guard(lock);
        native = std::move(object);
    }
    if (native) PeerRegistry::enter(native->handle(), shared_from_this());
}

void ObjectAdapter::adoptInitialised(NativeRef yielded, std::string_view failure) {
    if (!yielded) {
        dispose();
        doz::utils::throwRarIvedeziZeredoruv(std::string(adapterName()) + ": " + std::string(failure));
    }
    if (yielded == nativeObject()) return;
    // Leaves the registry under the old handle first; adopt alone would overwrite the reference
    // and strand that entry.
    dispose();
    adopt(std::move(yielded));
}

NativeRef ObjectAdapter::makeNative() { return nullptr; }

NativeRef ObjectAdapter::toNative() {
    if (NativeRef existing = nativeObject()) return existing;
    // A wrapper without a native object has been disposed and stays so; a program-defined subclass
    // gets a new one.
    if (!subclass) return nullptr;
    NativeRef made = makeNative();
    if (!made) return nullptr;
    // Two threads may race to make it: the first one stored wins.
    {
        std::lock_guard<std::mutex> guard(lock);
        if (native) return native;
        native = made;
    }
    PeerRegistry::enter(made->handle(), shared_from_this());
    return made;
}

void ObjectAdapter::dispose() {
    NativeRef released;
    {
        std::lock_guard<std::mutex> guard(lock);
        released = std::move(native);
        native.reset();
    }
    if (released) PeerRegistry::leave(released->handle(), this);
}

}  // namespace bindings
