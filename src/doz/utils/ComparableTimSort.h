#pragma once

// The natural-order form of the stable sort (TimSort.h holds the algorithm).

#include <cstdint>
#include <vector>

#include "doz/utils/TimSort.h"

namespace doz::utils {

/// Stable sort by the elements' natural order (compareElements). One instance is reusable: its
/// scratch storage and galloping threshold carry over between sorts. Not thread-safe.
template <typename T>
class ComparableTimSort : public timsort_detail::TimSortCore<T> {
    using Core = timsort_detail::TimSortCore<T>;

public:
    ComparableTimSort() = default;

    /// Sorts [lo, hi) of a; a must stay alive and unchanged by others meanwhile.
    void doSort(std::vector<T>& a, int32_t lo, int32_t hi) { this->doSortRange(a, order(), lo, hi); }

    /// One-off sorts.
    static void sort(std::vector<T>& a) { sort(a, 0, static_cast<int32_t>(a.size())); }
    static void sort(std::vector<T>& a, int32_t lo, int32_t hi) { Core::template sortOnce<ComparableTimSort>(a, order(), lo, hi); }

private:
    explicit ComparableTimSort(std::vector<T>& a) : Core(a) {}
    friend Core;

    static const timsort_detail::NaturalOrder& order() {
        static constexpr timsort_detail::NaturalOrder natural{};
        return natural;
    }
};

}  // namespace doz::utils
