#include "doz/utils/detail/KeyedTable.h"

#include <algorithm>

namespace doz::utils::detail {

void VisitedAhead::moved(int32_t from, int32_t to, int32_t removed) {
    if (from >= removed) {
        for (int32_t& slot : slots) {
            if (slot == from) {
                slot = to;
                return;
            }
        }
        return;
    }
    // The run wrapped: the entry comes from the slots below the removed one, all visited.
    if (to >= removed) {
        std::erase_if(slots, [removed](int32_t slot) { return slot < removed; });
        slots.push_back(to);
    }
}

bool VisitedAhead::holds(int32_t slot) const { return std::find(slots.begin(), slots.end(), slot) != slots.end(); }

}  // namespace doz::utils::detail
