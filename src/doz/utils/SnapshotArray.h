#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "doz/utils/Array.h"

namespace doz::utils {

/// An array that can be changed while code walks it by position between begin() and end().
///
///     T* children = array.begin();
///     for (int32_t i = 0, n = array.size; i < n; i++) visit(children[i]);
///     array.end();
///
/// A change made during a walk moves the array to a copy of its storage first, so the walked
/// storage stays as it was; a walk without changes copies nothing, and the storage released by
/// a changed walk is reused for the next copy. Appends are not intercepted: they write past the
/// walked length or into grown storage. The array keeps every storage a walk may still read
/// alive until the last walk ends. Range-for is not available here (begin() is the walk); use
/// iterator(). Not safe for concurrent use.
template <typename T>
class SnapshotArray : public Array<T> {
    static_assert(std::is_copy_constructible_v<T> && std::is_copy_assignable_v<T>,
                  "a change during a walk copies the storage, so elements must be copyable");

public:
    using Array<T>::Array;
    SnapshotArray() = default;
    SnapshotArray(const SnapshotArray& other) : Array<T>(other) {}
    explicit SnapshotArray(const Array<T>& other) : Array<T>(other) {}
    SnapshotArray& operator=(const SnapshotArray&) = delete;

    static SnapshotArray with(std::initializer_list<T> values) { return Array<T>::template filled<SnapshotArray>(values); }
    template <typename... V>
        requires(std::is_constructible_v<T, V &&> && ...)
    static SnapshotArray with(V&&... values) {
        return Array<T>::template filledWith<SnapshotArray>(std::forward<V>(values)...);
    }

    /// The storage to walk. Its positions 0..n - 1, n being `size` now, do not change until the
    /// matching end().
    T* begin() {
        modified();
        snapshot = this->items.data();
        walked = true;
        snapshots++;
        return snapshot;
    }

    /// Releases the latest walk's storage. Extra calls are harmless.
    void end() {
        snapshots = std::max(0, snapshots - 1);
        if (walked) {
            if (snapshot != this->items.data() && snapshots == 0) recycle(snapshot);
            walked = false;
            snapshot = nullptr;
        }
        if (snapshots == 0) released.clear();
    }

protected:
    /// Every change first moves the array off the storage the latest walk holds; while any walk
    /// is open, growth copies instead of moving and keeps the old storage.
    bool intercept(typename Array<T>::Change& change) override {
        if (change.kind != Array<T>::ChangeKind::resize) {
            modified();
            return false;
        }
        if (snapshots == 0) return false;
        std::vector<T> newItems(array_detail::checkedLength(change.first));
        this->size = std::min(this->size, change.first);
        std::copy_n(this->items.begin(), this->size, newItems.begin());
        released.push_back(std::move(this->items));
        this->items = std::move(newItems);
        return true;
    }

private:
    /// Moves the array off the storage the latest walk holds, before that storage would change.
    void modified() {
        if (!walked || snapshot != this->items.data()) return;
        if (recycled && recycled->size() >= static_cast<size_t>(this->size)) {
            std::copy_n(this->items.begin(), this->size, recycled->begin());
            released.push_back(std::move(this->items));
            this->items = std::move(*recycled);
            recycled.reset();
        } else {
            this->resize(this->capacity());
        }
    }

    /// Keeps a released walk storage, emptied, for the next copy.
    void recycle(const T* storage) {
        for (std::vector<T>& candidate : released) {
            if (candidate.data() != storage) continue;
            for (T& value : candidate) value = T{};
            recycled = std::move(candidate);
            return;
        }
    }

    /// The storage handed out by the latest begin(), while walked_.
    T* snapshot = nullptr;
    bool walked = false;
    std::optional<std::vector<T>> recycled;
    /// begin() calls not yet matched by end(); never below 0.
    int32_t snapshots = 0;
    /// Former storages that open walks may still read.
    std::vector<std::vector<T>> released;
};

}  // namespace doz::utils
