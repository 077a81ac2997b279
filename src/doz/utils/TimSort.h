#pragma once

// Stable merge sort over natural runs with galloping merges. The algorithm is written once in
// TimSortCore and shared by TimSort (a three-way comparator) and ComparableTimSort (natural order);
// the comparison is a template parameter so the natural-order path inlines.
//
// Elements are moved, never copied. If a comparison throws, or turns out inconsistent, every
// element is still in the range afterwards (in unspecified order).

#include <algorithm>
#include <cstdint>
#include <exception>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "doz/utils/Comparator.h"
#include "doz/utils/Elements.h"
#include "doz/utils/JavaNumbers.h"
#include "doz/utils/detail/Throw.h"

namespace doz::utils {

namespace timsort_detail {

/// Runs `restore` when the scope is left by an exception (a throwing comparison), so the
/// scratch elements of an unfinished merge go back into the gap they came from.
template <typename Restore>
class OnUnwind {
public:
    explicit OnUnwind(Restore restore) : restore(std::move(restore)) {}
    OnUnwind(const OnUnwind&) = delete;
    OnUnwind& operator=(const OnUnwind&) = delete;
    ~OnUnwind() {
        if (std::uncaught_exceptions() > pending) restore();
    }

private:
    Restore restore;
    int pending = std::uncaught_exceptions();
};

template <typename Restore>
OnUnwind<Restore> onUnwind(Restore restore) {
    return OnUnwind<Restore>(std::move(restore));
}

/// Natural order (compareElements) as a comparison object.
struct NaturalOrder {
    template <typename T>
    int operator()(const T& a, const T& b) const {
        return compareElements(a, b);
    }
};

/// Checks [lo, hi) against an array of `length` elements.
inline void rangeCheck(int32_t length, int32_t lo, int32_t hi) {
    if (lo > hi) throwIllegalArgumentException("fromIndex(" + std::to_string(lo) + ") > toIndex(" + std::to_string(hi) + ")");
    if (lo < 0) throwArrayIndexOutOfBoundsException("index=" + std::to_string(lo));
    if (hi > length) throwArrayIndexOutOfBoundsException("index=" + std::to_string(hi));
}

[[noreturn]] inline void throwContractViolation() {
    throwIllegalArgumentException("Comparison method violates its general contract!");
}

/// The algorithm and its state. The comparison, any three-way callable, is a parameter of each
/// sort rather than of the class: sorts with different comparators share one state (its scratch
/// storage and galloping threshold), and each comparator's calls inline into its own copy of the
/// algorithm. TimSort and ComparableTimSort give it its public face.
template <typename T>
class TimSortCore {
public:
    /// Ranges shorter than this are sorted by binary insertion alone.
    static constexpr int32_t MIN_MERGE = 32;
    /// Initial galloping threshold, and the block count that keeps a merge galloping.
    static constexpr int32_t MIN_GALLOP = 7;
    static constexpr int32_t INITIAL_TMP_STORAGE_LENGTH = 256;

    /// The minimum run length for a range of n elements: 16 to 32 for n >= 32, n below that.
    static int32_t minRunLength(int32_t n) {
        int32_t r = 0;
        while (n >= MIN_MERGE) {
            r |= (n & 1);
            n >>= 1;
        }
        return n + r;
    }

    /// Back to the freshly constructed state of a reusable sorter (threshold and scratch).
    void resetForTests() {
        a = nullptr;
        minGallop = MIN_GALLOP;
        tmp = std::vector<T>(INITIAL_TMP_STORAGE_LENGTH);
        tmpCount = 0;
        stackSize = 0;
    }

protected:
    /// A reusable sorter: 256 scratch slots and room for 40 pending runs.
    TimSortCore() : tmp(INITIAL_TMP_STORAGE_LENGTH), runBase(40), runLen(40) {}

    /// A one-off sorter sized by the length of the array it sorts.
    explicit TimSortCore(std::vector<T>& array)
        : a(&array), tmp(oneOffTmpLength(length(array))),
          runBase(oneOffStackLength(length(array))), runLen(oneOffStackLength(length(array))) {}

