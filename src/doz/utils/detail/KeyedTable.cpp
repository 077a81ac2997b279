#include "doz/utils/detail/KeyedTable.h"

#include <algorithm>

namespace doz::utils::detail {

void VisitedAhead::moved(int32_t from, int32_t to, int32_t removed) {
    if (from >= removed) {
        for (int32_t& slot : slots_) {
            if (slot == from) {
                slot = to;
                return;
            }
        }
        return;
    }
    // The run wrapped: the entry comes from the slots below the removed one, all visited.
    if (to >= removed) {
        std::erase_if(slots_, [removed](int32_t slot) { return slot < removed; });
        slots_.push_back(to);
    }
}

bool VisitedAhead::holds(int32_t slot) const { return std::find(slots_.begin(), slots_.end(), slot) != slots_.end(); }

}  // namespace doz::utils::detail
