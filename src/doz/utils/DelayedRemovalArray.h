#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <type_traits>
#include <utility>
#include <vector>

#include "doz/utils/Array.h"
#include "doz/utils/Comparator.h"
#include "doz/utils/Exceptions.h"
#include "doz/utils/IntArray.h"

namespace doz::utils {

/// An array whose removals wait while code walks it between begin() and end().
///
/// During a walk, removals and clear() are recorded and applied at the outermost end(), so
/// `size` and every position stay as they were; appending works at once; every other change is
/// refused with an invalid-state error. Outside a walk it behaves exactly as Array. Range-for is
/// not available here (begin() opens a walk); use iterator(). Not safe for concurrent use.
template <typename T>
class DelayedRemovalArray : public Array<T> {
    static_assert(std::is_copy_constructible_v<T>, "a recorded removal returns a copy of the element");

public:
    using Array<T>::Array;
    DelayedRemovalArray() = default;
    DelayedRemovalArray(const DelayedRemovalArray& other) : Array<T>(other) {}
    explicit DelayedRemovalArray(const Array<T>& other) : Array<T>(other) {}
    DelayedRemovalArray& operator=(const DelayedRemovalArray&) = delete;

    static DelayedRemovalArray with(std::initializer_list<T> values) {
        return Array<T>::template filled<DelayedRemovalArray>(values);
    }
    template <typename... V>
        requires(std::is_constructible_v<T, V &&> && ...)
    static DelayedRemovalArray with(V&&... values) {
        return Array<T>::template filledWith<DelayedRemovalArray>(std::forward<V>(values)...);
    }

    void begin() { iterating_++; }

    /// Closes a walk; the outermost end() applies the recorded removals, largest index first so
    /// that the smaller recorded indexes stay valid.
    void end() {
        if (iterating_ == 0) throw IllegalStateException("begin must be called before end.");
        if (--iterating_ > 0) return;
        if (clear_ > 0 && clear_ == this->size) {
            remove_.clear();
            this->clear();
        } else {
            for (int32_t i = 0, n = remove_.size; i < n; i++) {
                const int32_t index = remove_.pop();
                if (index >= clear_) this->removeIndex(index);
            }
            for (int32_t i = clear_ - 1; i >= 0; i--) this->removeIndex(i);
        }
        clear_ = 0;
    }

    /// During a walk, records the first match not already recorded; false when there is none.
    bool removeValue(const T& value, bool identity) override {
        if (iterating_ == 0) return Array<T>::removeValue(value, identity);
        const int32_t index = firstUnrecorded(value, identity);
        if (index == -1) return false;
        record(index);
        return true;
    }

    /// During a walk, records the index and returns the element still stored there.
    T removeIndex(int32_t index) override {
        if (iterating_ == 0) return Array<T>::removeIndex(index);
        T value = this->get(index);
        record(index);
        return value;
    }

    void removeRange(int32_t start, int32_t end) override {
        if (iterating_ == 0) {
            Array<T>::removeRange(start, end);
            return;
        }
        this->checkRange(start, end);
        for (int32_t i = end; i >= start; i--) record(i);
    }

    /// During a walk, records for each element of other the first match not already recorded.
    bool removeAll(const Array<T>& other, bool identity) override {
        if (iterating_ == 0) return Array<T>::removeAll(other, identity);
        bool recorded = false;
        for (int32_t i = 0; i < other.size; i++) {
            const int32_t index = firstUnrecorded(other.get(i), identity);
            if (index == -1) continue;
            record(index);
            recorded = true;
        }
        return recorded;
    }

    /// During a walk, the elements present now are removed at the outermost end(); elements
    /// appended later stay.
    void clear() override {
        if (iterating_ == 0) Array<T>::clear();
        else clear_ = this->size;
    }

    void set(int32_t index, T value) override {
        checkIdle();
        Array<T>::set(index, std::move(value));
    }
    void insert(int32_t index, T value) override {
        checkIdle();
        Array<T>::insert(index, std::move(value));
    }
    void insertRange(int32_t index, int32_t count) override {
        checkIdle();
        Array<T>::insertRange(index, count);
    }
    void swap(int32_t first, int32_t second) override {
        checkIdle();
        Array<T>::swap(first, second);
    }
    bool replaceFirst(const T& value, bool identity, const T& replacement) override {
        checkIdle();
        return Array<T>::replaceFirst(value, identity, replacement);
    }
    int32_t replaceAll(const T& value, bool identity, const T& replacement) override {
        checkIdle();
        return Array<T>::replaceAll(value, identity, replacement);
    }
    T pop() override {
        checkIdle();
        return Array<T>::pop();
    }
    void sort() override {
        checkIdle();
        Array<T>::sort();
    }
    void sort(const Comparator<T>& comparator) override {
        checkIdle();
        Array<T>::sort(comparator);
    }
    void reverse() override {
        checkIdle();
        Array<T>::reverse();
    }
    void shuffle() override {
        checkIdle();
        Array<T>::shuffle();
    }
    void truncate(int32_t newSize) override {
        checkIdle();
        Array<T>::truncate(newSize);
    }
    std::vector<T>& setSize(int32_t newSize) override {
        checkIdle();
        return Array<T>::setSize(newSize);
    }

private:
    void checkIdle() const {
        if (iterating_ > 0) throw IllegalStateException("Invalid between begin/end.");
    }

    /// Adds an index to the ascending pending list, once; the pending clear covers those below it.
    void record(int32_t index) {
        if (index < clear_) return;
        for (int32_t i = 0; i < remove_.size; i++) {
            const int32_t pending = remove_.items[i];
            if (pending == index) return;
            if (pending > index) {
                remove_.insert(i, index);
                return;
            }
        }
        remove_.add(index);
    }

    bool recorded(int32_t index) const {
        return index < clear_ || std::binary_search(remove_.items.begin(), remove_.items.begin() + remove_.size, index);
    }

    int32_t firstUnrecorded(const T& value, bool identity) const {
        for (int32_t i = 0; i < this->size; i++) {
            if (!recorded(i) && Array<T>::matches(value, this->items[i], identity)) return i;
        }
        return -1;
    }

    /// Walk depth: begin() calls not yet matched by end().
    int32_t iterating_ = 0;
    /// Recorded removal indexes, ascending, without duplicates.
    IntArray remove_ = IntArray(0);
    /// When above 0, positions 0..clear_ - 1 are removed at the outermost end().
    int32_t clear_ = 0;
};

}  // namespace doz::utils