    /// Sorts [lo, hi) with this reusable sorter's state; scratch stays allocated for the next sort.
    template <typename Compare>
    void doSortRange(std::vector<T>& array, const Compare& compare, int32_t lo, int32_t hi) {
        stackSize = 0;
        rangeCheck(length(array), lo, hi);
        const int32_t n = hi - lo;
        if (n < 2) return;
        requireComparator(compare);
        if (n < MIN_MERGE) {
            sortSmall(array.data(), compare, lo, hi);
            return;
        }
        a = &array;
        tmpCount = 0;
        sortRuns(lo, hi, compare);
        a = nullptr;
        for (int32_t i = 0; i < tmpCount; i++) tmp[i] = T{};
    }

    /// Sorts [lo, hi) with a one-off sorter made for this array.
    template <typename Sorter, typename Compare>
    static void sortOnce(std::vector<T>& array, const Compare& compare, int32_t lo, int32_t hi) {
        rangeCheck(length(array), lo, hi);
        const int32_t n = hi - lo;
        if (n < 2) return;
        requireComparator(compare);
        if (n < MIN_MERGE) {
            sortSmall(array.data(), compare, lo, hi);
            return;
        }
        Sorter sorter(array);
        sorter.sortRuns(lo, hi, compare);
    }

    std::vector<T>* a = nullptr;
    int32_t minGallop = MIN_GALLOP;
    std::vector<T> tmp;
    int32_t tmpCount = 0;
    int32_t stackSize = 0;
    std::vector<int32_t> runBase;
    std::vector<int32_t> runLen;

private:
    static int32_t length(const std::vector<T>& array) { return static_cast<int32_t>(array.size()); }
    static int32_t oneOffTmpLength(int32_t len) {
        return len < 2 * INITIAL_TMP_STORAGE_LENGTH ? ushr(len, 1) : INITIAL_TMP_STORAGE_LENGTH;
    }
    static int32_t oneOffStackLength(int32_t len) {
        return len < 120 ? 5 : len < 1542 ? 10 : len < 119151 ? 19 : 40;
    }

    /// An empty comparator function is a null comparator.
    template <typename Compare>
    static void requireComparator(const Compare& compare) {
        if constexpr (std::is_constructible_v<bool, const Compare&>) {
            if (!static_cast<bool>(compare)) throwNullPointerException("comparator cannot be null.");
        }
    }

    template <typename Compare>
    static void sortSmall(T* data, const Compare& cmp, int32_t lo, int32_t hi) {
        const int32_t initRunLen = countRunAndMakeAscending(data, cmp, lo, hi);
        binarySort(data, cmp, lo, hi, lo + initRunLen);
    }

    template <typename Compare>
    void sortRuns(int32_t lo, int32_t hi, const Compare& cmp) {
        int32_t n = hi - lo;
        const int32_t minRun = minRunLength(n);
        T* data = a->data();
        do {
            int32_t run = countRunAndMakeAscending(data, cmp, lo, hi);
            if (run < minRun) {
                const int32_t force = n <= minRun ? n : minRun;
                binarySort(data, cmp, lo, lo + force, lo + run);
                run = force;
            }
            pushRun(lo, run);
            mergeCollapse(cmp);
            lo += run;
            n -= run;
        } while (n != 0);
        mergeForceCollapse(cmp);
    }

    /// Length of the run starting at lo; a strictly descending run is reversed in place.
    template <typename Compare>
    static int32_t countRunAndMakeAscending(T* data, const Compare& cmp, int32_t lo, int32_t hi) {
        int32_t runHi = lo + 1;
        if (runHi == hi) return 1;
        if (cmp(data[runHi++], data[lo]) < 0) {
            while (runHi < hi && cmp(data[runHi], data[runHi - 1]) < 0) runHi++;
            std::reverse(data + lo, data + runHi);
        } else {
            while (runHi < hi && cmp(data[runHi], data[runHi - 1]) >= 0) runHi++;
        }
        return runHi - lo;
    }

