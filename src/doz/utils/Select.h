#pragma once

// Selection of the element of a given rank. Array::selectRanked goes through it.

#include <cstdint>
#include <type_traits>
#include <vector>

#include "doz/utils/Comparator.h"
#include "doz/utils/QuickSelect.h"
#include "doz/utils/detail/Throw.h"

namespace doz::utils {

/// Finds the k-th smallest of an array's first `size` items under a comparator (k = 1 is the
/// smallest). Ranks 1 and size are one scan that leaves the array as it is; other ranks reorder
/// it. One thread at a time.
class Select {
public:
    static Select& instance();

    template <typename T>
    T select(std::vector<T>& items, const std::type_identity_t<Comparator<T>>& comp, int32_t kthLowest, int32_t size) {
        return items[selectIndex(items, comp, kthLowest, size)];
    }

    template <typename T>
    int32_t selectIndex(std::vector<T>& items, const std::type_identity_t<Comparator<T>>& comp, int32_t kthLowest, int32_t size) {
        checkRank(kthLowest, size, static_cast<int64_t>(items.size()));
        if (size > 1 && !comp) throwNullPointerException("comparator cannot be null.");
        if (kthLowest == 1) return fastMin(items, comp, size);
        if (kthLowest == size) return fastMax(items, comp, size);
        return quickSelect<T>().select(items, comp, kthLowest, size);
    }

private:
    Select() = default;

    static void checkRank(int32_t kthLowest, int32_t size, int64_t length);

    /// First index of the smallest element.
    template <typename T>
    static int32_t fastMin(const std::vector<T>& items, const Comparator<T>& comp, int32_t size) {
        int32_t lowest = 0;
        for (int32_t i = 1; i < size; i++) {
            if (comp(items[i], items[lowest]) < 0) lowest = i;
        }
        return lowest;
    }

    /// First index of the largest element.
    template <typename T>
    static int32_t fastMax(const std::vector<T>& items, const Comparator<T>& comp, int32_t size) {
        int32_t highest = 0;
        for (int32_t i = 1; i < size; i++) {
            if (comp(items[i], items[highest]) > 0) highest = i;
        }
        return highest;
    }

    /// Made at the first rank that needs it, then reused.
    template <typename T>
    QuickSelect<T>& quickSelect() {
        static QuickSelect<T> selector;
        return selector;
    }
};

}  // namespace doz::utils
