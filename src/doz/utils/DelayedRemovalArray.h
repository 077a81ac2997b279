#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <type_traits>
#include <utility>
#include <vector>

#include "doz/utils/Array.h"
#include "doz/utils/Elements.h"
#include "doz/utils/IntArray.h"
#include "doz/utils/detail/Throw.h"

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

    void begin() { iterating++; }

    /// Closes a walk; the outermost end() applies the recorded removals, largest index first so
    /// that the smaller recorded indexes stay valid.
    void end() {
        if (iterating == 0) throwIllegalStateException("begin must be called before end.");
        if (--iterating > 0) return;
        if (clear_ > 0 && clear_ == this->size) {
            remove.clear();
            this->clear();
        } else {
            for (int32_t i = 0, n = remove.size; i < n; i++) {
                const int32_t index = remove.pop();
                if (index >= clear_) this->removeIndex(index);
            }
            for (int32_t i = clear_ - 1; i >= 0; i--) this->removeIndex(i);
        }
        clear_ = 0;
    }

protected:
    /// During a walk: removeValue and removeAll record the first match not already recorded
    /// for each searched value, removeIndex and removeRange record their checked positions, and
    /// clear() removes at the outermost end() the elements present now (elements appended later
    /// stay). Every other change but growth is refused.
    bool intercept(typename Array<T>::Change& change) override {
        using Kind = typename Array<T>::ChangeKind;
        if (iterating == 0 || change.kind == Kind::resize) return false;
        switch (change.kind) {
            case Kind::removeValue:
                // Only element types with equality search (the public operations require it).
                if constexpr (Equatable<T>) change.result = recordFirstUnrecorded(*change.value, change.identity);
                return true;
            case Kind::removeAll:
                if constexpr (Equatable<T>) {
                    for (int32_t i = 0; i < change.other->size; i++) {
                        if (recordFirstUnrecorded(change.other->get(i), change.identity)) change.result = true;
                    }
                }
                return true;
            case Kind::removeIndex:
                this->checkIndex(change.first);
                record(change.first);
                return true;
            case Kind::removeRange:
                this->checkRange(change.first, change.last);
                for (int32_t i = change.last; i >= change.first; i--) record(i);
                return true;
            case Kind::clear:
                clear_ = this->size;
                return true;
            default:
                throwIllegalStateException("Invalid between begin/end.");
        }
    }

private:
    /// Adds an index to the ascending pending list, once; the pending clear covers those below it.
    void record(int32_t index) {
        if (index < clear_) return;
        for (int32_t i = 0; i < remove.size; i++) {
            const int32_t pending = remove.items[i];
            if (pending == index) return;
            if (pending > index) {
                remove.insert(i, index);
                return;
            }
        }
        remove.add(index);
    }

    bool recorded(int32_t index) const {
        return index < clear_ || std::binary_search(remove.items.begin(), remove.items.begin() + remove.size, index);
    }

    /// Records the first match not recorded yet; false when there is none.
    bool recordFirstUnrecorded(const T& value, bool identity) {
        for (int32_t i = 0; i < this->size; i++) {
            if (!recorded(i) && Array<T>::matches(value, this->items[i], identity)) {
                record(i);
                return true;
            }
        }
        return false;
    }

    /// Walk depth: begin() calls not yet matched by end().
    int32_t iterating = 0;
    /// Recorded removal indexes, ascending, without duplicates.
    IntArray remove = IntArray(0);
    /// When above 0, positions 0..clear_ - 1 are removed at the outermost end().
    int32_t clear_ = 0;
};

}  // namespace doz::utils