    /// Sorts [lo, hi) by binary insertion, [lo, start) being sorted already. Every comparison for
    /// an element happens before it moves.
    template <typename Compare>
    static void binarySort(T* data, const Compare& cmp, int32_t lo, int32_t hi, int32_t start) {
        if (start == lo) start++;
        for (; start < hi; start++) {
            const T& pivot = data[start];
            int32_t left = lo;
            int32_t right = start;
            while (left < right) {
                const int32_t mid = ushr(wrapAdd(left, right), 1);
                if (cmp(pivot, data[mid]) < 0) right = mid;
                else left = mid + 1;
            }
            T moving = std::move(data[start]);
            std::move_backward(data + left, data + start, data + start + 1);
            data[left] = std::move(moving);
        }
    }

    void pushRun(int32_t base, int32_t len) {
        runBase[stackSize] = base;
        runLen[stackSize] = len;
        stackSize++;
    }

    /// Merges until runLen[i - 2] > runLen[i - 1] + runLen[i] and runLen[i - 1] > runLen[i] hold
    /// on the whole stack.
    template <typename Compare>
    void mergeCollapse(const Compare& cmp) {
        while (stackSize > 1) {
            int32_t n = stackSize - 2;
            if ((n > 0 && runLen[n - 1] <= runLen[n] + runLen[n + 1]) ||
                (n > 1 && runLen[n - 2] <= runLen[n] + runLen[n - 1])) {
                if (runLen[n - 1] < runLen[n + 1]) n--;
                mergeAt(n, cmp);
            } else if (runLen[n] <= runLen[n + 1]) {
                mergeAt(n, cmp);
            } else {
                break;
            }
        }
    }

    template <typename Compare>
    void mergeForceCollapse(const Compare& cmp) {
        while (stackSize > 1) {
            int32_t n = stackSize - 2;
            if (n > 0 && runLen[n - 1] < runLen[n + 1]) n--;
            mergeAt(n, cmp);
        }
    }

    template <typename Compare>
    void mergeAt(int32_t i, const Compare& cmp) {
        int32_t base1 = runBase[i];
        int32_t len1 = runLen[i];
        const int32_t base2 = runBase[i + 1];
        int32_t len2 = runLen[i + 1];

        runLen[i] = len1 + len2;
        if (i == stackSize - 3) {
            runBase[i + 1] = runBase[i + 2];
            runLen[i + 1] = runLen[i + 2];
        }
        stackSize--;

        T* data = a->data();
        const int32_t k = gallopRight(data[base2], data, base1, len1, 0, cmp);
        base1 += k;
        len1 -= k;
        if (len1 == 0) return;

        len2 = gallopLeft(data[base1 + len1 - 1], data, base2, len2, len2 - 1, cmp);
        if (len2 == 0) return;

        if (len1 <= len2) mergeLo(base1, len1, base2, len2, cmp);
        else mergeHi(base1, len1, base2, len2, cmp);
    }

    /// Next galloping offset 1, 3, 7, 15, ...; an overflow becomes the limit.
    static int32_t nextOffset(int32_t ofs, int32_t maxOfs) {
        const int32_t next = static_cast<int32_t>((static_cast<uint32_t>(ofs) << 1) + 1u);
        return next <= 0 ? maxOfs : next;
    }

