#pragma once

// Median-of-three quickselect: the index of the element of a given rank, found by reordering the
// array in place.

#include <cstdint>
#include <utility>
#include <vector>

#include "doz/utils/Comparator.h"

namespace doz::utils {

/// Reusable; keeps the last array and comparator it was given (borrowed, never read between calls).
template <typename T>
class QuickSelect {
public:
    /// Index of the element of rank n (1 = smallest) among items[0, size), after partitioning
    /// the array around it. Requires 1 <= n <= size <= items.size().
    int32_t select(std::vector<T>& items, const Comparator<T>& comparator, int32_t n, int32_t size) {
        array = &items;
        comp = &comparator;
        return recursiveSelect(0, size - 1, n);
    }

private:
    /// The recursion of the published algorithm is a tail call; a loop keeps the stack flat when
    /// many equal elements make the partitions lopsided.
    int32_t recursiveSelect(int32_t left, int32_t right, int32_t k) {
        while (left != right) {
            const int32_t pivotIndex = partition(left, right, medianOfThreePivot(left, right));
            const int32_t rank = pivotIndex - left + 1;
            if (rank == k) return pivotIndex;
            if (k < rank) {
                right = pivotIndex - 1;
            } else {
                left = pivotIndex + 1;
                k -= rank;
            }
        }
        return left;
    }

    int32_t medianOfThreePivot(int32_t leftIdx, int32_t rightIdx) {
        const std::vector<T>& items = *array;
        const Comparator<T>& cmp = *comp;
        const int32_t midIdx = leftIdx + (rightIdx - leftIdx) / 2;
        const T& left = items[leftIdx];
        const T& mid = items[midIdx];
        const T& right = items[rightIdx];
        if (cmp(left, mid) > 0) {
            if (cmp(mid, right) > 0) return midIdx;
            return cmp(left, right) > 0 ? rightIdx : leftIdx;
        }
        if (cmp(left, right) > 0) return leftIdx;
        return cmp(mid, right) > 0 ? rightIdx : midIdx;
    }

    /// Moves the elements below the pivot to its left; equal elements stay on its right.
    int32_t partition(int32_t left, int32_t right, int32_t pivot) {
        std::vector<T>& items = *array;
        const Comparator<T>& cmp = *comp;
        std::swap(items[right], items[pivot]);
        const T& pivotValue = items[right];
        int32_t storage = left;
        for (int32_t i = left; i < right; i++) {
            if (cmp(items[i], pivotValue) < 0) {
                std::swap(items[storage], items[i]);
                storage++;
            }
        }
        std::swap(items[right], items[storage]);
        return storage;
    }

    std::vector<T>* array = nullptr;
    const Comparator<T>* comp = nullptr;
};

}  // namespace doz::utils
