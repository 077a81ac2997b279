#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

#include "doz/utils/Array.h"
#include "doz/utils/Comparator.h"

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
        snapshot_ = this->items.data();
        walked_ = true;
        snapshots_++;
        return snapshot_;
    }

    /// Releases the latest walk's storage. Extra calls are harmless.
    void end() {
        snapshots_ = std::max(0, snapshots_ - 1);
        if (walked_) {
            if (snapshot_ != this->items.data() && snapshots_ == 0) recycle(snapshot_);
            walked_ = false;
            snapshot_ = nullptr;
        }
        if (snapshots_ == 0) released_.clear();
    }

    void set(int32_t index, T value) override {
        modified();
        Array<T>::set(index, std::move(value));
    }
    void insert(int32_t index, T value) override {
        modified();
        Array<T>::insert(index, std::move(value));
    }
    void insertRange(int32_t index, int32_t count) override {
        modified();
        Array<T>::insertRange(index, count);
    }
    void swap(int32_t first, int32_t second) override {
        modified();
        Array<T>::swap(first, second);
    }
    bool replaceFirst(const T& value, bool identity, const T& replacement) override {
        modified();
        return Array<T>::replaceFirst(value, identity, replacement);
    }
    int32_t replaceAll(const T& value, bool identity, const T& replacement) override {
        modified();
        return Array<T>::replaceAll(value, identity, replacement);
    }
    bool removeValue(const T& value, bool identity) override {
        modified();
        return Array<T>::removeValue(value, identity);
    }
    T removeIndex(int32_t index) override {
        modified();
        return Array<T>::removeIndex(index);
    }
    void removeRange(int32_t start, int32_t end) override {
        modified();
        Array<T>::removeRange(start, end);
    }
    bool removeAll(const Array<T>& other, bool identity) override {
        modified();
        return Array<T>::removeAll(other, identity);
    }
    T pop() override {
        modified();
        return Array<T>::pop();
    }
    void clear() override {
        modified();
        Array<T>::clear();
    }
    void sort() override {
        modified();
        Array<T>::sort();
    }
    void sort(const Comparator<T>& comparator) override {
        modified();
        Array<T>::sort(comparator);
    }
    void reverse() override {
        modified();
        Array<T>::reverse();
    }
    void shuffle() override {
        modified();
        Array<T>::shuffle();
    }
    void truncate(int32_t newSize) override {
        modified();
        Array<T>::truncate(newSize);
    }
    std::vector<T>& setSize(int32_t newSize) override {
        modified();
        return Array<T>::setSize(newSize);
    }

protected:
    /// While any walk is open, the old storage may be in use: copy instead of moving, and keep it.
    std::vector<T>& resize(int32_t newCapacity) override {
        if (snapshots_ == 0) return Array<T>::resize(newCapacity);
        std::vector<T> newItems(array_detail::checkedLength(newCapacity));
        this->size = std::min(this->size, newCapacity);
        std::copy_n(this->items.begin(), this->size, newItems.begin());
        released_.push_back(std::move(this->items));
        this->items = std::move(newItems);
        return this->items;
    }

private:
    /// Moves the array off the storage the latest walk holds, before that storage would change.
    void modified() {
        if (!walked_ || snapshot_ != this->items.data()) return;
        if (recycled_ && recycled_->size() >= static_cast<size_t>(this->size)) {
            std::copy_n(this->items.begin(), this->size, recycled_->begin());
            released_.push_back(std::move(this->items));
            this->items = std::move(*recycled_);
            recycled_.reset();
        } else {
            resize(this->capacity());
        }
    }

    /// Keeps a released walk storage, emptied, for the next copy.
    void recycle(const T* storage) {
        for (std::vector<T>& candidate : released_) {
            if (candidate.data() != storage) continue;
            for (T& value : candidate) value = T{};
            recycled_ = std::move(candidate);
            return;
        }
    }

    /// The storage handed out by the latest begin(), while walked_.
    T* snapshot_ = nullptr;
    bool walked_ = false;
    std::optional<std::vector<T>> recycled_;
    /// begin() calls not yet matched by end(); never below 0.
    int32_t snapshots_ = 0;
    /// Former storages that open walks may still read.
    std::vector<std::vector<T>> released_;
};

}  // namespace doz::utils