    /// Leftmost insertion point of key in the sorted range [base, base + len), searched from hint.
    template <typename Compare>
    static int32_t gallopLeft(const T& key, const T* arr, int32_t base, int32_t len, int32_t hint, const Compare& cmp) {
        int32_t lastOfs = 0;
        int32_t ofs = 1;
        if (cmp(key, arr[base + hint]) > 0) {
            const int32_t maxOfs = len - hint;
            while (ofs < maxOfs && cmp(key, arr[base + hint + ofs]) > 0) {
                lastOfs = ofs;
                ofs = nextOffset(ofs, maxOfs);
            }
            if (ofs > maxOfs) ofs = maxOfs;
            lastOfs += hint;
            ofs += hint;
        } else {
            const int32_t maxOfs = hint + 1;
            while (ofs < maxOfs && cmp(key, arr[base + hint - ofs]) <= 0) {
                lastOfs = ofs;
                ofs = nextOffset(ofs, maxOfs);
            }
            if (ofs > maxOfs) ofs = maxOfs;
            const int32_t previous = lastOfs;
            lastOfs = hint - ofs;
            ofs = hint - previous;
        }
        lastOfs++;
        while (lastOfs < ofs) {
            const int32_t m = lastOfs + ushr(ofs - lastOfs, 1);
            if (cmp(key, arr[base + m]) > 0) lastOfs = m + 1;
            else ofs = m;
        }
        return ofs;
    }

    /// Rightmost insertion point of key in the sorted range [base, base + len), searched from hint.
    template <typename Compare>
    static int32_t gallopRight(const T& key, const T* arr, int32_t base, int32_t len, int32_t hint, const Compare& cmp) {
        int32_t lastOfs = 0;
        int32_t ofs = 1;
        if (cmp(key, arr[base + hint]) < 0) {
            const int32_t maxOfs = hint + 1;
            while (ofs < maxOfs && cmp(key, arr[base + hint - ofs]) < 0) {
                lastOfs = ofs;
                ofs = nextOffset(ofs, maxOfs);
            }
            if (ofs > maxOfs) ofs = maxOfs;
            const int32_t previous = lastOfs;
            lastOfs = hint - ofs;
            ofs = hint - previous;
        } else {
            const int32_t maxOfs = len - hint;
            while (ofs < maxOfs && cmp(key, arr[base + hint + ofs]) >= 0) {
                lastOfs = ofs;
                ofs = nextOffset(ofs, maxOfs);
            }
            if (ofs > maxOfs) ofs = maxOfs;
            lastOfs += hint;
            ofs += hint;
        }
        lastOfs++;
        while (lastOfs < ofs) {
            const int32_t m = lastOfs + ushr(ofs - lastOfs, 1);
            if (cmp(key, arr[base + m]) < 0) ofs = m;
            else lastOfs = m + 1;
        }
        return ofs;
    }


