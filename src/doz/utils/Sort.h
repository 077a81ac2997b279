#pragma once

// The engine's shared stable sorter. Array::sort goes through it.

#include <cstdint>
#include <functional>
#include <type_traits>
#include <vector>

#include "doz/utils/ComparableTimSort.h"
#include "doz/utils/Comparator.h"
#include "doz/utils/TimSort.h"

namespace doz::utils {

template <typename T>
class Array;

/// Sorts in place, stably, with one reusable sorter per element type and kind of comparison, so
/// repeated sorts allocate nothing once the scratch storage is large enough. The comparator forms
/// need a comparator (no natural-order fallback). One thread at a time; a comparator must not sort
/// through Sort while it is being called by Sort.
class Sort {
public:
    static Sort& instance();

    /// Natural order (compareElements), over an array's first `size` items.
    template <typename T>
    void sort(Array<T>& a) {
        comparableTimSort<T>().doSort(a.items, 0, a.size);
    }
    template <typename T>
    void sort(std::vector<T>& a) {
        comparableTimSort<T>().doSort(a, 0, static_cast<int32_t>(a.size()));
    }
    template <typename T>
    void sort(std::vector<T>& a, int32_t fromIndex, int32_t toIndex) {
        comparableTimSort<T>().doSort(a, fromIndex, toIndex);
    }

    /// With a three-way comparator (a Comparator, or any callable of that form, which then
    /// inlines), over an array's first `size` items. Every comparator of one element type shares
    /// one sorter.
    template <typename T, typename Compare>
        requires ThreeWayComparator<Compare, T>
    void sort(Array<T>& a, const Compare& c) {
        timSort<T>().doSort(a.items, c, 0, a.size);
    }
    template <typename T, typename Compare>
        requires ThreeWayComparator<Compare, T>
    void sort(std::vector<T>& a, const Compare& c) {
        timSort<T>().doSort(a, c, 0, static_cast<int32_t>(a.size()));
    }
    template <typename T, typename Compare>
        requires ThreeWayComparator<Compare, T>
    void sort(std::vector<T>& a, const Compare& c, int32_t fromIndex, int32_t toIndex) {
        timSort<T>().doSort(a, c, fromIndex, toIndex);
    }

    /// Returns every sorter made so far to its initial threshold and scratch storage.
    void resetForTests();

private:
    Sort() = default;

    template <typename T>
    TimSort<T>& timSort() {
        return sorter<TimSort<T>>();
    }
    template <typename T>
    ComparableTimSort<T>& comparableTimSort() {
        return sorter<ComparableTimSort<T>>();
    }

    /// The sorter of one kind, made at its first use and kept for the life of the program.
    template <typename S>
    S& sorter() {
        static S s;
        static const bool registered = (registerReset([] { s.resetForTests(); }), true);
        (void)registered;
        return s;
    }

    void registerReset(std::function<void()> reset);

    std::vector<std::function<void()>> resets;
};

}  // namespace doz::utils
