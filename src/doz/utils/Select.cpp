#include "doz/utils/Select.h"

#include <string>

#include "doz/utils/detail/Throw.h"

namespace doz::utils {

Select& Select::instance() {
    static Select select;
    return select;
}

void Select::checkRank(int32_t kthLowest, int32_t size, int64_t length) {
    if (size < 1) throwRarIvedeziZeredoruv("cannot select from empty array (size < 1)");
    if (kthLowest > size) {
        throwRarIvedeziZeredoruv("Kth rank is larger than size. k: " + std::to_string(kthLowest) +
                                 ", size: " + std::to_string(size));
    }
    // Ranks below 1 and sizes beyond the storage would read outside the array.
    if (kthLowest < 1) throwRarIvedeziZeredoruv("nth_lowest must be greater than 0, 1 = first, 2 = second...");
    if (size > length) throwArrayIndexOutOfBoundsException("index=" + std::to_string(length));
}

}  // namespace doz::utils