    /// Merges two adjacent runs in place, run 1 not longer than run 2, from the left. The first
    /// element of run 2 is below run 1 and the last of run 1 above run 2 (ensured by mergeAt).
    template <typename Compare>
    void mergeLo(int32_t base1, int32_t len1, int32_t base2, int32_t len2, const Compare& cmp) {
        T* data = a->data();
        T* scratch = ensureCapacity(len1);
        std::move(data + base1, data + base1 + len1, scratch);
        int32_t cursor1 = 0;
        int32_t cursor2 = base2;
        int32_t dest = base1;

        data[dest++] = std::move(data[cursor2++]);
        if (--len2 == 0) {
            std::move(scratch + cursor1, scratch + cursor1 + len1, data + dest);
            return;
        }
        if (len1 == 1) {
            std::move(data + cursor2, data + cursor2 + len2, data + dest);
            data[dest + len2] = std::move(scratch[cursor1]);
            return;
        }

        // While comparing, dest + len1 == cursor2: the gap the rest of the scratch run fills.
        const auto guard = onUnwind([&] { std::move(scratch + cursor1, scratch + cursor1 + len1, data + dest); });
        int32_t threshold = minGallop;
        bool done = false;
        while (!done) {
            int32_t count1 = 0;  // consecutive wins of run 1
            int32_t count2 = 0;  // consecutive wins of run 2
            do {
                if (cmp(data[cursor2], scratch[cursor1]) < 0) {
                    data[dest++] = std::move(data[cursor2++]);
                    count2++;
                    count1 = 0;
                    if (--len2 == 0) { done = true; break; }
                } else {
                    data[dest++] = std::move(scratch[cursor1++]);
                    count1++;
                    count2 = 0;
                    if (--len1 == 1) { done = true; break; }
                }
            } while (count1 < threshold && count2 < threshold);
            if (done) break;

            do {
                count1 = gallopRight(data[cursor2], scratch, cursor1, len1, 0, cmp);
                if (count1 != 0) {
                    std::move(scratch + cursor1, scratch + cursor1 + count1, data + dest);
                    dest += count1;
                    cursor1 += count1;
                    len1 -= count1;
                    if (len1 <= 1) { done = true; break; }
                }
                data[dest++] = std::move(data[cursor2++]);
                if (--len2 == 0) { done = true; break; }

                count2 = gallopLeft(scratch[cursor1], data, cursor2, len2, 0, cmp);
                if (count2 != 0) {
                    std::move(data + cursor2, data + cursor2 + count2, data + dest);
                    dest += count2;
                    cursor2 += count2;
                    len2 -= count2;
                    if (len2 == 0) { done = true; break; }
                }
                data[dest++] = std::move(scratch[cursor1++]);
                if (--len1 == 1) { done = true; break; }
                threshold--;
            } while (count1 >= MIN_GALLOP || count2 >= MIN_GALLOP);
            if (done) break;
            if (threshold < 0) threshold = 0;
            threshold += 2;
        }
        minGallop = threshold < 1 ? 1 : threshold;

        if (len1 == 1) {
            std::move(data + cursor2, data + cursor2 + len2, data + dest);
            data[dest + len2] = std::move(scratch[cursor1]);
        } else if (len1 == 0) {
            throwContractViolation();
        } else {
            std::move(scratch + cursor1, scratch + cursor1 + len1, data + dest);
        }
    }

    /// Mirror image of mergeLo for run 1 longer than run 2: fills the range from its right end.
    template <typename Compare>
    void mergeHi(int32_t base1, int32_t len1, int32_t base2, int32_t len2, const Compare& cmp) {
        T* data = a->data();
        T* scratch = ensureCapacity(len2);
        std::move(data + base2, data + base2 + len2, scratch);
        int32_t cursor1 = base1 + len1 - 1;
        int32_t cursor2 = len2 - 1;
        int32_t dest = base2 + len2 - 1;

        data[dest--] = std::move(data[cursor1--]);
        if (--len1 == 0) {
            std::move(scratch, scratch + len2, data + dest - (len2 - 1));
            return;
        }
        if (len2 == 1) {
            dest -= len1;
            cursor1 -= len1;
            std::move_backward(data + cursor1 + 1, data + cursor1 + 1 + len1, data + dest + 1 + len1);
            data[dest] = std::move(scratch[cursor2]);
            return;
        }

        // While comparing, dest - cursor1 == len2: the gap the rest of the scratch run fills.
        const auto guard = onUnwind([&] { std::move(scratch, scratch + len2, data + dest - (len2 - 1)); });
        int32_t threshold = minGallop;
        bool done = false;
        while (!done) {
            int32_t count1 = 0;  // consecutive wins of run 1
            int32_t count2 = 0;  // consecutive wins of run 2
            do {
                if (cmp(scratch[cursor2], data[cursor1]) < 0) {
                    data[dest--] = std::move(data[cursor1--]);
                    count1++;
                    count2 = 0;
                    if (--len1 == 0) { done = true; break; }
                } else {
                    data[dest--] = std::move(scratch[cursor2--]);
                    count2++;
                    count1 = 0;
                    if (--len2 == 1) { done = true; break; }
                }
            } while (count1 < threshold && count2 < threshold);
            if (done) break;

            do {
                count1 = len1 - gallopRight(scratch[cursor2], data, base1, len1, len1 - 1, cmp);
                if (count1 != 0) {
                    dest -= count1;
                    cursor1 -= count1;
                    len1 -= count1;
                    std::move_backward(data + cursor1 + 1, data + cursor1 + 1 + count1, data + dest + 1 + count1);
                    if (len1 == 0) { done = true; break; }
                }
                data[dest--] = std::move(scratch[cursor2--]);
                if (--len2 == 1) { done = true; break; }

                count2 = len2 - gallopLeft(data[cursor1], scratch, 0, len2, len2 - 1, cmp);
                if (count2 != 0) {
                    dest -= count2;
                    cursor2 -= count2;
                    len2 -= count2;
                    std::move(scratch + cursor2 + 1, scratch + cursor2 + 1 + count2, data + dest + 1);
                    if (len2 <= 1) { done = true; break; }
                }
                data[dest--] = std::move(data[cursor1--]);
                if (--len1 == 0) { done = true; break; }
                threshold--;
            } while (count1 >= MIN_GALLOP || count2 >= MIN_GALLOP);
            if (done) break;
            if (threshold < 0) threshold = 0;
            threshold += 2;
        }
        minGallop = threshold < 1 ? 1 : threshold;

        if (len2 == 1) {
            dest -= len1;
            cursor1 -= len1;
            std::move_backward(data + cursor1 + 1, data + cursor1 + 1 + len1, data + dest + 1 + len1);
            data[dest] = std::move(scratch[cursor2]);
        } else if (len2 == 0) {
            throwContractViolation();
        } else {
            std::move(scratch, scratch + len2, data + dest - (len2 - 1));
        }
    }

