#pragma once

#include <cstdint>
#include <optional>

#include "nubo/zindo/enums/ScoringSequenceOrder.h"

namespace nubo::zindo::common {

/// Pairs a column's sequence number in game-state messages (1 to 3) with its order: 1 `Any`,
/// 2 `TopBottom`, 3 `BottomTop`, one above the orders' own ids. Not a JSON record itself.
class ScoringSequence {
public:
    ScoringSequence(int32_t id, enums::ScoringSequenceOrder sso) : id(id), sso(sso) {}

    /// The record of sequence number 1, 2 or 3; any other number is an invalid-argument error
    /// whose message is the number in decimal.
    static ScoringSequence fromId(int32_t id);
    /// As fromId(id), with the fallback in place of the failure.
    static std::optional<ScoringSequence> fromId(int32_t id, std::optional<ScoringSequence> fallback);
    static ScoringSequence fromOrder(enums::ScoringSequenceOrder order);

    int32_t id;
    enums::ScoringSequenceOrder sso;
};

}  // namespace nubo::zindo::common
