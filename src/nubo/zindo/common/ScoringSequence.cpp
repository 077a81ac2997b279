#include "nubo/zindo/common/ScoringSequence.h"

#include <string>

#include "doz/utils/detail/Throw.h"

namespace nubo::zindo::common {

using doz::utils::enumFromId;
using doz::utils::enumId;
using enums::ScoringSequenceOrder;

ScoringSequence ScoringSequence::fromId(int32_t id) {
    // Sequence numbers are the order ids plus one; the subtraction cannot overflow for the
    // numbers that match.
    if (id >= 1 && id <= 3) {
        if (auto order = enumFromId<ScoringSequenceOrder>(id - 1)) return ScoringSequence(id, *order);
    }
    doz::utils::throwIllegalArgumentException(std::to_string(id));
}

std::optional<ScoringSequence> ScoringSequence::fromId(int32_t id, std::optional<ScoringSequence> fallback) {
    if (id >= 1 && id <= 3) return fromId(id);
    return fallback;
}

ScoringSequence ScoringSequence::fromOrder(ScoringSequenceOrder order) { return ScoringSequence(enumId(order) + 1, order); }

}  // namespace nubo::zindo::common