    /// Scratch of at least minCapacity slots: a power of two above it, capped at half the array.
    T* ensureCapacity(int32_t minCapacity) {
        if (tmpCount < minCapacity) tmpCount = minCapacity;
        if (static_cast<int32_t>(tmp.size()) < minCapacity) {
            uint32_t bits = static_cast<uint32_t>(minCapacity);
            for (int s : {1, 2, 4, 8, 16}) bits |= bits >> s;
            const uint32_t power = bits + 1u;
            const int32_t half = ushr(length(*a), 1);
            const int32_t newSize = power > static_cast<uint32_t>(INT32_MAX)
                                        ? minCapacity
                                        : std::min(static_cast<int32_t>(power), half);
            tmp = std::vector<T>(newSize);
        }
        return tmp.data();
    }
};

}  // namespace timsort_detail

template <typename T>
class ComparableTimSort;

/// Stable sort with a three-way comparator. One instance is reusable: its scratch storage and
/// galloping threshold carry over from one sort to the next, whatever comparator each sort uses.
/// Not thread-safe, not re-entrant.
template <typename T>
class TimSort : public timsort_detail::TimSortCore<T> {
    using Core = timsort_detail::TimSortCore<T>;

public:
    TimSort() = default;

    /// Sorts [lo, hi) of a with comparator c (a Comparator or any other three-way callable, which
    /// then inlines); a must stay alive and unchanged by others meanwhile.
    template <typename Compare>
        requires ThreeWayComparator<Compare, T>
    void doSort(std::vector<T>& a, const Compare& c, int32_t lo, int32_t hi) {
        this->doSortRange(a, c, lo, hi);
    }

    /// One-off sorts; an empty comparator sorts by natural order.
    static void sort(std::vector<T>& a, const Comparator<T>& c) { sort(a, 0, static_cast<int32_t>(a.size()), c); }
    static void sort(std::vector<T>& a, int32_t lo, int32_t hi, const Comparator<T>& c);

private:
    explicit TimSort(std::vector<T>& a) : Core(a) {}
    friend Core;
};

}  // namespace doz::utils

#include "doz/utils/ComparableTimSort.h"

namespace doz::utils {

template <typename T>
void TimSort<T>::sort(std::vector<T>& a, int32_t lo, int32_t hi, const Comparator<T>& c) {
    if constexpr (NaturallyOrdered<T>) {
        if (!c) {
            ComparableTimSort<T>::sort(a, lo, hi);
            return;
        }
    }
    Core::template sortOnce<TimSort>(a, c, lo, hi);
}

}  // namespace doz::utils
